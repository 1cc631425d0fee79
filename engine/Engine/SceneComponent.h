#pragma once

#include "Engine/ActorComponent.h"

// Remembers the last rotator/quaternion conversion so that a rotation handed
// back unchanged converts back to exactly the value it came from.
struct FRotationConversionCache
{
    FQuat RotatorToQuat(const FRotator& InRotator) const;
    FRotator QuatToRotator(const FQuat& InQuat) const;
    FRotator GetCachedRotator() const { return CachedRotator; }
    FQuat GetCachedQuat() const { return CachedQuat; }

private:
    mutable FRotator CachedRotator = FRotator::ZeroRotator;
    mutable FQuat CachedQuat = FQuat::Identity;
};

// A component with a place in the world: a transform relative to its attach
// parent. The world transform is kept from the last time it was asked for and
// computed again only when the relative transform or the transform the parent
// hands down has changed since, so it is always current without repeating the
// rotator's trigonometry on every query.
class USceneComponent : public UActorComponent
{
    DECLARE_CLASS(USceneComponent, UActorComponent)

public:
    explicit USceneComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    FVector RelativeLocation = FVector::ZeroVector;
    FRotator RelativeRotation = FRotator::ZeroRotator;
    FVector RelativeScale3D = FVector::OneVector;
    // The velocity of the component, kept by whatever moves it.
    FVector ComponentVelocity = FVector::ZeroVector;
    bool bVisible = true;
    bool bHiddenInGame = false;
    FRotationConversionCache RelativeRotationCache;

    FVector GetRelativeLocation() const { return RelativeLocation; }
    FRotator GetRelativeRotation() const { return RelativeRotation; }
    FVector GetRelativeScale3D() const { return RelativeScale3D; }
    FTransform GetRelativeTransform() const;

    void SetRelativeLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
                                        FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    // Without a sweep the values are stored as given; the rotation goes through
    // RelativeRotationCache, so a quaternion made from the current rotator
    // leaves that rotator untouched.
    void SetRelativeLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false,
                                        FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetRelativeScale3D(FVector NewScale3D);
    void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                              ETeleportType Teleport = ETeleportType::None);
    void AddRelativeLocation(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddRelativeRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    // The offset is in the component's own frame.
    void AddLocalOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);
    void AddWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);
    void AddWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);

    void SetWorldLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);

    FTransform GetComponentTransform() const;
    FVector GetComponentLocation() const { return GetComponentTransform().GetLocation(); }
    FRotator GetComponentRotation() const { return GetComponentTransform().Rotator(); }
    FQuat GetComponentQuat() const { return GetComponentTransform().GetRotation(); }
    FVector GetComponentScale() const { return GetComponentTransform().GetScale3D(); }
    FVector GetForwardVector() const { return GetComponentQuat().GetForwardVector(); }
    FVector GetRightVector() const { return GetComponentQuat().GetRightVector(); }
    FVector GetUpVector() const { return GetComponentQuat().GetUpVector(); }
    FVector GetComponentVelocity() const { return ComponentVelocity; }

    // Moves by a world-space offset to a new world rotation. With a sweep, a
    // primitive stops at the first blocking hit and reports it; answers whether
    // the component moved at all.
    bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
                       ETeleportType Teleport = ETeleportType::None);
    bool MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
                       ETeleportType Teleport = ETeleportType::None);

    // Before registration only records the parent and socket; registration attaches.
    void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
    void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
    USceneComponent* GetAttachParent() const { return AttachParent; }
    FName GetAttachSocketName() const { return AttachSocketName; }
    const std::vector<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
    int32 GetNumChildrenComponents() const { return int32(AttachChildren.size()); }
    USceneComponent* GetChildComponent(int32 ChildIndex) const;
    bool IsAttachedTo(const USceneComponent* Component) const;
    // The actor whose component this one hangs from, up the chain.
    AActor* GetAttachParentActor() const;

    virtual FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const;
    FVector GetSocketLocation(FName InSocketName) const { return GetSocketTransform(InSocketName).GetLocation(); }
    FRotator GetSocketRotation(FName InSocketName) const { return GetSocketTransform(InSocketName).Rotator(); }
    virtual bool DoesSocketExist(FName InSocketName) const;

    void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
    bool IsVisible() const { return bVisible && !bHiddenInGame; }
    void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);

    void OnRegister() override;
    void OnUnregister() override;
    void DestroyComponent(bool bPromoteChildren = false) override;

protected:
    // Moves without collision; the shared last step of every move.
    void SetWorldLocationAndRotationNoPhysics(const FVector& NewLocation, const FQuat& NewRotation);
    virtual bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                                   ETeleportType Teleport);
    // Lets a component put its own stamp on the world transform its chain yields.
    virtual void AdjustComponentTransform(FTransform& InOutWorldTransform) const;
    // Whether that stamp follows state outside the component (a camera that
    // takes the control rotation), so that its world transform may change
    // with nothing moved: the world then watches it for its children's sake.
    virtual bool HasExternallyDrivenTransform() const { return false; }
    // After any change of this component's transform while it is registered.
    virtual void OnTransformChanged();
    // After a move of this component or of anything it hangs from, while it is
    // registered: tells the attached children in turn.
    virtual void OnWorldTransformChanged();
    // The transform this component hangs from: its parent's socket, or identity.
    FTransform GetParentTransform() const;

private:
    friend class AActor;
    friend class UWorld;
    void RealiseAttachment();
    void DetachFromParentList();

    // The relative transform times the parent's, before any adjustment.
    const FTransform& GetChainTransform() const;

    USceneComponent* AttachParent = nullptr;
    FName AttachSocketName;
    std::vector<USceneComponent*> AttachChildren;

    // What the cached chain transform was computed from.
    struct FChainTransformCache
    {
        FTransform Chain;
        FTransform Parent;
        FVector RelativeLocation;
        FRotator RelativeRotation;
        FVector RelativeScale3D;
        const USceneComponent* AttachParent = nullptr;
        FName AttachSocketName;
        bool bValid = false;
    };
    mutable FChainTransformCache ChainTransformCache;
};
