// Names and lookups by text, each beside an std::unordered_map of the same keys:
// an engine name from text that is already in the table, finding an object by
// its full path and under its outer, and loading a class that is already loaded.
// Sizes are the number of distinct keys, so growth shows.
#include "BenchSupport.h"

#include "Core/NameTypes.h"
#include "CoreUObject/Class.h"
#include "CoreUObject/ContentLoader.h"
#include "CoreUObject/ObjectAllocator.h"
#include "CoreUObject/UObjectGlobals.h"
#include "CoreUObject/UObjectRegistration.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
class UNameBenchObject : public UObject
{
    DECLARE_CLASS(UNameBenchObject, UObject)

public:
    UNameBenchObject() {}
};

void StartEngine()
{
    static const bool bStarted = [] {
        ProcessNewlyLoadedUObjects();
        return true;
    }();
    (void)bStarted;
}

std::u16string Key(const char* Prefix, int64_t Index)
{
    return FString::FromUtf8(Prefix + std::to_string(Index)).Str();
}

// Walks the keys in a fixed stride so that consecutive lookups do not share a
// cache line; without a division, which would weigh as much as a small lookup.
struct FCycle
{
    explicit FCycle(size_t InCount) : Count(InCount), Stride(7919 % InCount) {}
    size_t Next()
    {
        Position += Stride;
        Position -= Position >= Count ? Count : 0;
        return Position;
    }
    size_t Count;
    size_t Stride;
    size_t Position = 0;
};

// A package of Count objects, found by full path and by outer and name.
struct FBenchPackage
{
    explicit FBenchPackage(int64_t Count)
    {
        const std::u16string PackageName = Key("/Game/NameBench", Count);
        Package = CreatePackage(PackageName.c_str());
        Package->AddToRoot();
        for (int64_t Index = 0; Index < Count; ++Index)
        {
            const std::u16string Name = Key("Asset", Index);
            UObject* Object = NewObject<UNameBenchObject>(Package, nullptr, FName(Name.c_str()));
            Object->AddToRoot();
            Names.push_back(Name);
            Paths.push_back(PackageName + u"." + Name);
            ByPath.emplace(Paths.back(), Object);
            ByName.emplace(Name, Object);
        }
    }
    UPackage* Package = nullptr;
    std::vector<std::u16string> Names;
    std::vector<std::u16string> Paths;
    std::unordered_map<std::u16string, UObject*> ByPath;
    std::unordered_map<std::u16string, UObject*> ByName;
};

FBenchPackage& PackageOf(int64_t Count)
{
    static std::unordered_map<int64_t, std::unique_ptr<FBenchPackage>> Packages;
    auto& Slot = Packages[Count];
    if (!Slot)
    {
        Slot = std::make_unique<FBenchPackage>(Count);
    }
    return *Slot;
}

// Every class the program knows, by full path.
std::vector<std::pair<std::u16string, UClass*>> ClassPaths()
{
    std::vector<std::pair<std::u16string, UClass*>> Out;
    for (UObject* Object : FObjectAllocator::Get().AllObjects())
    {
        if (UClass* Class = Cast<UClass>(Object))
        {
            Out.emplace_back(Class->GetPathName().Str(), Class);
        }
    }
    return Out;
}
} // namespace

IMPLEMENT_CLASS(UNameBenchObject, "/Script/Bench", "Engine", CLASS_None)

// Names already in the table, asked for in another case than they were added in.
static void BM_NameFromExistingText(benchmark::State& State)
{
    StartEngine();
    std::vector<std::u16string> Asked;
    std::unordered_map<std::u16string, uint32> Baseline;
    for (int64_t Index = 0; Index < State.range(0); ++Index)
    {
        const std::u16string Text = Key("BenchName", Index);
        FName Added(Text.c_str());
        Baseline.emplace(Text, uint32(Index));
        Asked.push_back(Key("benchname", Index));
    }
    std::vector<std::u16string> BaselineKeys;
    for (int64_t Index = 0; Index < State.range(0); ++Index)
    {
        BaselineKeys.push_back(Key("BenchName", Index));
    }
    FCycle Engine(Asked.size());
    FCycle Plain(Asked.size());
    KorvanthBench::RunPaired(
        State, "unordered_map", [&] { benchmark::DoNotOptimize(FName(Asked[Engine.Next()].c_str())); },
        [&] { benchmark::DoNotOptimize(Baseline.find(BaselineKeys[Plain.Next()])); });
}
BENCHMARK(BM_NameFromExistingText)->Arg(1)->Arg(100)->Arg(10000)->Arg(100000);

// An auto-numbered name as objects carry them ("Base_17").
static void BM_NumberedNameFromExistingText(benchmark::State& State)
{
    StartEngine();
    std::vector<std::u16string> Asked;
    std::unordered_map<std::u16string, uint32> Baseline;
    for (int64_t Index = 0; Index < State.range(0); ++Index)
    {
        Asked.push_back(Key("NumberedBench_", Index));
        FName Added(Asked.back().c_str());
        Baseline.emplace(Asked.back(), uint32(Index));
    }
    FCycle Engine(Asked.size());
    FCycle Plain(Asked.size());
    KorvanthBench::RunPaired(
        State, "unordered_map", [&] { benchmark::DoNotOptimize(FName(Asked[Engine.Next()].c_str())); },
        [&] { benchmark::DoNotOptimize(Baseline.find(Asked[Plain.Next()])); });
}
BENCHMARK(BM_NumberedNameFromExistingText)->Arg(1)->Arg(100)->Arg(10000)->Arg(100000);

static void BM_FindClassByPath(benchmark::State& State)
{
    StartEngine();
    const auto Paths = ClassPaths();
    std::unordered_map<std::u16string, UClass*> Baseline(Paths.begin(), Paths.end());
    FCycle Engine(Paths.size());
    FCycle Plain(Paths.size());
    KorvanthBench::RunPaired(
        State, "unordered_map",
        [&] { benchmark::DoNotOptimize(StaticFindObject(UClass::StaticClass(), nullptr, Paths[Engine.Next()].first.c_str())); },
        [&] { benchmark::DoNotOptimize(Baseline.find(Paths[Plain.Next()].first)); });
    State.counters["classes"] = double(Paths.size());
}
BENCHMARK(BM_FindClassByPath);

// The loader's entry point for a class already in memory, as a constructor asks for one.
static void BM_LoadLoadedClassByPath(benchmark::State& State)
{
    StartEngine();
    const auto Paths = ClassPaths();
    std::unordered_map<std::u16string, UClass*> Baseline(Paths.begin(), Paths.end());
    FCycle Engine(Paths.size());
    FCycle Plain(Paths.size());
    KorvanthBench::RunPaired(
        State, "unordered_map",
        [&] { benchmark::DoNotOptimize(StaticLoadClass(UObject::StaticClass(), nullptr, Paths[Engine.Next()].first.c_str())); },
        [&] { benchmark::DoNotOptimize(Baseline.find(Paths[Plain.Next()].first)); });
}
BENCHMARK(BM_LoadLoadedClassByPath);

static void BM_FindObjectByPath(benchmark::State& State)
{
    StartEngine();
    FBenchPackage& Bench = PackageOf(State.range(0));
    FCycle Engine(Bench.Paths.size());
    FCycle Plain(Bench.Paths.size());
    KorvanthBench::RunPaired(
        State, "unordered_map", [&] { benchmark::DoNotOptimize(StaticFindObject(nullptr, nullptr, Bench.Paths[Engine.Next()].c_str())); },
        [&] { benchmark::DoNotOptimize(Bench.ByPath.find(Bench.Paths[Plain.Next()])); });
}
BENCHMARK(BM_FindObjectByPath)->Arg(1)->Arg(100)->Arg(10000)->Arg(100000);

static void BM_FindObjectInOuter(benchmark::State& State)
{
    StartEngine();
    FBenchPackage& Bench = PackageOf(State.range(0));
    FCycle Engine(Bench.Names.size());
    FCycle Plain(Bench.Names.size());
    KorvanthBench::RunPaired(
        State, "unordered_map",
        [&] { benchmark::DoNotOptimize(StaticFindObject(nullptr, Bench.Package, Bench.Names[Engine.Next()].c_str())); },
        [&] { benchmark::DoNotOptimize(Bench.ByName.find(Bench.Names[Plain.Next()])); });
}
BENCHMARK(BM_FindObjectInOuter)->Arg(1)->Arg(100)->Arg(10000)->Arg(100000);
