/*
 * Moves an updated component for its owner, with recovery from overlap and sliding along what it
 * hits. SafeMoveUpdatedComponent does the actual moving and fills the hit result, which
 * SlideAlongSurface reads to plan up to two further moves. Velocity is only stored here and copied
 * to the component on request. The pawn variant adds no input state of its own: it passes input
 * calls on to the pawn, which holds the pending vector.
 */
#include "Engine/MovementComponent.h"

#include "CoreUObject/GarbageCollection.h"
#include "Engine/Pawn.h"
#include "Engine/PrimitiveComponent.h"

IMPLEMENT_CLASS(UMovementComponent, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UPawnMovementComponent, "/Script/Engine", "Engine", CLASS_Config)

UMovementComponent::UMovementComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UMovementComponent::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    UMovementComponent* Component = static_cast<UMovementComponent*>(This);
    Collector.AddReferencedObject(Component->UpdatedComponent, This);
    Collector.AddReferencedObject(Component->UpdatedPrimitive, This);
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UpdatedComponent = NewUpdatedComponent;
    // Null when the component is a plain scene component. Both fields must change together, so set
    // the component through here.
    UpdatedPrimitive = Cast<UPrimitiveComponent>(NewUpdatedComponent);
}

float UMovementComponent::GetGravityZ() const
{
    // Earth's gravity in centimetres per second squared, negative because Z points up.
    return -980.f;
}

void UMovementComponent::StopMovementImmediately()
{
    Velocity = FVector::ZeroVector;
    // Copied at once; otherwise the component would go on reporting the old velocity.
    UpdateComponentVelocity();
}

void UMovementComponent::UpdateComponentVelocity()
{
    if (UpdatedComponent)
    {
        UpdatedComponent->ComponentVelocity = Velocity;
    }
}

bool UMovementComponent::SafeMoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult& OutHit,
                                                  ETeleportType Teleport)
{
    if (!UpdatedComponent)
    {
        // Overwrites whatever an earlier move left in OutHit, with a time of 1 for a path not cut
        // short.
        OutHit = FHitResult(1.f);
        return false;
    }
    bool bMoved = UpdatedComponent->MoveComponent(Delta, NewRotation, bSweep, &OutHit, Teleport);
    // Started inside something and pushing deeper: step out along the contact normal and try again.
    if (OutHit.bStartPenetrating && !IsBeingDestroyed() && UpdatedComponent)
    {
        // The extra 0.125 leaves a small gap, so the retry does not start in contact. A depth of 2
        // with an upward normal lifts the component by 2.125.
        const FVector Adjustment = OutHit.Normal * (double(OutHit.PenetrationDepth) + 0.125);
        // Not swept, since a sweep starting inside the obstacle could be stopped by it again.
        UpdatedComponent->MoveComponent(Adjustment, NewRotation, false, nullptr, ETeleportType::TeleportPhysics);
        // The whole Delta is tried anew, and this attempt replaces both OutHit and the answer.
        bMoved = UpdatedComponent->MoveComponent(Delta, NewRotation, bSweep, &OutHit, Teleport);
    }
    return bMoved;
}

bool UMovementComponent::SafeMoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult& OutHit,
                                                  ETeleportType Teleport)
{
    return SafeMoveUpdatedComponent(Delta, NewRotation.Quaternion(), bSweep, OutHit, Teleport);
}

FVector UMovementComponent::ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal, const FHitResult& Hit) const
{
    (void)Hit;
    // Removes the part of Delta along Normal, which must have unit length, then scales. Delta (10,
    // 0, -10) on a floor with normal (0, 0, 1) and Time 0.5 gives (5, 0, 0).
    return (Delta - Normal * (Delta | Normal)) * double(Time);
}

float UMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit)
{
    if (!Hit.bBlockingHit || !UpdatedComponent)
    {
        return 0.f;
    }
    const FQuat Rotation = UpdatedComponent->GetComponentQuat();
    // Time is the fraction already travelled, so 1 - Time is what remains: after a hit at 0.25,
    // three quarters of Delta are left to slide.
    const FVector SlideDelta = ComputeSlideVector(Delta, 1.f - Time, Normal, Hit);
    // A head-on hit leaves nothing to slide: Delta (10, 0, 0) against normal (-1, 0, 0) projects
    // to zero.
    if ((SlideDelta | Delta) <= 0.0)
    {
        return 0.f;
    }
    // Overwrites Hit. If the caller passed Hit.Normal as Normal, that changes too, so Normal must
    // not be read after this.
    SafeMoveUpdatedComponent(SlideDelta, Rotation, true, Hit);
    float PercentTimeApplied = Hit.Time;
    if (Hit.IsValidBlockingHit() && UpdatedComponent && !IsBeingDestroyed())
    {
        // A second surface: slide along the crease between the two.
        const FVector Crease = ComputeSlideVector(SlideDelta, 1.f - Hit.Time, Hit.Normal, Hit);
        // Compared with the original Delta, not the first slide, so a corner cannot send the
        // component back against the requested direction.
        if ((Crease | Delta) > 0.0)
        {
            SafeMoveUpdatedComponent(Crease, Rotation, true, Hit);
            // The second move covers part of what the first left over. With 0.4 from the first and
            // 0.5 from the second, the result is 0.4 + 0.6 * 0.5 = 0.7 of the slide, not of Delta.
            PercentTimeApplied += (1.f - PercentTimeApplied) * Hit.Time;
        }
    }
    return FMath::Clamp(PercentTimeApplied, 0.f, 1.f);
}

void UMovementComponent::OnRegister()
{
    Super::OnRegister();
    // A component chosen before registration is kept; the owner's root is only the fallback.
    if (!UpdatedComponent && bAutoRegisterUpdatedComponent)
    {
        if (AActor* Owner = GetOwner())
        {
            SetUpdatedComponent(Owner->GetRootComponent());
        }
    }
    else if (UpdatedComponent)
    {
        // The field may have been written directly.
        UpdatedPrimitive = Cast<UPrimitiveComponent>(UpdatedComponent);
    }
}

UPawnMovementComponent::UPawnMovementComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    // Finds the pawn early when the component is made inside it; OnRegister settles it again from
    // the owner.
    PawnOwner = Cast<APawn>(GetOuter());
}

void UPawnMovementComponent::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    Collector.AddReferencedObject(static_cast<UPawnMovementComponent*>(This)->PawnOwner, This);
}

void UPawnMovementComponent::AddInputVector(FVector WorldVector, bool bForce)
{
    if (PawnOwner)
    {
        PawnOwner->AddMovementInput(WorldVector, 1.f, bForce);
    }
}

FVector UPawnMovementComponent::GetPendingInputVector() const
{
    return PawnOwner ? PawnOwner->GetPendingMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::ConsumeInputVector()
{
    // Empties the pawn's pending input, so a second call without new input gives zero.
    return PawnOwner ? PawnOwner->ConsumeMovementInputVector() : FVector::ZeroVector;
}

bool UPawnMovementComponent::IsMoveInputIgnored() const
{
    return PawnOwner && PawnOwner->IsMoveInputIgnored();
}

void UPawnMovementComponent::OnRegister()
{
    Super::OnRegister();
    PawnOwner = Cast<APawn>(GetOwner());
}
