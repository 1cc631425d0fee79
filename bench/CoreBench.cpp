/*
 * Measures three costs of the object core: looking up a name that already exists, creating and
 * destroying a small object, and reading a weak pointer to a live one. Both object benchmarks
 * process newly loaded classes first, so that UBenchObject is registered before NewObject asks for
 * it.
 */
#include "Core/NameTypes.h"
#include "CoreUObject/UObjectGlobals.h"
#include "CoreUObject/UObjectRegistration.h"
#include "CoreUObject/WeakObjectPtr.h"

#include <benchmark/benchmark.h>

namespace
{
class UBenchObject : public UObject
{
    DECLARE_CLASS(UBenchObject, UObject)

public:
    UBenchObject() {}
    int32 Value;
};
} // namespace

IMPLEMENT_CLASS(UBenchObject, "/Script/Bench", "Engine", CLASS_None)

static void BM_NameFindExisting(benchmark::State& State)
{
    // Enters the name before timing starts, so the loop measures finding it and not adding it.
    const FName Warm(TEXT("FirstPersonCamera"));
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(FName(TEXT("FirstPersonCamera")));
    }
}
BENCHMARK(BM_NameFindExisting);

static void BM_NewObjectAndDestroy(benchmark::State& State)
{
    ProcessNewlyLoadedUObjects();
    for (auto _ : State)
    {
        UBenchObject* Object = NewObject<UBenchObject>();
        benchmark::DoNotOptimize(Object);
        DestroyObjectNow(Object);
    }
}
BENCHMARK(BM_NewObjectAndDestroy);

static void BM_WeakObjectPtrGet(benchmark::State& State)
{
    ProcessNewlyLoadedUObjects();
    UBenchObject* Object = NewObject<UBenchObject>();
    FWeakObjectPtr Weak(Object);
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Weak.Get());
    }
    DestroyObjectNow(Object);
}
BENCHMARK(BM_WeakObjectPtrGet);
