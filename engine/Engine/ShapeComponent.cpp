#include "Engine/ShapeComponent.h"

#include "Engine/EngineConfig.h"

IMPLEMENT_CLASS(UShapeComponent, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UCapsuleComponent, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(USphereComponent, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UBoxComponent, "/Script/Engine", "Engine", CLASS_Config)

UShapeComponent::UShapeComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    // Capsule, sphere and box all construct through here, so they start with the same profile,
    // hidden in game and without a dynamic shadow.
    BodyInstance.SetCollisionProfileName(FCollisionProfiles::OverlapAllDynamic_ProfileName);
    bHiddenInGame = true;
    bCastDynamicShadow = false;
}

UCapsuleComponent::UCapsuleComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void UCapsuleComponent::InitCapsuleSize(float InRadius, float InHalfHeight)
{
    CapsuleRadius = FMath::Max(0.f, InRadius);
    CapsuleHalfHeight = FMath::Max(CapsuleRadius, InHalfHeight);
    MarkCollisionChanged();
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps)
{
    InitCapsuleSize(InRadius, InHalfHeight);
    if (bUpdateOverlaps)
    {
        OnTransformChanged();
    }
}

void UCapsuleComponent::SetCapsuleRadius(float Radius, bool bUpdateOverlaps)
{
    // The kept half height is clamped again: radius 60 raises a half height of 44 to 60, and a
    // later smaller radius does not lower it.
    SetCapsuleSize(Radius, CapsuleHalfHeight, bUpdateOverlaps);
}

void UCapsuleComponent::SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps)
{
    SetCapsuleSize(CapsuleRadius, HalfHeight, bUpdateOverlaps);
}

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
    const FVector Scale = GetComponentScale();
    // At scale (2, -3, 1) a radius of 22 becomes 44: signs are dropped and the smaller of 2 and 3
    // wins.
    return CapsuleRadius * float(FMath::Min(FMath::Abs(Scale.X), FMath::Abs(Scale.Y)));
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const
{
    return CapsuleHalfHeight * float(FMath::Abs(GetComponentScale().Z));
}

void UCapsuleComponent::GetScaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const
{
    OutRadius = GetScaledCapsuleRadius();
    OutHalfHeight = GetScaledCapsuleHalfHeight();
}

FCollisionShape UCapsuleComponent::GetCollisionShape(float Inflation) const
{
    // Inflation is added after scaling, so the scale does not multiply it. A negative one shrinks
    // the shape, but no further than 0.
    const float Radius = FMath::Max(0.f, GetScaledCapsuleRadius() + Inflation);
    const float HalfHeight = FMath::Max(0.f, GetScaledCapsuleHalfHeight() + Inflation);
    return FCollisionShape::MakeCapsule(Radius, HalfHeight);
}

USphereComponent::USphereComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void USphereComponent::InitSphereRadius(float InSphereRadius)
{
    SphereRadius = InSphereRadius;
    MarkCollisionChanged();
}

void USphereComponent::SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps)
{
    SphereRadius = InSphereRadius;
    if (bUpdateOverlaps)
    {
        OnTransformChanged();
    }
    else
    {
        MarkCollisionChanged();
    }
}

float USphereComponent::GetScaledSphereRadius() const
{
    const FVector Scale = GetComponentScale();
    return SphereRadius * float(FMath::Min(FMath::Abs(Scale.X), FMath::Min(FMath::Abs(Scale.Y), FMath::Abs(Scale.Z))));
}

FCollisionShape USphereComponent::GetCollisionShape(float Inflation) const
{
    return FCollisionShape::MakeSphere(FMath::Max(0.f, GetScaledSphereRadius() + Inflation));
}

UBoxComponent::UBoxComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void UBoxComponent::InitBoxExtent(const FVector& InBoxExtent)
{
    BoxExtent = InBoxExtent;
    MarkCollisionChanged();
}

void UBoxComponent::SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps)
{
    BoxExtent = InBoxExtent;
    if (bUpdateOverlaps)
    {
        OnTransformChanged();
    }
    else
    {
        MarkCollisionChanged();
    }
}

FVector UBoxComponent::GetScaledBoxExtent() const
{
    const FVector Scale = GetComponentScale();
    return FVector(BoxExtent.X * FMath::Abs(Scale.X), BoxExtent.Y * FMath::Abs(Scale.Y), BoxExtent.Z * FMath::Abs(Scale.Z));
}

FCollisionShape UBoxComponent::GetCollisionShape(float Inflation) const
{
    // The same amount is added on each axis: extent 32 at scale (1, 2, 1) with inflation 4 gives
    // (36, 68, 36).
    const FVector Extent = GetScaledBoxExtent() + double(Inflation);
    return FCollisionShape::MakeBox(FVector(FMath::Max(0.0, Extent.X), FMath::Max(0.0, Extent.Y), FMath::Max(0.0, Extent.Z)));
}
