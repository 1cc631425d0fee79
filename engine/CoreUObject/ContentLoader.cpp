/*
 * Loads content on demand and resolves classes by path for constructors. A finder's path is
 * stripped of its quotes, completed to a class path and passed through StaticLoadClass to
 * StaticLoadObject, which searches memory first and runs a registered package builder only when
 * that finds nothing. Builders and counters sit in one registry behind one lock. A package must
 * therefore be registered before the first request that needs it.
 */
#include "CoreUObject/ConstructorHelpers.h"

#include "Core/Logging.h"

#include <map>
#include <mutex>

namespace
{
struct FContentRegistry
{
    // Recursive because LoadPackage holds it while a builder runs, and that builder may load or
    // register other packages on the same thread.
    std::recursive_mutex Lock;
    std::map<std::u16string, FContentLoader::FPackageBuilder> Builders;
    std::map<std::u16string, int32> LoadCounts;
    std::map<std::u16string, int32> LookupCounts;
};

FContentRegistry& Registry()
{
    // Created on first use, so registration works even from another file's static initialiser.
    static FContentRegistry Instance;
    return Instance;
}
} // namespace

// A second registration under the same name replaces the builder, but does not rebuild a package
// that is already loaded.
void FContentLoader::RegisterPackage(const TCHAR* PackageName, FPackageBuilder Builder)
{
    std::lock_guard Guard(Registry().Lock);
    Registry().Builders[PackageName] = std::move(Builder);
}

// Only the builder goes. A package already in memory is still returned by LoadPackage, which looks
// there first.
void FContentLoader::UnregisterPackage(const TCHAR* PackageName)
{
    std::lock_guard Guard(Registry().Lock);
    Registry().Builders.erase(PackageName);
}

bool FContentLoader::IsPackageRegistered(const TCHAR* PackageName)
{
    std::lock_guard Guard(Registry().Lock);
    return Registry().Builders.count(PackageName) != 0;
}

int32 FContentLoader::GetLoadCount(const TCHAR* PackageName)
{
    std::lock_guard Guard(Registry().Lock);
    // Uses find rather than [], so asking about an unknown package adds no entry.
    auto It = Registry().LoadCounts.find(PackageName);
    return It == Registry().LoadCounts.end() ? 0 : It->second;
}

UPackage* FContentLoader::LoadPackage(const TCHAR* PackageName)
{
    std::lock_guard Guard(Registry().Lock);
    if (UPackage* Loaded = FindPackage(PackageName))
    {
        return Loaded;
    }
    auto It = Registry().Builders.find(PackageName);
    if (It == Registry().Builders.end())
    {
        return nullptr;
    }
    // Created before its builder runs, so a builder that leads back to its own path gets this
    // package, still partly filled, instead of starting a second build.
    UPackage* Package = CreatePackage(PackageName);
    ++Registry().LoadCounts[PackageName];
    It->second(Package);
    return Package;
}

int32 FContentLoader::GetLookupCount(const TCHAR* ObjectPath)
{
    std::lock_guard Guard(Registry().Lock);
    auto It = Registry().LookupCounts.find(ObjectPath);
    return It == Registry().LookupCounts.end() ? 0 : It->second;
}

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR*, uint32 LoadFlags)
{
    // Only requests without an outer are counted, as only then is Name a full path. The lock is
    // released before the search.
    if (!InOuter && Name)
    {
        std::lock_guard Guard(Registry().Lock);
        ++Registry().LookupCounts[Name];
    }
    if (UObject* Found = StaticFindObject(Class, InOuter, Name))
    {
        return Found;
    }
    const std::u16string Path(Name ? Name : u"");
    // For "/Game/Dir/Asset.Asset_C" the dot is at 15 and the package is "/Game/Dir/Asset". A path
    // without a dot names no object inside a package, so it never triggers a load.
    const size_t Dot = Path.find(u'.');
    const FString PackageName(Path.substr(0, Dot));
    // Compiled-in packages are complete in memory; only content is loaded.
    if (!InOuter && Dot != std::u16string::npos && PackageName.Str().rfind(u"/Script/", 0) != 0 && FContentLoader::LoadPackage(*PackageName))
    {
        // Searched again because a built package need not contain this object, or may hold it
        // under another class.
        if (UObject* Found = StaticFindObject(Class, nullptr, Name))
        {
            return Found;
        }
    }
    if (!(LoadFlags & (LOAD_NoWarn | LOAD_Quiet)))
    {
        UE_LOG(LogUObjectGlobals, Warning,
               FString::Printf(TEXT("Failed to find object '%s %s'"), {Class ? Class->GetName() : FString(TEXT("Object")), FString(Name)}));
    }
    return nullptr;
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags)
{
    UClass* TheClass = Cast<UClass>(StaticLoadObject(UClass::StaticClass(), InOuter, Name, Filename, LoadFlags));
    // A null BaseClass accepts any class. A mismatch is logged whatever LoadFlags says.
    if (TheClass && BaseClass && !TheClass->IsChildOf(BaseClass))
    {
        UE_LOG(LogUObjectGlobals, Error,
               FString::Printf(TEXT("%s is not a child class of %s"), {TheClass->GetName(), BaseClass->GetName()}));
        return nullptr;
    }
    return TheClass;
}

FString ConstructorHelpersInternal::CompleteClassPath(const FString& PathName)
{
    if (!PathName.Contains(u".") && PathName.Contains(u"/"))
    {
        // For "/Dir/Asset" the last slash is at 4, so Mid(5) yields "Asset" for the object name.
        return PathName + TEXT(".") + PathName.Mid(PathName.FindLast(u"/") + 1) + TEXT("_C");
    }
    return PathName;
}

UClass* ConstructorHelpersInternal::FindOrLoadClass(FString& PathName, UClass* BaseClass)
{
    // Written back to the caller, so a failure report shows the completed path that was searched
    // for.
    PathName = CompleteClassPath(PathName);
    UClass* LoadedClass = StaticLoadClass(BaseClass, nullptr, *PathName);
    if (LoadedClass)
    {
        // Rooted so that the class outlives the finder, whose own reference ends with it.
        LoadedClass->AddToRoot();
    }
    return LoadedClass;
}

void ConstructorHelpers::CheckIfIsInConstructor(const TCHAR* ObjectToFind)
{
    // Both parts are tested, since an initializer can be current without having an object.
    checkf(FObjectInitializer::GetCurrent() && FObjectInitializer::GetCurrent()->GetObj(),
           FString::Printf(TEXT("FObjectFinders can't be used outside of constructors to find %s"), {FString(ObjectToFind)}));
}

void ConstructorHelpers::StripObjectClass(FString& PathName, bool bAssumeClass)
{
    const std::u16string& Path = PathName.Str();
    const size_t First = Path.find(u'\'');
    if (First == std::u16string::npos)
    {
        return;
    }
    const size_t Last = Path.rfind(u'\'');
    // Equal positions mean a single quote; the second test catches text after the closing quote.
    // PathName is left as it was, and the caller goes on to search for it.
    if (Last == First || Last != Path.size() - 1)
    {
        UE_LOG(LogUObjectGlobals, Error, FString::Printf(TEXT("Bad path name: %s, missing ' or an incorrect format"), {PathName}));
        return;
    }
    (void)bAssumeClass;
    // In "Class'/Path/Asset'" the quotes are at 5 and 17, so 11 characters are taken from 6.
    PathName = FString(Path.substr(First + 1, Last - First - 1));
}

void ConstructorHelpers::FailedToFind(const TCHAR* ObjectToFind)
{
    FObjectInitializer* Current = FObjectInitializer::GetCurrent();
    // Falls back to "Unknown" so that a report can be made even with nothing under construction.
    const FString ClassName = Current && Current->GetObj() ? Current->GetObj()->GetClass()->GetName() : FString(TEXT("Unknown"));
    const FString Message = FString::Printf(TEXT("CDO Constructor (%s): Failed to find %s\n"), {ClassName, FString(ObjectToFind)});
    FLog::DebuggerOutput(Message);
    UE_LOG(LogUObjectGlobals, Error, Message);
}
