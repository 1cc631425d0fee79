/*
 * Builds a launch velocity once at initialization, then on each tick adds gravity, caps the speed
 * and moves the updated component along the result. A blocking hit either reflects the velocity or
 * ends the flight through StopSimulating, after which ticks return early. Velocity is the state
 * these steps share, and UpdateComponentVelocity is called once it has settled.
 */
#include "Engine/ProjectileMovementComponent.h"

#include "Engine/Actor.h"
#include "Engine/PrimitiveComponent.h"

IMPLEMENT_CLASS(UProjectileMovementComponent, "/Script/Engine", "Engine", CLASS_Config)

UProjectileMovementComponent::UProjectileMovementComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    // One unit along the local forward axis: InitialSpeed and the spawn rotation make it the launch velocity.
    Velocity = FVector(1.0, 0.0, 0.0);
    bWantsInitializeComponent = true;
}

float UProjectileMovementComponent::GetGravityZ() const
{
    return Super::GetGravityZ() * ProjectileGravityScale;
}

void UProjectileMovementComponent::InitializeComponent()
{
    Super::InitializeComponent();
    InitializeVelocity();
}

void UProjectileMovementComponent::InitializeVelocity()
{
    // A zero Velocity has no direction to scale, so it stays as it is. With a positive
    // InitialSpeed only the direction of Velocity counts; otherwise its length is the launch
    // speed.
    if (!UpdatedComponent || Velocity.SizeSquared() <= 0.0)
    {
        return;
    }
    if (InitialSpeed > 0.f)
    {
        Velocity = Velocity.GetSafeNormal() * double(InitialSpeed);
    }
    if (bInitialVelocityInLocalSpace)
    {
        // Must come before the facing step below, which needs the world-space direction. Velocity
        // is read as a local vector here and is in world space afterwards.
        Velocity = UpdatedComponent->GetComponentQuat().RotateVector(Velocity);
    }
    if (bRotationFollowsVelocity)
    {
        UpdatedComponent->SetWorldRotation(Velocity.Rotation());
    }
    UpdateComponentVelocity();
    if (UpdatedPrimitive && UpdatedPrimitive->IsSimulatingPhysics())
    {
        UpdatedPrimitive->SetPhysicsLinearVelocity(Velocity);
    }
}

FVector UProjectileMovementComponent::LimitVelocity(FVector NewVelocity) const
{
    if (MaxSpeed > 0.f && NewVelocity.SizeSquared() > double(MaxSpeed) * double(MaxSpeed))
    {
        return NewVelocity.GetSafeNormal() * double(MaxSpeed);
    }
    return NewVelocity;
}

void UProjectileMovementComponent::StopSimulating(const FHitResult& HitResult)
{
    Velocity = FVector::ZeroVector;
    bStopped = true;
    StopHit = HitResult;
    UpdateComponentVelocity();
}

void UProjectileMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!UpdatedComponent || !bSimulationEnabled || bStopped || DeltaTime <= 0.f)
    {
        return;
    }
    const double Dt = DeltaTime;
    const FVector OldVelocity = Velocity;
    Velocity = LimitVelocity(Velocity + FVector(0.0, 0.0, double(GetGravityZ()) * Dt));
    // Averaging the old and new velocity gives the exact path under constant acceleration. From
    // rest with gravity -980 and a 0.1 s step, velocity becomes -98 and the drop is 98 * 0.05 =
    // 4.9.
    const FVector Delta = (OldVelocity + Velocity) * (0.5 * Dt);

    FQuat NewRotation = UpdatedComponent->GetComponentQuat();
    if (bRotationFollowsVelocity && !Velocity.IsNearlyZero())
    {
        FRotator Facing = Velocity.Rotation();
        if (bRotationRemainsVertical)
        {
            Facing.Pitch = 0.0;
        }
        NewRotation = Facing.Quaternion();
    }
    FHitResult Hit;
    SafeMoveUpdatedComponent(Delta, NewRotation, bSweepCollision, Hit);
    // A hit handler may have destroyed the projectile.
    const AActor* Owner = GetOwner();
    if (IsBeingDestroyed() || (Owner && Owner->IsActorBeingDestroyed()) || !UpdatedComponent)
    {
        return;
    }
    if (Hit.bBlockingHit)
    {
        if (bShouldBounce)
        {
            const FVector Normal = Hit.Normal;
            const FVector Along = Normal * (Velocity | Normal);
            // Friction slows the part along the surface and Bounciness reverses the part into it.
            // With the defaults, (100, 0, -50) on a floor with normal (0, 0, 1) gives Along (0, 0,
            // -50) and a new velocity of (80, 0, 30).
            Velocity = (Velocity - Along) * double(1.f - Friction) - Along * double(Bounciness);
            ++BounceCount;
            if (Velocity.Size() < BounceVelocityStopSimulatingThreshold)
            {
                StopSimulating(Hit);
            }
        }
        else
        {
            StopSimulating(Hit);
        }
    }
    UpdateComponentVelocity();
}
