// The demo content: the first-person character class that the game mode
// uses as its default pawn class, its input assets, and a small level.
#include "content/FirstPersonContent.h"

#include "CoreUObject/ContentClass.h"
#include "CoreUObject/ContentLoader.h"
#include "EnhancedInput/InputAction.h"
#include "EnhancedInput/InputCoreTypes.h"
#include "EnhancedInput/InputMappingContext.h"
#include "EnhancedInput/InputModifiers.h"
#include "Engine/ShapeComponent.h"
#include "Engine/World.h"
#include "Engine/LevelActors.h"
#include "Engine/Maps.h"
#include "KorvanthCharacter.h"
#include "content/WeaponContent.h"

namespace
{
// The object is named inside its package so that a path of the form package.name can find it.
// Rooting keeps the garbage collector from taking an asset that nothing refers to yet.
template <class T>
T* NewAsset(UPackage* Package, const TCHAR* Name)
{
    T* Asset = NewObject<T>(Package, T::StaticClass(), FName(Name), RF_Public | RF_Standalone);
    Asset->AddToRoot();
    return Asset;
}

// The cast gives null when the object found is not an input action.
UInputAction* LoadAction(const TCHAR* Path)
{
    return Cast<UInputAction>(StaticLoadObject(UInputAction::StaticClass(), nullptr, Path));
}

// Appends to the mapping's list, so the order of the calls is the order of the modifiers.
template <class T>
T* AddModifier(UObject* Outer, FEnhancedActionKeyMapping& Mapping)
{
    T* Modifier = NewObject<T>(Outer);
    Mapping.Modifiers.push_back(Modifier);
    return Modifier;
}

// Writes a reflected property by name. A name that is missing, or that belongs to a property of
// another kind, leaves the pointer null and stops the program at the check.
void SetObjectProperty(UObject* Object, const char* Name, UObject* Value)
{
    FObjectProperty* Property = CastField<FObjectProperty>(Object->GetClass()->FindPropertyByName(FName(Name)));
    checkf(Property, FString::Printf(TEXT("Content expects the property %s"), {FString::FromUtf8(Name)}));
    Property->SetObjectPropertyValue(Property->ContainerPtrToValuePtr(Object), Value);
}

void BuildAction(UPackage* Package, const TCHAR* Name, EInputActionValueType Type)
{
    NewAsset<UInputAction>(Package, Name)->ValueType = Type;
}

void BuildMappingContext(UPackage* Package)
{
    UInputMappingContext* Context = NewAsset<UInputMappingContext>(Package, TEXT("IMC_OnFoot"));
    UInputAction* Jump = LoadAction(FirstPersonContent::JumpActionPath);
    UInputAction* Move = LoadAction(FirstPersonContent::MoveActionPath);
    UInputAction* Look = LoadAction(FirstPersonContent::LookActionPath);

    Context->MapKey(Jump, EKeys::SpaceBar);
    // A 2-D move from four keys: W and S drive Y, D and A drive X.
    AddModifier<UInputModifierSwizzleAxis>(Context, Context->MapKey(Move, EKeys::W));
    {
        FEnhancedActionKeyMapping& S = Context->MapKey(Move, EKeys::S);
        AddModifier<UInputModifierSwizzleAxis>(Context, S);
        AddModifier<UInputModifierNegate>(Context, S);
    }
    Context->MapKey(Move, EKeys::D);
    AddModifier<UInputModifierNegate>(Context, Context->MapKey(Move, EKeys::A));
    // Mouse up looks up: pitch input grows with the mouse's Y.
    Context->MapKey(Look, EKeys::Mouse2D);
}

// Derives a class from AKorvanthCharacter and sets the input assets on its default object, from
// which new characters take their initial property values. The property names are strings, so
// renaming one in the character class shows up only when this runs.
void BuildCharacterClass(UPackage* Package)
{
    FContentClassBuilder Builder(Package, TEXT("BP_FirstPersonCharacter_C"), AKorvanthCharacter::StaticClass());
    // The class has to be finished before its default object can be fetched and filled in.
    UClass* Class = Builder.Finish();
    Class->AddToRoot();
    UObject* Defaults = Class->GetDefaultObject();
    SetObjectProperty(Defaults, "DefaultMappingContext",
                      StaticLoadObject(UInputMappingContext::StaticClass(), nullptr, FirstPersonContent::MappingContextPath));
    SetObjectProperty(Defaults, "JumpAction", LoadAction(FirstPersonContent::JumpActionPath));
    SetObjectProperty(Defaults, "MoveAction", LoadAction(FirstPersonContent::MoveActionPath));
    SetObjectProperty(Defaults, "LookAction", LoadAction(FirstPersonContent::LookActionPath));
}

struct FRegisterFirstPersonContent
{
    FRegisterFirstPersonContent()
    {
        FContentLoader::RegisterPackage(TEXT("/Game/Korvanth/Input/Actions/IA_Leap"),
                                        [](UPackage* P) { BuildAction(P, TEXT("IA_Leap"), EInputActionValueType::Boolean); });
        FContentLoader::RegisterPackage(TEXT("/Game/Korvanth/Input/Actions/IA_Walk"),
                                        [](UPackage* P) { BuildAction(P, TEXT("IA_Walk"), EInputActionValueType::Axis2D); });
        FContentLoader::RegisterPackage(TEXT("/Game/Korvanth/Input/Actions/IA_LookAround"),
                                        [](UPackage* P) { BuildAction(P, TEXT("IA_LookAround"), EInputActionValueType::Axis2D); });
        FContentLoader::RegisterPackage(TEXT("/Game/Korvanth/Input/IMC_OnFoot"), &BuildMappingContext);
        FContentLoader::RegisterPackage(TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter"), &BuildCharacterClass);
        FMaps::Register(FirstPersonContent::MapPath, &FirstPersonContent::BuildDemoLevel);
    }
};
const FRegisterFirstPersonContent GRegisterFirstPersonContent;
} // namespace

void FirstPersonContent::BuildDemoLevel(UWorld* World)
{
    // A floor 40 m square whose top is at z = 0, and the player start above it.
    AFloorActor* Floor = World->SpawnActor<AFloorActor>(AFloorActor::StaticClass(), FVector(0, 0, -50), FRotator());
    // Box extents are half sizes: 2 x 2000 cm gives the 40 m, and a centre at -50 plus a half
    // height of 50 gives the top at 0.
    Floor->GetBox()->SetBoxExtent(FVector(2000, 2000, 50));
    World->SpawnActor<APlayerStart>(APlayerStart::StaticClass(), FVector(0, 0, 100), FRotator(0, 0, 0));
    // On the way ahead: the rifle, then the launcher; further on a target
    // dummy and, far off to its right, a crate.
    WeaponContent::SpawnPickup(World, WeaponContent::RiflePickupClassPath, FVector(400, 0, 40));
    WeaponContent::SpawnPickup(World, WeaponContent::LauncherPickupClassPath, FVector(650, 0, 40));
    // The target's capsule has a half height of 90, so a centre at 92 leaves its lower end 2 cm
    // above the floor's top.
    WeaponContent::SpawnTarget(World, FVector(1500, 0, 92));
    WeaponContent::SpawnCrate(World, FVector(3500, 415, 50));
}
