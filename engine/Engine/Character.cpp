/*
 * Builds a walking character from a capsule, a mesh and a movement component, and keeps the state
 * that decides when it may jump. Jump and StopJumping only change the request; the movement
 * component's tick calls CheckJumpInput before it moves the capsule and ClearJumpInput afterwards.
 * The movement also reports landings through NotifyLanded, which resets the jump state.
 */
#include "Engine/Character.h"

#include "CoreUObject/GarbageCollection.h"
#include "Engine/CharacterMovementComponent.h"
#include "Engine/EngineConfig.h"
#include "Engine/ShapeComponent.h"
#include "Engine/SkeletalMeshComponent.h"
#include "Engine/World.h"

IMPLEMENT_CLASS(ACharacter, "/Script/Engine", "Game", CLASS_Config)

FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));
FName ACharacter::MeshComponentName(TEXT("CharacterMesh0"));
FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));

ACharacter::ACharacter(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    // The capsule comes first because the movement component and the mesh are both given it below.
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
    CapsuleComponent->InitCapsuleSize(34.0f, 88.0f);
    CapsuleComponent->SetCollisionProfileName(FCollisionProfiles::Pawn_ProfileName);
    CapsuleComponent->CanCharacterStepUpOn = ECB_No;
    RootComponent = CapsuleComponent;

    CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
    CharacterMovement->SetUpdatedComponent(CapsuleComponent);

    Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(MeshComponentName);
    Mesh->SetupAttachment(CapsuleComponent);
    Mesh->SetCollisionProfileName(FCollisionProfiles::CharacterMesh_ProfileName);
    Mesh->CanCharacterStepUpOn = ECB_No;
}

void ACharacter::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    ACharacter* Character = static_cast<ACharacter*>(This);
    // These members are raw pointers, so they are reported to the garbage collector by hand.
    Collector.AddReferencedObject(Character->CapsuleComponent, This);
    Collector.AddReferencedObject(Character->Mesh, This);
    Collector.AddReferencedObject(Character->CharacterMovement, This);
}

UPawnMovementComponent* ACharacter::GetMovementComponent() const
{
    return CharacterMovement;
}

void ACharacter::Jump()
{
    bPressedJump = true;
    JumpKeyHoldTime = 0.f;
}

void ACharacter::StopJumping()
{
    bPressedJump = false;
    JumpKeyHoldTime = 0.f;
}

bool ACharacter::CanJump() const
{
    return CanJumpInternal();
}

bool ACharacter::CanJumpInternal() const
{
    if (!CharacterMovement || !(CharacterMovement->IsMovingOnGround() || CharacterMovement->IsFalling()))
    {
        return false;
    }
    // Already in the air without having jumped: the fall has used up the first jump.
    if (JumpCurrentCount == 0 && CharacterMovement->IsFalling())
    {
        // With JumpMaxCount 1 this is 1 < 1 and refuses; with 2 it is 1 < 2 and allows one jump in
        // the air.
        return JumpCurrentCount + 1 < JumpMaxCount;
    }
    return JumpCurrentCount < JumpMaxCount;
}

void ACharacter::CheckJumpInput(float DeltaTime)
{
    (void)DeltaTime;
    if (!CharacterMovement || !bPressedJump)
    {
        return;
    }
    if (JumpCurrentCount == 0 && CharacterMovement->IsFalling())
    {
        // Stores the first jump that CanJumpInternal counts as used up by the fall. It must happen
        // before DoJump, which asks CanJump again.
        ++JumpCurrentCount;
    }
    const bool bDidJump = CharacterMovement->DoJump();
    // While a held press keeps DoJump succeeding, only the first success counts, because
    // bWasJumping carries over from the step before.
    if (bDidJump && !bWasJumping)
    {
        ++JumpCurrentCount;
        NotifyJumped();
    }
    bWasJumping = bDidJump;
}

void ACharacter::ClearJumpInput(float DeltaTime)
{
    if (bPressedJump)
    {
        JumpKeyHoldTime += DeltaTime;
        // With JumpMaxHoldTime 0 a press ends after one step; with 0.25 and steps of 0.1 it ends
        // after the third.
        if (JumpKeyHoldTime >= JumpMaxHoldTime)
        {
            bPressedJump = false;
        }
    }
    else
    {
        bWasJumping = false;
    }
}

void ACharacter::ResetJumpState()
{
    bPressedJump = false;
    bWasJumping = false;
    JumpKeyHoldTime = 0.f;
    // In the air the count is kept, so a reset there hands out no extra jump.
    if (!CharacterMovement || !CharacterMovement->IsFalling())
    {
        JumpCurrentCount = 0;
    }
}

void ACharacter::LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride)
{
    if (!CharacterMovement)
    {
        return;
    }
    FVector Final = LaunchVelocity;
    // The velocity is added as it is now, but Launch only stores the sum until the movement ticks.
    const FVector Current = CharacterMovement->Velocity;
    if (!bXYOverride)
    {
        Final.X += Current.X;
        Final.Y += Current.Y;
    }
    if (!bZOverride)
    {
        Final.Z += Current.Z;
    }
    CharacterMovement->Launch(Final);
}

void ACharacter::Landed(const FHitResult& Hit)
{
    (void)Hit;
}

void ACharacter::NotifyJumped()
{
    ++JumpCount;
    LastJumpTime = GetWorld() ? GetWorld()->GetTimeSeconds() : 0.0;
    OnJumped();
}

void ACharacter::NotifyLanded(const FHitResult& Hit)
{
    ++LandedCount;
    LastLandedTime = GetWorld() ? GetWorld()->GetTimeSeconds() : 0.0;
    // Comes before Landed, so an override sees the jump state already reset.
    ResetJumpState();
    Landed(Hit);
}

void ACharacter::FaceRotation(FRotator NewControlRotation, float DeltaTime)
{
    Super::FaceRotation(NewControlRotation, DeltaTime);
}
