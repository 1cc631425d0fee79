#pragma once

#include "Engine/MovementComponent.h"

// Flies the updated component along its velocity under gravity, sweeping;
// on a blocking hit it bounces or stops.
class UProjectileMovementComponent : public UMovementComponent
{
    DECLARE_CLASS(UProjectileMovementComponent, UMovementComponent)

public:
    explicit UProjectileMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    float InitialSpeed = 0.f;
    // 0 means no limit.
    float MaxSpeed = 0.f;
    uint8 bRotationFollowsVelocity : 1 = 0;
    uint8 bRotationRemainsVertical : 1 = 0;
    uint8 bShouldBounce : 1 = 0;
    uint8 bInitialVelocityInLocalSpace : 1 = 1;
    uint8 bForceSubStepping : 1 = 0;
    uint8 bSimulationEnabled : 1 = 1;
    uint8 bSweepCollision : 1 = 1;
    uint8 bIsHomingProjectile : 1 = 0;
    float ProjectileGravityScale = 1.f;
    float Bounciness = 0.6f;
    float Friction = 0.2f;
    // Below this speed a bounce ends the flight.
    float BounceVelocityStopSimulatingThreshold = 5.f;

    float GetMaxSpeed() const override { return MaxSpeed; }
    float GetGravityZ() const override;
    // Ends the flight: no velocity, no more moves.
    void StopSimulating(const FHitResult& HitResult);
    bool HasStoppedSimulation() const { return bStopped; }
    int32 GetBounceCount() const { return BounceCount; }
    // The hit that ended the flight, when one did.
    const FHitResult& GetStopHit() const { return StopHit; }
    // Sets the velocity from InitialSpeed and the local flag, as the start of a flight does.
    void InitializeVelocity();

    void InitializeComponent() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
    FVector LimitVelocity(FVector NewVelocity) const;

    bool bStopped = false;
    int32 BounceCount = 0;
    FHitResult StopHit;
};
