#include "Engine/EngineTypes.h"

#include "Engine/Actor.h"
#include "Engine/PrimitiveComponent.h"

const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(EAttachmentRule::SnapToTarget,
                                                                                          EAttachmentRule::SnapToTarget,
                                                                                          EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);
const FDetachmentTransformRules FDetachmentTransformRules::KeepRelativeTransform(EDetachmentRule::KeepRelative, true);
const FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EDetachmentRule::KeepWorld, true);

const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam(NAME_None);
const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;

// Works on the Z of a surface normal, where a smaller value means a steeper surface. With a floor
// limit of 0.71, Increase at 60 degrees gives min(0.71, 0.5) = 0.5, so steeper ground becomes
// walkable; Decrease at 30 degrees gives max(0.71, 0.87) = 0.87. Min and max ensure that Increase
// never tightens the limit and Decrease never loosens it.
float FWalkableSlopeOverride::ModifyWalkableFloorZ(float InWalkableFloorZ) const
{
    // The cosine is recomputed only when the angle differs from the one it was cached for.
    if (WalkableSlopeAngle != CachedSlopeAngle)
    {
        CachedSlopeAngle = WalkableSlopeAngle;
        // Clamping keeps the cosine between 0 and 1; an angle of 120 counts as 90 and gives 0.
        CachedSlopeCos = float(FMath::Cos(FMath::DegreesToRadians(FMath::Clamp(double(WalkableSlopeAngle), 0.0, 90.0))));
    }
    switch (WalkableSlopeBehavior)
    {
    case WalkableSlope_Increase:
        return FMath::Min(InWalkableFloorZ, CachedSlopeCos);
    case WalkableSlope_Decrease:
        return FMath::Max(InWalkableFloorZ, CachedSlopeCos);
    case WalkableSlope_Unwalkable:
        // Above any normal's Z: nothing is walkable.
        return 2.f;
    default:
        return InWalkableFloorZ;
    }
}

AActor* FHitResult::GetActor() const
{
    return HitObjectHandle.Get();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
    return Component.Get();
}

void FHitResult::Reset(float InTime, bool bPreserveTraceData)
{
    // Copied out first, because the assignment below overwrites the whole object, trace ends
    // included.
    const FVector SavedStart = TraceStart;
    const FVector SavedEnd = TraceEnd;
    *this = FHitResult(InTime);
    if (bPreserveTraceData)
    {
        TraceStart = SavedStart;
        TraceEnd = SavedEnd;
    }
}

FHitResult FHitResult::GetReversedHit() const
{
    // Only the two normals flip; everything else, including the actor and component hit, stays as
    // in the original.
    FHitResult Reversed = *this;
    Reversed.Normal = -Normal;
    Reversed.ImpactNormal = -ImpactNormal;
    return Reversed;
}

template <>
UScriptStruct* TBaseStructure<FHitResult>::Get()
{
    static UScriptStruct* Struct = UScriptStruct::MakeNative<FHitResult>(TEXT("/Script/Engine"), TEXT("HitResult"));
    return Struct;
}

// Before registration the choice goes into the start flag, which RegisterTickFunction copies, so a
// call made early is not lost.
void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
    if (bRegistered)
    {
        bTickEnabled = bInEnabled;
    }
    else
    {
        bStartWithTickEnabled = bInEnabled;
    }
}

void FTickFunction::RegisterTickFunction()
{
    // A repeated call changes nothing, so it can neither undo a later enable or disable nor drop
    // time already accumulated.
    if (!bRegistered)
    {
        bRegistered = true;
        bTickEnabled = bStartWithTickEnabled;
        AccumulatedTime = 0.f;
    }
}

void FTickFunction::UnRegisterTickFunction()
{
    if (bRegistered)
    {
        // What it was left at is where a later registration starts.
        bStartWithTickEnabled = bTickEnabled;
        bRegistered = false;
    }
}

bool FTickFunction::ConsumeTimedInterval(float DeltaTime, float& OutDeltaTime)
{
    AccumulatedTime += DeltaTime;
    if (AccumulatedTime + 1e-6f < TickInterval)
    {
        return false;
    }
    OutDeltaTime = AccumulatedTime;
    AccumulatedTime = 0.f;
    return true;
}

void FCollisionResponseContainer::SetAllChannels(ECollisionResponse Response)
{
    for (ECollisionResponse& Entry : EnumArray)
    {
        Entry = Response;
    }
}

bool FCollisionResponseContainer::operator==(const FCollisionResponseContainer& Other) const
{
    for (int32 I = 0; I < 32; ++I)
    {
        if (EnumArray[I] != Other.EnumArray[I])
        {
            return false;
        }
    }
    return true;
}

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex, const AActor* InIgnoreActor)
    : TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
    AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActor(const AActor* InIgnoreActor)
{
    // Null is skipped, which lets the constructor pass its actor on unchecked.
    if (InIgnoreActor)
    {
        IgnoredActors.push_back(InIgnoreActor);
    }
}

void FCollisionQueryParams::AddIgnoredActors(const std::vector<AActor*>& InIgnoreActors)
{
    for (const AActor* Actor : InIgnoreActors)
    {
        AddIgnoredActor(Actor);
    }
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent)
{
    if (InIgnoreComponent)
    {
        IgnoredComponents.push_back(InIgnoreComponent);
    }
}

// Matches by pointer, first the component itself and then its owner, so ignoring an actor covers
// every component it owns. A component without an owner can only be ignored by name in the
// component list.
bool FCollisionQueryParams::IsIgnored(const UPrimitiveComponent* Component) const
{
    for (const UPrimitiveComponent* Ignored : IgnoredComponents)
    {
        if (Ignored == Component)
        {
            return true;
        }
    }
    const AActor* Owner = Component ? Component->GetOwner() : nullptr;
    if (Owner)
    {
        for (const AActor* Ignored : IgnoredActors)
        {
            if (Ignored == Owner)
            {
                return true;
            }
        }
    }
    return false;
}

bool FCollisionShape::IsNearlyZero() const
{
    switch (ShapeType)
    {
    case ECollisionShape::Box:
        return HalfExtent.IsNearlyZero(UE_KINDA_SMALL_NUMBER);
    case ECollisionShape::Sphere:
    case ECollisionShape::Capsule:
        // For a capsule the radius alone decides: with radius 0 it counts as nearly zero whatever
        // its half height.
        return Radius <= UE_KINDA_SMALL_NUMBER;
    default:
        return true;
    }
}

double FCollisionShape::GetBoundingRadius() const
{
    switch (ShapeType)
    {
    case ECollisionShape::Box:
        // The distance from center to corner, so it holds under any rotation: half extents of 3, 4
        // and 12 give 13.
        return HalfExtent.Size();
    case ECollisionShape::Sphere:
        return Radius;
    case ECollisionShape::Capsule:
        // The half height reaches to the tip of the cap, so the radius isn't added: radius 34 and
        // half height 88 give 88.
        return FMath::Max(Radius, HalfHeight);
    default:
        return 0.0;
    }
}

FCollisionShape FCollisionShape::MakeSphere(float InRadius)
{
    FCollisionShape Shape;
    Shape.ShapeType = ECollisionShape::Sphere;
    Shape.Radius = InRadius;
    return Shape;
}

FCollisionShape FCollisionShape::MakeCapsule(float InRadius, float InHalfHeight)
{
    FCollisionShape Shape;
    Shape.ShapeType = ECollisionShape::Capsule;
    Shape.Radius = InRadius;
    // The half height includes the cap and can't be less than the radius. Asking for radius 50 and
    // half height 20 yields 50, which is a sphere.
    Shape.HalfHeight = FMath::Max(InHalfHeight, InRadius);
    return Shape;
}

FCollisionShape FCollisionShape::MakeBox(const FVector& InHalfExtent)
{
    FCollisionShape Shape;
    Shape.ShapeType = ECollisionShape::Box;
    Shape.HalfExtent = InHalfExtent;
    return Shape;
}
