/*
 * Moves a character's capsule one time step at a time. TickComponent turns the pawn's pending
 * input into Acceleration, lets a jump or a stored launch switch to falling, then runs PhysWalking
 * or PhysFalling by MovementMode. A walking step closes with FindFloor, which settles the capsule
 * above the floor or, when it fails, starts a fall; a falling step calls ProcessLanded on meeting
 * walkable ground. Velocity, MovementMode and bHasFloor carry over from step to step, and mode
 * changes go through SetMovementMode so that the other two stay in keeping with the mode.
 */
#include "Engine/CharacterMovementComponent.h"

#include "CoreUObject/GarbageCollection.h"
#include "Engine/Character.h"
#include "Engine/CollisionGeometry.h"
#include "Engine/PrimitiveComponent.h"
#include "Engine/World.h"

IMPLEMENT_CLASS(UCharacterMovementComponent, "/Script/Engine", "Engine", CLASS_Config)

namespace
{
// Moves Current toward Target by at most MaxStep.
FVector StepToward(const FVector& Current, const FVector& Target, double MaxStep)
{
    const FVector Diff = Target - Current;
    const double Distance = Diff.Size();
    // From 0 toward 600 with a MaxStep of 20 the result is 20. Taking Target when it is within
    // reach also avoids dividing by a distance of zero.
    return Distance <= MaxStep ? Target : Current + Diff * (MaxStep / Distance);
}

FVector Brake(const FVector& V, double Deceleration, double DeltaTime)
{
    const double Speed = V.Size();
    const double Drop = Deceleration * DeltaTime;
    // At speed 600, deceleration 2048 and a step of 0.1 the drop is 204.8, leaving 395.2. The
    // first case also catches speed zero, which could not be divided by.
    return Speed <= Drop ? FVector::ZeroVector : V * ((Speed - Drop) / Speed);
}
} // namespace

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    CharacterOwner = Cast<ACharacter>(GetOuter());
}

void UCharacterMovementComponent::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    Collector.AddReferencedObject(static_cast<UCharacterMovementComponent*>(This)->CharacterOwner, This);
}

void UCharacterMovementComponent::OnRegister()
{
    Super::OnRegister();
    // Replaces the owner taken from the outer at construction. It is null when the owner is no
    // character, and TickComponent then stops after its base call.
    CharacterOwner = Cast<ACharacter>(GetOwner());
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode)
{
    MovementMode = NewMovementMode;
    if (NewMovementMode == MOVE_None)
    {
        Velocity = FVector::ZeroVector;
        Acceleration = FVector::ZeroVector;
    }
    else if (IsMovingOnGround())
    {
        Velocity.Z = 0.0;
    }
    else
    {
        // Forgetting the floor makes the next walking step look for one before it moves.
        bHasFloor = false;
    }
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
    return MovementMode == MOVE_None ? 0.f : MaxWalkSpeed;
}

float UCharacterMovementComponent::GetGravityZ() const
{
    return Super::GetGravityZ() * GravityScale;
}

bool UCharacterMovementComponent::DoJump()
{
    if (!CharacterOwner || !CharacterOwner->CanJump())
    {
        return false;
    }
    // Keeps a faster rise: an upward speed of 500 stays 500 with JumpZVelocity 420, while a fall
    // at -300 becomes 420.
    Velocity.Z = FMath::Max(Velocity.Z, double(JumpZVelocity));
    SetMovementMode(MOVE_Falling);
    return true;
}

void UCharacterMovementComponent::Launch(const FVector& LaunchVelocity)
{
    // Only stored here; a second call before the tick applies it replaces the first.
    PendingLaunchVelocity = LaunchVelocity;
    bHasPendingLaunch = true;
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!CharacterOwner)
    {
        return;
    }
    // Consumed before the early return, so that input given while movement is off does not pile up
    // and act later.
    FVector Input = CharacterOwner->ConsumeMovementInputVector();
    if (!UpdatedComponent || MovementMode == MOVE_None || DeltaTime <= 0.f)
    {
        return;
    }
    // Walking and falling take no vertical input; more than a full push is one push.
    Input.Z = 0.0;
    if (Input.SizeSquared() > 1.0)
    {
        Input = Input.GetSafeNormal();
    }
    Acceleration = Input * double(MaxAcceleration);

    CharacterOwner->CheckJumpInput(DeltaTime);
    if (bHasPendingLaunch)
    {
        // Follows the jump check, so a launch replaces the speed that a jump in the same step has
        // set.
        Velocity = PendingLaunchVelocity;
        bHasPendingLaunch = false;
        SetMovementMode(MOVE_Falling);
    }
    PerformMovement(DeltaTime);
    // The move can call out to other code, such as a Landed override, which may destroy the
    // component or its character, so both are checked again.
    if (!IsBeingDestroyed() && CharacterOwner && !CharacterOwner->IsActorBeingDestroyed())
    {
        CharacterOwner->ClearJumpInput(DeltaTime);
        UpdateComponentVelocity();
    }
}

void UCharacterMovementComponent::PerformMovement(float DeltaTime)
{
    switch (MovementMode)
    {
    case MOVE_Walking:
    case MOVE_NavWalking:
        PhysWalking(DeltaTime);
        break;
    case MOVE_Falling:
        PhysFalling(DeltaTime);
        break;
    default:
        break;
    }
}

bool UCharacterMovementComponent::IsWalkable(const FHitResult& Hit) const
{
    if (!Hit.bBlockingHit)
    {
        return false;
    }
    float FloorZ = WalkableFloorZ;
    // A component may carry its own slope limit. The default 0.71 admits slopes up to about 44.8
    // degrees; level ground has a normal Z of 1 and an upright wall 0.
    if (const UPrimitiveComponent* Component = Hit.GetComponent(); Component && Component->BodyInstance.bOverrideWalkableSlopeOnInstance)
    {
        FloorZ = Component->GetWalkableSlopeOverride().ModifyWalkableFloorZ(FloorZ);
    }
    return Hit.ImpactNormal.Z >= double(FloorZ);
}

void UCharacterMovementComponent::PhysWalking(float DeltaTime)
{
    // Nothing underfoot since the last step (a fresh spawn, a floor that went away): fall this step.
    FHitResult StartFloor;
    // The sweep is made only when no floor is known. By default it reaches 2 + 45 = 47 units down.
    if (!bHasFloor && !FindFloor(FloorGap + MaxStepHeight, StartFloor))
    {
        SetMovementMode(MOVE_Falling);
        PhysFalling(DeltaTime);
        return;
    }
    const double Dt = DeltaTime;
    FVector V(Velocity.X, Velocity.Y, 0.0);
    if (!Acceleration.IsNearlyZero())
    {
        // Dividing by MaxAcceleration gives back the input, so half a push aims at half of
        // MaxWalkSpeed, 300 of 600.
        const FVector Target = Acceleration / double(MaxAcceleration) * double(MaxWalkSpeed);
        V = StepToward(V, Target, double(MaxAcceleration) * Dt);
    }
    else
    {
        V = Brake(V, BrakingDecelerationWalking, Dt);
    }
    Velocity = V;

    const FVector Delta = V * Dt;
    if (!Delta.IsNearlyZero(1e-9))
    {
        FHitResult Hit;
        SafeMoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), true, Hit);
        if (IsBeingDestroyed() || !UpdatedComponent)
        {
            return;
        }
        if (Hit.IsValidBlockingHit())
        {
            if (IsWalkable(Hit))
            {
                // A ramp: carry on along it.
                const FVector Remaining = Delta * double(1.f - Hit.Time);
                // Drops the part of the move that points into the ramp. With normal (-0.6, 0, 0.8)
                // and 10 units left along X, the dot product is -6 and the move becomes (6.4, 0,
                // 4.8).
                const FVector AlongRamp = Remaining - Hit.ImpactNormal * (Remaining | Hit.ImpactNormal);
                FHitResult RampHit;
                SafeMoveUpdatedComponent(AlongRamp, UpdatedComponent->GetComponentQuat(), true, RampHit);
                if (RampHit.IsValidBlockingHit())
                {
                    SlideAlongSurface(AlongRamp, RampHit.Time, RampHit.Normal, RampHit);
                }
            }
            else
            {
                // Walls are treated as upright while walking, so sliding never climbs them.
                FVector WallNormal(Hit.Normal.X, Hit.Normal.Y, 0.0);
                WallNormal = WallNormal.GetSafeNormal();
                // A normal that points straight up or down flattens to zero and leaves no wall to
                // slide along.
                if (!WallNormal.IsZero())
                {
                    SlideAlongSurface(Delta, Hit.Time, WallNormal, Hit);
                    const double Into = Velocity | WallNormal;
                    if (Into < 0.0)
                    {
                        // Removes only the speed into the wall: velocity (300, 400, 0) against
                        // normal (-1, 0, 0) becomes (0, 400, 0).
                        Velocity -= WallNormal * Into;
                    }
                }
            }
        }
    }
    if (IsBeingDestroyed() || !UpdatedComponent)
    {
        return;
    }
    FHitResult Floor;
    // A drop within reach is followed down in this same step; a deeper one starts a fall that
    // first moves the capsule in the next step.
    if (!FindFloor(FloorGap + MaxStepHeight, Floor))
    {
        SetMovementMode(MOVE_Falling);
    }
}

void UCharacterMovementComponent::PhysFalling(float DeltaTime)
{
    const double Dt = DeltaTime;
    const FVector OldVelocity = Velocity;
    FVector Horizontal(Velocity.X, Velocity.Y, 0.0);
    if (!Acceleration.IsNearlyZero())
    {
        const FVector Target = Acceleration / double(MaxAcceleration) * double(MaxWalkSpeed);
        // AirControl weakens steering in the air: 2048 * 0.05 allows a change of 102.4 units per
        // second each second.
        Horizontal = StepToward(Horizontal, Target, double(MaxAcceleration) * double(AirControl) * Dt);
    }
    else if (BrakingDecelerationFalling > 0.f)
    {
        Horizontal = Brake(Horizontal, BrakingDecelerationFalling, Dt);
    }
    const double NewZ = FMath::Max(Velocity.Z + double(GetGravityZ()) * Dt, -double(TerminalVelocity));
    Velocity = FVector(Horizontal.X, Horizontal.Y, NewZ);
    // The mean of the old and new velocity makes the fall exact under constant gravity.
    const FVector Delta = (OldVelocity + Velocity) * (0.5 * Dt);

    FHitResult Hit;
    SafeMoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), true, Hit);
    if (IsBeingDestroyed() || !UpdatedComponent || !Hit.bBlockingHit)
    {
        return;
    }
    // Touching walkable ground while still rising is no landing; otherwise a jump up a ramp could
    // end as it starts.
    if (IsWalkable(Hit) && Delta.Z <= 0.0)
    {
        ProcessLanded(Hit);
        return;
    }
    const FVector Normal = Hit.Normal;
    const double Into = Velocity | Normal;
    if (Into < 0.0)
    {
        Velocity -= Normal * Into;
    }
    SlideAlongSurface(Delta, Hit.Time, Normal, Hit);
    // Hit was handed to the slide, so it is tested again in case the slide came to rest on
    // walkable ground.
    if (Hit.bBlockingHit && IsWalkable(Hit) && Velocity.Z <= 0.0)
    {
        ProcessLanded(Hit);
    }
}

void UCharacterMovementComponent::ProcessLanded(const FHitResult& Hit)
{
    Velocity.Z = 0.0;
    // The mode changes before NotifyLanded because ResetJumpState clears the jump count only when
    // the character is no longer falling.
    SetMovementMode(DefaultLandMovementMode);
    FHitResult Floor;
    FindFloor(FloorGap + MaxStepHeight, Floor);
    if (CharacterOwner)
    {
        CharacterOwner->NotifyLanded(Hit);
    }
}

bool UCharacterMovementComponent::FindFloor(float MaxDistance, FHitResult& OutFloor)
{
    // Cleared first, so that each early return leaves no valid floor. CurrentFloor still holds the
    // last one found.
    bHasFloor = false;
    UWorld* World = GetWorld();
    if (!World || !UpdatedPrimitive)
    {
        return false;
    }
    const FCollisionShape Shape = UpdatedPrimitive->GetCollisionShape();
    if (Shape.IsLine())
    {
        return false;
    }
    // A slightly thinner shape, so that walls beside the character are not taken for floor.
    const FCollisionShape Probe = Shape.IsCapsule() ? FCollisionShape::MakeCapsule(Shape.Radius * 0.9f, Shape.HalfHeight)
                                                    : FCollisionShape::MakeSphere(Shape.Radius * 0.9f);
    FCollisionQueryParams Params(NAME_None, false, GetOwner());
    Params.AddIgnoredComponent(UpdatedPrimitive);
    const FCollisionResponseParams Response(UpdatedPrimitive->BodyInstance.GetResponseToChannels());
    const FQuat Rotation = UpdatedComponent->GetComponentQuat();

    // The second pass exists for a start inside geometry: the first pushes the capsule out, the
    // second looks for the floor from there.
    for (int32 Attempt = 0; Attempt < 2; ++Attempt)
    {
        const FVector Start = UpdatedComponent->GetComponentLocation();
        const FVector End = Start - FVector(0.0, 0.0, MaxDistance);
        FHitResult Hit;
        if (!World->SweepSingleByChannel(Hit, Start, End, Rotation, UpdatedPrimitive->GetCollisionObjectType(), Probe, Params, Response))
        {
            return false;
        }
        if (Hit.bStartPenetrating)
        {
            // Only a push with an upward part can lead onto a floor; overlap with a wall or
            // ceiling ends the search.
            if (Hit.Normal.Z <= 0.0)
            {
                return false;
            }
            UpdatedComponent->MoveComponent(Hit.Normal * (double(Hit.PenetrationDepth) + FloorGap), Rotation, false, nullptr,
                                            ETeleportType::TeleportPhysics);
            continue;
        }
        if (!IsWalkable(Hit))
        {
            return false;
        }
        // Keep the capsule resting FloorGap above the floor.
        const double Gap = Start.Z - Hit.Location.Z + CollisionGeometry::SweepSkin;
        UpdatedComponent->MoveComponent(FVector(0.0, 0.0, FloorGap - Gap), Rotation, false, nullptr, ETeleportType::None);
        OutFloor = Hit;
        CurrentFloor = Hit;
        bHasFloor = true;
        return true;
    }
    return false;
}
