#pragma once

#include "CoreUObject/Class.h"
#include "CoreUObject/Package.h"

// The construction in progress: the object being built, and the default
// subobjects made for it. Constructors find it through Get().
class FObjectInitializer
{
public:
    FObjectInitializer(UObject* InObj, UObject* InArchetype);
    ~FObjectInitializer();
    FObjectInitializer(const FObjectInitializer&) = delete;
    FObjectInitializer& operator=(const FObjectInitializer&) = delete;

    UObject* GetObj() const { return Obj; }
    UClass* GetClass() const { return Obj ? Obj->GetClass() : nullptr; }
    UObject* GetArchetype() const { return Archetype; }

    // The initializer of the innermost construction in progress; stops the
    // program when none is in progress.
    static FObjectInitializer& Get();
    // The same, or none.
    static FObjectInitializer* GetCurrent();

    UObject* CreateDefaultSubobject(UObject* Outer, FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault,
                                    bool bIsRequired, bool bIsTransient) const;
    template <class T>
    T* CreateDefaultSubobject(UObject* Outer, FName SubobjectFName, bool bTransient = false) const
    {
        return static_cast<T*>(CreateDefaultSubobject(Outer, SubobjectFName, T::StaticClass(), T::StaticClass(), true, bTransient));
    }

private:
    UObject* Obj;
    UObject* Archetype;
    mutable std::vector<UObject*> Subobjects;
    FObjectInitializer* Previous;
};

template <class T>
void ConstructInPlace(const FObjectInitializer& X)
{
    if (UObject* Obj = X.GetObj())
    {
        // Default-initialised on purpose: the storage was zero-filled and named
        // by the allocator, and must keep what the constructor leaves alone.
        // Classes derive singly from UObject, so the object begins where T does.
        ::new (static_cast<void*>(Obj)) T;
    }
}

struct FStaticConstructObjectParameters
{
    UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    EObjectFlags SetFlags = RF_NoFlags;
    // The object whose reflected values the new one starts from; the class
    // default object when none is given.
    UObject* Template = nullptr;
};

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

// A fresh name "<BaseName>_<N>" unused in the outer.
FName MakeUniqueObjectName(UObject* Outer, UClass* Class, FName BaseName = NAME_None);

template <class T>
T* NewObject(UObject* Outer = nullptr, UClass* Class = nullptr, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags,
             UObject* Template = nullptr)
{
    FStaticConstructObjectParameters Params;
    Params.Class = Class ? Class : T::StaticClass();
    Params.Outer = Outer;
    Params.Name = Name;
    Params.SetFlags = Flags;
    Params.Template = Template;
    return static_cast<T*>(StaticConstructObject_Internal(Params));
}

// The class default object of a class.
template <class T>
T* GetDefault()
{
    return T::StaticClass()->template GetDefaultObject<T>();
}

// Finds an object by its outer and name, or by a full path when Outer is null
// ("/Script/Pkg.Name", "/Game/Path/Asset.Asset:Sub").
UObject* StaticFindObject(UClass* Class, UObject* Outer, const TCHAR* Name);
template <class T>
T* FindObject(UObject* Outer, const TCHAR* Name)
{
    return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name));
}
UObject* StaticFindObjectFast(UClass* Class, UObject* Outer, FName Name);

// The objects whose outer is the given one.
std::vector<UObject*> GetObjectsWithOuter(const UObject* Outer);

// Destroys and frees one object now, without asking what refers to it: for
// the collector and for the end of the program.
void DestroyObjectNow(UObject* Object);
// Frees every object: the end of the program.
void StaticExit();
