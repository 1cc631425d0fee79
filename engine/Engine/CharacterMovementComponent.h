#pragma once

#include "Engine/MovementComponent.h"

class ACharacter;

// Walks and falls a character's capsule through the world: walking
// accelerates toward the input direction up to MaxWalkSpeed and brakes without
// input; moves sweep against blocking geometry and slide along walls; a short
// downward sweep finds the floor; without one the character falls under
// gravity until it lands. Everything follows from the time steps it is given.
class UCharacterMovementComponent : public UPawnMovementComponent
{
    DECLARE_CLASS(UCharacterMovementComponent, UPawnMovementComponent)

public:
    explicit UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    float MaxWalkSpeed = 600.f;
    float MaxAcceleration = 2048.f;
    float BrakingDecelerationWalking = 2048.f;
    float BrakingDecelerationFalling = 0.f;
    float GravityScale = 1.f;
    float JumpZVelocity = 420.f;
    float AirControl = 0.05f;
    float MaxStepHeight = 45.f;
    // The cosine of the steepest walkable slope.
    float WalkableFloorZ = 0.71f;
    float TerminalVelocity = 4000.f;
    EMovementMode MovementMode = MOVE_Walking;
    EMovementMode DefaultLandMovementMode = MOVE_Walking;

    ACharacter* GetCharacterOwner() const { return CharacterOwner; }

    void SetMovementMode(EMovementMode NewMovementMode);
    bool IsFalling() const override { return MovementMode == MOVE_Falling; }
    bool IsMovingOnGround() const override { return MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking; }
    bool IsWalking() const { return IsMovingOnGround(); }
    float GetMaxSpeed() const override;
    float GetGravityZ() const override;
    void DisableMovement() { SetMovementMode(MOVE_None); }

    // The acceleration the last input asked for.
    FVector GetCurrentAcceleration() const { return Acceleration; }
    // The floor found by the last floor check.
    const FHitResult& GetCurrentFloor() const { return CurrentFloor; }
    bool HasValidFloor() const { return bHasFloor; }

    // Starts a jump now when the character may jump; answers whether it did.
    virtual bool DoJump();
    // Sets the velocity (or adds to it) and starts falling.
    void Launch(const FVector& LaunchVelocity);

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    void OnRegister() override;

    // How close to the floor a walking capsule is kept.
    static constexpr float FloorGap = 2.0f;

protected:
    void PerformMovement(float DeltaTime);
    void PhysWalking(float DeltaTime);
    void PhysFalling(float DeltaTime);
    // Looks below the capsule for a walkable floor and snaps to it.
    bool FindFloor(float MaxDistance, FHitResult& OutFloor);
    bool IsWalkable(const FHitResult& Hit) const;
    void ProcessLanded(const FHitResult& Hit);

private:
    ACharacter* CharacterOwner = nullptr;
    FVector Acceleration = FVector::ZeroVector;
    FVector PendingLaunchVelocity = FVector::ZeroVector;
    bool bHasPendingLaunch = false;
    FHitResult CurrentFloor;
    bool bHasFloor = false;
};
