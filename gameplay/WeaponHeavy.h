#pragma once

#include "TP_WeaponComponent.h"

#include "WeaponHeavy.generated.h"

class AKorsvanthExplosiveProjectile;

// A projectile weapon: each shot launches one projectile along the player's
// camera and locks the weapon. Unlocking it again is content's decision.
UCLASS(Blueprintable, BlueprintType, ClassGroup = (Custom), meta = (BlueprintSpawnableComponent))
class KORVANTH_API UWeaponHeavy : public UTP_WeaponComponent
{
    GENERATED_BODY()

public:
    // Chosen on the class defaults; placed instances cannot change it.
    UPROPERTY(EditDefaultsOnly, Category = Projectile)
    TSubclassOf<AKorsvanthExplosiveProjectile> ProjectileExplosiveClass;

    UWeaponHeavy();
    ~UWeaponHeavy() override;

    void Fire() override;
};
