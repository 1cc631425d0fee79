// The demo content's input: which keys and mouse movements give which action values.
#include "content/FirstPersonContent.h"

#include "CoreUObject/ContentLoader.h"
#include "EnhancedInput/EnhancedInputSubsystems.h"
#include "EnhancedInput/EnhancedPlayerInput.h"
#include "EnhancedInput/InputAction.h"
#include "EnhancedInput/InputMappingContext.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "KorvanthCharacter.h"

#include <gtest/gtest.h>

namespace
{
// Gives null when the object found is not a T, so callers get a typed pointer or nothing.
template <class T>
T* Load(const TCHAR* Path)
{
    return Cast<T>(StaticLoadObject(T::StaticClass(), nullptr, Path));
}

// Reads an object reference by name from the character class's default object. FindObject finds
// only what is already in memory, so the class has to be loaded before this is called.
UObject* DefaultsProperty(const char* Name)
{
    UClass* Class = FindObject<UClass>(nullptr, FirstPersonContent::CharacterClassPath);
    // Object references alone have GetObjectPropertyValue, hence the cast from the general
    // property type.
    auto* Property = CastField<FObjectProperty>(Class->FindPropertyByName(FName(Name)));
    return Property->GetObjectPropertyValue(Property->ContainerPtrToValuePtr(Class->GetDefaultObject()));
}
} // namespace

// Checks that the class defaults point to the very assets found under the content paths, and that
// the actions have the value types the next test relies on.
TEST(FirstPersonContent, CharacterDefaultsCarryTheInputAssets)
{
    // Comes first because it loads the class that DefaultsProperty looks up; ASSERT ends the test
    // if that fails.
    ASSERT_TRUE(StaticLoadClass(AKorvanthCharacter::StaticClass(), nullptr, FirstPersonContent::CharacterClassPath));
    EXPECT_EQ(DefaultsProperty("DefaultMappingContext"), Load<UInputMappingContext>(FirstPersonContent::MappingContextPath));
    EXPECT_EQ(DefaultsProperty("JumpAction"), Load<UInputAction>(FirstPersonContent::JumpActionPath));
    EXPECT_EQ(DefaultsProperty("MoveAction"), Load<UInputAction>(FirstPersonContent::MoveActionPath));
    EXPECT_EQ(DefaultsProperty("LookAction"), Load<UInputAction>(FirstPersonContent::LookActionPath));
    EXPECT_EQ(Load<UInputAction>(FirstPersonContent::MoveActionPath)->ValueType, EInputActionValueType::Axis2D);
    EXPECT_EQ(Load<UInputAction>(FirstPersonContent::LookActionPath)->ValueType, EInputActionValueType::Axis2D);
    EXPECT_EQ(Load<UInputAction>(FirstPersonContent::JumpActionPath)->ValueType, EInputActionValueType::Boolean);
}

// Feeds raw keys and mouse axes through the demo mapping context and compares the resulting action
// values. One player input serves all cases, so each case has to leave it at rest.
TEST(FirstPersonContent, KeysAndMouseGiveTheScriptedValues)
{
    UWorld* World = UWorld::CreateWorld(FName("ContentInputWorld"));
    ULocalPlayer* Player = ULocalPlayer::Create(World);
    auto* Subsystem = Player->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
    FModifyContextOptions Immediately;
    // Applies the mapping at once; otherwise the rebuild could wait for a later tick, and the
    // first case would find no mapping.
    Immediately.bForceImmediately = 1;
    Subsystem->AddMappingContext(Load<UInputMappingContext>(FirstPersonContent::MappingContextPath), 0, Immediately);
    UEnhancedPlayerInput* Input = Subsystem->GetPlayerInput();
    const UInputAction* Move = Load<UInputAction>(FirstPersonContent::MoveActionPath);
    const UInputAction* Look = Load<UInputAction>(FirstPersonContent::LookActionPath);
    const UInputAction* Jump = Load<UInputAction>(FirstPersonContent::JumpActionPath);

    // Expected is a full FVector for every value type: a 2D axis leaves Z at 0, and a pressed
    // Boolean reads as (1, 0, 0).
    struct FCase
    {
        const char* Label;
        std::vector<FKey> Keys;
        double MouseX, MouseY;
        const UInputAction* Action;
        FVector Expected;
    };
    // X is right and Y is forward. Opposite keys add up to 0, and W with D gives (1, 1, 0), which
    // is not scaled to unit length.
    const FCase Cases[] = {
        {"W forward", {EKeys::W}, 0, 0, Move, FVector(0, 1, 0)},
        {"S back", {EKeys::S}, 0, 0, Move, FVector(0, -1, 0)},
        {"D right", {EKeys::D}, 0, 0, Move, FVector(1, 0, 0)},
        {"A left", {EKeys::A}, 0, 0, Move, FVector(-1, 0, 0)},
        {"W and D", {EKeys::W, EKeys::D}, 0, 0, Move, FVector(1, 1, 0)},
        {"W and S cancel", {EKeys::W, EKeys::S}, 0, 0, Move, FVector(0, 0, 0)},
        {"mouse right and up", {}, 3, 2, Look, FVector(3, 2, 0)},
        {"space jumps", {EKeys::SpaceBar}, 0, 0, Jump, FVector(1, 0, 0)},
    };
    for (const FCase& Case : Cases)
    {
        // All keys go down before the input is processed, so combinations count within a single
        // pass.
        for (const FKey& Key : Case.Keys)
        {
            Input->InputKey(Key, IE_Pressed);
        }
        // Key cases send no mouse events at all.
        if (Case.MouseX != 0 || Case.MouseY != 0)
        {
            Input->InputAxis(EKeys::MouseX, float(Case.MouseX));
            Input->InputAxis(EKeys::MouseY, float(Case.MouseY));
        }
        // The component list is empty since no bindings are needed: the test reads the action's
        // value directly.
        Input->ProcessInputStack(std::vector<UInputComponent*>{}, 1.f / 60.f);
        const FInputActionInstance* Data = Input->FindActionInstanceData(Case.Action);
        ASSERT_TRUE(Data) << Case.Label;
        EXPECT_TRUE(Data->GetValue().Get<FVector>().Equals(Case.Expected, 1e-9)) << Case.Label << ": " << Data->GetValue().Get<FVector>();
        // Released keys need a pass of their own to take effect. If W were still down, "S back"
        // would read 0 instead of -1.
        for (const FKey& Key : Case.Keys)
        {
            Input->InputKey(Key, IE_Released);
        }
        Input->ProcessInputStack(std::vector<UInputComponent*>{}, 1.f / 60.f);
    }
    World->DestroyWorld();
}
