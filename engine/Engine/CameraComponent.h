#pragma once

#include "Engine/SceneComponent.h"

// A point of view: where a camera is, where it looks, how wide it sees.
struct FMinimalViewInfo
{
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    float FOV = 90.f;
};

// A view point on an actor. With bUsePawnControlRotation its world rotation is
// its pawn's view rotation whenever the pawn has a controller, so whatever
// hangs below it (an arms mesh) turns with the view.
class UCameraComponent : public USceneComponent
{
    DECLARE_CLASS(UCameraComponent, USceneComponent)

public:
    explicit UCameraComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    float FieldOfView = 90.f;
    float AspectRatio = 1.777778f;
    bool bConstrainAspectRatio = false;
    bool bUsePawnControlRotation = false;

    void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
    virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView);

protected:
    void AdjustComponentTransform(FTransform& InOutWorldTransform) const override;
    bool HasExternallyDrivenTransform() const override { return true; }
};
