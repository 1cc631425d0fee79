/*
 * Runs the input layer inside a real world: the engine logs in a local player, spawns the test
 * pawn, and the pawn binds its own actions and adds its own context. The fixture must fill GAssets
 * before play begins, because the pawn reads the actions and context from there. Tests then feed
 * keys and mouse movement to the player input and tick the world, checking the pawn's movement
 * calls, the controller's rotation and the jump count. The module's start-up is checked as well,
 * without a world.
 */
#include "EnhancedInputTestTypes.h"

#include "Engine/EngineConfig.h"
#include "Engine/GameModeBase.h"
#include "Engine/Pawn.h"
#include "Engine/PlayerController.h"
#include "Engine/World.h"
#include "EnhancedInput/EnhancedInputModule.h"
#include "EnhancedInput/InputScript.h"

#include <algorithm>

namespace
{
// What content would make: a move, a look and a jump, and the context mapping them.
struct FInputTestAssets
{
    UInputAction* Move = nullptr;
    UInputAction* Look = nullptr;
    UInputAction* Jump = nullptr;
    UInputMappingContext* Context = nullptr;
};
// Global because the engine creates the pawn from its class, which leaves a test no chance to hand
// it the assets. It is filled in SetUp and emptied in TearDown.
FInputTestAssets GAssets;
} // namespace

// Binds its input as a game's character does: the actions when the engine
// hands it its input component, the context when play begins.
class AInputTestPawn : public APawn
{
    DECLARE_CLASS(AInputTestPawn, APawn)

public:
    explicit AInputTestPawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer) {}

    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override
    {
        Super::SetupPlayerInputComponent(PlayerInputComponent);
        UEnhancedInputComponent* Input = CastChecked<UEnhancedInputComponent>(PlayerInputComponent);
        // Move and Look listen for Triggered, so they run on each frame their input is active.
        // Jump listens for Started, so a held key counts once.
        Input->BindAction(GAssets.Move, ETriggerEvent::Triggered, this, &AInputTestPawn::Move);
        Input->BindAction(GAssets.Look, ETriggerEvent::Triggered, this, &AInputTestPawn::Look);
        Input->BindAction(GAssets.Jump, ETriggerEvent::Started, this, &AInputTestPawn::Jump);
    }

    void BeginPlay() override
    {
        Super::BeginPlay();
        // The context is added only if a player controller already possesses the pawn when play
        // begins; otherwise the bindings exist but no key leads to them through this pawn.
        if (APlayerController* PC = GetController<APlayerController>())
        {
            if (auto* Subsystem = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(PC->GetLocalPlayer()))
            {
                // No options are passed, so the mappings are not rebuilt here. The request stays
                // pending until the next frame, which is why tests tick once before pressing keys.
                Subsystem->AddMappingContext(GAssets.Context, 0);
            }
        }
    }

    void Move(const FInputActionValue& Value)
    {
        const FVector2D Axis = Value.Get<FVector2D>();
        // Y is forward and X is right. One call of Move therefore makes two movement inputs,
        // forward first, and the tests index them in that order.
        AddMovementInput(GetActorForwardVector(), float(Axis.Y));
        AddMovementInput(GetActorRightVector(), float(Axis.X));
    }
    void Look(const FInputActionValue& Value)
    {
        const FVector2D Axis = Value.Get<FVector2D>();
        AddControllerYawInput(float(Axis.X));
        AddControllerPitchInput(float(Axis.Y));
    }
    void Jump() { ++JumpCount; }

    int32 JumpCount = 0;
};

IMPLEMENT_CLASS(AInputTestPawn, "/Script/EnhancedInputTests", "Engine", CLASS_None)

namespace
{
// A world with a game mode whose default pawn is the test pawn, and one local
// player logged in when play begins.
class FEnhancedInputWorldTest : public ::testing::Test
{
protected:
    static constexpr float Dt = 1.f / 60.f;

    void SetUp() override
    {
        UInputTestHandler::Log().clear();
        GAssets.Move = Keep(NewObject<UInputAction>());
        GAssets.Move->ValueType = EInputActionValueType::Axis2D;
        GAssets.Look = Keep(NewObject<UInputAction>());
        GAssets.Look->ValueType = EInputActionValueType::Axis2D;
        GAssets.Jump = Keep(NewObject<UInputAction>());
        GAssets.Context = Keep(NewObject<UInputMappingContext>());
        // A key arrives as X = 1. The swizzle turns W's (1, 0) into (0, 1), forward, and the
        // negate turns A's (1, 0) into (-1, 0), left.
        GAssets.Context->MapKey(GAssets.Move, EKeys::W).Modifiers = {Keep(NewObject<UInputModifierSwizzleAxis>())};
        GAssets.Context->MapKey(GAssets.Move, EKeys::A).Modifiers = {Keep(NewObject<UInputModifierNegate>())};
        GAssets.Context->MapKey(GAssets.Look, EKeys::Mouse2D);
        GAssets.Context->MapKey(GAssets.Jump, EKeys::SpaceBar);

        World = UWorld::CreateWorld(FName("EnhancedInputWorld"));
        // The pawn class has to be set before BeginPlay, since that is when the player is logged
        // in and given a pawn.
        World->SetGameMode(AGameModeBase::StaticClass())->DefaultPawnClass = AInputTestPawn::StaticClass();
        LocalPlayer = ULocalPlayer::Create(World);
        World->BeginPlay();
        PC = World->GetFirstPlayerController();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use these
        // pointers without checking them. TearDown still runs, and World is already set by then.
        ASSERT_NE(PC, nullptr);
        Pawn = PC->GetPawn<AInputTestPawn>();
        ASSERT_NE(Pawn, nullptr);
        Subsystem = LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
        ASSERT_NE(Subsystem, nullptr);
        Input = Subsystem->GetPlayerInput();
    }

    void TearDown() override
    {
        // The world goes first, while the assets its pawn is bound to are still rooted. After that
        // the assets are unrooted and collected, and GAssets is reset so that it holds no pointers
        // to dead objects.
        World->DestroyWorld();
        for (const FWeakObjectPtr& Weak : Kept)
        {
            if (UObject* Object = Weak.Get())
            {
                Object->RemoveFromRoot();
            }
        }
        CollectGarbage();
        GAssets = FInputTestAssets();
    }

    template <class T>
    T* Keep(T* Object)
    {
        Object->AddToRoot();
        Kept.emplace_back(Object);
        return Object;
    }

    UWorld* World = nullptr;
    ULocalPlayer* LocalPlayer = nullptr;
    APlayerController* PC = nullptr;
    AInputTestPawn* Pawn = nullptr;
    UEnhancedInputLocalPlayerSubsystem* Subsystem = nullptr;
    UEnhancedPlayerInput* Input = nullptr;

private:
    std::vector<FWeakObjectPtr> Kept;
};

TEST(FEnhancedInputModuleTest, StartingAgainChangesNothing)
{
    // The test environment has already started the module once, so these are repeated calls. Were
    // start-up not repeatable, the subsystem class would be listed more than once and the count
    // below would exceed 1.
    FEnhancedInputModule::Startup();
    FEnhancedInputModule::Startup();
    const FEngineConfig& Config = FEngineConfig::Get();
    EXPECT_TRUE(FEnhancedInputModule::IsStarted());
    EXPECT_EQ(Config.DefaultInputComponentClass, UEnhancedInputComponent::StaticClass());
    EXPECT_EQ(std::count(Config.LocalPlayerSubsystemClasses.begin(), Config.LocalPlayerSubsystemClasses.end(),
                         UEnhancedInputLocalPlayerSubsystem::StaticClass()),
              1);
    EXPECT_TRUE(bool(Config.ProcessPlayerInputHook));
}

TEST_F(FEnhancedInputWorldTest, APossessedPawnsInputComponentIsEnhancedAndOnTopOfTheStack)
{
    UEnhancedInputComponent* PawnInput = Cast<UEnhancedInputComponent>(Pawn->InputComponent);
    ASSERT_NE(PawnInput, nullptr);
    EXPECT_EQ(PawnInput->GetActionEventBindings().size(), 3u);
    // The back of the vector is the top of the stack, which is where the pawn's component is
    // expected.
    const std::vector<UInputComponent*> Stack = PC->GetInputStack();
    ASSERT_FALSE(Stack.empty());
    EXPECT_EQ(Stack.back(), PawnInput);
    EXPECT_NE(Cast<UEnhancedInputComponent>(PC->InputComponent), nullptr) << "the controller's own component is enhanced too";

    EXPECT_TRUE(Subsystem->HasMappingContext(GAssets.Context));
    EXPECT_TRUE(Subsystem->IsRebuildPending()) << "added at begin-play, rebuilt by the first frame";
    World->Tick(Dt);
    EXPECT_EQ(Subsystem->GetRebuildCount(), 1);
    EXPECT_EQ(Input->GetProcessedFrameCount(), 1u);
}

TEST_F(FEnhancedInputWorldTest, AFrameRunsTheBindingsBeforeTheControllerTurns)
{
    // This frame rebuilds the mappings from the context added at begin-play, so the input fed next
    // meets mappings that are already in place.
    World->Tick(Dt);
    Input->InputKey(EKeys::W, IE_Pressed);
    Input->InputKey(EKeys::A, IE_Pressed);
    Input->InputKey(EKeys::SpaceBar, IE_Pressed);
    Input->InputAxis(EKeys::MouseX, 5.f);
    Input->InputAxis(EKeys::MouseY, 2.f);
    World->Tick(Dt);

    // With W and A held the move value is (-1, 1): one Move call adds forward by 1, then right by
    // -1. Nothing consumes the pending vector here, so it equals forward minus right.
    const std::vector<FMovementInputCall>& Moves = Pawn->GetMovementInputCalls();
    ASSERT_EQ(Moves.size(), 2u);
    EXPECT_FLOAT_EQ(Moves[0].ScaleValue, 1.f);
    EXPECT_FLOAT_EQ(Moves[1].ScaleValue, -1.f);
    EXPECT_TRUE(Pawn->GetPendingMovementInputVector().Equals(Pawn->GetActorForwardVector() - Pawn->GetActorRightVector()));
    EXPECT_NEAR(PC->GetControlRotation().Yaw, 5.0, 1e-4) << "the look of this frame turns the controller in this frame";
    EXPECT_NEAR(PC->GetControlRotation().Pitch, 2.0, 1e-4);
    EXPECT_EQ(Pawn->JumpCount, 1);

    // The keys are still held but the mouse has not moved again. Jump is now Triggered without
    // Started, and the yaw stays at 5 instead of growing to 10.
    World->Tick(Dt);
    EXPECT_EQ(Pawn->JumpCount, 1) << "bound to Started";
    EXPECT_NEAR(PC->GetControlRotation().Yaw, 5.0, 1e-4) << "no movement, no turn";
}

TEST_F(FEnhancedInputWorldTest, ComponentsOfAGoneActorHearNothing)
{
    AActor* Owner = World->SpawnActor<AActor>();
    UEnhancedInputComponent* OwnerInput = NewObject<UEnhancedInputComponent>(Owner, nullptr, FName("OwnerInput"));
    OwnerInput->RegisterComponent();
    PC->PushInputComponent(OwnerInput);
    UInputTestHandler* Handler = Keep(NewObject<UInputTestHandler>());
    OwnerInput->BindAction(GAssets.Jump, ETriggerEvent::Started, Handler, &UInputTestHandler::OnAction);
    // Lets the pending rebuild happen while the owner is still alive, so the silence checked below
    // comes from its destruction and not from absent mappings.
    World->Tick(Dt);

    Owner->Destroy();
    Input->InputKey(EKeys::SpaceBar, IE_Pressed);
    World->Tick(Dt);
    EXPECT_TRUE(Handler->Calls.empty());
    // The same press still reaches the living pawn, which shows that the key was mapped and the
    // frame was processed.
    EXPECT_EQ(Pawn->JumpCount, 1);

    // Handed straight to the player input, the gone actor's component is still skipped.
    Input->InputKey(EKeys::SpaceBar, IE_Released);
    // The release needs a frame of its own. Without it the next press would continue the old one,
    // Started would not fire, and the handler would stay silent for the wrong reason.
    Input->ProcessInputStack(std::vector<UInputComponent*>{OwnerInput}, Dt);
    Input->InputKey(EKeys::SpaceBar, IE_Pressed);
    Input->ProcessInputStack(std::vector<UInputComponent*>{OwnerInput}, Dt);
    EXPECT_TRUE(Handler->Calls.empty());

    // Destroying the pawn does not remove its context, so the jump action is still evaluated from
    // the key even though its listeners are gone.
    Pawn->Destroy();
    Input->InputKey(EKeys::SpaceBar, IE_Released);
    World->Tick(Dt);
    Input->InputKey(EKeys::SpaceBar, IE_Pressed);
    World->Tick(Dt);
    EXPECT_EQ(Describe(Input->FindActionInstanceData(GAssets.Jump)->GetTriggerEvent()), "Triggered|Started");
}

TEST_F(FEnhancedInputWorldTest, AScriptDrivesThePawnFrameByFrame)
{
    FInputScript Script;
    ASSERT_TRUE(Script.Parse("t=0.05 press W\n"
                             "t=0.1 mouse 30 0 over 0.5\n"
                             "t=0.55 release W\n"));
    // A window leaves out its start and includes its end, so beginning each one where the last
    // ended feeds no event twice. Starting below zero would also take in an event at time 0.
    double Time = -1.0;
    FVector Moved = FVector::ZeroVector;
    // Sixty frames make one second, which outlasts the mouse movement that ends at 0.1 + 0.5 = 0.6
    // s.
    for (int32 Frame = 0; Frame < 60; ++Frame)
    {
        const double Now = World->GetTimeSeconds() + Dt;
        Script.Apply(Input, Time, Now);
        Time = Now;
        World->Tick(Dt);
        // Consuming the vector empties it, so each frame adds just its own movement: 1 along the
        // pawn's forward for a frame with W down. Moved.X thus counts the frames W was held.
        Moved += Pawn->ConsumeMovementInputVector();
    }
    EXPECT_NEAR(PC->GetControlRotation().Yaw, 30.0, 1e-3) << "the spread movement adds up to the whole";
    // Held from the frame ending at 0.05 to the one ending at 0.55: 31 frames at 1/60 s.
    EXPECT_NEAR(Moved.X, 31.0, 1.0);
}
} // namespace
