/*
 * Gives objects their class tests, walks up the outer chain, path names and calls of reflected
 * functions, and makes the native class objects. Garbage and root flags are not kept in the
 * object: those calls go through FObjectAllocator to the object's slot, so they need a registered
 * object. A function is found by name through the object's class, then ProcessEvent runs it on the
 * caller's parameter block.
 */
#include "CoreUObject/Object.h"

#include "CoreUObject/Class.h"
#include "CoreUObject/GarbageCollection.h"
#include "CoreUObject/ObjectArray.h"
#include "CoreUObject/Package.h"
#include "CoreUObject/Stack.h"
#include "CoreUObject/UObjectGlobals.h"

#include "CoreUObject/ObjectAllocator.h"

IMPLEMENT_CLASS(UObject, "/Script/CoreUObject", "Engine", CLASS_Abstract)

void UObject::AddReferencedObjects(UObject*, FReferenceCollector&) {}

bool UObject::IsA(const UClass* SomeBase) const
{
    // A null base gives false, and so does an object whose ClassPrivate is still null, as a native
    // class can be while it is being made.
    return SomeBase && GetClass() && GetClass()->IsChildOf(SomeBase);
}

UPackage* UObject::GetOutermost() const
{
    const UObject* Top = this;
    while (Top->GetOuter())
    {
        Top = Top->GetOuter();
    }
    // The cast gives null when the top of the chain is not a package; a package without an outer
    // gives itself.
    return const_cast<UPackage*>(Cast<UPackage>(Top));
}

UObject* UObject::GetTypedOuter(UClass* Target) const
{
    // The walk starts at the outer, so the object itself never matches, and the nearest match
    // wins.
    for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
    {
        if (Outer->IsA(Target))
        {
            return Outer;
        }
    }
    return nullptr;
}

FString UObject::GetPathName() const
{
    UObject* Outer = GetOuter();
    if (!Outer)
    {
        return GetName();
    }
    // Below a package's top-level objects the separator changes, as paths of
    // subobjects are written "Package.Object:Subobject".
    const bool bOuterIsTopLevel = Outer->GetOuter() && Cast<UPackage>(Outer->GetOuter()) && !Cast<UPackage>(Outer);
    // With package P holding A, A holding B and B holding C, the recursion yields P, P.A, P.A:B
    // and P.A:B.C: only a step whose outer sits directly in a package gets the colon.
    return Outer->GetPathName() + (bOuterIsTopLevel ? TEXT(":") : TEXT(".")) + GetName();
}

UWorld* UObject::GetWorld() const
{
    return nullptr;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
    check(Function);
    checkf(Parms || Function->ParmsSize == 0,
           FString::Printf(TEXT("ProcessEvent of %s needs a parameter block"), {Function->GetName()}));
    FFrame Stack(this, Function, Parms);
    // An offset of 0xFFFF stands for no return value and leaves Result null; an offset of 8 places
    // the result 8 bytes into the caller's block.
    uint8* Result = Function->ReturnValueOffset != 0xFFFF ? static_cast<uint8*>(Parms) + Function->ReturnValueOffset : nullptr;
    Function->Invoke(this, Stack, Result);
}

UFunction* UObject::FindFunction(FName Name) const
{
    return GetClass()->FindFunctionByName(Name);
}

UFunction* UObject::FindFunctionChecked(FName Name) const
{
    UFunction* Function = FindFunction(Name);
    checkf(Function, FString::Printf(TEXT("Failed to find function %s in %s"), {Name.ToString(), GetPathName()}));
    return Function;
}

bool UObject::CallFunctionByName(FName Name, void* Parms)
{
    UFunction* Function = FindFunction(Name);
    // An unknown name returns false before Parms is looked at; for a known one, the parameter
    // block check in ProcessEvent applies.
    if (!Function)
    {
        return false;
    }
    ProcessEvent(Function, Parms);
    return true;
}

void UObject::MarkAsGarbage()
{
    FObjectAllocator::Get().MarkAsGarbage(this);
}

bool UObject::IsGarbage() const
{
    return FObjectAllocator::Get().IsGarbage(this);
}

void UObject::AddToRoot()
{
    FObjectAllocator::Get().SetRooted(this, true);
}

void UObject::RemoveFromRoot()
{
    FObjectAllocator::Get().SetRooted(this, false);
}

bool UObject::IsRooted() const
{
    return FObjectAllocator::Get().IsRooted(this);
}

void UObject::BeginDestroy()
{
    SetFlags(RF_BeginDestroyed);
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired,
                                         bool bIsTransient)
{
    FObjectInitializer* Current = FObjectInitializer::GetCurrent();
    checkf(Current, FString(TEXT("No object initializer found during construction.")));
    // The current initializer belongs to one object, so a subobject can be requested only for the
    // object being built right now.
    checkf(Current->GetObj() == this,
           FString::Printf(TEXT("CreateDefaultSubobject called on %s, which is not the object under construction"), {GetPathName()}));
    return Current->CreateDefaultSubobject(this, SubobjectName, ReturnType, ClassToCreateByDefault, bIsRequired, bIsTransient);
}

std::vector<UObject*> UObject::GetDefaultSubobjects() const
{
    std::vector<UObject*> Out;
    for (UObject* Child : GetObjectsWithOuter(this))
    {
        if (Child->HasAnyFlags(RF_DefaultSubObject))
        {
            Out.push_back(Child);
        }
    }
    return Out;
}

FIntrinsicClassRegistrant::FIntrinsicClassRegistrant(FStaticClassFunction StaticClassFn)
{
    // Only the function is stored here; the class is made when something first calls it.
    FObjectAllocator::IntrinsicClasses().push_back(StaticClassFn);
}

void GetPrivateStaticClassBody(const TCHAR* PackageName, const TCHAR* Name, UClass*& ReturnClass, void (*RegisterNativeFunc)(),
                               uint32 InSize, uint32 InAlignment, EClassFlags InClassFlags, EClassCastFlags InClassCastFlags,
                               const TCHAR* InConfigName, FClassConstructor InClassConstructor,
                               FClassVTableHelperCtorCaller InClassVTableHelperCtorCaller,
                               FClassAddReferencedObjects InClassAddReferencedObjects, FStaticClassFunction InSuperClassFn,
                               FStaticClassFunction InWithinClassFn)
{
    FObjectAllocator::Get().CountEngineCall(EEngineCall::CreateClass);
    // The class is stored before anything else is asked, so that the classes
    // it refers to (its base, its own class UClass, its package's class) may
    // refer back to it while they are made.
    void* Memory = FObjectAllocator::AllocateZeroed(sizeof(UClass), FObjectAllocator::ObjectAlignment);
    UClass* NewClass = ::new (Memory) UClass;
    ReturnClass = NewClass;
    NewClass->NamePrivate = FName(Name);
    NewClass->ObjectFlags = RF_Public | RF_Standalone | RF_MarkAsNative;
    NewClass->PropertiesSize = int32(InSize);
    NewClass->MinAlignment = int32(InAlignment);
    NewClass->ClassFlags = InClassFlags;
    NewClass->ClassCastFlags = InClassCastFlags;
    NewClass->ClassConfigName = FName(InConfigName);
    NewClass->ClassConstructor = InClassConstructor;
    NewClass->ClassVTableHelperCtorCaller = InClassVTableHelperCtorCaller;
    NewClass->ClassAddReferencedObjects = InClassAddReferencedObjects;

    UClass* Super = InSuperClassFn ? InSuperClassFn() : nullptr;
    // UObject names itself as its Super, so its base function returns the class being made;
    // turning that into null ends the chain of bases.
    NewClass->SetSuperStruct(Super != NewClass ? Super : nullptr);
    NewClass->ClassWithin = InWithinClassFn ? InWithinClassFn() : nullptr;
    NewClass->ClassPrivate = UClass::StaticClass();
    NewClass->OuterPrivate = CreatePackage(PackageName);
    // The index key is built from outer and name, so both are set before this call, and AddToRoot
    // needs the slot it assigns.
    FObjectAllocator::Get().Register(NewClass);
    NewClass->AddToRoot();

    if (RegisterNativeFunc)
    {
        RegisterNativeFunc();
    }
}
