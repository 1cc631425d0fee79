// Registration tables of UWeaponLight.
#include "WeaponLight.h"

#include "CoreUObject/UObjectRegistration.h"

#include <cstddef>

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

UPackage* Z_Construct_UPackage__Script_Korvanth();
UClass* Z_Construct_UClass_UTP_WeaponComponent();
UClass* Z_Construct_UClass_UWeaponLight();
UClass* Z_Construct_UClass_UWeaponLight_NoRegister();

namespace
{
FClassRegistrationInfo Z_Registration_Info_UClass_UWeaponLight;
constexpr EObjectFlags RecordFlags = RF_Public | RF_Transient | RF_MarkAsNative;
} // namespace

struct Z_Construct_UClass_UWeaponLight_Statics
{
    // Properties, in declaration order.
    static constexpr EPropertyFlags MagazineFlags = CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic;
    static constexpr CodeGen::FGenericPropertyParams NewProp_maxBallFired = {
        {{"maxBallFired", nullptr, MagazineFlags, CodeGen::EPropertyGenFlags::Int, RecordFlags, nullptr, nullptr, 1},
         offsetof(UWeaponLight, maxBallFired)}};
    static constexpr CodeGen::FGenericPropertyParams NewProp_BallFired = {
        {{"BallFired", nullptr, MagazineFlags, CodeGen::EPropertyGenFlags::Int, RecordFlags, nullptr, nullptr, 1},
         offsetof(UWeaponLight, BallFired)}};
    static void NewProp_MagComp_SetBit(void* Obj)
    {
        reinterpret_cast<uint8*>(Obj)[offsetof(UWeaponLight, MagComp)] = 1;
    }
    static constexpr CodeGen::FBoolPropertyParams NewProp_MagComp = {
        {"MagComp", nullptr, MagazineFlags, CodeGen::EPropertyGenFlags::Bool, RecordFlags, nullptr, nullptr, 1},
        sizeof(bool),
        sizeof(UWeaponLight),
        &NewProp_MagComp_SetBit};
    static constexpr const CodeGen::FPropertyParamsBase* PropPointers[] = {
        &NewProp_maxBallFired,
        &NewProp_BallFired,
        &NewProp_MagComp,
    };

    static UObject* (*const DependentSingletons[])();
    static const CodeGen::FClassParams ClassParams;
};

UObject* (*const Z_Construct_UClass_UWeaponLight_Statics::DependentSingletons[])() = {
    +[]() -> UObject* { return Z_Construct_UClass_UTP_WeaponComponent(); },
    +[]() -> UObject* { return Z_Construct_UPackage__Script_Korvanth(); },
};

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

UClass* UWeaponLight::StaticClass()
{
    if (!Z_Registration_Info_UClass_UWeaponLight.InnerSingleton)
    {
        GetPrivateStaticClassBody(TEXT("/Script/Korvanth"), TEXT("WeaponLight"), Z_Registration_Info_UClass_UWeaponLight.InnerSingleton,
                                  &EmptyRegisterNatives, sizeof(UWeaponLight), alignof(UWeaponLight), EClassFlags(CLASS_Config | CLASS_Intrinsic),
                                  CASTCLASS_None, TEXT("Engine"), &UWeaponLight::__DefaultConstructor, &EmptyVTableHelperConstructor,
                                  &UTP_WeaponComponent::AddReferencedObjects, &UTP_WeaponComponent::StaticClass, &UObject::StaticClass);
    }
    return Z_Registration_Info_UClass_UWeaponLight.InnerSingleton;
}

UClass* Z_Construct_UClass_UWeaponLight_NoRegister()
{
    return UWeaponLight::StaticClass();
}

UClass* Z_Construct_UClass_UWeaponLight()
{
    if (!Z_Registration_Info_UClass_UWeaponLight.OuterSingleton)
    {
        CodeGen::ConstructUClass(Z_Registration_Info_UClass_UWeaponLight.OuterSingleton, Z_Construct_UClass_UWeaponLight_Statics::ClassParams);
    }
    return Z_Registration_Info_UClass_UWeaponLight.OuterSingleton;
}

namespace
{
const FClassRegisterCompiledInInfo ClassInfo[] = {
    {&Z_Construct_UClass_UWeaponLight, &UWeaponLight::StaticClass, TEXT("UWeaponLight"), &Z_Registration_Info_UClass_UWeaponLight, {}},
};
struct FQueue
{
    FQueue() { RegisterCompiledInInfo(TEXT("/Script/Korvanth"), ClassInfo, 1, nullptr, 0, nullptr, 0); }
};
const FQueue GQueue;
} // namespace
