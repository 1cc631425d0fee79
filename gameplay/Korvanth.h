#pragma once

#include "Core/ModuleInterface.h"

// The game module. The engine drives everything; the module has no start-up
// or shut-down work of its own.
class FKorvanthGameModule : public IModuleInterface
{
public:
    ~FKorvanthGameModule() override {}
    void StartupModule() override {}
    void PreUnloadCallback() override {}
    void PostLoadCallback() override {}
    void ShutdownModule() override {}
    bool SupportsDynamicReloading() override { return true; }
    bool SupportsAutomaticShutdown() override { return true; }
    bool IsGameModule() const override { return true; }
};

// The module's factory, as registered with the module manager.
IModuleInterface* InitializeModule_Korvanth();
