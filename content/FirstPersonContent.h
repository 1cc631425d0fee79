/*
 * Holds the paths by which the demo content is found and declares the function that fills its
 * level. Object paths join package and object name with a dot, and must stay in step with the
 * names registered in FirstPersonContent.cpp; CharacterPackage and MapPath name a package alone.
 */
#pragma once

#include "Core/CoreTypes.h"

class UWorld;

namespace FirstPersonContent
{
inline constexpr const TCHAR* CharacterPackage = TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter");
inline constexpr const TCHAR* CharacterClassPath = TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter.BP_FirstPersonCharacter_C");
inline constexpr const TCHAR* MapPath = TEXT("/Game/FirstPerson/Maps/FirstPersonMap");
inline constexpr const TCHAR* MappingContextPath = TEXT("/Game/FirstPerson/Input/IMC_Default.IMC_Default");
inline constexpr const TCHAR* JumpActionPath = TEXT("/Game/FirstPerson/Input/Actions/IA_Jump.IA_Jump");
inline constexpr const TCHAR* MoveActionPath = TEXT("/Game/FirstPerson/Input/Actions/IA_Move.IA_Move");
inline constexpr const TCHAR* LookActionPath = TEXT("/Game/FirstPerson/Input/Actions/IA_Look.IA_Look");

// Spawns the demo level into a world: a floor and a player start.
void BuildDemoLevel(UWorld* World);
} // namespace FirstPersonContent
