/*
 * Turns constant registration records into live packages, classes, functions and properties, and
 * brings queued classes up at engine start. Static initialisers add class records to one queue
 * shared by the whole program; the start routine empties it in batches, making bare classes first,
 * then finished ones, then their default objects. The builders call each other through function
 * pointers in the records and may come back to an object still being built, so each stores its
 * result before it goes deeper. One mutex guards the queue, the notices and the build log, and no
 * builder may be called while it is held.
 */
#include "CoreUObject/UObjectRegistration.h"

#include "CoreUObject/ObjectAllocator.h"
#include "CoreUObject/ScriptDelegates.h"
#include "CoreUObject/SparseDelegate.h"

#include <mutex>

namespace
{
struct FPendingClass
{
    // Info is a pointer into the module's own table, so that table has to outlive the queue;
    // static storage gives this.
    FString PackageName;
    const FClassRegisterCompiledInInfo* Info;
};

struct FRegistrationQueue
{
    // Guards the three lists below. It is not recursive: a thread that holds it and calls
    // LogBuild, or a builder that logs, would lock it twice.
    std::mutex Lock;
    std::vector<FPendingClass> Pending;
    std::vector<FRegistrationNotice> Notices;
    std::vector<FString> BuildLog;
};

FRegistrationQueue& Queue()
{
    // Made on the first call, so a static initialiser in another source file can queue a class
    // whatever the order in which files are initialised.
    static FRegistrationQueue Instance;
    return Instance;
}

void LogBuild(const TCHAR* What, const FString& Name)
{
    std::lock_guard Guard(Queue().Lock);
    Queue().BuildLog.push_back(FString(What) + Name);
}

// Makes one property from its record. Flags is the only sign of the record's real type, so each
// case casts to the type that its flag promises; a flag that disagrees with the record would read
// foreign memory.
FProperty* ConstructProperty(UStruct* Outer, const CodeGen::FPropertyParamsBase* Params)
{
    using namespace CodeGen;
    const FName Name(Params->NameUTF8);
    const EPropertyFlags Flags = Params->PropertyFlags;
    // Kept as a lambda so that the cast happens only in the cases that call it: a bool record has
    // no Offset and does not derive from the type cast to here.
    auto WithOffset = [&] { return int32(static_cast<const FPropertyParamsBaseWithOffset*>(Params)->Offset); };
    FProperty* Property = nullptr;
    switch (Params->Flags)
    {
    case EPropertyGenFlags::Object:
    {
        const auto* P = static_cast<const FObjectPropertyParams*>(Params);
        Property = new FObjectProperty(Outer, Name, Flags, WithOffset(), P->ClassFunc ? P->ClassFunc() : nullptr);
        break;
    }
    case EPropertyGenFlags::Class:
    {
        const auto* P = static_cast<const FClassPropertyParams*>(Params);
        Property = new FClassProperty(Outer, Name, Flags, WithOffset(), P->ClassFunc ? P->ClassFunc() : nullptr,
                                      P->MetaClassFunc ? P->MetaClassFunc() : nullptr);
        break;
    }
    case EPropertyGenFlags::Struct:
    {
        const auto* P = static_cast<const FStructPropertyParams*>(Params);
        checkf(P->ScriptStructFunc, FString::Printf(TEXT("Structure property %s names no structure"), {Name.ToString()}));
        Property = new FStructProperty(Outer, Name, Flags, WithOffset(), P->ScriptStructFunc());
        break;
    }
    case EPropertyGenFlags::Float: Property = new FFloatProperty(Outer, Name, Flags, WithOffset()); break;
    case EPropertyGenFlags::Int: Property = new FIntProperty(Outer, Name, Flags, WithOffset()); break;
    case EPropertyGenFlags::Bool:
    {
        const auto* P = static_cast<const FBoolPropertyParams*>(Params);
        // No offset is passed; the constructor finds the bool's place itself by running SetBitFunc
        // on a block of SizeOfOuter bytes.
        Property = new FBoolProperty(Outer, Name, Flags, P->ElementSize, P->SizeOfOuter, P->SetBitFunc);
        break;
    }
    case EPropertyGenFlags::InlineMulticastDelegate:
    case EPropertyGenFlags::SparseMulticastDelegate:
    {
        const auto* P = static_cast<const FMulticastDelegatePropertyParams*>(Params);
        const bool bSparse = Params->Flags == EPropertyGenFlags::SparseMulticastDelegate;
        // Both delegate kinds share one record type and one property class; the flag decides the
        // element size and the kind.
        Property = new FMulticastDelegateProperty(
            Outer, Name, Flags, WithOffset(), bSparse ? int32(sizeof(FSparseDelegate)) : int32(sizeof(FMulticastScriptDelegate)),
            bSparse ? EPropertyKind::MulticastSparseDelegate : EPropertyKind::MulticastInlineDelegate,
            P->SignatureFunctionFunc ? P->SignatureFunctionFunc() : nullptr);
        break;
    }
    }
    checkf(Property, FString::Printf(TEXT("Property %s has an unknown kind"), {Name.ToString()}));
    // The constructor leaves ArrayDim at 1, so this has to be set before anyone asks for the
    // property's total size.
    Property->ArrayDim = Params->ArrayDim;
    Property->ObjectFlags = Params->ObjectFlags;
    return Property;
}

void ConstructProperties(UStruct* Outer, const CodeGen::FPropertyParamsBase* const* Array, int32 Num)
{
    for (int32 I = 0; I < Num; ++I)
    {
        Outer->AddProperty(ConstructProperty(Outer, Array[I]));
    }
}
} // namespace

// Finishes the bare class that ClassNoRegisterFunc returns: flags first, then functions,
// properties, config name and interfaces, and binding last. A second call on a constructed class
// does nothing.
void CodeGen::ConstructUClass(UClass*& OutClass, const FClassParams& Params)
{
    if (OutClass && OutClass->HasAnyClassFlags(CLASS_Constructed))
    {
        return;
    }
    FObjectAllocator::Get().CountEngineCall(EEngineCall::ConstructClass);
    // Dependencies come first, so what they build is there before this class reads its super class
    // or creates members.
    for (int32 I = 0; I < Params.NumDependencySingletons; ++I)
    {
        Params.DependencySingletonFuncArray[I]();
    }
    UClass* NewClass = Params.ClassNoRegisterFunc();
    // Stored at once: the function builders below ask for their class again.
    OutClass = NewClass;
    // A dependency may have come back here and built this very class after the check at the top
    // had passed; going on would add its members twice.
    if (NewClass->HasAnyClassFlags(CLASS_Constructed))
    {
        return;
    }
    LogBuild(TEXT("Class "), NewClass->GetName());
    if (UClass* Super = NewClass->GetSuperClass())
    {
        // The super class's flags are read once, now. Bits it gains later do not reach this class,
        // and bits outside CLASS_Inherit stay behind.
        NewClass->ClassFlags |= Super->ClassFlags & CLASS_Inherit;
    }
    // Set before the members exist, so that a function builder asking for its class returns at
    // once and does not start over. The flag therefore means that building has begun, not that it
    // has ended.
    NewClass->ClassFlags |= EClassFlags(Params.ClassFlags) | CLASS_Constructed;

    // Tail points at the link to fill next, which keeps the record order without a special case
    // for the first function: with A and B, Children becomes A and then A's Next becomes B.
    UField** Tail = &NewClass->Children;
    for (int32 I = 0; I < Params.NumFunctions; ++I)
    {
        UFunction* Function = Params.FunctionLinkArray[I].CreateFuncPtr();
        NewClass->AddFunctionToFunctionMap(Function, FName(Params.FunctionLinkArray[I].FuncNameUTF8));
        *Tail = Function;
        Tail = &Function->Next;
    }
    ConstructProperties(NewClass, Params.PropertyArray, Params.NumProperties);
    if (Params.ClassConfigNameUTF8)
    {
        NewClass->ClassConfigName = FName(Params.ClassConfigNameUTF8);
    }
    for (int32 I = 0; I < Params.NumImplementedInterfaces; ++I)
    {
        const FImplementedInterfaceParams& Interface = Params.ImplementedInterfaceArray[I];
        NewClass->Interfaces.push_back({Interface.ClassFunc(), Interface.Offset, Interface.bImplementedByK2});
    }
    // Linking: every function finds its thunk now that the class is complete.
    for (UField* Field = NewClass->Children; Field; Field = Field->Next)
    {
        // Functions already bound when they were built are passed over; only those still without a
        // Func are bound here.
        if (UFunction* Function = Cast<UFunction>(Field); Function && !Function->Func)
        {
            Function->Bind();
        }
    }
}

// Builds a function once. If it is asked for before its class, OuterFunc can build the class,
// whose function loop asks for this same function; the inner call then fills OutFunction and the
// outer one stops at the check.
void CodeGen::ConstructUFunction(UFunction*& OutFunction, const FFunctionParams& Params)
{
    UObject* Outer = Params.OuterFunc ? Params.OuterFunc() : nullptr;
    UFunction* Super = Params.SuperFunc ? Params.SuperFunc() : nullptr;
    // Building the outer may have built this function already.
    if (OutFunction)
    {
        return;
    }
    FObjectAllocator::Get().CountEngineCall(EEngineCall::ConstructFunction);
    const bool bDelegate = (Params.FunctionFlags & FUNC_Delegate) != 0;
    UFunction* NewFunction =
        bDelegate ? NewObject<UDelegateFunction>(Outer, UDelegateFunction::StaticClass(), FName(Params.NameUTF8), Params.ObjectFlags)
                  : NewObject<UFunction>(Outer, UFunction::StaticClass(), FName(Params.NameUTF8), Params.ObjectFlags);
    // Stored before the properties are built, so that a nested request for this function finds it
    // and does not make a second one.
    OutFunction = NewFunction;
    // Reflection the engine builds lives as long as the program, as classes do.
    NewFunction->AddToRoot();
    LogBuild(TEXT("Function "), NewFunction->GetName());
    NewFunction->SetSuperStruct(Super);
    NewFunction->FunctionFlags = Params.FunctionFlags;
    NewFunction->RPCId = Params.RPCId;
    NewFunction->RPCResponseId = Params.RPCResponseId;
    ConstructProperties(NewFunction, Params.PropertyArray, Params.NumProperties);
    // Closes the parameter block, so it has to follow the last property added.
    NewFunction->FinishParameterLayout(Params.StructureSize);
    // Only a function inside a class is bound; one whose outer is a package is left as it is.
    if (Cast<UClass>(Outer))
    {
        NewFunction->Bind();
    }
}

void CodeGen::ConstructUPackage(UPackage*& OutPackage, const FPackageParams& Params)
{
    if (OutPackage)
    {
        return;
    }
    FObjectAllocator::Get().CountEngineCall(EEngineCall::ConstructPackage);
    const FString Name = FString::FromUtf8(Params.NameUTF8);
    UPackage* Package = CreatePackage(*Name);
    // Stored before the singletons run, since those that live in this package can ask for it as
    // their outer.
    OutPackage = Package;
    LogBuild(TEXT("Package "), Name);
    Package->SetPackageFlags(EPackageFlags(Params.PackageFlags));
    Package->Guid[0] = Params.BodyCRC;
    Package->Guid[1] = Params.DeclarationsCRC;
    Package->Guid[2] = 0;
    Package->Guid[3] = 0;
    for (int32 I = 0; I < Params.NumSingletons; ++I)
    {
        UObject* Singleton = Params.SingletonFuncArray[I]();
        // Only objects directly inside this package are noted; a singleton with another outer is
        // built but leaves no notice. The lock is taken after the builder has returned, because
        // builders log under the same lock.
        if (Singleton->GetOuter() == Package)
        {
            std::lock_guard Guard(Queue().Lock);
            Queue().Notices.push_back({Name, Singleton->GetName(), FString()});
        }
    }
}

void RegisterCompiledInInfo(const TCHAR* PackageName, const FClassRegisterCompiledInInfo* ClassInfo, SIZE_T NumClassInfo,
                            const FStructRegisterCompiledInInfo*, SIZE_T, const FEnumRegisterCompiledInInfo*, SIZE_T)
{
    FRegistrationQueue& Q = Queue();
    std::lock_guard Guard(Q.Lock);
    for (SIZE_T I = 0; I < NumClassInfo; ++I)
    {
        Q.Pending.push_back({FString(PackageName), &ClassInfo[I]});
        // Classes are known to content by their name without the prefix letter.
        const FString Name(ClassInfo[I].Name + 1);
        // For a class named "AActor" the notice holds "Actor" and "Default__Actor". Notices stay
        // after the queue is emptied, unlike the pending entries.
        Q.Notices.push_back({FString(PackageName), Name, FString(TEXT("Default__")) + Name});
    }
}

void RegisterCompiledInInfo(UPackage* (*)(), const TCHAR*, FPackageRegistrationInfo&, const FPackageReloadVersionInfo&)
{
}

// Returns a copy made under the lock, so the caller can walk it while other threads add notices.
std::vector<FRegistrationNotice> GetRegistrationNotices()
{
    std::lock_guard Guard(Queue().Lock);
    return Queue().Notices;
}

std::vector<FString> GetReflectionBuildLog()
{
    std::lock_guard Guard(Queue().Lock);
    return Queue().BuildLog;
}

// Falls to zero as soon as a batch is taken, which is before the classes of that batch are built.
int32 GetPendingClassRegistrationCount()
{
    std::lock_guard Guard(Queue().Lock);
    return int32(Queue().Pending.size());
}

void RegisterIntrinsicClasses()
{
    for (FStaticClassFunction StaticClassFn : FObjectAllocator::IntrinsicClasses())
    {
        StaticClassFn();
    }
}

void ProcessNewlyLoadedUObjects()
{
    RegisterIntrinsicClasses();
    // Work on one batch may queue more classes; they land in the emptied queue and the next round
    // takes them. The loop ends at the first empty batch.
    for (;;)
    {
        std::vector<FPendingClass> Batch;
        {
            std::lock_guard Guard(Queue().Lock);
            // The swap empties the queue in one step and lets the lock go before any builder runs.
            Batch.swap(Queue().Pending);
        }
        if (Batch.empty())
        {
            break;
        }
        for (const FPendingClass& Pending : Batch)
        {
            CreatePackage(*Pending.PackageName);
        }
        // Each pass covers the whole batch before the next begins, so a class can refer to another
        // one that stands later in the queue.
        for (const FPendingClass& Pending : Batch)
        {
            Pending.Info->InnerRegister();
        }
        for (const FPendingClass& Pending : Batch)
        {
            Pending.Info->OuterRegister();
        }
        for (const FPendingClass& Pending : Batch)
        {
            // Relies on OuterRegister having filled OuterSingleton in the pass before. Default
            // objects come last because their constructors may use other classes of the batch.
            Pending.Info->Info->OuterSingleton->GetDefaultObject();
        }
    }
}

void EmptyRegisterNatives() {}

UObject* EmptyVTableHelperConstructor() { return nullptr; }
