#pragma once

#include "Core/CoreString.h"

#include <ostream>

class IModuleInterface;

// The program's life: start-up, the frame loop, shut-down.
class FEngineLoop
{
public:
    explicit FEngineLoop(std::ostream& InOut) : Out(InOut) {}

    // Resolves the engine directory, loads the game module and builds every
    // queued class with its default object. False when the module is missing.
    bool PreInit();
    // Unloads the modules and frees every object.
    void Exit();

    IModuleInterface* GetGameModule() const { return GameModule; }
    const FString& GetEngineDir() const { return EngineDir; }

private:
    std::ostream& Out;
    IModuleInterface* GameModule = nullptr;
    FString EngineDir;
};

// What main() runs; answers the process's exit code.
int32 GuardedMain(int32 ArgC, char** ArgV, std::ostream& Out);
