// Registration tables of UWeaponLight.
#include "WeaponLight.h"

#include "CoreUObject/UObjectRegistration.h"

#include <cstddef>

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// Needed before the struct, whose lambdas call the superclass and package functions.
UPackage* Z_Construct_UPackage__Script_Korvanth();
UClass* Z_Construct_UClass_UTP_WeaponComponent();
UClass* Z_Construct_UClass_UWeaponLight();
UClass* Z_Construct_UClass_UWeaponLight_NoRegister();

namespace
{
// Flags common to the three property records below.
constexpr EObjectFlags RecordFlags = RF_Public | RF_Transient | RF_MarkAsNative;
} // namespace

// Describes the magazine's three properties. ReloadTimerHandle has no record because it is not a
// UPROPERTY, so reflection does not see it.
struct Z_Construct_UClass_UWeaponLight_Statics
{
    // Properties, in declaration order.
    static constexpr EPropertyFlags MagazineFlags = CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic;
    // An int32 needs no class or struct getter, so the generic record with name, flags and offset
    // is enough.
    static constexpr CodeGen::FGenericPropertyParams NewProp_maxBallFired = {
        {{"maxBallFired", nullptr, MagazineFlags, CodeGen::EPropertyGenFlags::Int, RecordFlags, nullptr, nullptr, 1},
         offsetof(UWeaponLight, maxBallFired)}};
    static constexpr CodeGen::FGenericPropertyParams NewProp_BallFired = {
        {{"BallFired", nullptr, MagazineFlags, CodeGen::EPropertyGenFlags::Int, RecordFlags, nullptr, nullptr, 1},
         offsetof(UWeaponLight, BallFired)}};
    // Sets the MagComp byte by its offset in raw storage, without needing a live weapon.
    static void NewProp_MagComp_SetBit(void* Obj)
    {
        reinterpret_cast<uint8*>(Obj)[offsetof(UWeaponLight, MagComp)] = 1;
    }
    // Unlike the integer records, this one stores no offset; the setter above is what locates the
    // flag.
    static constexpr CodeGen::FBoolPropertyParams NewProp_MagComp = {
        {"MagComp", nullptr, MagazineFlags, CodeGen::EPropertyGenFlags::Bool, RecordFlags, nullptr, nullptr, 1},
        sizeof(bool),
        sizeof(UWeaponLight),
        &NewProp_MagComp_SetBit};
    // Follows the declaration order of the header; its length is the 3 in ClassParams.
    static constexpr const CodeGen::FPropertyParamsBase* PropPointers[] = {
        &NewProp_maxBallFired,
        &NewProp_BallFired,
        &NewProp_MagComp,
    };

    // Defined after the struct, as const members that are not constexpr require.
    static UObject* (*const DependentSingletons[])();
    static const CodeGen::FClassParams ClassParams;
};

// The superclass stands before the package, and the 2 in ClassParams counts both.
UObject* (*const Z_Construct_UClass_UWeaponLight_Statics::DependentSingletons[])() = {
    +[]() -> UObject* { return Z_Construct_UClass_UTP_WeaponComponent(); },
    +[]() -> UObject* { return Z_Construct_UPackage__Script_Korvanth(); },
};

// Fire and TickComponent are plain overrides without UFUNCTION, so the function list is null and
// its count 0.
const CodeGen::FClassParams Z_Construct_UClass_UWeaponLight_Statics::ClassParams = {
    &UWeaponLight::StaticClass,
    "Engine",
    DependentSingletons,
    nullptr,
    PropPointers,
    nullptr,
    2,
    0,
    3,
    0,
    uint32(CLASS_Config | CLASS_Native | CLASS_MatchedSerializers | CLASS_EditInlineNew | CLASS_RequiredAPI | CLASS_DefaultToInstanced |
           CLASS_HasInstancedReference)};

// EmptyRegisterNatives fits the empty function list: there are no thunks to bind.
IMPLEMENT_COMPILED_IN_CLASS(UWeaponLight, UTP_WeaponComponent, "/Script/Korvanth", "WeaponLight", &EmptyRegisterNatives, CLASS_Config, "Engine")
