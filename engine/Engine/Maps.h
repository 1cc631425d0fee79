#pragma once

#include "Core/CoreString.h"

#include <functional>

class UWorld;

// The levels the content holds, by path: each spawns its actors into a world.
struct FMaps
{
    using FMapBuilder = std::function<void(UWorld* World)>;
    static void Register(const TCHAR* MapPath, FMapBuilder Builder);
    // Spawns the map's actors into the world; false when no map stands at that path.
    static bool Load(UWorld* World, const TCHAR* MapPath);
};
