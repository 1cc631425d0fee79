#include "Engine/PrimitiveComponent.h"

#include "Core/Logging.h"
#include "Engine/CollisionGeometry.h"
#include "Engine/EngineConfig.h"
#include "Engine/World.h"

IMPLEMENT_CLASS(UPrimitiveComponent, "/Script/Engine", "Engine", CLASS_Config)

void FBodyInstance::SetCollisionProfileName(FName InCollisionProfileName)
{
    CollisionProfileName = InCollisionProfileName;
    if (const FCollisionProfile* Profile = FCollisionProfiles::Find(InCollisionProfileName))
    {
        // These are copies, so later changes to single channels edit this body alone. They also
        // leave CollisionProfileName as it is, so the name by itself does not tell which responses
        // are in force.
        CollisionEnabled = Profile->CollisionEnabled;
        ObjectType = Profile->ObjectType;
        CollisionResponses = Profile->Responses;
    }
    else
    {
        UE_LOG(LogCollision, Warning,
               FString::Printf(TEXT("Collision profile %s is not registered; the body keeps its settings"), {InCollisionProfileName.ToString()}));
    }
}

void FBodyInstance::SetResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
    CollisionResponses.SetResponse(Channel, NewResponse);
}

void FBodyInstance::SetResponseToAllChannels(ECollisionResponse NewResponse)
{
    CollisionResponses.SetAllChannels(NewResponse);
}

// The flag is set together with the value, so a reader can tell an override given on this body
// from the default one.
void FBodyInstance::SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride)
{
    bOverrideWalkableSlopeOnInstance = true;
    WalkableSlopeOverride = NewOverride;
}

UPrimitiveComponent::UPrimitiveComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

// The name is half of the key that the sparse delegate storage uses, the component being the other
// half. Binding and broadcasting must use the same name to meet.
FName UPrimitiveComponent::OnComponentHitName()
{
    static const FName Name(TEXT("OnComponentHit"));
    return Name;
}

FName UPrimitiveComponent::OnComponentBeginOverlapName()
{
    static const FName Name(TEXT("OnComponentBeginOverlap"));
    return Name;
}

FName UPrimitiveComponent::OnComponentEndOverlapName()
{
    static const FName Name(TEXT("OnComponentEndOverlap"));
    return Name;
}

void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps)
{
    BodyInstance.SetCollisionProfileName(InCollisionProfileName);
    if (bUpdateOverlaps)
    {
        OnTransformChanged();
    }
    else
    {
        MarkCollisionChanged();
    }
}

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
    BodyInstance.SetCollisionEnabled(NewType);
    OnTransformChanged();
}

// An owner with collision switched off overrides the body's setting without writing to it, so the
// stored value applies again once the owner's collision is back on. Code that needs the effective
// state must ask here and not BodyInstance.
ECollisionEnabled::Type UPrimitiveComponent::GetCollisionEnabled() const
{
    const AActor* Owner = GetOwner();
    return Owner && !Owner->GetActorEnableCollision() ? ECollisionEnabled::NoCollision : BodyInstance.GetCollisionEnabled();
}

bool UPrimitiveComponent::IsQueryCollisionEnabled() const
{
    const ECollisionEnabled::Type Enabled = GetCollisionEnabled();
    return Enabled == ECollisionEnabled::QueryOnly || Enabled == ECollisionEnabled::QueryAndPhysics;
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
    BodyInstance.SetResponseToChannel(Channel, NewResponse);
    OnTransformChanged();
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
    BodyInstance.SetResponseToAllChannels(NewResponse);
    OnTransformChanged();
}

// Gives the stored response even while collision is disabled; GetCollisionEnabled has to be asked
// separately.
ECollisionResponse UPrimitiveComponent::GetCollisionResponseToChannel(ECollisionChannel Channel) const
{
    return BodyInstance.GetResponseToChannel(Channel);
}

void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
    BodyInstance.SetObjectType(Channel);
    OnTransformChanged();
}

// Only flips the flag. Velocity and recorded impulses gathered so far are kept when simulation is
// turned off.
void UPrimitiveComponent::SetSimulatePhysics(bool bSimulate)
{
    BodyInstance.bSimulatePhysics = bSimulate;
}

bool UPrimitiveComponent::IsSimulatingPhysics(FName BoneName) const
{
    (void)BoneName;
    return BodyInstance.bSimulatePhysics;
}

void UPrimitiveComponent::SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride)
{
    BodyInstance.SetWalkableSlopeOverride(NewOverride);
}

void UPrimitiveComponent::SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
{
    bGenerateOverlapEvents = bInGenerateOverlapEvents;
    OnTransformChanged();
}

// A line stands for "no shape", and the tests below check for it before doing any geometry. The
// base class has no shape to inflate, so Inflation is unused.
FCollisionShape UPrimitiveComponent::GetCollisionShape(float Inflation) const
{
    (void)Inflation;
    return FCollisionShape::MakeLine();
}

// A zero or negative override counts as unset and gives 1 kg, which also keeps the impulse
// divisions from dividing by zero.
float UPrimitiveComponent::GetMass() const
{
    return BodyInstance.MassInKgOverride > 0.f ? BodyInstance.MassInKgOverride : 1.f;
}

void UPrimitiveComponent::AddImpulse(FVector Impulse, FName BoneName, bool bVelChange)
{
    (void)BoneName;
    if (!IsSimulatingPhysics())
    {
        return;
    }
    RecordedImpulses.push_back({Impulse, GetComponentLocation(), false, bVelChange});
    // With a mass override of 60, an impulse of 300 adds 5 to the velocity; with bVelChange it
    // adds the full 300, whatever the mass.
    PhysicsLinearVelocity += bVelChange ? Impulse : Impulse / double(GetMass());
}

void UPrimitiveComponent::AddImpulseAtLocation(FVector Impulse, FVector Location, FName BoneName)
{
    (void)BoneName;
    if (!IsSimulatingPhysics())
    {
        return;
    }
    // The location is only recorded. The velocity changes as it would for an impulse without a
    // location, and no spin results.
    RecordedImpulses.push_back({Impulse, Location, true, false});
    PhysicsLinearVelocity += Impulse / double(GetMass());
}

FVector UPrimitiveComponent::GetPhysicsLinearVelocity(FName BoneName) const
{
    (void)BoneName;
    return PhysicsLinearVelocity;
}

// Unlike the impulses, this works on a body that is not simulating and leaves no entry in
// RecordedImpulses.
void UPrimitiveComponent::SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent, FName BoneName)
{
    (void)BoneName;
    PhysicsLinearVelocity = bAddToCurrent ? PhysicsLinearVelocity + NewVel : NewVel;
}

std::vector<UPrimitiveComponent*> UPrimitiveComponent::GetOverlappingComponents() const
{
    // An unregistered component reports no overlaps, without asking the world.
    const UWorld* World = IsRegistered() ? GetWorld() : nullptr;
    return World ? World->GetOverlapsOf(this) : std::vector<UPrimitiveComponent*>();
}

bool UPrimitiveComponent::IsOverlappingComponent(const UPrimitiveComponent* Other) const
{
    const UWorld* World = IsRegistered() ? GetWorld() : nullptr;
    return World && World->AreOverlapping(this, Other);
}

bool UPrimitiveComponent::IsOverlappingActor(const AActor* Other) const
{
    for (const UPrimitiveComponent* Component : GetOverlappingComponents())
    {
        if (Component->GetOwner() == Other)
        {
            return true;
        }
    }
    return false;
}

namespace
{
// Builds the hit afresh from a contact, so nothing from an earlier use of OutHit remains.
// Contact.Time is the fraction of the path travelled: a path of 200 units with time 0.25 gives a
// Distance of 50. Location is passed in because it differs by test: the impact point for a line,
// the moving shape's position for a sweep.
void FillHit(FHitResult& OutHit, const UPrimitiveComponent* Component, const CollisionGeometry::FContact& Contact, const FVector& Start,
             const FVector& End, const FVector& Location)
{
    OutHit = FHitResult(float(Contact.Time));
    OutHit.bBlockingHit = true;
    OutHit.bStartPenetrating = Contact.bStartPenetrating;
    OutHit.PenetrationDepth = float(Contact.PenetrationDepth);
    OutHit.Distance = float((End - Start).Size() * Contact.Time);
    OutHit.Location = Location;
    OutHit.ImpactPoint = Contact.ImpactPoint;
    OutHit.Normal = Contact.Normal;
    OutHit.ImpactNormal = Contact.Normal;
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    OutHit.Component = Component;
    OutHit.HitObjectHandle = Component->GetOwner();
}
} // namespace

bool UPrimitiveComponent::LineTraceComponent(FHitResult& OutHit, const FVector& Start, const FVector& End) const
{
    const FCollisionShape Shape = GetCollisionShape();
    if (Shape.IsLine())
    {
        return false;
    }
    CollisionGeometry::FContact Contact;
    const FTransform World = GetComponentTransform();
    if (!CollisionGeometry::Raycast(CollisionGeometry::MakeCore(Shape, World.GetLocation(), World.GetRotation()), Start, End, Contact))
    {
        return false;
    }
    FillHit(OutHit, this, Contact, Start, End, Contact.ImpactPoint);
    return true;
}

bool UPrimitiveComponent::SweepComponent(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& ShapeRotation,
                                         const FCollisionShape& Shape) const
{
    if (Shape.IsLine())
    {
        return LineTraceComponent(OutHit, Start, End);
    }
    const FCollisionShape MyShape = GetCollisionShape();
    if (MyShape.IsLine())
    {
        return false;
    }
    CollisionGeometry::FContact Contact;
    const CollisionGeometry::FCore Moving = CollisionGeometry::MakeCore(Shape, Start, ShapeRotation);
    const FTransform World = GetComponentTransform();
    const CollisionGeometry::FCore Target = CollisionGeometry::MakeCore(MyShape, World.GetLocation(), World.GetRotation());
    if (!CollisionGeometry::Sweep(Moving, End - Start, Target, Contact))
    {
        return false;
    }
    FillHit(OutHit, this, Contact, Start, End, Start + (End - Start) * Contact.Time);
    return true;
}

bool UPrimitiveComponent::OverlapComponent(const FVector& Pos, const FQuat& Rot, const FCollisionShape& Shape) const
{
    const FCollisionShape MyShape = GetCollisionShape();
    if (MyShape.IsLine() || Shape.IsLine())
    {
        return false;
    }
    const FTransform World = GetComponentTransform();
    return CollisionGeometry::Overlap(CollisionGeometry::MakeCore(Shape, Pos, Rot),
                                      CollisionGeometry::MakeCore(MyShape, World.GetLocation(), World.GetRotation()));
}

bool UPrimitiveComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                                            ETeleportType Teleport)
{
    UWorld* World = IsRegistered() ? GetWorld() : nullptr;
    const FCollisionShape Shape = GetCollisionShape();
    // Sweeping needs a registered component with a world, a real translation, a shape and query
    // collision. Otherwise the base class does the move, which includes a pure rotation, since its
    // delta is zero.
    if (!bSweep || !World || Delta.IsNearlyZero(1e-6) || Shape.IsLine() || !IsQueryCollisionEnabled())
    {
        return Super::MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, Teleport);
    }
    const FVector Start = GetComponentLocation();
    const FVector End = Start + Delta;
    // The component and its owner are left out of the sweep, or the move could be blocked at once
    // by parts of the same actor.
    FCollisionQueryParams Params(NAME_None, false, GetOwner());
    Params.AddIgnoredComponent(this);
    const FCollisionResponseParams Response(BodyInstance.GetResponseToChannels());
    FHitResult Hit;
    // The sweep uses the rotation held before the move. NewRotation is applied afterwards and is
    // not itself tested against the world.
    const bool bHit = World->SweepSingleByChannel(Hit, Start, End, GetComponentQuat(), GetCollisionObjectType(), Shape, Params, Response);
    SetWorldLocationAndRotationNoPhysics(bHit ? Hit.Location : End, NewRotation);
    if (OutHit)
    {
        *OutHit = bHit ? Hit : FHitResult(1.f);
        OutHit->TraceStart = Start;
        OutHit->TraceEnd = End;
    }
    // Handlers run last, so they see the component at its final place and cannot disturb the
    // caller's already filled OutHit.
    if (bHit && !IsBeingDestroyed())
    {
        DispatchBlockingHit(Hit);
    }
    // Only a hit at time 0 counts as not moving. A block at time 0.4 still returns true, so
    // callers must read OutHit to learn that the move was cut short.
    return !bHit || Hit.Time > 0.f;
}

// The order is this component's delegate, its owner, the other component's delegate, then its
// owner. Handlers may destroy either side, so the destruction checks come after the broadcasts and
// are repeated before each next step.
void UPrimitiveComponent::DispatchBlockingHit(const FHitResult& BlockingHit)
{
    UPrimitiveComponent* Other = BlockingHit.GetComponent();
    AActor* MyOwner = GetOwner();
    AActor* OtherOwner = BlockingHit.GetActor();

    FComponentHitParms Parms{this, OtherOwner, Other, FVector::ZeroVector, BlockingHit};
    FSparseDelegateStorage::Broadcast(this, OnComponentHitName(), &Parms);
    if (MyOwner && !MyOwner->IsActorBeingDestroyed())
    {
        MyOwner->NotifyHit(this, OtherOwner, Other, true, BlockingHit.Location, BlockingHit.ImpactNormal, FVector::ZeroVector, BlockingHit);
    }
    if (Other && Other->IsRegistered() && !Other->IsBeingDestroyed())
    {
        // The other side gets the hit from its own point of view. Component and actor are then set
        // to this side, since the original hit names the other component itself. The boolean given
        // to NotifyHit tells the sides apart: true for the mover, false for the one hit.
        FHitResult Reversed = BlockingHit.GetReversedHit();
        Reversed.Component = this;
        Reversed.HitObjectHandle = MyOwner;
        FComponentHitParms OtherParms{Other, MyOwner, this, FVector::ZeroVector, Reversed};
        FSparseDelegateStorage::Broadcast(Other, OnComponentHitName(), &OtherParms);
        if (OtherOwner && !OtherOwner->IsActorBeingDestroyed())
        {
            OtherOwner->NotifyHit(Other, MyOwner, this, false, Reversed.Location, Reversed.ImpactNormal, FVector::ZeroVector, Reversed);
        }
    }
}

void UPrimitiveComponent::OnRegister()
{
    Super::OnRegister();
}

void UPrimitiveComponent::OnUnregister()
{
    Super::OnUnregister();
}

void UPrimitiveComponent::BeginPlay()
{
    Super::BeginPlay();
}

// The collision setters call this as well as real moves, so an override must expect calls where
// the transform is unchanged.
void UPrimitiveComponent::OnTransformChanged()
{
    Super::OnTransformChanged();
}

void UPrimitiveComponent::OnWorldTransformChanged()
{
    if (UWorld* World = IsRegistered() ? GetWorld() : nullptr)
    {
        World->RefreshPrimitiveCollision(this);
    }
    Super::OnWorldTransformChanged();
}

void UPrimitiveComponent::MarkCollisionChanged()
{
    UWorld* World = IsRegistered() ? GetWorld() : nullptr;
    if (World)
    {
        World->RefreshPrimitiveCollision(this);
    }
}
