#pragma once

#include "Core/CoreTypes.h"
#include "Core/MathTypes.h"

class UWorld;
class AActor;

namespace WeaponContent
{
inline constexpr const TCHAR* RiflePickupClassPath = TEXT("/Game/FirstPerson/Blueprints/BP_Pickup_Rifle.BP_Pickup_Rifle_C");
inline constexpr const TCHAR* LauncherPickupClassPath = TEXT("/Game/FirstPerson/Blueprints/BP_Pickup_Launcher.BP_Pickup_Launcher_C");
inline constexpr const TCHAR* ProjectileClassPath = TEXT("/Game/FirstPerson/Blueprints/BP_Projectile.BP_Projectile_C");
inline constexpr const TCHAR* TargetClassPath = TEXT("/Game/FirstPerson/Blueprints/BP_Target.BP_Target_C");
inline constexpr const TCHAR* WeaponMappingContextPath = TEXT("/Game/FirstPerson/Input/IMC_Weapons.IMC_Weapons");

// Places a weapon pick-up (rifle: the light weapon; launcher: the heavy one),
// as a level holds one: its pick-up sphere as root, the weapon under it.
AActor* SpawnPickup(UWorld* World, const TCHAR* PickupClassPath, const FVector& Location);
// A target dummy that takes the light weapon's damage.
AActor* SpawnTarget(UWorld* World, const FVector& Location);
// A crate that simulates physics: what the projectile destroys itself on.
AActor* SpawnCrate(UWorld* World, const FVector& Location);
} // namespace WeaponContent
