#pragma once

#include "Engine/SkeletalMeshComponent.h"

#include "TP_WeaponComponent.generated.h"

// Statically linked: the module exports nothing, so its export specifier is empty.
#include "KorvanthApi.h"

class AKorvanthCharacter;
class UAnimMontage;
class UInputAction;
class UInputMappingContext;
class USoundBase;

// What every weapon shares: its wielder, its shot's sound and montage, where
// the muzzle sits, the fire input assets for content, and one cooldown polled
// against world time. Firing itself is each weapon's own.
UCLASS(Blueprintable, BlueprintType, ClassGroup = (Custom), meta = (BlueprintSpawnableComponent))
class KORVANTH_API UTP_WeaponComponent : public USkeletalMeshComponent
{
    GENERATED_BODY()

public:
    // Set by content when it hands the weapon over; native code never sets it.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Gameplay)
    AKorvanthCharacter* Character;

    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Gameplay)
    USoundBase* FireSound;

    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Gameplay)
    UAnimMontage* FireAnimation;

    // In the frame of the aim.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Gameplay)
    FVector MuzzleOffset;

    // Content binds the fire input with these; native code never reads them.
    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input, meta = (AllowPrivateAccess = "true"))
    UInputMappingContext* FireMappingContext;

    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input, meta = (AllowPrivateAccess = "true"))
    UInputAction* FireAction;

    // The only gate of a shot: the cooldown never stops one.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Gameplay)
    bool canFire;

    UTP_WeaponComponent();
    ~UTP_WeaponComponent() override;

    // Restarts the cooldown from now; a later call replaces an earlier one.
    UFUNCTION(BlueprintCallable, Category = "Weapon")
    void CoolOff(float CooldownDuration);

    // Seconds left, never below 0.
    UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Weapon")
    float GetRemainingCooldown() const;

    // Each weapon fires its own way; content reaches the override through reflection.
    UFUNCTION(BlueprintCallable, Category = "Weapon")
    virtual void Fire();

private:
    // A float, unlike world time: right after CoolOff the elapsed time can be
    // off by up to half the float spacing at the start time.
    float CooldownStartTime;
    float CooldownLength;
};
