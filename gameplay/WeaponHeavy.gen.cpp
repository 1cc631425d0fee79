// Registration tables of UWeaponHeavy.
#include "WeaponHeavy.h"

#include "KorsvanthExplosiveProjectile.h"

#include "CoreUObject/UObjectRegistration.h"

#include <cstddef>

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// The superclass's constructor function is declared as well, because this class lists it as a
// dependency.
UPackage* Z_Construct_UPackage__Script_Korvanth();
UClass* Z_Construct_UClass_UTP_WeaponComponent();
UClass* Z_Construct_UClass_UWeaponHeavy();
UClass* Z_Construct_UClass_UWeaponHeavy_NoRegister();

namespace
{
// Has internal linkage, so the equally named constant of another source file does not clash with
// it.
constexpr EObjectFlags RecordFlags = RF_Public | RF_Transient | RF_MarkAsNative;
} // namespace

// Static tables for the one property this class adds; inherited ones are recorded with the
// superclass.
struct Z_Construct_UClass_UWeaponHeavy_Statics
{
    // A class reference holds a UClass; its meta class bounds what it may hold.
    static constexpr CodeGen::FClassPropertyParams NewProp_ProjectileExplosiveClass = {
        {{"ProjectileExplosiveClass", nullptr,
          CPF_Edit | CPF_DisableEditOnInstance | CPF_UObjectWrapper | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Class,
          RecordFlags, nullptr, nullptr, 1},
         offsetof(UWeaponHeavy, ProjectileExplosiveClass)},
        &Z_Construct_UClass_AKorsvanthExplosiveProjectile_NoRegister,
        &UClass::StaticClass};
    // One entry, counted as the 1 in ClassParams.
    static constexpr const CodeGen::FPropertyParamsBase* PropPointers[] = {
        &NewProp_ProjectileExplosiveClass,
    };

    // Declared here and given their values below, since they are not constexpr.
    static UObject* (*const DependentSingletons[])();
    static const CodeGen::FClassParams ClassParams;
};

// Superclass first, then the package.
UObject* (*const Z_Construct_UClass_UWeaponHeavy_Statics::DependentSingletons[])() = {
    +[]() -> UObject* { return Z_Construct_UClass_UTP_WeaponComponent(); },
    +[]() -> UObject* { return Z_Construct_UPackage__Script_Korvanth(); },
};

// The function list is null with a count of 0: the override of Fire needs no record, as the base
// class's thunk reaches it through the virtual call.
const CodeGen::FClassParams Z_Construct_UClass_UWeaponHeavy_Statics::ClassParams = {
    &UWeaponHeavy::StaticClass,
    "Engine",
    DependentSingletons,
    nullptr,
    PropPointers,
    nullptr,
    2,
    0,
    1,
    0,
    uint32(CLASS_Config | CLASS_Native | CLASS_MatchedSerializers | CLASS_EditInlineNew | CLASS_RequiredAPI | CLASS_DefaultToInstanced |
           CLASS_HasInstancedReference)};

// With no thunks of its own, the class passes EmptyRegisterNatives.
IMPLEMENT_COMPILED_IN_CLASS(UWeaponHeavy, UTP_WeaponComponent, "/Script/Korvanth", "WeaponHeavy", &EmptyRegisterNatives, CLASS_Config, "Engine")
