/*
 * Keeps the process-wide table of statically linked modules and the set of those currently loaded.
 * Registration records a name with its factory; loading looks the name up, runs the factory, takes
 * ownership of the result and starts it. Unloading takes the module out of both the map and the
 * load order before shutting it down. Names have to be registered before they can be loaded.
 */
#include "Core/ModuleManager.h"

#include "Core/Check.h"
#include "Core/Logging.h"

#include <algorithm>

FModuleManager& FModuleManager::Get()
{
    static FModuleManager Instance;
    return Instance;
}

void FModuleManager::RegisterStaticallyLinkedModule(const TCHAR* ModuleName, FInitializeStaticallyLinkedModule Factory)
{
    const FString Text(ModuleName);
    checkf(!Text.IsEmpty(), FString(TEXT("A statically linked module needs a name")));
    checkf(bool(Factory), FString::Printf(TEXT("Statically linked module '%s' has no factory"), {Text}));

    FModuleManager& Manager = Get();
    const FName Name(Text);
    // Names compare without ASCII case, so registering "Core" and then "core" stops here.
    checkf(Manager.FindStaticallyLinked(Name) == nullptr,
           FString::Printf(TEXT("Module '%s' is statically linked more than once"), {Text}));
    Manager.StaticallyLinked.push_back({{Name, Text}, std::move(Factory)});
}

std::vector<FName> FModuleManager::GetStaticallyLinkedModuleNames() const
{
    std::vector<FName> Names;
    Names.reserve(StaticallyLinked.size());
    for (const FStaticallyLinkedModule& Entry : StaticallyLinked)
    {
        Names.push_back(Entry.Name.Name);
    }
    return Names;
}

// The pointer goes into the vector's storage, so a later registration may invalidate it; use it at
// once and don't keep it.
const FModuleManager::FStaticallyLinkedModule* FModuleManager::FindStaticallyLinked(FName Name) const
{
    auto It = std::find_if(StaticallyLinked.begin(), StaticallyLinked.end(),
                           [Name](const FStaticallyLinkedModule& Entry) { return Entry.Name.Name == Name; });
    return It != StaticallyLinked.end() ? &*It : nullptr;
}

IModuleInterface* FModuleManager::LoadModule(FName Name)
{
    // Loading twice returns the same object, so StartupModule isn't run again, even when a module
    // asks for itself during its own start-up.
    if (IModuleInterface* Loaded = GetModule(Name))
    {
        return Loaded;
    }

    const FStaticallyLinkedModule* Entry = FindStaticallyLinked(Name);
    if (Entry == nullptr)
    {
        FLog::Write(TEXT("LogModuleManager"), ELogVerbosity::Error,
                    FString::Printf(TEXT("Unable to load module '%s': it is not statically linked"), {Name.ToString()}));
        return nullptr;
    }

    IModuleInterface* Module = Entry->Factory();
    checkf(Module != nullptr, FString::Printf(TEXT("The factory of module '%s' made no module"), {Entry->Name.Text}));
    Modules.emplace(Name, std::unique_ptr<IModuleInterface>(Module));

    Module->StartupModule();
    LoadOrder.push_back(Name);
    return Module;
}

IModuleInterface* FModuleManager::GetModule(FName Name) const
{
    auto It = Modules.find(Name);
    return It != Modules.end() ? It->second.get() : nullptr;
}

bool FModuleManager::IsModuleLoaded(FName Name) const
{
    return GetModule(Name) != nullptr;
}

void FModuleManager::UnloadModule(FName Name)
{
    auto It = Modules.find(Name);
    if (It == Modules.end())
    {
        return;
    }

    // Released before the module runs its shut-down, so that a module which
    // unloads others (or itself) from there cannot reach a half-removed entry.
    std::unique_ptr<IModuleInterface> Module = std::move(It->second);
    // Both containers forget the module first; the local pointer keeps it alive through
    // ShutdownModule and destroys it on return.
    Modules.erase(It);
    LoadOrder.erase(std::remove(LoadOrder.begin(), LoadOrder.end(), Name), LoadOrder.end());

    Module->ShutdownModule();
}

void FModuleManager::UnloadModulesAtShutdown()
{
    // Reads the last name afresh on each pass, because a module's shut-down may unload others and
    // change the list.
    while (!LoadOrder.empty())
    {
        UnloadModule(LoadOrder.back());
    }
}
