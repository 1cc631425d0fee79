#include "WeaponLight.h"

#include "KorvanthCharacter.h"

#include "Engine/Animation.h"
#include "Engine/CameraComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameplayStatics.h"
#include "Engine/KismetSystemLibrary.h"
#include "Engine/Pawn.h"
#include "Engine/SkeletalMeshComponent.h"
#include "Engine/World.h"

#include <limits>

UWeaponLight::UWeaponLight()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = true;
    ReloadTimerHandle.Handle = 0;
}

UWeaponLight::~UWeaponLight() = default;

void UWeaponLight::Fire()
{
    if (Character == nullptr || Character->GetController() == nullptr || !canFire)
    {
        return;
    }

    if (UWorld* const World = GetWorld())
    {
        const UCameraComponent* Camera = Character->GetFirstPersonCameraComponent();
        const FVector Start = Camera->GetComponentTransform().GetLocation();
        const FVector End = Start + Camera->GetForwardVector() * 3000.0;

        // The trace starts inside the wielder: neither it nor the weapon's owner may stop it.
        FCollisionQueryParams QueryParams(FName(TEXT("")), false, GetOwner());
        QueryParams.AddIgnoredActor(Character);
        FHitResult Hit;

        // A mend: the count stops at the lowest int32 instead of wrapping to the
        // highest, which would turn a drained magazine full and defeat the lockout below.
        if (BallFired > std::numeric_limits<int32>::min())
        {
            --BallFired;
        }
        MagComp = false;

        if (World->LineTraceSingleByChannel(Hit, Start, End, ECC_Camera, QueryParams, FCollisionResponseParams::DefaultResponseParam))
        {
            AActor* const HitActor = Hit.GetActor();
            if (HitActor != nullptr && HitActor->IsA(APawn::StaticClass()) && GEngine != nullptr)
            {
                UGameplayStatics::ApplyDamage(HitActor, 10.0f, nullptr, nullptr, nullptr);
            }
            // Any blocking hit holds back the refill, pawn or not.
            CoolOff(0.5f);
        }
    }

    // Sound, montage and the empty-magazine lock run with or without a world.
    if (FireSound != nullptr)
    {
        UGameplayStatics::PlaySoundAtLocation(this, FireSound, Character->GetActorLocation(), FRotator::ZeroRotator, 1.0f, 1.0f, 0.0f,
                                              nullptr, nullptr, nullptr, nullptr);
    }

    if (FireAnimation != nullptr)
    {
        if (UAnimInstance* AnimInstance = Character->GetMesh1P()->GetAnimInstance())
        {
            AnimInstance->Montage_Play(FireAnimation, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true);
        }
    }

    if (BallFired <= 0)
    {
        canFire = false;
        CoolOff(2.0f);
    }
}

void UWeaponLight::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    (void)DeltaTime;
    (void)TickType;
    (void)ThisTickFunction;

    if (!canFire && GetRemainingCooldown() <= 0.0f)
    {
        canFire = true;
    }

    if (MagComp || GetRemainingCooldown() > 0.0f)
    {
        return;
    }

    if (BallFired < maxBallFired)
    {
        MagComp = false;
        ++BallFired;
    }
    else
    {
        MagComp = true;
        UKismetSystemLibrary::K2_ClearAndInvalidateTimerHandle(this, ReloadTimerHandle);
    }
    // Paces the refill: one ball per cooldown, and one more after the magazine is complete.
    CoolOff(0.5f);
}
