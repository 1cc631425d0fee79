/*
 * Follows input from the call that adds it to the movement it causes, for pawns, controllers,
 * cameras and walking characters. Input is first gathered as a pending value and a record of
 * calls; a world tick then consumes it, turning the control rotation or moving the character. Most
 * tests therefore add input, tick with a fixed frame time and compare with figures worked out by
 * hand from speed, gravity and braking. The walking tests need a floor at height 0 and a world in
 * play before a character is spawned, since it settles by ticking.
 */
#include "EngineFixture.h"
#include "EngineTestClasses.h"

#include "Engine/CameraComponent.h"
#include "Engine/Character.h"
#include "Engine/CharacterMovementComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/PlayerController.h"
#include "Engine/SkeletalMeshComponent.h"

namespace
{
// Actor height of a character at rest on a floor at 0: the location is the centre, 88 up, plus the
// small gap that walking keeps below.
constexpr double StandingZ = 88.0 + UCharacterMovementComponent::FloorGap;
} // namespace

// Adds two builders to the engine fixture. Neither starts play, so a test that needs ticking calls
// World->BeginPlay itself, before SpawnStandingCharacter in particular.
class FPawnTest : public FEngineFixture
{
protected:
    // A player controller driven by a local player, in play.
    APlayerController* MakeLocalController()
    {
        ULocalPlayer* Player = ULocalPlayer::Create(World);
        APlayerController* PC = World->SpawnActor<APlayerController>();
        // Giving the controller a player is what makes it accept rotation input. It possesses
        // nothing yet; that is left to the caller.
        PC->SetPlayer(Player);
        return PC;
    }

    // Expects a floor at 0 and a world already in play. The character starts 10 above its resting
    // height and gets 30 frames, half a second, to settle, so that later measurements begin from a
    // steady state.
    ACharacter* SpawnStandingCharacter(const FVector& XY = FVector::ZeroVector)
    {
        ACharacter* Character = World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FVector(XY.X, XY.Y, StandingZ + 10.0), FRotator::ZeroRotator);
        TickFrames(30);
        return Character;
    }
};

TEST_F(FPawnTest, MovementInputAddsUpUnlessIgnoredAndIsRecordedUntilConsumed)
{
    ATestPawn* Pawn = World->SpawnActor<ATestPawn>();
    AAIController* AI = World->SpawnActor<AAIController>();
    AI->Possess(Pawn);
    ASSERT_EQ(Pawn->GetController(), AI);

    Pawn->AddMovementInput(FVector::ForwardVector, 1.f);
    Pawn->AddMovementInput(FVector::RightVector, 0.5f);
    // From here on unforced input no longer counts towards the sum, though the call is still
    // recorded.
    AI->SetIgnoreMoveInput(true);
    Pawn->AddMovementInput(FVector::ForwardVector, 1.f);
    // The last argument forces the input through, so its 2 upwards is added in spite of the ignore
    // flag.
    Pawn->AddMovementInput(FVector::UpVector, 2.f, true);

    // (1, 0, 0) + (0, 0.5, 0) + (0, 0, 2); the third call, unforced and ignored, adds nothing. Had
    // it counted, X would be 2.
    EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector(1.0, 0.5, 2.0));
    const auto& Calls = Pawn->GetMovementInputCalls();
    // Four, not three: the record shows what was asked for, including the ignored call.
    ASSERT_EQ(Calls.size(), 4u);
    EXPECT_EQ(Calls[1].WorldDirection, FVector::RightVector);
    EXPECT_EQ(Calls[1].ScaleValue, 0.5f);
    EXPECT_FALSE(Calls[2].bForce);
    EXPECT_TRUE(Calls[3].bForce);

    // Consuming hands over the sum, clears both the pending value and the call record, and keeps
    // the sum as the last input.
    EXPECT_EQ(Pawn->ConsumeMovementInputVector(), FVector(1.0, 0.5, 2.0));
    EXPECT_TRUE(Pawn->GetPendingMovementInputVector().IsZero());
    EXPECT_TRUE(Pawn->GetMovementInputCalls().empty());
    EXPECT_EQ(Pawn->GetLastMovementInputVector(), FVector(1.0, 0.5, 2.0));
}

TEST_F(FPawnTest, ControllerRotationInputReachesOnlyALocalPlayerController)
{
    struct FCase
    {
        const char* Name;
        bool bLocalPlayer;
        bool bAI;
    };
    for (const FCase& Case : {FCase{"local player", true, false}, FCase{"player controller without a player", false, false},
                              FCase{"AI controller", false, true}})
    {
        ATestPawn* Pawn = World->SpawnActor<ATestPawn>();
        // The cast gives the conditional a common type; pointers to the two controller classes do
        // not convert to each other.
        AController* Controller = Case.bAI ? static_cast<AController*>(World->SpawnActor<AAIController>())
                                           : (Case.bLocalPlayer ? MakeLocalController() : World->SpawnActor<APlayerController>());
        Controller->Possess(Pawn);
        Pawn->AddControllerYawInput(10.f);
        // A zero amount leaves no record, which is why two calls are expected below and not three.
        Pawn->AddControllerPitchInput(0.f);
        Pawn->AddControllerPitchInput(-5.f);
        // The rotation input fields belong to player controllers, so an AI controller skips these
        // checks and is judged by its control rotation alone.
        if (APlayerController* PC = Cast<APlayerController>(Controller))
        {
            const size_t Expected = Case.bLocalPlayer ? 2u : 0u;
            EXPECT_EQ(PC->GetRotationInputCalls().size(), Expected) << Case.Name;
            EXPECT_EQ(PC->RotationInput, Case.bLocalPlayer ? FRotator(-5.0, 10.0, 0.0) : FRotator::ZeroRotator) << Case.Name;
        }
        // Input is only pending until a tick applies it, and none runs here, so the control
        // rotation is still zero even for the local player.
        EXPECT_EQ(Controller->GetControlRotation(), FRotator::ZeroRotator) << Case.Name;
    }
}

TEST_F(FPawnTest, UpdateRotationTurnsTheControlRotationClampsPitchAndTurnsThePawn)
{
    World->BeginPlay();
    ATestPawn* Pawn = World->SpawnActor<ATestPawn>();
    APlayerController* PC = MakeLocalController();
    PC->Possess(Pawn);

    Pawn->AddControllerYawInput(10.f);
    Pawn->AddControllerPitchInput(-5.f);
    // One tick applies the gathered input, turns the pawn, and clears both the pending rotation
    // and the call record.
    World->Tick(FrameTime);
    EXPECT_TRUE(PC->GetControlRotation().Equals(FRotator(-5.0, 10.0, 0.0)));
    EXPECT_TRUE(Pawn->GetActorRotation().Equals(FRotator(0.0, 10.0, 0.0))) << "the pawn follows yaw only";
    EXPECT_TRUE(PC->GetRotationInputCalls().empty());
    EXPECT_EQ(PC->RotationInput, FRotator::ZeroRotator);

    // Both limits are passed at once: pitch -5 + 120 = 115 is held at 89.9, while yaw 10 + 350 =
    // 360 wraps round to 0.
    Pawn->AddControllerPitchInput(120.f);
    Pawn->AddControllerYawInput(350.f);
    World->Tick(FrameTime);
    EXPECT_NEAR(PC->GetControlRotation().Pitch, 89.9, 1e-4);
    EXPECT_NEAR(PC->GetControlRotation().Yaw, 0.0, 1e-9);
}

TEST_F(FPawnTest, ThePlayerInputHookRunsBeforeTheRotationUpdateOfTheSameTick)
{
    World->BeginPlay();
    ATestPawn* Pawn = World->SpawnActor<ATestPawn>();
    APlayerController* PC = MakeLocalController();
    PC->Possess(Pawn);
    std::vector<float> HookDeltas;
    // Adds yaw from inside the tick. If the hook ran after the rotation update, the first check of
    // the control rotation would still find 0.
    FEngineConfig::Get().ProcessPlayerInputHook = [&](APlayerController* Controller, float DeltaTime) {
        HookDeltas.push_back(DeltaTime);
        Controller->AddYawInput(5.f);
    };
    // With dilation 2, the tick of 0.1 reaches the hook as 0.2: it is given game time, not real
    // time.
    World->SetTimeDilation(2.f);
    World->Tick(0.1f);
    ASSERT_EQ(HookDeltas.size(), 1u);
    EXPECT_FLOAT_EQ(HookDeltas[0], 0.2f);
    EXPECT_TRUE(PC->GetControlRotation().Equals(FRotator(0.0, 5.0, 0.0)));
    World->SetPaused(true);
    World->Tick(0.1f);
    // The paused tick ran the hook again and applied its 5 degrees on top of the first 5.
    EXPECT_TRUE(PC->GetControlRotation().Equals(FRotator(0.0, 10.0, 0.0))) << "players still look around while paused";
}

TEST_F(FPawnTest, ThePawnCameraTakesTheControlRotationAndCarriesItsChildren)
{
    World->BeginPlay();
    // Hangs in the air at 500 with no floor. That is fine because this test never ticks the world,
    // so nothing falls.
    ACharacter* Character = World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FVector(0.0, 0.0, 500.0), FRotator::ZeroRotator);
    UCameraComponent* Camera = NewObject<UCameraComponent>(Character);
    Camera->SetupAttachment(Character->GetCapsuleComponent());
    Camera->SetRelativeLocation(FVector(-10.0, 0.0, 60.0));
    // Makes the camera ignore its parent's rotation once a controller is there; its location still
    // comes from the capsule.
    Camera->bUsePawnControlRotation = true;
    USkeletalMeshComponent* Arms = NewObject<USkeletalMeshComponent>(Character);
    Arms->SetupAttachment(Camera);
    Arms->SetRelativeLocation(FVector(100.0, 0.0, 0.0));
    Camera->RegisterComponent();
    Arms->RegisterComponent();

    EXPECT_TRUE(Camera->GetComponentRotation().Equals(FRotator::ZeroRotator)) << "no controller yet";
    APlayerController* PC = MakeLocalController();
    PC->Possess(Character);
    PC->SetControlRotation(FRotator(30.0, 90.0, 0.0));
    // Correct right after the control rotation is set, with no tick between: the camera works out
    // its rotation when asked.
    EXPECT_TRUE(Camera->GetComponentRotation().Equals(FRotator(30.0, 90.0, 0.0)));
    // The capsule is still unturned, so the offset is simply added: (0, 0, 500) + (-10, 0, 60).
    const FVector CameraLocation(-10.0, 0.0, 560.0);
    EXPECT_TRUE(Camera->GetComponentLocation().Equals(CameraLocation));
    // The child follows the camera's replaced rotation, not the capsule's. Pitch 30 and yaw 90
    // point along (0, 0.866, 0.5), so 100 forward puts the arms at about (-10, 86.6, 610).
    EXPECT_TRUE(Arms->GetComponentLocation().Equals(CameraLocation + FRotator(30.0, 90.0, 0.0).Vector() * 100.0, 1e-6));

    PC->PlayerCameraManager->UpdateCamera(0.f);
    EXPECT_TRUE(PC->PlayerCameraManager->GetCameraRotation().Equals(FRotator(30.0, 90.0, 0.0)));
    EXPECT_TRUE(PC->PlayerCameraManager->GetCameraLocation().Equals(CameraLocation));
}

TEST_F(FPawnTest, ACharacterWalksAtMaxWalkSpeedOnTheFloorAndBrakesWithoutInput)
{
    SpawnFloor(0.0);
    World->BeginPlay();
    ACharacter* Character = SpawnStandingCharacter();
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    ASSERT_TRUE(Movement->IsMovingOnGround());
    EXPECT_NEAR(Character->GetActorLocation().Z, StandingZ, 0.05);

    // Input is consumed by each tick, so it has to be added anew before every frame; one call
    // would move the character for a single frame.
    auto Walk = [&](int32 Frames) {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            Character->AddMovementInput(Character->GetActorForwardVector(), 1.f);
            World->Tick(FrameTime);
        }
    };
    // The first second is for speeding up. Distance is measured only over the second one, at a
    // constant 600 cm/s, which makes 600 cm over 60 frames.
    Walk(60);
    EXPECT_EQ(Movement->Velocity, FVector(600.0, 0.0, 0.0));
    const double X0 = Character->GetActorLocation().X;
    Walk(60);
    EXPECT_NEAR(Character->GetActorLocation().X - X0, 600.0 * 60 * double(FrameTime), 1e-6);
    EXPECT_NEAR(Character->GetActorLocation().Z, StandingZ, 0.05);
    EXPECT_TRUE(Movement->IsMovingOnGround());

    // Braking at 2048 cm/s² takes 600 cm/s to rest in 17.6 frames.
    TickFrames(17);
    // 17 frames take off about 580 of the 600 cm/s, leaving roughly 20; the 18th would overshoot,
    // so the speed stops at exactly zero and does not turn negative.
    EXPECT_GT(Movement->Velocity.X, 0.0);
    TickFrames(1);
    EXPECT_TRUE(Movement->Velocity.IsZero());
}

TEST_F(FPawnTest, ACharacterWithoutFloorFallsUnderGravityAndLands)
{
    SpawnFloor(0.0);
    World->BeginPlay();
    const double StartZ = 1000.0;
    ACharacter* Character = World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FVector(0.0, 0.0, StartZ), FRotator::ZeroRotator);
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    Movement->GravityScale = 1.f;

    TickFrames(20);
    // A third of a second: the drop is about 54.4 cm and the speed about 327 cm/s.
    const double T = 20 * double(FrameTime);
    EXPECT_TRUE(Movement->IsFalling());
    // The tight tolerance holds the movement to the exact parabola. Stepping with the speed at the
    // end of each frame would be off by about 2.7 cm by now.
    EXPECT_NEAR(Character->GetActorLocation().Z, StartZ - 0.5 * 980.0 * T * T, 1e-6);
    EXPECT_NEAR(Movement->Velocity.Z, -980.0 * T, 1e-3);
    EXPECT_EQ(Character->GetLandedCount(), 0);

    // Falling from 1000 to standing height takes about 1.36 s, or 82 frames; these bring the total
    // to 90, enough to land and come to rest.
    TickFrames(70);
    EXPECT_TRUE(Movement->IsMovingOnGround());
    EXPECT_EQ(Character->GetLandedCount(), 1);
    EXPECT_EQ(Movement->Velocity.Z, 0.0);
    EXPECT_NEAR(Character->GetActorLocation().Z, StandingZ, 0.05);
}

TEST_F(FPawnTest, AJumpLeavesTheFloorRisesByTheJumpHeightAndLands)
{
    SpawnFloor(0.0);
    World->BeginPlay();
    ACharacter* Character = SpawnStandingCharacter();
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    const double GroundZ = Character->GetActorLocation().Z;

    // Only places a request; the jump itself is made by the tick that follows.
    Character->Jump();
    World->Tick(FrameTime);
    EXPECT_TRUE(Movement->IsFalling());
    EXPECT_EQ(Character->GetJumpCount(), 1);
    EXPECT_FALSE(Character->bPressedJump) << "a jump with no hold time is asked for once";
    // The same tick launches at 420 and already applies one frame of gravity, about 16.3, leaving
    // some 403.7 cm/s.
    EXPECT_NEAR(Movement->Velocity.Z, 420.0 - 980.0 * double(FrameTime), 1e-3);

    double Apex = GroundZ;
    // Starts at 1 to count the launching tick above. The limit of 120 frames ends the loop if the
    // character never lands, so the test fails instead of hanging.
    int32 Frames = 1;
    for (; Frames < 120 && Movement->IsFalling(); ++Frames)
    {
        // The peak comes near frame 26, so at frame 10 the character is still rising and a second
        // jump would show in the count and the height.
        if (Frames == 10)
        {
            Character->Jump();  // no second jump in the air
        }
        World->Tick(FrameTime);
        Apex = std::max(Apex, Character->GetActorLocation().Z);
    }
    EXPECT_TRUE(Movement->IsMovingOnGround());
    EXPECT_EQ(Character->GetJumpCount(), 1);
    // Counts the landing from the jump alone; settling on the floor at the start did not add one.
    EXPECT_EQ(Character->GetLandedCount(), 1);
    EXPECT_EQ(Character->JumpCurrentCount, 0);
    // v²/2g gives 90 cm. The height is sampled once a frame, so the true peak can fall between two
    // samples, hence the tolerance of 2.
    EXPECT_NEAR(Apex - GroundZ, 420.0 * 420.0 / (2.0 * 980.0), 2.0);
    // Up and down again takes 2v/g, about 0.857 s; 0.05 s allows for three frames.
    EXPECT_NEAR(Frames * double(FrameTime), 2.0 * 420.0 / 980.0, 0.05);
    EXPECT_NEAR(Character->GetActorLocation().Z, GroundZ, 0.05);
}

TEST_F(FPawnTest, WalkingIntoAWallSlidesAlongIt)
{
    SpawnFloor(0.0);
    UBoxComponent* Wall = SpawnWithRoot<UBoxComponent>(FVector(300.0, 0.0, 100.0), FRotator::ZeroRotator, FName(TEXT("BlockAll")));
    // The near face is at X = 300 - 50 = 250 and the base is at floor level. At 2000 to each side,
    // the wall is too wide to get round in the 90 frames below.
    Wall->SetBoxExtent(FVector(50.0, 2000.0, 100.0));
    World->BeginPlay();
    ACharacter* Character = SpawnStandingCharacter();

    for (int32 Frame = 0; Frame < 90; ++Frame)
    {
        Character->AddMovementInput(FVector(1.0, 1.0, 0.0).GetSafeNormal(), 1.f);
        World->Tick(FrameTime);
    }
    const FVector Location = Character->GetActorLocation();
    // The centre stops 34 short of the face, at 216. The pair of bounds shows that the character
    // reached the wall and did not enter it.
    EXPECT_LE(Location.X, 250.0 - 34.0 + 0.05);
    EXPECT_GT(Location.X, 250.0 - 34.0 - 1.0);
    // Only the part of the motion into the wall is lost; a character that simply stopped on
    // contact would not get this far along Y.
    EXPECT_GT(Location.Y, 300.0);
    EXPECT_NEAR(Location.Z, StandingZ, 0.05);
}
