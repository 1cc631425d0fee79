#include "CoreUObject/ConstructorHelpers.h"

#include "Core/Logging.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace
{
// Counts lookups by exact path without a lock or an allocation once a path has
// been seen: each path claims a slot by its hash, and its text is kept to tell
// apart paths whose hashes meet. Paths beyond the slots are counted under a lock.
class FLookupCounter
{
public:
    void Count(std::u16string_view Path)
    {
        if (FSlot* Slot = FindSlot(Path, true))
        {
            Slot->Count.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        std::lock_guard Guard(Lock);
        ++Overflow[std::u16string(Path)];
    }

    int32 Get(std::u16string_view Path)
    {
        const FSlot* Slot = FindSlot(Path, false);
        std::lock_guard Guard(Lock);
        const auto It = Overflow.find(std::u16string(Path));
        return (Slot ? Slot->Count.load(std::memory_order_relaxed) : 0) + (It == Overflow.end() ? 0 : It->second);
    }

private:
    static constexpr size_t Capacity = 4096;
    static constexpr size_t MaxProbes = 64;

    struct FSlot
    {
        std::atomic<uint64> Hash{0};
        std::atomic<const std::u16string*> Text{nullptr};
        std::atomic<int32> Count{0};
    };

    static uint64 HashOf(std::u16string_view Path)
    {
        uint64 Hash = 0x243F6A8885A308D3ull ^ Path.size();
        size_t Position = 0;
        for (; Position + 4 <= Path.size(); Position += 4)
        {
            uint64 Word;
            std::memcpy(&Word, Path.data() + Position, sizeof(Word));
            Hash = (Hash ^ Word) * 0x9E3779B97F4A7C15ull;
            Hash ^= Hash >> 29;
        }
        for (; Position < Path.size(); ++Position)
        {
            Hash = (Hash ^ Path[Position]) * 0xBF58476D1CE4E5B9ull;
        }
        return (Hash ^ (Hash >> 31)) | 1;
    }

    FSlot* FindSlot(std::u16string_view Path, bool bClaim)
    {
        const uint64 Hash = HashOf(Path);
        for (size_t Probe = 0; Probe < MaxProbes; ++Probe)
        {
            FSlot& Slot = Slots[(Hash + Probe) & (Capacity - 1)];
            uint64 Seen = Slot.Hash.load(std::memory_order_acquire);
            if (Seen == 0)
            {
                if (!bClaim)
                {
                    return nullptr;
                }
                if (Slot.Hash.compare_exchange_strong(Seen, Hash, std::memory_order_acq_rel))
                {
                    std::lock_guard Guard(Lock);
                    Texts.emplace_back(Path);
                    Slot.Text.store(&Texts.back(), std::memory_order_release);
                    return &Slot;
                }
            }
            if (Seen == Hash)
            {
                // The slot's claimer publishes its text right after claiming it.
                const std::u16string* Text = Slot.Text.load(std::memory_order_acquire);
                while (!Text)
                {
                    std::this_thread::yield();
                    Text = Slot.Text.load(std::memory_order_acquire);
                }
                if (*Text == Path)
                {
                    return &Slot;
                }
            }
        }
        return nullptr;
    }

    std::unique_ptr<FSlot[]> Slots{new FSlot[Capacity]};
    std::mutex Lock;
    std::deque<std::u16string> Texts;
    std::map<std::u16string, int32> Overflow;
};

struct FContentRegistry
{
    std::recursive_mutex Lock;
    std::map<std::u16string, FContentLoader::FPackageBuilder> Builders;
    std::map<std::u16string, int32> LoadCounts;
    FLookupCounter LookupCounts;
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
    return Registry().LookupCounts.Get(ObjectPath ? ObjectPath : u"");
}

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR*, uint32 LoadFlags)
{
    if (!InOuter && Name)
    {
        Registry().LookupCounts.Count(Name);
    }
    if (UObject* Found = StaticFindObject(Class, InOuter, Name))
    {
        return Found;
    }
    const std::u16string Path(Name ? Name : u"");
    const size_t Dot = Path.find(u'.');
    const FString PackageName(Path.substr(0, Dot));
    // Compiled-in packages are complete in memory; only content is loaded.
    if (!InOuter && Dot != std::u16string::npos && PackageName.Str().rfind(u"/Script/", 0) != 0 && FContentLoader::LoadPackage(*PackageName))
    {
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
