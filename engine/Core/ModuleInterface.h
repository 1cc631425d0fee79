#pragma once

#include "Core/CoreTypes.h"

// What the module manager drives: one object per loaded module. The slot
// order is part of the contract with modules built against it, so new
// operations go at the end.
class IModuleInterface
{
public:
    virtual ~IModuleInterface() {}

    virtual void StartupModule() {}
    virtual void PreUnloadCallback() {}
    virtual void PostLoadCallback() {}
    virtual void ShutdownModule() {}
    virtual bool SupportsDynamicReloading() { return true; }
    virtual bool SupportsAutomaticShutdown() { return true; }
    virtual bool IsGameModule() const { return false; }
};
