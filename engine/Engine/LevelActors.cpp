/*
 * Builds two placeable actors, each around one shape component that its constructor makes and sets
 * as root, so the shape's place is the actor's place. Each class also reports its component to the
 * garbage collector, after what its base reports.
 */
#include "Engine/LevelActors.h"

#include "CoreUObject/GarbageCollection.h"
#include "Engine/EngineConfig.h"
#include "Engine/ShapeComponent.h"

IMPLEMENT_CLASS(APlayerStart, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(AFloorActor, "/Script/Engine", "Engine", CLASS_Config)

APlayerStart::APlayerStart(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(TEXT("CollisionCapsule"));
    // Radius, then half height: the capsule is 80 units wide and 184 high.
    CapsuleComponent->InitCapsuleSize(40.f, 92.f);
    CapsuleComponent->SetCollisionProfileName(FCollisionProfiles::NoCollision_ProfileName);
    RootComponent = CapsuleComponent;
}

void APlayerStart::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    Collector.AddReferencedObject(static_cast<APlayerStart*>(This)->CapsuleComponent, This);
}

AFloorActor::AFloorActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
    Box->SetCollisionProfileName(FCollisionProfiles::BlockAll_ProfileName);
    // The box still blocks, but touching it raises no overlap events.
    Box->SetGenerateOverlapEvents(false);
    RootComponent = Box;
}

void AFloorActor::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    Collector.AddReferencedObject(static_cast<AFloorActor*>(This)->Box, This);
}
