/*
 * Keeps one process-wide table from map path to the function that spawns the map; Register fills
 * or replaces entries and Load runs them.
 */
#include "Engine/Maps.h"

#include <map>
#include <mutex>

namespace
{
struct FMapTable
{
    std::mutex Lock;
    std::map<std::u16string, FMaps::FMapBuilder> Builders;
};

FMapTable& Table()
{
    static FMapTable Instance;
    return Instance;
}
} // namespace

void FMaps::Register(const TCHAR* MapPath, FMapBuilder Builder)
{
    std::lock_guard Guard(Table().Lock);
    Table().Builders[MapPath] = std::move(Builder);
}

bool FMaps::Load(UWorld* World, const TCHAR* MapPath)
{
    FMapBuilder Builder;
    {
        std::lock_guard Guard(Table().Lock);
        auto It = Table().Builders.find(MapPath);
        if (It == Table().Builders.end())
        {
            return false;
        }
        // Copied out so the builder runs without the lock; a builder that itself calls Load or
        // Register would otherwise deadlock.
        Builder = It->second;
    }
    Builder(World);
    return true;
}
