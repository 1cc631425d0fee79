#include "Engine/SceneComponent.h"

#include "Core/Logging.h"
#include "CoreUObject/GarbageCollection.h"
#include "Engine/Actor.h"
#include "Engine/World.h"

#include <algorithm>
#include <bit>

IMPLEMENT_CLASS(USceneComponent, "/Script/Engine", "Engine", CLASS_Config)

FQuat FRotationConversionCache::RotatorToQuat(const FRotator& InRotator) const
{
    // Both directions share one remembered pair, so converting a rotator and then handing back the
    // same quaternion returns the original angles. A yaw of 270 stays 270 this way, where a fresh
    // conversion could answer the equivalent -90.
    if (InRotator != CachedRotator)
    {
        CachedRotator = InRotator;
        CachedQuat = InRotator.Quaternion();
    }
    return CachedQuat;
}

FRotator FRotationConversionCache::QuatToRotator(const FQuat& InQuat) const
{
    if (InQuat != CachedQuat)
    {
        CachedQuat = InQuat;
        CachedRotator = InQuat.Rotator();
    }
    return CachedRotator;
}

USceneComponent::USceneComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void USceneComponent::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    USceneComponent* Component = static_cast<USceneComponent*>(This);
    Collector.AddReferencedObject(Component->AttachParent, This);
    for (USceneComponent*& Child : Component->AttachChildren)
    {
        Collector.AddReferencedObject(Child, This);
    }
    // Drops entries that are null after the collector has seen them by reference. It waits until
    // the loop is over because erasing inside it would invalidate the iteration.
    std::erase(Component->AttachChildren, nullptr);
}

FTransform USceneComponent::GetRelativeTransform() const
{
    return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D);
}

FTransform USceneComponent::GetParentTransform() const
{
    // The parent's socket transform is itself built from that parent's world transform, so this
    // call recurses up to the root. The cost of a world query grows with the depth of the chain.
    return AttachParent ? AttachParent->GetSocketTransform(AttachSocketName) : FTransform::Identity;
}

namespace
{
// Bitwise, so that a signed zero or a NaN never passes for the value cached.
bool SameBits(double A, double B)
{
    return std::bit_cast<uint64>(A) == std::bit_cast<uint64>(B);
}

bool SameBits(const FVector& A, const FVector& B)
{
    return SameBits(A.X, B.X) && SameBits(A.Y, B.Y) && SameBits(A.Z, B.Z);
}

bool SameBits(const FRotator& A, const FRotator& B)
{
    return SameBits(A.Pitch, B.Pitch) && SameBits(A.Yaw, B.Yaw) && SameBits(A.Roll, B.Roll);
}

bool SameBits(const FQuat& A, const FQuat& B)
{
    return SameBits(A.X, B.X) && SameBits(A.Y, B.Y) && SameBits(A.Z, B.Z) && SameBits(A.W, B.W);
}

bool SameBits(const FTransform& A, const FTransform& B)
{
    return SameBits(A.GetTranslation(), B.GetTranslation()) && SameBits(A.GetRotation(), B.GetRotation()) &&
           SameBits(A.GetScale3D(), B.GetScale3D());
}
} // namespace

const FTransform& USceneComponent::GetChainTransform() const
{
    FChainTransformCache& Cache = ChainTransformCache;
    const bool bSameRelative = Cache.bValid && Cache.AttachParent == AttachParent && Cache.AttachSocketName == AttachSocketName &&
                               SameBits(Cache.RelativeLocation, RelativeLocation) && SameBits(Cache.RelativeRotation, RelativeRotation) &&
                               SameBits(Cache.RelativeScale3D, RelativeScale3D);
    if (AttachParent)
    {
        const FTransform Parent = GetParentTransform();
        if (bSameRelative && SameBits(Cache.Parent, Parent))
        {
            return Cache.Chain;
        }
        Cache.Parent = Parent;
        Cache.Chain = GetRelativeTransform() * Parent;
    }
    else
    {
        if (bSameRelative)
        {
            return Cache.Chain;
        }
        Cache.Chain = GetRelativeTransform();
    }
    Cache.RelativeLocation = RelativeLocation;
    Cache.RelativeRotation = RelativeRotation;
    Cache.RelativeScale3D = RelativeScale3D;
    Cache.AttachParent = AttachParent;
    Cache.AttachSocketName = AttachSocketName;
    Cache.bValid = true;
    return Cache.Chain;
}

FTransform USceneComponent::GetComponentTransform() const
{
    FTransform World = GetChainTransform();
    AdjustComponentTransform(World);
    return World;
}

void USceneComponent::AdjustComponentTransform(FTransform& InOutWorldTransform) const
{
    (void)InOutWorldTransform;
}

void USceneComponent::OnTransformChanged()
{
    if (IsRegistered())
    {
        if (UWorld* World = GetWorld())
        {
            OnWorldTransformChanged();
            World->UpdatePendingOverlaps();
        }
    }
}

void USceneComponent::OnWorldTransformChanged()
{
    for (USceneComponent* Child : AttachChildren)
    {
        if (Child && Child->IsRegistered())
        {
            Child->OnWorldTransformChanged();
        }
    }
}

FTransform USceneComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
    (void)InSocketName;
    // This class has no sockets of its own, so the component's own transform stands in for
    // whatever name is asked. That makes component space the identity.
    switch (TransformSpace)
    {
    case RTS_Component:
    case RTS_ParentBoneSpace:
        return FTransform::Identity;
    case RTS_Actor:
    {
        const AActor* OwnerActor = GetOwner();
        const USceneComponent* Root = OwnerActor ? OwnerActor->GetRootComponent() : nullptr;
        // Without an owner or a root component there is no actor frame, and the world transform is
        // returned instead.
        return Root ? GetComponentTransform().GetRelativeTransform(Root->GetComponentTransform()) : GetComponentTransform();
    }
    default:
        return GetComponentTransform();
    }
}

bool USceneComponent::DoesSocketExist(FName InSocketName) const
{
    (void)InSocketName;
    return false;
}

void USceneComponent::SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // Converting the current rotation through the cache, not directly, lets the store step get the
    // same rotator back, so a pure location change does not disturb the angles.
    SetRelativeLocationAndRotation(NewLocation, RelativeRotationCache.RotatorToQuat(GetRelativeRotation()), bSweep, OutSweepHitResult,
                                   Teleport);
}

void USceneComponent::SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetRelativeLocationAndRotation(GetRelativeLocation(), RelativeRotationCache.RotatorToQuat(NewRotation), bSweep, OutSweepHitResult,
                                   Teleport);
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetRelativeLocationAndRotation(GetRelativeLocation(), NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
                                                     FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetRelativeLocationAndRotation(NewLocation, RelativeRotationCache.RotatorToQuat(NewRotation), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep,
                                                     FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // A sweep needs a registered component; without one the request turns into a plain store. The
    // hit result is still reset, so the caller does not read values left from an earlier move.
    if (!bSweep || !IsRegistered())
    {
        RelativeLocation = NewLocation;
        RelativeRotation = RelativeRotationCache.QuatToRotator(NewRotation);
        if (OutSweepHitResult)
        {
            *OutSweepHitResult = FHitResult();
        }
        OnTransformChanged();
        return;
    }
    // MoveComponent works in world space, so the relative target is first carried through the
    // parent. The move is then given as an offset from the current world location.
    const FTransform Desired = FTransform(NewRotation, NewLocation, RelativeScale3D) * GetParentTransform();
    FHitResult Hit;
    MoveComponent(Desired.GetLocation() - GetComponentLocation(), Desired.GetRotation(), true, &Hit, Teleport);
    // After a blocking hit the component keeps the place where the move left it, and writing the
    // requested values would push it through the obstacle. The destruction check covers a
    // component that was destroyed during the move.
    if (!Hit.bBlockingHit && !IsBeingDestroyed())
    {
        // Unblocked, the move lands where asked: keep the values exactly as given.
        RelativeLocation = NewLocation;
        RelativeRotation = RelativeRotationCache.QuatToRotator(NewRotation);
    }
    if (OutSweepHitResult)
    {
        *OutSweepHitResult = Hit;
    }
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
    RelativeScale3D = NewScale3D;
    OnTransformChanged();
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                                           ETeleportType Teleport)
{
    // Only location and rotation can be swept. The scale is applied afterwards even if the move
    // was blocked, and it sends its own change notification.
    SetRelativeLocationAndRotation(NewTransform.GetTranslation(), NewTransform.GetRotation(), bSweep, OutSweepHitResult, Teleport);
    SetRelativeScale3D(NewTransform.GetScale3D());
}

void USceneComponent::AddRelativeLocation(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetRelativeLocationAndRotation(GetRelativeLocation() + DeltaLocation, RelativeRotationCache.RotatorToQuat(GetRelativeRotation()),
                                   bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddRelativeRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    const FQuat Current = RelativeRotationCache.RotatorToQuat(GetRelativeRotation());
    // The right-hand quaternion applies first, so the delta turns about the component's own axes.
    // AddWorldRotation multiplies the other way round to turn about the world axes.
    SetRelativeLocationAndRotation(GetRelativeLocation(), Current * DeltaRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    const FQuat Current = RelativeRotationCache.RotatorToQuat(GetRelativeRotation());
    // The offset is rotated into the parent's frame before it is added. With a relative yaw of 90,
    // a local offset of (10, 0, 0) moves the relative location by (0, 10, 0).
    SetRelativeLocationAndRotation(GetRelativeLocation() + Current.RotateVector(DeltaLocation), Current, bSweep, OutSweepHitResult,
                                   Teleport);
}

void USceneComponent::AddWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetWorldLocation(GetComponentLocation() + DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetWorldRotation(DeltaRotation.Quaternion() * GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    const FVector NewRelative = AttachParent ? GetParentTransform().InverseTransformPosition(NewLocation) : NewLocation;
    SetRelativeLocation(NewRelative, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!AttachParent)
    {
        // Without a parent, relative and world rotation are the same, so the rotator is passed on
        // as a rotator. Its exact angles then survive through the cache.
        SetRelativeRotation(NewRotation, bSweep, OutSweepHitResult, Teleport);
        return;
    }
    SetWorldRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // Undoes the parent's rotation. Under a parent with yaw 90, a requested world yaw of 120 is
    // stored as a relative yaw of 30.
    const FQuat NewRelative = AttachParent ? GetParentTransform().GetRotation().Inverse() * NewRotation : NewRotation;
    SetRelativeRotation(NewRelative, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
                                                  FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!AttachParent)
    {
        SetRelativeLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
        return;
    }
    SetWorldLocationAndRotation(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep,
                                                  FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!AttachParent)
    {
        SetRelativeLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
        return;
    }
    // One snapshot of the parent serves both conversions, so location and rotation are measured
    // against the same frame and the chain is walked once.
    const FTransform Parent = GetParentTransform();
    SetRelativeLocationAndRotation(Parent.InverseTransformPosition(NewLocation), Parent.GetRotation().Inverse() * NewRotation, bSweep,
                                   OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                                        ETeleportType Teleport)
{
    SetWorldLocationAndRotation(NewTransform.GetLocation(), NewTransform.GetRotation(), bSweep, OutSweepHitResult, Teleport);
    const FVector ParentScale = AttachParent ? GetParentTransform().GetScale3D() : FVector::OneVector;
    // The relative scale is the wanted scale divided by the parent's on each axis: 6 under a
    // parent scale of 2 gives 3. A parent scale of zero cannot be undone, so that axis gets 0
    // instead of a division by zero.
    auto SafeDivide = [](double A, double B) { return B != 0.0 ? A / B : 0.0; };
    const FVector& Scale = NewTransform.GetScale3D();
    SetRelativeScale3D(
        FVector(SafeDivide(Scale.X, ParentScale.X), SafeDivide(Scale.Y, ParentScale.Y), SafeDivide(Scale.Z, ParentScale.Z)));
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                                    ETeleportType Teleport)
{
    return MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, Teleport);
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit,
                                    ETeleportType Teleport)
{
    // Although NewRotation is a world rotation, it uses the relative cache. For a component
    // without a parent the two coincide, and the rotator is stored exactly as passed.
    return MoveComponentImpl(Delta, RelativeRotationCache.RotatorToQuat(NewRotation), bSweep, OutHit, Teleport);
}

bool USceneComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                                        ETeleportType Teleport)
{
    (void)bSweep;
    (void)Teleport;
    // The base version has nothing to collide with, so it ignores the sweep and teleport arguments
    // and goes straight to the target. The hit it reports has time 1, meaning the full distance
    // was covered, and it does not block.
    SetWorldLocationAndRotationNoPhysics(GetComponentLocation() + Delta, NewRotation);
    if (OutHit)
    {
        *OutHit = FHitResult(1.f);
    }
    return true;
}

void USceneComponent::SetWorldLocationAndRotationNoPhysics(const FVector& NewLocation, const FQuat& NewRotation)
{
    // Writes the relative fields directly instead of calling the setters, since a swept setter
    // itself leads back to MoveComponent and so to this step.
    if (AttachParent)
    {
        const FTransform Parent = GetParentTransform();
        RelativeLocation = Parent.InverseTransformPosition(NewLocation);
        RelativeRotation = RelativeRotationCache.QuatToRotator(Parent.GetRotation().Inverse() * NewRotation);
    }
    else
    {
        RelativeLocation = NewLocation;
        RelativeRotation = RelativeRotationCache.QuatToRotator(NewRotation);
    }
    OnTransformChanged();
}

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
    // Only the child's half of the link is recorded here, and OnRegister completes it. Once
    // registration has passed, the parent's child list would not learn of the change, so the call
    // is refused with a warning.
    if (IsRegistered())
    {
        UE_LOG(LogSceneComponent, Warning,
               FString::Printf(TEXT("SetupAttachment on %s after registration; use AttachToComponent"), {GetPathName()}));
        return;
    }
    // A component must not hang from itself or from its own descendant, because the world
    // transform would then recurse without end. The earlier parent is kept in that case; a null
    // parent is accepted and clears the link.
    if (InParent == this || (InParent && InParent->IsAttachedTo(this)))
    {
        return;
    }
    AttachParent = InParent;
    AttachSocketName = InSocketName;
}

void USceneComponent::RealiseAttachment()
{
    // The search makes repeated calls harmless. A component attached with AttachToComponent and
    // registered later passes through here twice but must appear in the list once.
    if (AttachParent && std::find(AttachParent->AttachChildren.begin(), AttachParent->AttachChildren.end(), this) ==
                            AttachParent->AttachChildren.end())
    {
        AttachParent->AttachChildren.push_back(this);
    }
}

void USceneComponent::DetachFromParentList()
{
    if (AttachParent)
    {
        // Removes only the parent's half of the link; AttachParent stays set, and a caller that
        // goes on using this component has to change it.
        std::erase(AttachParent->AttachChildren, this);
    }
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
    if (!Parent || Parent == this || Parent->IsAttachedTo(this))
    {
        return false;
    }
    // The world transform must be read before the link changes, since afterwards it would be
    // computed from the new parent.
    const FTransform OldWorld = GetComponentTransform();
    DetachFromParentList();
    AttachParent = Parent;
    AttachSocketName = SocketName;
    RealiseAttachment();

    // Depends on the new parent and socket being set already. If the component was at world X 50
    // and the parent is at X 20 without rotation or scale, KeepWorld stores 30 and SnapToTarget
    // stores 0.
    const FTransform FromWorld = OldWorld.GetRelativeTransform(GetParentTransform());
    switch (AttachmentRules.LocationRule)
    {
    case EAttachmentRule::KeepWorld:
        RelativeLocation = FromWorld.GetTranslation();
        break;
    case EAttachmentRule::SnapToTarget:
        RelativeLocation = FVector::ZeroVector;
        break;
    // Any other rule leaves the stored relative value alone, so it now counts from the new parent.
    // Location, rotation and scale each follow their own rule.
    default:
        break;
    }
    switch (AttachmentRules.RotationRule)
    {
    case EAttachmentRule::KeepWorld:
        RelativeRotation = RelativeRotationCache.QuatToRotator(FromWorld.GetRotation());
        break;
    case EAttachmentRule::SnapToTarget:
        RelativeRotation = FRotator::ZeroRotator;
        break;
    default:
        break;
    }
    switch (AttachmentRules.ScaleRule)
    {
    case EAttachmentRule::KeepWorld:
        RelativeScale3D = FromWorld.GetScale3D();
        break;
    case EAttachmentRule::SnapToTarget:
        RelativeScale3D = FVector::OneVector;
        break;
    default:
        break;
    }
    OnTransformChanged();
    return true;
}

void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& DetachmentRules)
{
    if (!AttachParent)
    {
        return;
    }
    const FTransform OldWorld = GetComponentTransform();
    DetachFromParentList();
    AttachParent = nullptr;
    AttachSocketName = NAME_None;
    // With no parent, relative values are world values, so storing the old world transform keeps
    // the component in place. A part whose rule is not KeepWorld keeps its old relative numbers,
    // which are now read as world ones.
    if (DetachmentRules.LocationRule == EDetachmentRule::KeepWorld)
    {
        RelativeLocation = OldWorld.GetTranslation();
    }
    if (DetachmentRules.RotationRule == EDetachmentRule::KeepWorld)
    {
        RelativeRotation = RelativeRotationCache.QuatToRotator(OldWorld.GetRotation());
    }
    if (DetachmentRules.ScaleRule == EDetachmentRule::KeepWorld)
    {
        RelativeScale3D = OldWorld.GetScale3D();
    }
    OnTransformChanged();
}

USceneComponent* USceneComponent::GetChildComponent(int32 ChildIndex) const
{
    // An index outside the list, including a negative one, gives null instead of failing.
    return ChildIndex >= 0 && ChildIndex < int32(AttachChildren.size()) ? AttachChildren[size_t(ChildIndex)] : nullptr;
}

bool USceneComponent::IsAttachedTo(const USceneComponent* Component) const
{
    // The walk starts at the parent, so a component does not count as attached to itself. That is
    // why the attach methods compare against this separately.
    for (const USceneComponent* Parent = AttachParent; Parent; Parent = Parent->AttachParent)
    {
        if (Parent == Component)
        {
            return true;
        }
    }
    return false;
}

AActor* USceneComponent::GetAttachParentActor() const
{
    // Looks only one link up, so for a parent within the same actor it returns that actor itself.
    return AttachParent ? AttachParent->GetOwner() : nullptr;
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
    // IsVisible reads only the component's own flags. Children therefore stay visible when a
    // parent is hidden, unless the change is propagated to them.
    bVisible = bNewVisibility;
    if (bPropagateToChildren)
    {
        for (USceneComponent* Child : AttachChildren)
        {
            if (Child)
            {
                Child->SetVisibility(bNewVisibility, true);
            }
        }
    }
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
    // Kept apart from bVisible, so clearing it does not show a component that SetVisibility has
    // turned off.
    bHiddenInGame = bNewHidden;
    if (bPropagateToChildren)
    {
        for (USceneComponent* Child : AttachChildren)
        {
            if (Child)
            {
                Child->SetHiddenInGame(bNewHidden, true);
            }
        }
    }
}

void USceneComponent::OnRegister()
{
    Super::OnRegister();
    RealiseAttachment();
    if (UWorld* World = HasExternallyDrivenTransform() ? GetWorld() : nullptr)
    {
        World->WatchTransform(this);
    }
}

void USceneComponent::OnUnregister()
{
    if (UWorld* World = HasExternallyDrivenTransform() ? GetWorld() : nullptr)
    {
        World->UnwatchTransform(this);
    }
    Super::OnUnregister();
}

void USceneComponent::DestroyComponent(bool bPromoteChildren)
{
    if (IsBeingDestroyed())
    {
        return;
    }
    // Works on a copy because attaching or detaching a child erases it from AttachChildren, which
    // would break a loop over the list itself.
    const std::vector<USceneComponent*> Children = AttachChildren;
    for (USceneComponent* Child : Children)
    {
        if (!Child)
        {
            continue;
        }
        // Promotion needs a parent to promote to. Without one the children are detached instead,
        // and either way they keep their world transforms. Promoted children attach to the parent
        // itself, not to the socket this component used.
        if (bPromoteChildren && AttachParent)
        {
            Child->AttachToComponent(AttachParent, FAttachmentTransformRules::KeepWorldTransform);
        }
        else
        {
            Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
        }
    }
    AActor* OwnerActor = GetOwner();
    if (OwnerActor && OwnerActor->GetRootComponent() == this)
    {
        // Uses the copied list, since AttachChildren has been emptied by the loop above. Without
        // promotion, or without children, the actor is left with no root component.
        OwnerActor->RootComponent = bPromoteChildren && !Children.empty() ? Children.front() : nullptr;
    }
    // Takes this component out of the parent's list before destruction proceeds, so the parent
    // does not keep a pointer to it.
    DetachFromParentList();
    Super::DestroyComponent(bPromoteChildren);
}
