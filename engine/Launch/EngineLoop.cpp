#include "EngineLoop.h"

#include "Core/App.h"
#include "Core/Logging.h"
#include "Core/ModuleInterface.h"
#include "Core/ModuleManager.h"
#include "Core/Paths.h"
#include "Core/PlatformMisc.h"
#include "CoreUObject/UObjectRegistration.h"

namespace
{
// The game module this program is built around; static initialisers have
// registered it before main.
const TCHAR* const GameModuleName = TEXT("Korvanth");
} // namespace

bool FEngineLoop::PreInit()
{
    EngineDir = FPaths::EngineDir();
    GameModule = FModuleManager::Get().LoadModule(FName(GameModuleName));
    if (!GameModule)
    {
        return false;
    }
    ProcessNewlyLoadedUObjects();
    Out << "Project: " << FString(FApp::GetProjectName()) << "\n";
    Out << "Target: " << FString(FPlatformMisc::GetUBTTargetName()) << "\n";
    Out << "Engine directory: " << EngineDir << "\n";
    Out << "Game module: " << (GameModule->IsGameModule() ? "loaded" : "loaded (not a game module)") << "\n";
    return true;
}

void FEngineLoop::Exit()
{
    FModuleManager::Get().UnloadModulesAtShutdown();
    GameModule = nullptr;
    StaticExit();
}

int32 GuardedMain(int32, char**, std::ostream& Out)
{
    FEngineLoop Loop(Out);
    if (!Loop.PreInit())
    {
        UE_LOG(LogInit, Error, FString(TEXT("The game module could not be loaded")));
        return 1;
    }
    Loop.Exit();
    return 0;
}
