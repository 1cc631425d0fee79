#include "KorsvanthExplosiveProjectile.h"

#include "CoreUObject/ScriptDelegates.h"
#include "CoreUObject/SparseDelegate.h"
#include "Engine/ProjectileMovementComponent.h"
#include "Engine/ShapeComponent.h"

namespace
{
// The event's name is asked for on every construction of every projectile.
FName OnComponentHitEventName()
{
    static const FName EventName(TEXT("OnComponentHit"));
    return EventName;
}
} // namespace

AKorsvanthExplosiveProjectile::AKorsvanthExplosiveProjectile()
    : AActor(FObjectInitializer::Get())
{
    CollisionComp = CreateDefaultSubobject<USphereComponent>(TEXT("SphereComp"));
    // Written directly: no bounds, render or physics update is wanted yet.
    CollisionComp->SphereRadius = 10.0f;
    // The body's own setter: the component's would also refresh overlaps.
    CollisionComp->BodyInstance.SetCollisionProfileName(FName(TEXT("Projectile")));

    FScriptDelegate HitDelegate;
    HitDelegate.BindUFunction(this, HandlerNameFromLiteral(TEXT("&AKorsvanthExplosiveProjectile::OnHit")));
    CollisionComp->OnComponentHit.bIsBound |= FSparseDelegateStorage::Add(CollisionComp, OnComponentHitEventName(), HitDelegate);

    // Nothing may stand on a projectile.
    CollisionComp->SetWalkableSlopeOverride(FWalkableSlopeOverride(WalkableSlope_Unwalkable, 0.f));
    CollisionComp->CanCharacterStepUpOn = ECB_No;

    RootComponent = CollisionComp;

    ProjectileMovement = CreateDefaultSubobject<UProjectileMovementComponent>(TEXT("ProjectileComp"));
    ProjectileMovement->UpdatedComponent = CollisionComp;
    ProjectileMovement->InitialSpeed = 100000.f;
    ProjectileMovement->MaxSpeed = 100000.f;
    ProjectileMovement->bRotationFollowsVelocity = true;
    ProjectileMovement->bShouldBounce = false;
    ProjectileMovement->ProjectileGravityScale = 0.f;

    InitialLifeSpan = 5.0f;
}

AKorsvanthExplosiveProjectile::~AKorsvanthExplosiveProjectile() = default;

void AKorsvanthExplosiveProjectile::OnHit(UPrimitiveComponent* /*HitComp*/, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                          FVector /*NormalImpulse*/, const FHitResult& /*Hit*/)
{
    if (OtherActor != nullptr && OtherActor != this && OtherComp != nullptr && OtherComp->IsSimulatingPhysics(NAME_None))
    {
        // Struck bodies get no push from here: any effect of the blast is content's.
        Destroy();
    }
}
