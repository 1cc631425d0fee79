// Registration tables of AKorvanthGameMode.
#include "KorvanthGameMode.h"

#include "CoreUObject/UObjectRegistration.h"

UPackage* Z_Construct_UPackage__Script_Korvanth();
UClass* Z_Construct_UClass_AKorvanthGameMode();
UClass* Z_Construct_UClass_AKorvanthGameMode_NoRegister();

// Holds only dependencies and the class record: the game mode adds no reflected functions or
// properties of its own.
struct Z_Construct_UClass_AKorvanthGameMode_Statics
{
    static UObject* (*const DependentSingletons[])();
    static const CodeGen::FClassParams ClassParams;
};

// The base class comes first, then the package that owns the class.
UObject* (*const Z_Construct_UClass_AKorvanthGameMode_Statics::DependentSingletons[])() = {
    +[]() -> UObject* { return AGameModeBase::StaticClass(); },
    +[]() -> UObject* { return Z_Construct_UPackage__Script_Korvanth(); },
};

// Only the 2 dependencies are counted; the null function, property and interface lists go with
// three zeros.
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

// EmptyRegisterNatives stands where a class with script-callable functions passes its own
// registration function.
IMPLEMENT_COMPILED_IN_CLASS(AKorvanthGameMode, AGameModeBase, "/Script/Korvanth", "KorvanthGameMode", &EmptyRegisterNatives, CLASS_Config | CLASS_Transient, "Game")
