#pragma once

#include "Core/MathTypes.h"
#include "Core/NameTypes.h"
#include "CoreUObject/Class.h"
#include "CoreUObject/Object.h"
#include "CoreUObject/UObjectGlobals.h"
#include "CoreUObject/WeakObjectPtr.h"

#include <vector>

class AActor;
class APawn;
class UPrimitiveComponent;

enum ECollisionChannel : uint8
{
    ECC_WorldStatic = 0,
    ECC_WorldDynamic = 1,
    ECC_Pawn = 2,
    ECC_Visibility = 3,
    ECC_Camera = 4,
    ECC_PhysicsBody = 5,
    ECC_Vehicle = 6,
    ECC_Destructible = 7,
    ECC_MAX = 8,
};

namespace ECollisionEnabled
{
enum Type : uint8
{
    NoCollision,
    QueryOnly,
    PhysicsOnly,
    QueryAndPhysics,
};
}

// Ordered so that the weaker of two responses is the smaller: a pair of
// components interacts by the minimum of what each answers to the other.
enum ECollisionResponse : uint8
{
    ECR_Ignore,
    ECR_Overlap,
    ECR_Block,
};

enum ELevelTick
{
    LEVELTICK_TimeOnly,
    LEVELTICK_ViewportsOnly,
    LEVELTICK_All,
    LEVELTICK_PauseTick,
};

enum class ESpawnActorCollisionHandlingMethod : uint8
{
    Undefined = 0,
    AlwaysSpawn = 1,
    AdjustIfPossibleButAlwaysSpawn = 2,
    AdjustIfPossibleButDontSpawnIfColliding = 3,
    DontSpawnIfColliding = 4,
};

enum class ETeleportType : uint8
{
    None,
    TeleportPhysics,
    ResetPhysics,
};

// Whether a character may step up onto a component.
enum ECanBeCharacterBase : uint8
{
    ECB_No,
    ECB_Yes,
    ECB_Owner,
};

enum EWalkableSlopeBehavior : uint8
{
    WalkableSlope_Default,
    WalkableSlope_Increase,
    WalkableSlope_Decrease,
    WalkableSlope_Unwalkable,
};

struct FWalkableSlopeOverride
{
    EWalkableSlopeBehavior WalkableSlopeBehavior = WalkableSlope_Default;
    float WalkableSlopeAngle = 0.f;

    FWalkableSlopeOverride() = default;
    FWalkableSlopeOverride(EWalkableSlopeBehavior InBehavior, float InAngle)
        : WalkableSlopeBehavior(InBehavior), WalkableSlopeAngle(InAngle)
    {
    }

    EWalkableSlopeBehavior GetWalkableSlopeBehavior() const { return WalkableSlopeBehavior; }
    float GetWalkableSlopeAngle() const { return WalkableSlopeAngle; }
    // The floor's walkable cut-off once this override has had its say.
    float ModifyWalkableFloorZ(float InWalkableFloorZ) const;

private:
    mutable float CachedSlopeAngle = 0.f;
    mutable float CachedSlopeCos = 1.f;
};

enum EMovementMode : uint8
{
    MOVE_None = 0,
    MOVE_Walking = 1,
    MOVE_NavWalking = 2,
    MOVE_Falling = 3,
    MOVE_Swimming = 4,
    MOVE_Flying = 5,
    MOVE_Custom = 6,
};

namespace EEndPlayReason
{
enum Type : uint8
{
    Destroyed,
    LevelTransition,
    EndPlayInEditor,
    RemovedFromWorld,
    Quit,
};
}

enum ERelativeTransformSpace : uint8
{
    RTS_World,
    RTS_Actor,
    RTS_Component,
    RTS_ParentBoneSpace,
};

enum class EAttachmentRule : uint8
{
    KeepRelative,
    KeepWorld,
    SnapToTarget,
};

struct FAttachmentTransformRules
{
    EAttachmentRule LocationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule RotationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule ScaleRule = EAttachmentRule::KeepRelative;
    bool bWeldSimulatedBodies = false;

    static const FAttachmentTransformRules KeepRelativeTransform;
    static const FAttachmentTransformRules KeepWorldTransform;
    static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
    static const FAttachmentTransformRules SnapToTargetIncludingScale;

    FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
        : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
    {
    }
    FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule, EAttachmentRule InScaleRule,
                              bool bInWeldSimulatedBodies)
        : LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule),
          bWeldSimulatedBodies(bInWeldSimulatedBodies)
    {
    }
};

enum class EDetachmentRule : uint8
{
    KeepRelative,
    KeepWorld,
};

struct FDetachmentTransformRules
{
    EDetachmentRule LocationRule = EDetachmentRule::KeepWorld;
    EDetachmentRule RotationRule = EDetachmentRule::KeepWorld;
    EDetachmentRule ScaleRule = EDetachmentRule::KeepWorld;
    bool bCallModify = true;

    static const FDetachmentTransformRules KeepRelativeTransform;
    static const FDetachmentTransformRules KeepWorldTransform;

    FDetachmentTransformRules(EDetachmentRule InRule, bool bInCallModify)
        : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bCallModify(bInCallModify)
    {
    }
};

// What a trace or a sweep found.
struct FHitResult
{
    int32 FaceIndex = -1;
    float Time = 1.f;
    float Distance = 0.f;
    FVector Location = FVector::ZeroVector;
    FVector ImpactPoint = FVector::ZeroVector;
    FVector Normal = FVector::ZeroVector;
    FVector ImpactNormal = FVector::ZeroVector;
    FVector TraceStart = FVector::ZeroVector;
    FVector TraceEnd = FVector::ZeroVector;
    float PenetrationDepth = 0.f;
    int32 Item = -1;
    FName BoneName;
    bool bBlockingHit = false;
    bool bStartPenetrating = false;
    TWeakObjectPtr<AActor> HitObjectHandle;
    TWeakObjectPtr<UPrimitiveComponent> Component;

    FHitResult() = default;
    explicit FHitResult(float InTime) : Time(InTime) {}

    AActor* GetActor() const;
    UPrimitiveComponent* GetComponent() const;
    bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
    void Reset(float InTime = 1.f, bool bPreserveTraceData = true);
    // The same contact seen from the other side: normals flipped.
    FHitResult GetReversedHit() const;
};

template <>
UScriptStruct* TBaseStructure<FHitResult>::Get();

struct FActorSpawnParameters
{
    FName Name;
    AActor* Template = nullptr;
    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
    // Leaves the new actor unregistered and outside play until FinishSpawning.
    bool bDeferConstruction = false;
    // Spawning refuses a clashing name with an error; set, it picks a unique one instead.
    bool bNoFail = false;
};

// When and how often something is ticked by its world.
struct FTickFunction
{
    // Bits, so that a component's tick function shares its header's cache line.
    uint8 bCanEverTick : 1 = false;
    uint8 bStartWithTickEnabled : 1 = true;
    uint8 bTickEvenWhenPaused : 1 = false;

private:
    uint8 bRegistered : 1 = false;
    uint8 bTickEnabled : 1 = false;

public:
    // Seconds between ticks; 0 ticks every frame.
    float TickInterval = 0.f;

    // Before registration this decides the state registration will start with.
    void SetTickFunctionEnable(bool bInEnabled);
    bool IsTickFunctionEnabled() const { return bRegistered ? bTickEnabled : bStartWithTickEnabled; }
    bool IsTickFunctionRegistered() const { return bRegistered; }
    void RegisterTickFunction();
    void UnRegisterTickFunction();

    // Adds the frame's time; answers whether an interval has run out and, if so,
    // the time to hand to the tick (all the time gathered since the last one).
    bool ConsumeInterval(float DeltaTime, float& OutDeltaTime)
    {
        if (TickInterval <= 0.f)
        {
            OutDeltaTime = DeltaTime;
            return true;
        }
        return ConsumeTimedInterval(DeltaTime, OutDeltaTime);
    }

private:
    bool ConsumeTimedInterval(float DeltaTime, float& OutDeltaTime);

    float AccumulatedTime = 0.f;
};
static_assert(sizeof(FTickFunction) == 12);

struct FActorTickFunction : FTickFunction
{
};

struct FActorComponentTickFunction : FTickFunction
{
};

// Each channel's response, ECR_Block for all by default.
struct FCollisionResponseContainer
{
    ECollisionResponse EnumArray[32];

    FCollisionResponseContainer() { SetAllChannels(ECR_Block); }
    explicit FCollisionResponseContainer(ECollisionResponse DefaultResponse) { SetAllChannels(DefaultResponse); }

    void SetAllChannels(ECollisionResponse Response);
    void SetResponse(ECollisionChannel Channel, ECollisionResponse Response) { EnumArray[Channel] = Response; }
    ECollisionResponse GetResponse(ECollisionChannel Channel) const { return EnumArray[Channel]; }
    bool operator==(const FCollisionResponseContainer& Other) const;
};

struct FCollisionQueryParams
{
    FName TraceTag;
    FName OwnerTag;
    bool bTraceComplex = false;
    bool bFindInitialOverlaps = true;
    bool bReturnPhysicalMaterial = false;
    std::vector<const AActor*> IgnoredActors;
    std::vector<const UPrimitiveComponent*> IgnoredComponents;

    FCollisionQueryParams() = default;
    FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false, const AActor* InIgnoreActor = nullptr);

    void AddIgnoredActor(const AActor* InIgnoreActor);
    void AddIgnoredActors(const std::vector<AActor*>& InIgnoreActors);
    void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent);
    bool IsIgnored(const UPrimitiveComponent* Component) const;

    static const FCollisionQueryParams DefaultQueryParam;
};

// The query's own response to each object type.
struct FCollisionResponseParams
{
    FCollisionResponseContainer CollisionResponse;

    FCollisionResponseParams() = default;
    explicit FCollisionResponseParams(ECollisionResponse DefaultResponse) : CollisionResponse(DefaultResponse) {}
    explicit FCollisionResponseParams(const FCollisionResponseContainer& Container) : CollisionResponse(Container) {}

    static const FCollisionResponseParams DefaultResponseParam;
};

namespace ECollisionShape
{
enum Type : uint8
{
    Line,
    Box,
    Sphere,
    Capsule,
};
}

// A query shape. Sizes are full world sizes; a capsule's half height includes its caps.
struct FCollisionShape
{
    ECollisionShape::Type ShapeType = ECollisionShape::Line;
    FVector HalfExtent = FVector::ZeroVector;
    float Radius = 0.f;
    float HalfHeight = 0.f;

    bool IsLine() const { return ShapeType == ECollisionShape::Line; }
    bool IsBox() const { return ShapeType == ECollisionShape::Box; }
    bool IsSphere() const { return ShapeType == ECollisionShape::Sphere; }
    bool IsCapsule() const { return ShapeType == ECollisionShape::Capsule; }
    bool IsNearlyZero() const;

    float GetSphereRadius() const { return Radius; }
    float GetCapsuleRadius() const { return Radius; }
    float GetCapsuleHalfHeight() const { return HalfHeight; }
    FVector GetBox() const { return HalfExtent; }
    // The radius of a sphere around the shape's centre that holds all of it.
    double GetBoundingRadius() const;

    static FCollisionShape MakeLine() { return {}; }
    static FCollisionShape MakeSphere(float InRadius);
    static FCollisionShape MakeCapsule(float InRadius, float InHalfHeight);
    static FCollisionShape MakeBox(const FVector& InHalfExtent);
};
