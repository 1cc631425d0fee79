#pragma once

#include "Engine/Actor.h"

#include "KorsvanthExplosiveProjectile.generated.h"

class UPrimitiveComponent;
class UProjectileMovementComponent;
class USphereComponent;

// What the heavy weapon fires: a small sphere flown straight and fast, gone on
// striking a physics body or when its life span ends. Any explosion is content's.
UCLASS(config = Game)
class AKorsvanthExplosiveProjectile : public AActor
{
    GENERATED_BODY()

public:
    UPROPERTY(VisibleDefaultsOnly, Category = Projectile)
    USphereComponent* CollisionComp;

    UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Movement, meta = (AllowPrivateAccess = "true"))
    UProjectileMovementComponent* ProjectileMovement;

    AKorsvanthExplosiveProjectile();
    ~AKorsvanthExplosiveProjectile() override;

    // Bound by name to the sphere's OnComponentHit: its parameters are that event's.
    UFUNCTION()
    virtual void OnHit(UPrimitiveComponent* HitComp, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse,
                       const FHitResult& Hit);

    USphereComponent* GetCollisionComp() const { return CollisionComp; }
    UProjectileMovementComponent* GetProjectileMovement() const { return ProjectileMovement; }
};

// The class object without its reflected properties and functions built: the
// meta class that a class reference to projectiles names.
UClass* Z_Construct_UClass_AKorsvanthExplosiveProjectile_NoRegister();
