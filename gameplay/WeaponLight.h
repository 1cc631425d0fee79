#pragma once

#include "Engine/TimerManager.h"
#include "TP_WeaponComponent.h"

#include "WeaponLight.generated.h"

// A hitscan weapon fed from a magazine of balls: each shot traces from the
// wielder's camera and hurts the pawn it meets; the tick refills the magazine
// one ball per cooldown, and running it dry locks the weapon for a while.
UCLASS(Blueprintable, BlueprintType, ClassGroup = (Custom), meta = (BlueprintSpawnableComponent))
class KORVANTH_API UWeaponLight : public UTP_WeaponComponent
{
    GENERATED_BODY()

public:
    UWeaponLight();
    ~UWeaponLight() override;

    // Replaces the skeletal mesh's own tick, which never runs for this weapon.
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    void Fire() override;

private:
    // Nothing starts a timer on it; it is only ever cleared.
    FTimerHandle ReloadTimerHandle;

public:
    // The magazine's capacity.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Magazine)
    int32 maxBallFired;

    // Balls left: taken before the trace, so it can fall below 0.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Magazine)
    int32 BallFired;

    // The magazine is complete: the tick adds no ball until the next shot.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Magazine)
    bool MagComp;
};
