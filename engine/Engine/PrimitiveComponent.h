#pragma once

#include "CoreUObject/SparseDelegate.h"
#include "Engine/CollisionBroadPhase.h"
#include "Engine/SceneComponent.h"

// A component's collision and physics settings.
struct FBodyInstance
{
    // Takes the settings of the named profile; an unknown name is kept but
    // changes nothing else.
    void SetCollisionProfileName(FName InCollisionProfileName);
    FName GetCollisionProfileName() const { return CollisionProfileName; }

    void SetCollisionEnabled(ECollisionEnabled::Type NewType) { CollisionEnabled = NewType; }
    ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }
    void SetObjectType(ECollisionChannel Channel) { ObjectType = Channel; }
    ECollisionChannel GetObjectType() const { return ObjectType; }
    void SetResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
    void SetResponseToAllChannels(ECollisionResponse NewResponse);
    ECollisionResponse GetResponseToChannel(ECollisionChannel Channel) const { return CollisionResponses.GetResponse(Channel); }
    const FCollisionResponseContainer& GetResponseToChannels() const { return CollisionResponses; }

    void SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride);
    const FWalkableSlopeOverride& GetWalkableSlopeOverride() const { return WalkableSlopeOverride; }

    bool bSimulatePhysics = false;
    bool bOverrideWalkableSlopeOnInstance = false;
    float MassInKgOverride = 0.f;

private:
    friend class UPrimitiveComponent;
    // Mirrors the engine's "BlockAllDynamic" until a profile is set.
    FName CollisionProfileName = FName(TEXT("BlockAllDynamic"));
    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldDynamic;
    FCollisionResponseContainer CollisionResponses;
    FWalkableSlopeOverride WalkableSlopeOverride;
};

// The parameter block of OnComponentHit, laid out as its handlers' reflected parameters.
struct FComponentHitParms
{
    UPrimitiveComponent* HitComponent;
    AActor* OtherActor;
    UPrimitiveComponent* OtherComp;
    FVector NormalImpulse;
    FHitResult Hit;
};

// The parameter block of OnComponentBeginOverlap.
struct FComponentBeginOverlapParms
{
    UPrimitiveComponent* OverlappedComponent;
    AActor* OtherActor;
    UPrimitiveComponent* OtherComp;
    int32 OtherBodyIndex;
    bool bFromSweep;
    FHitResult SweepResult;
};

// The parameter block of OnComponentEndOverlap.
struct FComponentEndOverlapParms
{
    UPrimitiveComponent* OverlappedComponent;
    AActor* OtherActor;
    UPrimitiveComponent* OtherComp;
    int32 OtherBodyIndex;
};

// An impulse handed to a simulating body, kept for whoever reads the physics.
struct FRecordedImpulse
{
    FVector Impulse;
    FVector Location;
    bool bAtLocation;
    bool bVelChange;
};

// A component that can collide. Its shape (GetCollisionShape) decides what
// traces, sweeps and overlaps see; a primitive without one collides with nothing.
class UPrimitiveComponent : public USceneComponent
{
    DECLARE_CLASS(UPrimitiveComponent, USceneComponent)

public:
    explicit UPrimitiveComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static FName OnComponentHitName();
    static FName OnComponentBeginOverlapName();
    static FName OnComponentEndOverlapName();

    FBodyInstance BodyInstance;
    bool bOnlyOwnerSee = false;
    bool bOwnerNoSee = false;
    bool bCastDynamicShadow = true;
    bool CastShadow = true;
    ECanBeCharacterBase CanCharacterStepUpOn = ECB_Yes;

    // Sparse events: the bindings live in FSparseDelegateStorage under this
    // component and the event's name.
    FSparseDelegate OnComponentHit;
    FSparseDelegate OnComponentBeginOverlap;
    FSparseDelegate OnComponentEndOverlap;

    virtual void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
    FName GetCollisionProfileName() const { return BodyInstance.GetCollisionProfileName(); }
    virtual void SetCollisionEnabled(ECollisionEnabled::Type NewType);
    ECollisionEnabled::Type GetCollisionEnabled() const;
    bool IsQueryCollisionEnabled() const;
    void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
    void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
    ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const;
    void SetCollisionObjectType(ECollisionChannel Channel);
    ECollisionChannel GetCollisionObjectType() const { return BodyInstance.GetObjectType(); }

    void SetOnlyOwnerSee(bool bNewOnlyOwnerSee) { bOnlyOwnerSee = bNewOnlyOwnerSee; }
    void SetOwnerNoSee(bool bNewOwnerNoSee) { bOwnerNoSee = bNewOwnerNoSee; }
    void SetCastShadow(bool bNewCastShadow) { CastShadow = bNewCastShadow; }

    virtual void SetSimulatePhysics(bool bSimulate);
    // Virtual: a component of many bodies answers for the one named.
    virtual bool IsSimulatingPhysics(FName BoneName = NAME_None) const;
    virtual void SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride);
    const FWalkableSlopeOverride& GetWalkableSlopeOverride() const { return BodyInstance.GetWalkableSlopeOverride(); }

    void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents);
    bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }

    // The shape in world size (scale applied); a line when there is none.
    virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const;
    bool HasCollisionShape() const { return !GetCollisionShape().IsLine(); }

    // Impulses change the linear velocity of a simulating body (mass 1 kg unless overridden).
    void AddImpulse(FVector Impulse, FName BoneName = NAME_None, bool bVelChange = false);
    void AddImpulseAtLocation(FVector Impulse, FVector Location, FName BoneName = NAME_None);
    FVector GetPhysicsLinearVelocity(FName BoneName = NAME_None) const;
    void SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false, FName BoneName = NAME_None);
    const std::vector<FRecordedImpulse>& GetRecordedImpulses() const { return RecordedImpulses; }
    float GetMass() const;

    // The components this one overlaps now, as the world last found them.
    std::vector<UPrimitiveComponent*> GetOverlappingComponents() const;
    bool IsOverlappingComponent(const UPrimitiveComponent* Other) const;
    bool IsOverlappingActor(const AActor* Other) const;

    // Tests against this component alone, in world space.
    bool LineTraceComponent(FHitResult& OutHit, const FVector& Start, const FVector& End) const;
    bool SweepComponent(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& ShapeRotation,
                        const FCollisionShape& Shape) const;
    bool OverlapComponent(const FVector& Pos, const FQuat& Rot, const FCollisionShape& Shape) const;

    // Broadcasts OnComponentHit here and, with the roles swapped, on the component hit.
    void DispatchBlockingHit(const FHitResult& BlockingHit);

    void OnRegister() override;
    void OnUnregister() override;
    void BeginPlay() override;

protected:
    bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                           ETeleportType Teleport) override;
    void OnTransformChanged() override;
    void OnWorldTransformChanged() override;
    // After a change of shape or collision settings that no overlap update
    // follows at once: queries see it now, the world's next overlap update then.
    void MarkCollisionChanged();

private:
    friend class UWorld;

    bool bGenerateOverlapEvents = true;
    // The world's collision bookkeeping, kept while registered: the leaf in the
    // broad phase, the place in registration order that breaks ties between
    // hits and orders overlap events, whether an overlap update is due, and the
    // components overlapped now, in registration order.
    int32 CollisionProxy = -1;
    // The box of the shape when the broad phase last heard of it, to turn
    // away the candidates its grown leaf lets through.
    FCollisionBounds CollisionBounds;
    uint64 CollisionSerial = 0;
    // Its slot in the world's list of registered primitives, so that leaving it costs no search.
    size_t WorldPrimitiveIndex = 0;
    bool bOverlapUpdatePending = false;
    std::vector<UPrimitiveComponent*> CurrentOverlaps;
    FVector PhysicsLinearVelocity = FVector::ZeroVector;
    std::vector<FRecordedImpulse> RecordedImpulses;
};
