/*
 * Supplies a camera's view. AdjustComponentTransform can put the owning pawn's view rotation into
 * the world transform it is handed, and GetCameraView fills a view from the component's world
 * transform and FieldOfView.
 */
#include "Engine/CameraComponent.h"

#include "Engine/Controller.h"
#include "Engine/Pawn.h"

IMPLEMENT_CLASS(UCameraComponent, "/Script/Engine", "Engine", CLASS_Config)

UCameraComponent::UCameraComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void UCameraComponent::AdjustComponentTransform(FTransform& InOutWorldTransform) const
{
    if (!bUsePawnControlRotation)
    {
        return;
    }
    const APawn* Pawn = Cast<APawn>(GetOwner());
    // Without a controller, or with an owner that is no pawn, the transform keeps the rotation it
    // came with.
    if (Pawn && Pawn->GetController())
    {
        InOutWorldTransform.SetRotation(Pawn->GetViewRotation().Quaternion());
    }
}

void UCameraComponent::GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView)
{
    (void)DeltaTime;
    const FTransform World = GetComponentTransform();
    DesiredView.Location = World.GetLocation();
    DesiredView.Rotation = World.Rotator();
    DesiredView.FOV = FieldOfView;
}
