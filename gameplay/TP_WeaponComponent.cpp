#include "TP_WeaponComponent.h"

#include "Engine/World.h"

UTP_WeaponComponent::UTP_WeaponComponent()
    : USkeletalMeshComponent(FObjectInitializer::Get())
{
    MuzzleOffset = FVector(100.0, 0.0, 10.0);
    canFire = true;
    CooldownLength = 0.0f;
}

UTP_WeaponComponent::~UTP_WeaponComponent() = default;

void UTP_WeaponComponent::CoolOff(float CooldownDuration)
{
    // The length is kept even without a world, so a later world sees it.
    CooldownLength = CooldownDuration;
    if (const UWorld* World = GetWorld())
    {
        CooldownStartTime = float(World->GetTimeSeconds());
    }
}

float UTP_WeaponComponent::GetRemainingCooldown() const
{
    const UWorld* World = GetWorld();
    if (!World)
    {
        return 0.0f;
    }
    const float Elapsed = float(World->GetTimeSeconds() - double(CooldownStartTime));
    const float Remaining = CooldownLength - Elapsed;
    // Written so that NaN and -0 also give +0.
    return Remaining > 0.0f ? Remaining : 0.0f;
}

void UTP_WeaponComponent::Fire()
{
}
