// The collector's cost against the live objects it keeps: a full collection at
// 1k to 1M live objects (ns per live object, beside a plain marking pass over the
// same number of heap records), and a small collection in a fresh process
// against the same after a 1M-object peak. The fresh figure runs first, so it is
// measured before any peak exists in this process.
#include "BenchSupport.h"

#include "CoreUObject/GarbageCollection.h"
#include "CoreUObject/UObjectGlobals.h"
#include "CoreUObject/UObjectRegistration.h"

#include <memory>
#include <vector>

namespace
{
class UCollectorBenchObject : public UObject
{
    DECLARE_CLASS(UCollectorBenchObject, UObject)

public:
    UCollectorBenchObject() {}
    int32 Value;
};

// Keeps a set of objects alive the way engine code outside the object system does.
class FBenchHolder final : public FGCObject
{
public:
    void AddReferencedObjects(FReferenceCollector& Collector) override
    {
        for (UObject*& Object : Objects)
        {
            Collector.AddReferencedObject(Object);
        }
    }
    FString GetReferencerName() const override { return FString(TEXT("FBenchHolder")); }

    std::vector<UObject*> Objects;
};

void StartEngine()
{
    static const bool bStarted = [] {
        ProcessNewlyLoadedUObjects();
        return true;
    }();
    (void)bStarted;
}

std::unique_ptr<FBenchHolder> MakeLiveObjects(int64_t Count)
{
    auto Holder = std::make_unique<FBenchHolder>();
    Holder->Objects.reserve(size_t(Count));
    for (int64_t Index = 0; Index < Count; ++Index)
    {
        Holder->Objects.push_back(NewObject<UCollectorBenchObject>());
    }
    return Holder;
}

// What a collector does at the least for each live object: reach it and mark it.
struct FPlainRecord
{
    FPlainRecord* Ref = nullptr;
    bool bMarked = false;
    int32 Padding[8] = {};
};

struct FPlainHeap
{
    explicit FPlainHeap(int64_t Count)
    {
        for (int64_t Index = 0; Index < Count; ++Index)
        {
            Records.push_back(std::make_unique<FPlainRecord>());
        }
    }
    void Mark()
    {
        std::vector<FPlainRecord*>& Stack = Pending;
        for (auto& Record : Records)
        {
            Record->bMarked = false;
        }
        for (auto& Record : Records)
        {
            if (!Record->bMarked)
            {
                Record->bMarked = true;
                Stack.push_back(Record.get());
            }
        }
        while (!Stack.empty())
        {
            FPlainRecord* Record = Stack.back();
            Stack.pop_back();
            benchmark::DoNotOptimize(Record->Ref);
        }
    }
    std::vector<std::unique_ptr<FPlainRecord>> Records;
    std::vector<FPlainRecord*> Pending;
};

void CollectLive(benchmark::State& State)
{
    const auto Holder = MakeLiveObjects(State.range(0));
    CollectGarbage();
    FPlainHeap Plain(State.range(0));
    KorvanthBench::RunPaired(State, "plain_mark", [] { CollectGarbage(); }, [&] { Plain.Mark(); }, State.range(0));
}

double GFreshSecondsPerCollection = 0.0;

double MeasureCollections(int32 Rounds)
{
    return KorvanthBench::SecondsFor([] { CollectGarbage(); }, Rounds) / Rounds;
}
} // namespace

IMPLEMENT_CLASS(UCollectorBenchObject, "/Script/Bench", "Engine", CLASS_None)

static void BM_CollectFreshProcess(benchmark::State& State)
{
    StartEngine();
    const auto Holder = MakeLiveObjects(State.range(0));
    CollectGarbage();
    for (auto _ : State)
    {
        CollectGarbage();
    }
    GFreshSecondsPerCollection = MeasureCollections(200);
    State.counters["ns/unit"] = GFreshSecondsPerCollection * 1e9 / double(State.range(0));
}
BENCHMARK(BM_CollectFreshProcess)->Arg(1000);

static void BM_CollectLiveObjects(benchmark::State& State)
{
    StartEngine();
    CollectLive(State);
}
BENCHMARK(BM_CollectLiveObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// 1M objects made and dropped, then the same small set as the fresh process.
static void BM_CollectAfterPeak(benchmark::State& State)
{
    StartEngine();
    {
        const auto Peak = MakeLiveObjects(1000000);
        CollectGarbage();
    }
    CollectGarbage();
    const auto Holder = MakeLiveObjects(State.range(0));
    CollectGarbage();
    const uint64_t AllocationsBefore = KorvanthBench::AllocationCount();
    for (auto _ : State)
    {
        CollectGarbage();
    }
    State.counters["allocs/op"] = double(KorvanthBench::AllocationCount() - AllocationsBefore) / double(State.iterations());
    const double AfterPeak = MeasureCollections(200);
    State.counters["ns/unit"] = AfterPeak * 1e9 / double(State.range(0));
    State.counters["x_fresh_process"] = GFreshSecondsPerCollection > 0.0 ? AfterPeak / GFreshSecondsPerCollection : 0.0;
}
BENCHMARK(BM_CollectAfterPeak)->Arg(1000);
