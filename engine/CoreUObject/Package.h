#pragma once

#include "CoreUObject/Object.h"

class UPackage : public UObject
{
    DECLARE_CLASS(UPackage, UObject)

public:
    UPackage() {}
    EPackageFlags PackageFlags = PKG_None;
    // A 128-bit identifier; compiled-in packages set the first two words.
    uint32 Guid[4] = {0, 0, 0, 0};
    bool HasAnyPackageFlags(EPackageFlags F) const { return (PackageFlags & F) != 0; }
    void SetPackageFlags(EPackageFlags F) { PackageFlags = PackageFlags | F; }
};

// Finds the package of that name or makes it.
UPackage* CreatePackage(const TCHAR* PackageName);
UPackage* FindPackage(const TCHAR* PackageName);
