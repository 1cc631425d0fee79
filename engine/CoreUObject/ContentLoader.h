#pragma once

#include "CoreUObject/UObjectGlobals.h"

#include <functional>

enum ELoadFlags : uint32
{
    LOAD_None = 0,
    LOAD_NoWarn = 1u << 1,
    LOAD_Quiet = 1u << 2,
};

// Stands in for the game's content packages: each package path ("/Game/...")
// has a builder that makes the package's objects when it is first loaded.
class FContentLoader
{
public:
    using FPackageBuilder = std::function<void(UPackage* Package)>;
    static void RegisterPackage(const TCHAR* PackageName, FPackageBuilder Builder);
    static void UnregisterPackage(const TCHAR* PackageName);
    static bool IsPackageRegistered(const TCHAR* PackageName);
    // The package, loaded on first request; none when no content stands at that path.
    static UPackage* LoadPackage(const TCHAR* PackageName);
    // How often a package was actually built.
    static int32 GetLoadCount(const TCHAR* PackageName);
    // How often an object was asked for by its full path, found or not.
    static int32 GetLookupCount(const TCHAR* ObjectPath);
};

// Finds or loads an object by its full path "/Pkg/Path.Object".
UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None);
// The same for a class that must derive from BaseClass; none (with a report)
// when the asset does not exist or its class is not derived from it.
UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None);

template <class T>
UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None)
{
    return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags);
}
