#pragma once

#include "Core/CoreTypes.h"
#include "Core/MathTypes.h"

class UWorld;
class AActor;

namespace WeaponContent
{
inline constexpr const TCHAR* RiflePickupClassPath = TEXT("/Game/Korvanth/Weapons/BP_RiflePickup.BP_RiflePickup_C");
inline constexpr const TCHAR* LauncherPickupClassPath = TEXT("/Game/Korvanth/Weapons/BP_LauncherPickup.BP_LauncherPickup_C");
inline constexpr const TCHAR* ProjectileClassPath = TEXT("/Game/Korvanth/Weapons/BP_LauncherShell.BP_LauncherShell_C");
inline constexpr const TCHAR* TargetClassPath = TEXT("/Game/Korvanth/Props/BP_TargetDummy.BP_TargetDummy_C");
inline constexpr const TCHAR* CrateClassPath = TEXT("/Game/Korvanth/Props/BP_SupplyCrate.BP_SupplyCrate_C");
inline constexpr const TCHAR* WeaponMappingContextPath = TEXT("/Game/Korvanth/Input/IMC_Arsenal.IMC_Arsenal");

// Places a weapon pick-up (rifle: the light weapon; launcher: the heavy one),
// as a level holds one: its pick-up sphere as root, the weapon under it.
AActor* SpawnPickup(UWorld* World, const TCHAR* PickupClassPath, const FVector& Location);
// A target dummy that takes the light weapon's damage.
AActor* SpawnTarget(UWorld* World, const FVector& Location);
// A crate that simulates physics: what the projectile destroys itself on.
AActor* SpawnCrate(UWorld* World, const FVector& Location);
} // namespace WeaponContent
