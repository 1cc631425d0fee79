#pragma once

#include "Core/CoreString.h"
#include "Core/ModuleInterface.h"
#include "Core/NameTypes.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

using FInitializeStaticallyLinkedModule = std::function<IModuleInterface*()>;

// Knows every module linked into the program and owns the ones it loaded.
class FModuleManager
{
public:
    // Built on first use, so that registrants running before main find it ready.
    static FModuleManager& Get();

    // A module name may be linked once; a second registration is a fault of
    // the program's composition and stops it.
    static void RegisterStaticallyLinkedModule(const TCHAR* ModuleName, FInitializeStaticallyLinkedModule Factory);

    std::vector<FName> GetStaticallyLinkedModuleNames() const;

    // The module is visible to GetModule while its StartupModule runs, so
    // that a module reaching for itself during start-up finds itself.
    IModuleInterface* LoadModule(FName Name);
    IModuleInterface* GetModule(FName Name) const;
    bool IsModuleLoaded(FName Name) const;

    void UnloadModule(FName Name);
    // Goes by the order in which StartupModule returned: a module loaded from
    // another's start-up finishes first, so it is shut down after the one
    // that depends on it.
    void UnloadModulesAtShutdown();

private:
    FModuleManager() = default;
    FModuleManager(const FModuleManager&) = delete;
    FModuleManager& operator=(const FModuleManager&) = delete;

    struct FModuleNameRecord
    {
        FName Name;
        // The spelling as registered; the name compares without case.
        FString Text;
    };

    struct FStaticallyLinkedModule
    {
        FModuleNameRecord Name;
        FInitializeStaticallyLinkedModule Factory;
    };

    const FStaticallyLinkedModule* FindStaticallyLinked(FName Name) const;

    std::vector<FStaticallyLinkedModule> StaticallyLinked;
    std::unordered_map<FName, std::unique_ptr<IModuleInterface>> Modules;
    std::vector<FName> LoadOrder;
};

// Declared at namespace scope in a module's source, so that its module is
// known to the manager before main runs.
template <class TModule>
struct FStaticallyLinkedModuleRegistrant
{
    explicit FStaticallyLinkedModuleRegistrant(const TCHAR* ModuleName)
    {
        FModuleManager::RegisterStaticallyLinkedModule(ModuleName, []() -> IModuleInterface* { return new TModule(); });
    }
};
