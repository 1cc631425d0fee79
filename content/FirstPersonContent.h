#pragma once

#include "Core/CoreTypes.h"

class UWorld;

namespace FirstPersonContent
{
inline constexpr const TCHAR* CharacterPackage = TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter");
inline constexpr const TCHAR* CharacterClassPath = TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter.BP_FirstPersonCharacter_C");
inline constexpr const TCHAR* MapPath = TEXT("/Game/Korvanth/Maps/TrainingYard");
inline constexpr const TCHAR* MappingContextPath = TEXT("/Game/Korvanth/Input/IMC_OnFoot.IMC_OnFoot");
inline constexpr const TCHAR* JumpActionPath = TEXT("/Game/Korvanth/Input/Actions/IA_Leap.IA_Leap");
inline constexpr const TCHAR* MoveActionPath = TEXT("/Game/Korvanth/Input/Actions/IA_Walk.IA_Walk");
inline constexpr const TCHAR* LookActionPath = TEXT("/Game/Korvanth/Input/Actions/IA_LookAround.IA_LookAround");

// Spawns the demo level into a world: a floor and a player start.
void BuildDemoLevel(UWorld* World);
} // namespace FirstPersonContent
