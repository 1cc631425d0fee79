#include "Korvanth.h"

#include "Core/App.h"
#include "Core/ModuleManager.h"
#include "Core/PlatformMisc.h"

// Static data the engine reads: the project name wherever it needs it, the
// fallback engine directory when the program stands outside an engine tree.
TCHAR GInternalProjectName[64] = TEXT("Korvanth");
const TCHAR* GForeignEngineDir = TEXT("C:/Program Files/GameEngine/Engine/");

IModuleInterface* InitializeModule_Korvanth()
{
    return new FKorvanthGameModule();
}

namespace
{
struct FKorvanthStaticRegistration
{
    FKorvanthStaticRegistration()
    {
        FPlatformMisc::SetTargetName(TEXT("Korvanth"));
        FModuleManager::RegisterStaticallyLinkedModule(TEXT("Korvanth"), &InitializeModule_Korvanth);
    }
};
const FKorvanthStaticRegistration GKorvanthStaticRegistration;
} // namespace
