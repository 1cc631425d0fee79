// Registration tables of AKorvanthGameMode.
#include "KorvanthGameMode.h"

#include "CoreUObject/UObjectRegistration.h"

UPackage* Z_Construct_UPackage__Script_Korvanth();
UClass* Z_Construct_UClass_AKorvanthGameMode();
UClass* Z_Construct_UClass_AKorvanthGameMode_NoRegister();

namespace
{
FClassRegistrationInfo Z_Registration_Info_UClass_AKorvanthGameMode;
} // namespace

struct Z_Construct_UClass_AKorvanthGameMode_Statics
{
    static UObject* (*const DependentSingletons[])();
    static const CodeGen::FClassParams ClassParams;
};

UObject* (*const Z_Construct_UClass_AKorvanthGameMode_Statics::DependentSingletons[])() = {
    +[]() -> UObject* { return AGameModeBase::StaticClass(); },
    +[]() -> UObject* { return Z_Construct_UPackage__Script_Korvanth(); },
};

const CodeGen::FClassParams Z_Construct_UClass_AKorvanthGameMode_Statics::ClassParams = {
    &AKorvanthGameMode::StaticClass,
    "Game",
    DependentSingletons,
    nullptr,
    nullptr,
    nullptr,
    2,
    0,
    0,
    0,
    uint32(CLASS_Config | CLASS_Transient | CLASS_Native | CLASS_NotPlaceable | CLASS_MinimalAPI | CLASS_MatchedSerializers |
           CLASS_HasInstancedReference)};

UClass* AKorvanthGameMode::StaticClass()
{
    if (!Z_Registration_Info_UClass_AKorvanthGameMode.InnerSingleton)
    {
        GetPrivateStaticClassBody(TEXT("/Script/Korvanth"), TEXT("KorvanthGameMode"), Z_Registration_Info_UClass_AKorvanthGameMode.InnerSingleton,
                                  &EmptyRegisterNatives, sizeof(AKorvanthGameMode), alignof(AKorvanthGameMode),
                                  EClassFlags(CLASS_Config | CLASS_Transient | CLASS_Intrinsic), CASTCLASS_None, TEXT("Game"),
                                  &AKorvanthGameMode::__DefaultConstructor, &EmptyVTableHelperConstructor,
                                  &AGameModeBase::AddReferencedObjects, &AGameModeBase::StaticClass, &UObject::StaticClass);
    }
    return Z_Registration_Info_UClass_AKorvanthGameMode.InnerSingleton;
}

UClass* Z_Construct_UClass_AKorvanthGameMode_NoRegister()
{
    return AKorvanthGameMode::StaticClass();
}

UClass* Z_Construct_UClass_AKorvanthGameMode()
{
    if (!Z_Registration_Info_UClass_AKorvanthGameMode.OuterSingleton)
    {
        CodeGen::ConstructUClass(Z_Registration_Info_UClass_AKorvanthGameMode.OuterSingleton,
                                 Z_Construct_UClass_AKorvanthGameMode_Statics::ClassParams);
    }
    return Z_Registration_Info_UClass_AKorvanthGameMode.OuterSingleton;
}

namespace
{
const FClassRegisterCompiledInInfo ClassInfo[] = {
    {&Z_Construct_UClass_AKorvanthGameMode, &AKorvanthGameMode::StaticClass, TEXT("AKorvanthGameMode"),
     &Z_Registration_Info_UClass_AKorvanthGameMode, {}},
};
struct FQueue
{
    FQueue() { RegisterCompiledInInfo(TEXT("/Script/Korvanth"), ClassInfo, 1, nullptr, 0, nullptr, 0); }
};
const FQueue GQueue;
} // namespace
