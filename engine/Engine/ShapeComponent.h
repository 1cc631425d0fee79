#pragma once

#include "Engine/PrimitiveComponent.h"

// A primitive whose collision is a simple shape. Shapes overlap everything
// dynamic ("OverlapAllDynamic") until told otherwise.
class UShapeComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UShapeComponent, UPrimitiveComponent)

public:
    explicit UShapeComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

class UCapsuleComponent : public UShapeComponent
{
    DECLARE_CLASS(UCapsuleComponent, UShapeComponent)

public:
    explicit UCapsuleComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // The half height includes the caps: it is never below the radius.
    float CapsuleHalfHeight = 44.f;
    float CapsuleRadius = 22.f;

    // The setters go through this clamp too, which keeps the half height at or above the radius.
    // Writing the public fields directly bypasses it.
    void InitCapsuleSize(float InRadius, float InHalfHeight);
    void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);
    void SetCapsuleRadius(float Radius, bool bUpdateOverlaps = true);
    void SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps = true);
    float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
    float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
    // Radius by the smaller horizontal scale, half height by the vertical one.
    float GetScaledCapsuleRadius() const;
    float GetScaledCapsuleHalfHeight() const;
    void GetScaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const;

    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;
};

class USphereComponent : public UShapeComponent
{
    DECLARE_CLASS(USphereComponent, UShapeComponent)

public:
    explicit USphereComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    float SphereRadius = 32.f;

    void InitSphereRadius(float InSphereRadius);
    void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true);
    float GetUnscaledSphereRadius() const { return SphereRadius; }
    // Radius by the smallest scale axis.
    float GetScaledSphereRadius() const;

    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;
};

class UBoxComponent : public UShapeComponent
{
    DECLARE_CLASS(UBoxComponent, UShapeComponent)

public:
    explicit UBoxComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // Half sizes along the component's own axes, so the default box is 64 units across.
    FVector BoxExtent = FVector(32.0, 32.0, 32.0);

    void InitBoxExtent(const FVector& InBoxExtent);
    void SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps = true);
    FVector GetUnscaledBoxExtent() const { return BoxExtent; }
    FVector GetScaledBoxExtent() const;

    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;
};
