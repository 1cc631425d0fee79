/*
 * Fires one projectile from the player's camera direction, then locks the weapon and starts its
 * cooldown. Fire first checks wielder, controller and lock, then the stored class, then the world
 * objects it needs. The montage sits outside the last two checks, so it can play without a launch.
 */
#include "WeaponHeavy.h"

#include "KorsvanthExplosiveProjectile.h"
#include "KorvanthCharacter.h"

#include "Engine/Animation.h"
#include "Engine/PlayerController.h"
#include "Engine/SkeletalMeshComponent.h"
#include "Engine/World.h"

UWeaponHeavy::UWeaponHeavy()
{
    ProjectileExplosiveClass = nullptr;
}

UWeaponHeavy::~UWeaponHeavy() = default;

void UWeaponHeavy::Fire()
{
    // A wielder without a controller, or a locked weapon, ends the call before any montage.
    if (Character == nullptr || Character->GetController() == nullptr || !canFire)
    {
        return;
    }

    // Content may have stored any class here; only projectiles are fired.
    UClass* const ProjectileClass = ProjectileExplosiveClass.Get();
    if (ProjectileClass != nullptr && ProjectileClass->IsChildOf(AKorsvanthExplosiveProjectile::StaticClass()))
    {
        UWorld* const World = GetWorld();
        // Null for a controller that is not a player's: nothing is launched and canFire stays
        // true.
        APlayerController* const PlayerController = Cast<APlayerController>(Character->GetController());
        AActor* const OwnerActor = GetOwner();
        if (World != nullptr && PlayerController != nullptr && PlayerController->PlayerCameraManager != nullptr && OwnerActor != nullptr)
        {
            const FRotator SpawnRotation = PlayerController->PlayerCameraManager->GetCameraRotation();
            // From the owner and this component's offset as stored, not from
            // where the component stands in the world.
            const FVector SpawnLocation = (OwnerActor->K2_GetActorLocation() + GetRelativeLocation()) + SpawnRotation.RotateVector(MuzzleOffset);

            FActorSpawnParameters ActorSpawnParams;
            ActorSpawnParams.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding;
            World->SpawnActor<AKorsvanthExplosiveProjectile>(ProjectileClass, SpawnLocation, SpawnRotation, ActorSpawnParams);

            // A refused spawn locks the weapon all the same.
            canFire = false;
            // Fired at 10 s, the remaining time reads 0.5 at 11.5 s; reaching 0 does not set
            // canFire here.
            CoolOff(2.0f);
        }
    }

    if (FireAnimation != nullptr)
    {
        if (UAnimInstance* AnimInstance = Character->GetMesh1P()->GetAnimInstance())
        {
            AnimInstance->Montage_Play(FireAnimation, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true);
        }
    }
}
