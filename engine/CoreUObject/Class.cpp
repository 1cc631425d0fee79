/*
 * Implements the reflected types: property layouts, native structures, callable functions and
 * classes with their default objects. Native thunks are registered on a class by name, Bind
 * resolves a function to one of them or to the content thunk, and Invoke then calls it. Lookups
 * walk from a class towards its bases, so the nearest definition wins. Default objects are made on
 * demand, base class first.
 */
#include "CoreUObject/Class.h"

#include "Core/MathTypes.h"
#include "CoreUObject/GarbageCollection.h"
#include "CoreUObject/Stack.h"
#include "CoreUObject/UObjectGlobals.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

IMPLEMENT_CLASS(UField, "/Script/CoreUObject", "Engine", CLASS_None)
IMPLEMENT_CLASS(UStruct, "/Script/CoreUObject", "Engine", CLASS_None)
IMPLEMENT_CLASS(UScriptStruct, "/Script/CoreUObject", "Engine", CLASS_None)
IMPLEMENT_CLASS(UFunction, "/Script/CoreUObject", "Engine", CLASS_None)
IMPLEMENT_CLASS(UDelegateFunction, "/Script/CoreUObject", "Engine", CLASS_None)
IMPLEMENT_CLASS(UClass, "/Script/CoreUObject", "Engine", CLASS_None)

UStruct::~UStruct()
{
    // The struct owns its own properties and frees them here. Next is read before the delete,
    // since it lives in the freed object. Functions in Children are left alone, being objects
    // reported to the collector.
    for (FProperty* Property = ChildProperties; Property;)
    {
        FProperty* Next = Property->Next;
        delete Property;
        Property = Next;
    }
}

bool UStruct::IsChildOf(const UStruct* Base) const
{
    // A struct counts as a child of itself. A null Base gives false, because the walk ends before
    // null is compared.
    for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
    {
        if (Struct == Base)
        {
            return true;
        }
    }
    return false;
}

void UStruct::AddProperty(FProperty* Property)
{
    // Tail points at the link to fill rather than at a property, so an empty list needs no special
    // case. Appending keeps declaration order.
    FProperty** Tail = &ChildProperties;
    while (*Tail)
    {
        Tail = &(*Tail)->Next;
    }
    *Tail = Property;
}

FProperty* UStruct::FindPropertyByName(FName Name) const
{
    for (TFieldIterator It(this); It; ++It)
    {
        if ((*It)->GetFName() == Name)
        {
            return *It;
        }
    }
    return nullptr;
}

void UStruct::CopyScriptStruct(void* Dest, const void* Src) const
{
    for (TFieldIterator It(this); It; ++It)
    {
        (*It)->CopySingleValue((*It)->ContainerPtrToValuePtr(Dest), (*It)->ContainerPtrToValuePtr(Src));
    }
}

// Static, so nothing chains to it by itself: a derived version has to call it, as UClass does, or
// the super struct and the functions go unreported.
void UStruct::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    UStruct* Struct = static_cast<UStruct*>(This);
    UObject* Super = Struct->SuperStruct;
    Collector.AddReferencedObject(Super, This);
    // Reports the whole chain from here, so a field needn't report its own Next.
    for (UField* Field = Struct->Children; Field; Field = Field->Next)
    {
        UObject* Child = Field;
        Collector.AddReferencedObject(Child, This);
    }
}

UScriptStruct* UScriptStruct::CreateNative(const TCHAR* PackageName, const TCHAR* Name, int32 Size, int32 Alignment, const FOps& Ops)
{
    UScriptStruct* Struct = NewObject<UScriptStruct>(CreatePackage(PackageName), UScriptStruct::StaticClass(), FName(Name),
                                                     RF_Public | RF_MarkAsNative);
    Struct->PropertiesSize = Size;
    Struct->MinAlignment = Alignment;
    Struct->Ops = Ops;
    // Callers such as TBaseStructure keep the result in a static pointer, which the collector
    // doesn't see; rooting keeps the structure from being collected.
    Struct->AddToRoot();
    return Struct;
}

template <>
UScriptStruct* TBaseStructure<FVector>::Get()
{
    static UScriptStruct* Struct = UScriptStruct::MakeNative<FVector>(TEXT("/Script/CoreUObject"), TEXT("Vector"));
    return Struct;
}

template <>
UScriptStruct* TBaseStructure<FRotator>::Get()
{
    static UScriptStruct* Struct = UScriptStruct::MakeNative<FRotator>(TEXT("/Script/CoreUObject"), TEXT("Rotator"));
    return Struct;
}

FProperty* UFunction::GetReturnProperty() const
{
    for (FProperty* Property = ChildProperties; Property; Property = Property->Next)
    {
        if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            return Property;
        }
    }
    return nullptr;
}

// Null when the outer isn't a class, as with a delegate signature whose outer is a package.
UClass* UFunction::GetOwnerClass() const
{
    return Cast<UClass>(GetOuter());
}

void UFunction::Invoke(UObject* Obj, FFrame& Stack, RESULT_DECL)
{
    checkf(Func, FString::Printf(TEXT("Function %s has no implementation to call"), {GetPathName()}));
    Func(Obj, Stack, Z_Param__Result);
}

void UFunction::Bind()
{
    // Content functions share one thunk, which reaches the right body through the frame's Node, so
    // no table lookup is needed.
    if (ContentBody)
    {
        Func = &UFunction::ExecContentFunction;
        return;
    }
    // Stops at the first class with a thunk of this name. A Func that is already set is kept.
    for (UClass* Class = GetOwnerClass(); Class && !Func; Class = Class->GetSuperClass())
    {
        auto It = Class->NativeFunctionLookupTable.find(GetFName());
        if (It != Class->NativeFunctionLookupTable.end())
        {
            Func = It->second;
        }
    }
    // Only native functions must resolve. Others may stay unbound, and then Invoke stops on them.
    checkf(Func || !HasAnyFunctionFlags(FUNC_Native),
           FString::Printf(TEXT("Unable to bind native function %s: the class registered no thunk of that name"), {GetPathName()}));
}

void UFunction::FinishParameterLayout(SIZE_T StructureSize)
{
    NumParms = 0;
    // 0xFFFF marks a function without a return value; ExecContentFunction tests for it before
    // copying a result.
    ReturnValueOffset = 0xFFFF;
    int32 End = 0;
    for (FProperty* Property = ChildProperties; Property; Property = Property->Next)
    {
        if (Property->HasAnyPropertyFlags(CPF_Parm))
        {
            ++NumParms;
        }
        if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            ReturnValueOffset = uint16(Property->GetOffset());
        }
        // Takes the furthest end of any property. A 4-byte value at offset 0 and an 8-byte return
        // value at offset 8 give End 16 and ReturnValueOffset 8, which fits a declared size of 16.
        End = std::max(End, Property->GetOffset() + Property->GetSize());
        // The element size stands in for alignment, capped at 8: a 24-byte element asks for 8.
        MinAlignment = std::max(MinAlignment, std::min(Property->GetElementSize(), 8));
    }
    checkf(SIZE_T(End) <= StructureSize,
           FString::Printf(TEXT("Parameters of %s do not fit their declared block"), {GetName()}));
    ParmsSize = uint16(StructureSize);
    PropertiesSize = int32(StructureSize);
}

void UFunction::ExecContentFunction(UObject* Context, FFrame& Stack, RESULT_DECL)
{
    UFunction* Function = Stack.Node;
    // Without script code, Locals already is the filled parameter block, so the body works on it
    // directly.
    if (!Stack.HasCode())
    {
        Function->ContentBody(Context, Stack.Locals);
        // The result may already point at the return slot inside Locals; copying a value onto
        // itself is skipped.
        if (Z_Param__Result && Function->ReturnValueOffset != 0xFFFF && Z_Param__Result != Stack.Locals + Function->ReturnValueOffset)
        {
            Function->GetReturnProperty()->CopySingleValue(Z_Param__Result, Stack.Locals + Function->ReturnValueOffset);
        }
        return;
    }
    // Script code for the parameters: evaluate them into a block of our own.
    std::vector<uint8> Block(std::max<SIZE_T>(Function->ParmsSize, 1) + 16);
    // Rounds up to a 16-byte boundary: 0x1008 becomes 0x1010. The shift is at most 15 bytes, which
    // the 16 spare bytes in the block cover.
    uint8* Parms = reinterpret_cast<uint8*>((reinterpret_cast<uintptr_t>(Block.data()) + 15) & ~uintptr_t(15));
    // Every slot, the return value's included, must hold a live value before arguments or the body
    // write to it.
    for (FProperty* P = Function->ChildProperties; P; P = P->Next)
    {
        P->InitializeValue(P->ContainerPtrToValuePtr(Parms));
    }
    for (FProperty* P = Function->ChildProperties; P; P = P->Next)
    {
        // The body produces the return value, so there is no argument to evaluate for it.
        if (P->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            continue;
        }
        const FStructProperty* AsStruct = P->GetKind() == EPropertyKind::Struct ? static_cast<FStructProperty*>(P) : nullptr;
        Stack.Step(P->GetKind(), AsStruct ? AsStruct->Struct : nullptr, P->ContainerPtrToValuePtr(Parms));
    }
    Stack.Finish();
    Function->ContentBody(Context, Parms);
    if (Z_Param__Result && Function->ReturnValueOffset != 0xFFFF)
    {
        Function->GetReturnProperty()->CopySingleValue(Z_Param__Result, Parms + Function->ReturnValueOffset);
    }
    // Runs after the result has been copied out, since it also destroys the return value. The
    // vector frees only raw bytes and would not do this.
    for (FProperty* P = Function->ChildProperties; P; P = P->Next)
    {
        P->DestroyValue(P->ContainerPtrToValuePtr(Parms));
    }
}

// Null if no class in the chain is native.
UClass* UClass::GetNativeClass() const
{
    const UClass* Class = this;
    while (Class && !Class->IsNative())
    {
        Class = Class->GetSuperClass();
    }
    return const_cast<UClass*>(Class);
}

void UClass::AddNativeFunction(const char* NameUTF8, FNativeFuncPtr Pointer)
{
    // Registering a name again replaces the earlier thunk. Entries must be in place before Bind
    // looks for them.
    NativeFunctionLookupTable[FName(NameUTF8)] = Pointer;
}

UFunction* UClass::FindFunctionByName(FName Name, bool bIncludeSuper) const
{
    // With bIncludeSuper false the loop ends after this class.
    for (const UClass* Class = this; Class; Class = bIncludeSuper ? Class->GetSuperClass() : nullptr)
    {
        auto It = Class->FuncMap.find(Name);
        if (It != Class->FuncMap.end())
        {
            return It->second;
        }
    }
    return nullptr;
}

FName UClass::GetDefaultObjectName() const
{
    return FName(FString(TEXT("Default__")) + GetName());
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded)
{
    // The acquire pairs with the release store below, so a thread that sees the flag also sees the
    // finished object. When creation isn't wanted, the result may be null or an object still under
    // construction.
    if (bDefaultObjectReady.load(std::memory_order_acquire) || !bCreateIfNeeded)
    {
        return ClassDefaultObject;
    }
    // The base's first, outside this class's lock: a constructor may need other
    // classes' default objects (content loaded from a constructor, say), and a
    // lock held across it by another class must never be waited for here.
    if (UClass* Super = GetSuperClass())
    {
        Super->GetDefaultObject();
    }
    // One lock per class: another thread waits for the default object to be
    // complete; the thread making it finds it in progress.
    std::lock_guard Guard(DefaultObjectLock);
    // The mutex is recursive, so a constructor asking for its own class's default object gets back
    // in, finds the pointer already set and receives the unfinished object instead of starting a
    // second one.
    if (!ClassDefaultObject)
    {
        FStaticConstructObjectParameters Params;
        Params.Class = this;
        Params.Outer = GetOuter();
        Params.Name = GetDefaultObjectName();
        Params.SetFlags = RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject;
        StaticConstructObject_Internal(Params);
        // Set only once construction has returned; setting it earlier would let other threads skip
        // the lock and use a half-built object.
        bDefaultObjectReady.store(true, std::memory_order_release);
    }
    return ClassDefaultObject;
}

void UClass::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    UStruct::AddReferencedObjects(This, Collector);
    UClass* Class = static_cast<UClass*>(This);
    Collector.AddReferencedObject(Class->ClassDefaultObject, This);
    Collector.AddReferencedObject(Class->ClassWithin, This);
    // Functions in the map are reported too, as they need not be linked into Children.
    for (auto& [Name, Function] : Class->FuncMap)
    {
        Collector.AddReferencedObject(Function, This);
    }
}

// InArray must hold at least NumFunctions entries; a count of zero registers nothing.
void FNativeFunctionRegistrar::RegisterFunctions(UClass* Class, const FNameNativePtrPair* InArray, int32 NumFunctions)
{
    for (int32 I = 0; I < NumFunctions; ++I)
    {
        Class->AddNativeFunction(InArray[I].NameUTF8, InArray[I].Pointer);
    }
}
