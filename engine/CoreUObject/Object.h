#pragma once

#include "Core/Check.h"
#include "Core/NameTypes.h"
#include "CoreUObject/ObjectMacros.h"

#include <vector>

class UClass;
class UFunction;
class UPackage;
class UWorld;
class FObjectInitializer;
class FReferenceCollector;
struct FFrame;

using FNativeFuncPtr = void (*)(class UObject* Context, FFrame& Stack, RESULT_DECL);
using FClassConstructor = void (*)(const FObjectInitializer&);
using FClassAddReferencedObjects = void (*)(class UObject*, FReferenceCollector&);
using FClassVTableHelperCtorCaller = class UObject* (*)();
using FStaticClassFunction = UClass* (*)();

// Declares what every native class carries: its class object, its base and the
// constructor callback through which the engine builds its objects in place.
#define DECLARE_CLASS(TClass, TSuperClass)                                                                               \
public:                                                                                                                  \
    using Super = TSuperClass;                                                                                           \
    using ThisClass = TClass;                                                                                            \
    static UClass* StaticClass();                                                                                        \
    static void __DefaultConstructor(const FObjectInitializer& X);                                                       \
                                                                                                                         \
private:

// The class body of an engine class. Config is its configuration section.
#define IMPLEMENT_CLASS(TClass, Package, Config, StaticFlags)                                                            \
    void TClass::__DefaultConstructor(const FObjectInitializer& X) { ConstructInPlace<TClass>(X); }                      \
    UClass* TClass::StaticClass()                                                                                        \
    {                                                                                                                    \
        static UClass* Class = nullptr;                                                                                  \
        if (!Class)                                                                                                      \
        {                                                                                                                \
            GetPrivateStaticClassBody(TEXT(Package), &TEXT(#TClass)[1], Class, nullptr, sizeof(TClass), alignof(TClass), \
                                      EClassFlags((StaticFlags) | CLASS_Intrinsic | CLASS_Native), CASTCLASS_None,       \
                                      TEXT(Config), &TClass::__DefaultConstructor, nullptr, &TClass::AddReferencedObjects,        \
                                      &TClass::Super::StaticClass, &UObject::StaticClass);                              \
        }                                                                                                                \
        return Class;                                                                                                    \
    }                                                                                                                    \
    static const FIntrinsicClassRegistrant TClass##_Registrant(&TClass::StaticClass);

// Builds the object named by the initializer in place, when there is one.
template <class T>
void ConstructInPlace(const FObjectInitializer& X);

class UObjectBase
{
public:
    virtual ~UObjectBase() = default;

    UClass* GetClass() const { return ClassPrivate; }
    UObject* GetOuter() const { return OuterPrivate; }
    FName GetFName() const { return NamePrivate; }
    FString GetName() const { return NamePrivate.ToString(); }
    EObjectFlags GetFlags() const { return ObjectFlags; }
    bool HasAnyFlags(EObjectFlags F) const { return (ObjectFlags & F) != 0; }
    void SetFlags(EObjectFlags F)
    {
        ObjectFlags |= F;
        if (F & GCMirroredFlags)
        {
            MirrorFlagsForCollector();
        }
    }
    void ClearFlags(EObjectFlags F)
    {
        ObjectFlags &= ~F;
        if (F & GCMirroredFlags)
        {
            MirrorFlagsForCollector();
        }
    }
    int32 GetUniqueID() const { return InternalIndex; }

protected:
    // Leaves every field as the allocator wrote it: objects are allocated and
    // named before their constructor runs.
    UObjectBase() : NamePrivate(FName::NoInit) {}

private:
    // Kept in the object's slot as well, so that the collector finds its roots without touching every object.
    static constexpr EObjectFlags GCMirroredFlags = EObjectFlags(RF_Standalone | RF_DefaultSubObject);
    void MirrorFlagsForCollector();

    friend class FObjectAllocator;
    friend class UClass;
    friend void GetPrivateStaticClassBody(const TCHAR*, const TCHAR*, UClass*&, void (*)(), uint32, uint32, EClassFlags,
                                          EClassCastFlags, const TCHAR*, FClassConstructor, FClassVTableHelperCtorCaller, FClassAddReferencedObjects,
                                          FStaticClassFunction, FStaticClassFunction);

    EObjectFlags ObjectFlags;
    int32 InternalIndex;
    UClass* ClassPrivate;
    FName NamePrivate;
    UObject* OuterPrivate;
};

class UObject : public UObjectBase
{
    DECLARE_CLASS(UObject, UObject)

public:
    UObject() {}

    // The native references this class holds outside its reflected properties.
    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    bool IsA(const UClass* SomeBase) const;
    template <class T>
    bool IsA() const { return IsA(T::StaticClass()); }

    UPackage* GetOutermost() const;
    UPackage* GetPackage() const { return GetOutermost(); }
    UObject* GetTypedOuter(UClass* Target) const;
    template <class T>
    T* GetTypedOuter() const { return static_cast<T*>(GetTypedOuter(T::StaticClass())); }
    // "/Script/Pkg.Object:Sub.SubSub"
    FString GetPathName() const;
    bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }

    // The world this object lives in, or none.
    virtual UWorld* GetWorld() const;

    // Runs a reflected function with a prepared parameter block.
    virtual void ProcessEvent(UFunction* Function, void* Parms);
    UFunction* FindFunction(FName Name) const;
    UFunction* FindFunctionChecked(FName Name) const;
    // Calls the reflected function of that name; false when the class has none.
    bool CallFunctionByName(FName Name, void* Parms);

    // Requests destruction: the object is unreachable from now on and the
    // collector clears every reflected reference to it.
    void MarkAsGarbage();
    bool IsGarbage() const;
    void AddToRoot();
    void RemoveFromRoot();
    bool IsRooted() const;

    // First phase of destruction, run on every object of a sweep before any is freed.
    virtual void BeginDestroy();
    // Called once the object and its default subobjects have been constructed and initialised.
    virtual void PostInitProperties() {}

    template <class T>
    T* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
    {
        return static_cast<T*>(CreateDefaultSubobject(SubobjectName, T::StaticClass(), T::StaticClass(), true, bTransient));
    }
    UObject* CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired,
                                    bool bIsTransient);
    std::vector<UObject*> GetDefaultSubobjects() const;
};

// Lets an engine class be found by path from the start of the program.
struct FIntrinsicClassRegistrant
{
    explicit FIntrinsicClassRegistrant(FStaticClassFunction StaticClassFn);
};

void GetPrivateStaticClassBody(const TCHAR* PackageName, const TCHAR* Name, UClass*& ReturnClass,
                               void (*RegisterNativeFunc)(), uint32 InSize, uint32 InAlignment, EClassFlags InClassFlags,
                               EClassCastFlags InClassCastFlags, const TCHAR* InConfigName,
                               FClassConstructor InClassConstructor, FClassVTableHelperCtorCaller InClassVTableHelperCtorCaller,
                               FClassAddReferencedObjects InClassAddReferencedObjects,
                               FStaticClassFunction InSuperClassFn, FStaticClassFunction InWithinClassFn);

template <class T>
T* Cast(UObject* Object)
{
    return Object && Object->IsA(T::StaticClass()) ? static_cast<T*>(Object) : nullptr;
}
template <class T>
const T* Cast(const UObject* Object)
{
    return Object && Object->IsA(T::StaticClass()) ? static_cast<const T*>(Object) : nullptr;
}
template <class T>
T* CastChecked(UObject* Object)
{
    checkf(Object && Object->IsA(T::StaticClass()), FString(TEXT("CastChecked failed")));
    return static_cast<T*>(Object);
}
