/*
 * Runs a character's input handlers by hand and checks which movement and rotation calls come out.
 * The fixture builds a local player and its controller, spawns the character, writes its mapping
 * context through reflection, possesses it and then begins play. After that most tests take the
 * bindings from the pawn's input component by position (0 starts a jump, 1 stops it, 2 moves, 3
 * looks) and execute them with a made-up action instance, so no key or mapping is needed. Results
 * are read back from the call records of the character and the controller.
 */
#include "KorvanthCharacter.h"

#include "CoreUObject/ContentClass.h"
#include "EnhancedInput/EnhancedInputComponent.h"
#include "EnhancedInput/EnhancedInputSubsystems.h"
#include "EnhancedInput/InputAction.h"
#include "EnhancedInput/InputMappingContext.h"
#include "Engine/Controller.h"
#include "Engine/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/PlayerController.h"
#include "GameplayFixture.h"

#include <gtest/gtest.h>

namespace
{
// A character class of the tests' own whose jumps show which override ran.
class ATestJumpCharacter : public AKorvanthCharacter
{
    // Pairs with the IMPLEMENT_CLASS below, which gives the class the StaticClass that
    // SpawnPlayerCharacter spawns from.
    DECLARE_CLASS(ATestJumpCharacter, AKorvanthCharacter)

public:
    ATestJumpCharacter() {}
    // Neither jump override calls the base, so a jump changes the counters and leaves the engine's
    // own jump state alone.
    void Jump() override { ++Jumps; }
    void StopJumping() override { ++Stops; }
    // Every call the handlers make, whatever the engine would then do with it.
    void AddControllerYawInput(float Val) override
    {
        // Recorded ahead of the base call, so a look shows up here even when the character's
        // controller takes no rotation input. 'Y' stands for yaw and 'P' for pitch, and their
        // order in the list is the order of the calls.
        LookCalls.push_back({'Y', Val});
        AKorvanthCharacter::AddControllerYawInput(Val);
    }
    void AddControllerPitchInput(float Val) override
    {
        LookCalls.push_back({'P', Val});
        AKorvanthCharacter::AddControllerPitchInput(Val);
    }
    int32 Jumps = 0;
    int32 Stops = 0;
    std::vector<std::pair<char, float>> LookCalls;
};

// Writes one of the character's object properties by name through reflection. The assertion needs
// a void function and leaves this helper alone when it fails: the calling test runs on with the
// property unset.
void SetInputProperty(AKorvanthCharacter* Character, const char* Name, UObject* Value)
{
    // The lookup goes to the native class, so the same property is found when the character is of
    // a content class derived from it. A missing name and a property that holds no object both end
    // as null here.
    auto* Property = CastField<FObjectProperty>(AKorvanthCharacter::StaticClass()->FindPropertyByName(FName(Name)));
    ASSERT_TRUE(Property) << Name;
    Property->SetObjectPropertyValue(Property->ContainerPtrToValuePtr(Character), Value);
}

// Makes the argument a binding's Execute expects. The action may be null, because the tests pick
// the binding themselves and nothing has to be matched.
FInputActionInstance Instance(const UInputAction* Action, double X, double Y)
{
    FInputActionInstance Data(Action);
    // X and Y stay doubles here and become floats in the handlers' calls. For a move, X is the
    // right amount and Y the forward amount: (0.5, -1.0) means half right and fully backward.
    Data.Value = FInputActionValue(EInputActionValueType::Axis2D, FVector(X, Y, 0));
    Data.TriggerEvent = ETriggerEvent::Triggered;
    return Data;
}

class FCharacterInputTest : public FGameplayTest
{
protected:
    // A character whose controller is a local player's, as the game mode sets it up.
    // Of class T, or of a content class derived from it, with the mapping context set before play begins.
    template <class T = AKorvanthCharacter>
    T* SpawnPlayerCharacter(UClass* Class = nullptr, UInputMappingContext* Context = nullptr)
    {
        // The order of these steps matters. The player must be attached before possession, and
        // both possession and the context must be in place before play begins, because the
        // character adds its context in BeginPlay and does not make up for it later.
        MakePlayerController();
        // A class passed in must be T or derive from it, since the new actor is handed back as a
        // T.
        T* Character = World->SpawnActor<T>(Class ? Class : T::StaticClass(), FVector(0, 0, 200), FRotator());
        // Without a context this writes null, the value the property has from construction anyway.
        SetInputProperty(Character, "DefaultMappingContext", Context);
        PlayerController->Possess(Character);
        World->BeginPlay();
        return Character;
    }
    void MakePlayerController()
    {
        Player = ULocalPlayer::Create(World);
        PlayerController = World->SpawnActor<APlayerController>(FVector(), FRotator());
        PlayerController->SetPlayer(Player);
    }
    // Player is null until MakePlayerController has run, so a test that does not use
    // SpawnPlayerCharacter must call that first.
    UEnhancedInputLocalPlayerSubsystem* Subsystem() const { return Player->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(); }
    // Gives null when the pawn's component is of another kind, which is why callers that depend on
    // it may assert the result.
    UEnhancedInputComponent* InputOf(APawn* Pawn) const { return Cast<UEnhancedInputComponent>(Pawn->InputComponent); }

    ULocalPlayer* Player = nullptr;
    APlayerController* PlayerController = nullptr;
};
} // namespace

// Stands outside the unnamed namespace, from where the class can still be named.
IMPLEMENT_CLASS(ATestJumpCharacter, "/Script/KorvanthTests", "Game", CLASS_None)

TEST_F(FCharacterInputTest, BeginPlayAddsTheMappingContextAtPriorityZero)
{
    UInputMappingContext* Context = NewObject<UInputMappingContext>();
    SpawnPlayerCharacter(nullptr, Context);

    // Starts at a value the test does not expect, so a lookup that leaves it unwritten cannot pass
    // for priority 0.
    int32 Priority = -1;
    EXPECT_TRUE(Subsystem()->HasMappingContext(Context, &Priority));
    EXPECT_EQ(Priority, 0);
    // Not rebuilt at once, and keys held meanwhile wait for their release.
    EXPECT_TRUE(Subsystem()->IsRebuildPending());
    EXPECT_TRUE(Subsystem()->GetLastRequestOptions().bIgnoreAllPressedKeysUntilRelease);
    EXPECT_FALSE(Subsystem()->GetLastRequestOptions().bForceImmediately);
}

TEST_F(FCharacterInputTest, ContentBeginPlayRunsBeforeTheContextIsAdded)
{
    UInputMappingContext* Context = NewObject<UInputMappingContext>();
    FContentClassBuilder Builder(CreatePackage(TEXT("/Game/Tests/BP_BeginPlayCharacter")), TEXT("BP_BeginPlayCharacter_C"),
                                 AKorvanthCharacter::StaticClass());
    // A list rather than a flag: comparing it with a single false proves both that the event ran
    // exactly once and that the context was absent at that time.
    std::vector<bool> SeenAtContentBeginPlay;
    // The lambda holds references to the test's locals and runs inside SpawnPlayerCharacter below.
    // By then the player exists, so Subsystem() can be used in it.
    Builder.AddFunction(TEXT("ReceiveBeginPlay"), {}, [&](UObject*, void*) {
        SeenAtContentBeginPlay.push_back(Subsystem()->HasMappingContext(Context));
    });
    SpawnPlayerCharacter(Builder.Finish(), Context);

    EXPECT_EQ(SeenAtContentBeginPlay, std::vector<bool>{false});
    EXPECT_TRUE(Subsystem()->HasMappingContext(Context));
}

TEST_F(FCharacterInputTest, NullMappingContextLetsBeginPlayFinish)
{
    AKorvanthCharacter* Character = SpawnPlayerCharacter();
    EXPECT_TRUE(Character->HasActorBegunPlay());
    EXPECT_TRUE(Subsystem()->GetAppliedContexts().empty());
    EXPECT_FALSE(Subsystem()->IsRebuildPending());
}

TEST_F(FCharacterInputTest, NoContextWithoutAPlayerControllerAtBeginPlayNorAfter)
{
    UInputMappingContext* Context = NewObject<UInputMappingContext>();
    AKorvanthCharacter* Character = World->SpawnActor<AKorvanthCharacter>(FVector(0, 0, 200), FRotator());
    SetInputProperty(Character, "DefaultMappingContext", Context);
    AController* Other = World->SpawnActor<AAIController>(FVector(), FRotator());
    // At BeginPlay the character has a controller, but not a player's, so there is no local player
    // whose subsystem could take the context.
    Other->Possess(Character);
    World->BeginPlay();

    Other->UnPossess();
    // The player arrives after BeginPlay has passed. Possession by it must not add the context,
    // and the tick gives any delayed adding a frame in which to show.
    MakePlayerController();
    PlayerController->Possess(Character);
    World->Tick(1.f / 60.f);
    EXPECT_FALSE(Subsystem()->HasMappingContext(Context));
}

TEST_F(FCharacterInputTest, FourBindingsInOrderEvenWithNullActions)
{
    AKorvanthCharacter* Character = SpawnPlayerCharacter();
    UEnhancedInputComponent* Input = InputOf(Character);
    ASSERT_TRUE(Input);
    const auto& Bindings = Input->GetActionEventBindings();
    ASSERT_EQ(Bindings.size(), 4u);
    // In order of binding: jump on Triggered, stop jumping on Completed, then move and look on
    // Triggered. Other tests here rely on these positions.
    const ETriggerEvent Events[] = {ETriggerEvent::Triggered, ETriggerEvent::Completed, ETriggerEvent::Triggered, ETriggerEvent::Triggered};
    for (size_t I = 0; I < 4; ++I)
    {
        EXPECT_EQ(Bindings[I]->GetTriggerEvent(), Events[I]) << I;
        EXPECT_EQ(Bindings[I]->GetAction(), nullptr) << I;
        EXPECT_TRUE(Bindings[I]->IsBoundToObject(Character)) << I;
        // Handles that keep rising show that the list order is also the order in which the
        // bindings were made.
        if (I > 0)
        {
            EXPECT_GT(Bindings[I]->GetHandle(), Bindings[I - 1]->GetHandle());
        }
    }
    // A second set-up appends four more after whatever the list holds.
    static_cast<APawn*>(Character)->SetupPlayerInputComponent(Input);
    // Four from possession and four from the extra call: set-up neither clears the list nor looks
    // for bindings it already made.
    EXPECT_EQ(Input->GetActionEventBindings().size(), 8u);

    // None of them ever fires: no action instance matches a null action.
    Subsystem()->GetPlayerInput()->InputKey(EKeys::SpaceBar, IE_Pressed);
    Subsystem()->GetPlayerInput()->InputAxis(EKeys::MouseX, 5.f);
    World->Tick(1.f / 60.f);
    EXPECT_TRUE(Character->GetMovementInputCalls().empty());
    EXPECT_TRUE(PlayerController->GetRotationInputCalls().empty());
    EXPECT_EQ(Character->GetControlRotation(), FRotator(0, 0, 0));
}

TEST_F(FCharacterInputTest, PlainInputComponentGetsNoBindings)
{
    AKorvanthCharacter* Character = SpawnPlayerCharacter();
    UInputComponent* Plain = NewObject<UInputComponent>(Character);
    UEnhancedInputComponent* Enhanced = InputOf(Character);
    // Taken before the two calls below, so the later comparison also shows that set-up does not
    // fall back on the pawn's own component when it is given an unsuitable one.
    const size_t Before = Enhanced->GetActionEventBindings().size();
    static_cast<APawn*>(Character)->SetupPlayerInputComponent(Plain);
    // Null takes the same way out as the plain component: no enhanced component, no bindings.
    static_cast<APawn*>(Character)->SetupPlayerInputComponent(nullptr);
    EXPECT_EQ(Enhanced->GetActionEventBindings().size(), Before);
    EXPECT_EQ(Cast<UEnhancedInputComponent>(Plain), nullptr);
}

TEST_F(FCharacterInputTest, JumpBindingsDispatchVirtually)
{
    ATestJumpCharacter* Character = SpawnPlayerCharacter<ATestJumpCharacter>();
    const auto& Bindings = InputOf(Character)->GetActionEventBindings();
    ASSERT_EQ(Bindings.size(), 4u);
    // The jump functions take no value, so an instance without an action or a value is enough.
    FInputActionInstance Data(nullptr);
    Bindings[0]->Execute(Data);
    EXPECT_EQ(Character->Jumps, 1);
    EXPECT_EQ(Character->Stops, 0);
    Bindings[1]->Execute(Data);
    EXPECT_EQ(Character->Stops, 1);
    // Still unset because the override ran in place of the engine's Jump. Had the binding been
    // tied to the base function, the counters above would have stayed at 0.
    EXPECT_FALSE(Character->bPressedJump);
}

TEST_F(FCharacterInputTest, MoveAddsForwardThenRightFromTheRootComponent)
{
    AKorvanthCharacter* Character = SpawnPlayerCharacter();
    const auto& Bindings = InputOf(Character)->GetActionEventBindings();
    // Consuming the vector also empties the call record. Without the second consume further down,
    // the second move would find 4 calls instead of 2.
    Character->ConsumeMovementInputVector();

    Bindings[2]->Execute(Instance(nullptr, 0.5, -1.0));
    // A copy, so it keeps the first move's calls until it is assigned again below.
    auto Calls = Character->GetMovementInputCalls();
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0].WorldDirection, FVector(1, 0, 0));
    EXPECT_EQ(Calls[0].ScaleValue, -1.0f);
    EXPECT_FALSE(Calls[0].bForce);
    EXPECT_EQ(Calls[1].WorldDirection, FVector(0, 1, 0));
    EXPECT_EQ(Calls[1].ScaleValue, 0.5f);
    EXPECT_FALSE(Calls[1].bForce);

    // The actor's own facing, not the controller's.
    Character->ConsumeMovementInputVector();
    Character->SetActorRotation(FRotator(0, 90, 0));
    // The controller faces yaw 0 while the actor faces yaw 90, so the directions tell which of the
    // two the handler used.
    PlayerController->SetControlRotation(FRotator(0, 0, 0));
    // At yaw 90 forward (1, 0, 0) turns into (0, 1, 0) and right (0, 1, 0) into (-1, 0, 0). Y =
    // 0.1 scales the forward call, and X = 0 still makes a right call, with scale 0.
    Bindings[2]->Execute(Instance(nullptr, 0.0, 0.1));
    Calls = Character->GetMovementInputCalls();
    ASSERT_EQ(Calls.size(), 2u);
    // Compared with a tolerance because the sine and cosine of 90 degrees do not come out exact in
    // floating point.
    EXPECT_TRUE(Calls[0].WorldDirection.Equals(FVector(0, 1, 0), 1e-9));
    EXPECT_TRUE(Calls[1].WorldDirection.Equals(FVector(-1, 0, 0), 1e-9));
    EXPECT_EQ(Calls[0].ScaleValue, 0.1f);
    EXPECT_EQ(Calls[1].ScaleValue, 0.0f);
}

TEST_F(FCharacterInputTest, MoveWithoutRootComponentUsesFixedDirections)
{
    AKorvanthCharacter* Character = SpawnPlayerCharacter();
    // Turned while there still is a root to turn. If the handler used this yaw, forward would be
    // (0, 1, 0); the (1, 0, 0) expected below shows that it falls back on the world axes.
    Character->SetActorRotation(FRotator(0, 90, 0));
    Character->SetRootComponent(nullptr);
    Character->ConsumeMovementInputVector();
    InputOf(Character)->GetActionEventBindings()[2]->Execute(Instance(nullptr, 0.5, -1.0));
    const auto& Calls = Character->GetMovementInputCalls();
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0].WorldDirection, FVector(1, 0, 0));
    EXPECT_EQ(Calls[1].WorldDirection, FVector(0, 1, 0));
}

TEST_F(FCharacterInputTest, LookAddsYawThenPitch)
{
    AKorvanthCharacter* Character = SpawnPlayerCharacter();
    InputOf(Character)->GetActionEventBindings()[3]->Execute(Instance(nullptr, 2.0, -3.0));
    const auto& Calls = PlayerController->GetRotationInputCalls();
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0].Axis, ERotationInputAxis::Yaw);
    EXPECT_EQ(Calls[0].Value, 2.0f);
    EXPECT_EQ(Calls[1].Axis, ERotationInputAxis::Pitch);
    EXPECT_EQ(Calls[1].Value, -3.0f);
    // FRotator lists pitch, yaw, roll, so X = 2 lands in the second place and Y = -3 in the first,
    // both unscaled.
    EXPECT_EQ(PlayerController->RotationInput, FRotator(-3.0, 2.0, 0));
}

TEST_F(FCharacterInputTest, HandlersMakeNoEngineCallWithoutAController)
{
    ATestJumpCharacter* Character = SpawnPlayerCharacter<ATestJumpCharacter>();
    const auto& Bindings = InputOf(Character)->GetActionEventBindings();
    PlayerController->UnPossess();
    ASSERT_EQ(Character->GetController(), nullptr);
    Character->ConsumeMovementInputVector();
    Bindings[2]->Execute(Instance(nullptr, 1.0, 1.0));
    Bindings[3]->Execute(Instance(nullptr, 1.0, 1.0));
    EXPECT_TRUE(Character->GetMovementInputCalls().empty());
    // The overrides record a call before the engine can drop it, so an empty list means that the
    // handler itself stopped for want of a controller.
    EXPECT_TRUE(Character->LookCalls.empty());
    EXPECT_TRUE(PlayerController->GetRotationInputCalls().empty());

    // Any controller will do, though only a local player's takes rotation input.
    AController* Other = World->SpawnActor<AAIController>(FVector(), FRotator());
    Other->Possess(Character);
    Bindings[2]->Execute(Instance(nullptr, 1.0, 1.0));
    Bindings[3]->Execute(Instance(nullptr, 0.25, -0.5));
    EXPECT_EQ(Character->GetMovementInputCalls().size(), 2u);
    // The extra parentheses keep the macro from splitting the list at its commas. 0.25 and -0.5
    // are exact as floats, so plain equality holds.
    EXPECT_EQ(Character->LookCalls, (std::vector<std::pair<char, float>>{{'Y', 0.25f}, {'P', -0.5f}}));
    EXPECT_TRUE(PlayerController->GetRotationInputCalls().empty());
}

TEST_F(FCharacterInputTest, DestroyedCharactersBindingsDoNothing)
{
    AKorvanthCharacter* Character = SpawnPlayerCharacter();
    // Clones outlive the input component's own list, so they can still be executed once the
    // character is gone.
    std::vector<std::unique_ptr<FEnhancedInputActionEventBinding>> Copies;
    for (const auto& Binding : InputOf(Character)->GetActionEventBindings())
    {
        Copies.push_back(Binding->Clone());
    }
    Character->Destroy();
    // Destroying alone leaves the object in memory until a collection. After this the copies must
    // find out for themselves that their target no longer exists.
    CollectGarbage();
    for (const auto& Copy : Copies)
    {
        EXPECT_FALSE(Copy->IsBoundToObject(Character));
        // Getting through this call is part of the test: jump, move and look would all run on a
        // dead character if a copy did not check first.
        Copy->Execute(Instance(nullptr, 1.0, 1.0));
    }
    EXPECT_TRUE(PlayerController->GetRotationInputCalls().empty());
}
