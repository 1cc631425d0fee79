#pragma once

#include "Engine/ActorComponent.h"

class APawn;
class UPrimitiveComponent;
class USceneComponent;

// Moves one scene component (the updated component, by default the owner's root).
class UMovementComponent : public UActorComponent
{
    DECLARE_CLASS(UMovementComponent, UActorComponent)

public:
    explicit UMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    USceneComponent* UpdatedComponent = nullptr;
    UPrimitiveComponent* UpdatedPrimitive = nullptr;
    FVector Velocity = FVector::ZeroVector;
    bool bAutoRegisterUpdatedComponent = true;
    bool bUpdateOnlyIfRendered = false;

    virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);
    USceneComponent* GetUpdatedComponent() const { return UpdatedComponent; }
    virtual float GetMaxSpeed() const { return 0.f; }
    virtual float GetGravityZ() const;
    virtual void StopMovementImmediately();
    // Hands Velocity to the updated component.
    void UpdateComponentVelocity();

    // A sweeping move of the updated component; answers whether it moved.
    bool SafeMoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult& OutHit,
                                  ETeleportType Teleport = ETeleportType::None);
    bool SafeMoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult& OutHit,
                                  ETeleportType Teleport = ETeleportType::None);
    // Moves the rest of Delta along the surface that was hit; answers the fraction moved.
    virtual float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit);
    // Delta projected onto the plane of the surface.
    virtual FVector ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal, const FHitResult& Hit) const;

    void OnRegister() override;
};

// Moves a pawn; reads the pawn's pending movement input.
class UPawnMovementComponent : public UMovementComponent
{
    DECLARE_CLASS(UPawnMovementComponent, UMovementComponent)

public:
    explicit UPawnMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    APawn* GetPawnOwner() const { return PawnOwner; }
    // Same as the pawn's AddMovementInput.
    void AddInputVector(FVector WorldVector, bool bForce = false);
    FVector GetPendingInputVector() const;
    FVector ConsumeInputVector();
    bool IsMoveInputIgnored() const;

    virtual bool IsFalling() const { return false; }
    virtual bool IsMovingOnGround() const { return false; }

    void OnRegister() override;

protected:
    APawn* PawnOwner = nullptr;
};
