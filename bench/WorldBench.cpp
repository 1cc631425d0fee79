// The world's tick and life cycle at the scale of a level: N actors, each
// carrying one light weapon (a ticking component). The tick is paired with two
// baselines doing the weapon's own tick arithmetic: a plain loop over a
// contiguous array of structs, and separately allocated objects of the
// component's size each ticked through a virtual call. Begin-play, spawning and
// teardown are timed alone; their ns/actor figures show how the cost grows.
#include "BenchSupport.h"

#include "WeaponLight.h"

#include "CoreUObject/GarbageCollection.h"
#include "CoreUObject/UObjectRegistration.h"
#include "Engine/World.h"

#include <memory>
#include <vector>

namespace
{
constexpr float FrameTime = 1.f / 60.f;

void StartEngine()
{
    static const bool bStarted = [] {
        ProcessNewlyLoadedUObjects();
        return true;
    }();
    (void)bStarted;
}

// What one light weapon's tick reads and writes, laid out flat.
struct FWeaponState
{
    float CooldownStartTime = 0.f;
    float CooldownLength = 0.f;
    int32 BallFired = 0;
    int32 MaxBallFired = 10;
    bool bCanFire = true;
    bool bMagComp = false;
};

// The light weapon's tick on plain data: two cooldown polls and the refill.
inline void TickWeaponState(FWeaponState& Weapon, double TimeSeconds)
{
    auto Remaining = [&] {
        const float Left = Weapon.CooldownLength - float(TimeSeconds - double(Weapon.CooldownStartTime));
        return Left > 0.f ? Left : 0.f;
    };
    if (!Weapon.bCanFire && Remaining() <= 0.f)
    {
        Weapon.bCanFire = true;
    }
    if (Weapon.bMagComp || Remaining() > 0.f)
    {
        return;
    }
    if (Weapon.BallFired < Weapon.MaxBallFired)
    {
        Weapon.bMagComp = false;
        ++Weapon.BallFired;
    }
    else
    {
        Weapon.bMagComp = true;
    }
    Weapon.CooldownLength = 0.5f;
    Weapon.CooldownStartTime = float(TimeSeconds);
}

class FBaselineTickable
{
public:
    virtual ~FBaselineTickable() = default;
    virtual void Tick(double TimeSeconds) = 0;
};

// As big as the engine's component, so that the baseline walks as much memory.
class FBaselineWeapon final : public FBaselineTickable
{
public:
    void Tick(double TimeSeconds) override { TickWeaponState(State, TimeSeconds); }

private:
    [[maybe_unused]] unsigned char Padding[sizeof(UWeaponLight) > sizeof(FWeaponState) + 64 ? sizeof(UWeaponLight) - sizeof(FWeaponState) - 64 : 1] = {};
    FWeaponState State;
};

// A world in play with Count actors, each carrying one registered light weapon.
struct FWeaponWorld
{
    UWorld* World = nullptr;

    explicit FWeaponWorld(int64_t Count, bool bBeginPlay = true)
    {
        StartEngine();
        World = UWorld::CreateWorld(FName(TEXT("WorldBench")));
        SpawnCarriers(World, Count);
        if (bBeginPlay)
        {
            World->BeginPlay();
        }
    }
    ~FWeaponWorld()
    {
        if (World)
        {
            World->DestroyWorld();
        }
        CollectGarbage();
    }
    FWeaponWorld(const FWeaponWorld&) = delete;
    FWeaponWorld& operator=(const FWeaponWorld&) = delete;

    static void SpawnCarriers(UWorld* InWorld, int64_t Count)
    {
        for (int64_t Index = 0; Index < Count; ++Index)
        {
            AActor* Carrier = InWorld->SpawnActor<AActor>();
            UWeaponLight* Weapon = NewObject<UWeaponLight>(Carrier);
            Weapon->maxBallFired = 10;
            Weapon->RegisterComponent();
        }
    }
};

void TickSizes(benchmark::internal::Benchmark* Bench)
{
    for (int64_t Count : {1, 100, 10'000, 100'000})
    {
        Bench->Arg(Count);
    }
}

void LifeCycleSizes(benchmark::internal::Benchmark* Bench)
{
    for (int64_t Count : {1'000, 10'000, 100'000})
    {
        Bench->Arg(Count);
    }
    Bench->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Times only Measured; Prepare and Clean run outside the clock each iteration.
template <typename PrepareType, typename MeasuredType, typename CleanType>
void RunManual(benchmark::State& State, PrepareType&& Prepare, MeasuredType&& Measured, CleanType&& Clean)
{
    uint64_t Allocations = 0;
    double Seconds = 0.0;
    for (auto _ : State)
    {
        Prepare();
        const uint64_t AllocationsBefore = KorvanthBench::AllocationCount();
        const auto Start = std::chrono::steady_clock::now();
        Measured();
        const double Elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        Allocations += KorvanthBench::AllocationCount() - AllocationsBefore;
        Seconds += Elapsed;
        State.SetIterationTime(Elapsed);
        Clean();
    }
    const double Iterations = double(State.iterations());
    const double Actors = double(State.range(0));
    State.counters["ns/actor"] = Seconds * 1e9 / (Iterations * Actors);
    State.counters["allocs/actor"] = double(Allocations) / (Iterations * Actors);
}
} // namespace

static void BM_WorldTickVsFlatLoop(benchmark::State& State)
{
    const int64_t Count = State.range(0);
    FWeaponWorld Level(Count);
    Level.World->Tick(FrameTime);
    std::vector<FWeaponState> Flat(static_cast<size_t>(Count));
    double FlatTime = 0.0;
    KorvanthBench::RunPaired(
        State, "flat_loop", [&] { Level.World->Tick(FrameTime); },
        [&] {
            FlatTime += FrameTime;
            for (FWeaponState& Weapon : Flat)
            {
                TickWeaponState(Weapon, FlatTime);
            }
            benchmark::ClobberMemory();
        },
        Count);
}
BENCHMARK(BM_WorldTickVsFlatLoop)->Apply(TickSizes);

static void BM_WorldTickVsVirtualObjects(benchmark::State& State)
{
    const int64_t Count = State.range(0);
    FWeaponWorld Level(Count);
    Level.World->Tick(FrameTime);
    std::vector<std::unique_ptr<FBaselineTickable>> Objects;
    Objects.reserve(size_t(Count));
    for (int64_t Index = 0; Index < Count; ++Index)
    {
        Objects.push_back(std::make_unique<FBaselineWeapon>());
    }
    double ObjectTime = 0.0;
    KorvanthBench::RunPaired(
        State, "virtual_objects", [&] { Level.World->Tick(FrameTime); },
        [&] {
            ObjectTime += FrameTime;
            for (const std::unique_ptr<FBaselineTickable>& Object : Objects)
            {
                Object->Tick(ObjectTime);
            }
            benchmark::ClobberMemory();
        },
        Count);
}
BENCHMARK(BM_WorldTickVsVirtualObjects)->Apply(TickSizes);

static void BM_WorldBeginPlay(benchmark::State& State)
{
    std::unique_ptr<FWeaponWorld> Level;
    RunManual(
        State, [&] { Level = std::make_unique<FWeaponWorld>(State.range(0), false); }, [&] { Level->World->BeginPlay(); },
        [&] { Level.reset(); });
}
BENCHMARK(BM_WorldBeginPlay)->Apply(LifeCycleSizes);

static void BM_WorldSpawnInPlay(benchmark::State& State)
{
    std::unique_ptr<FWeaponWorld> Level;
    RunManual(
        State, [&] { Level = std::make_unique<FWeaponWorld>(0); }, [&] { FWeaponWorld::SpawnCarriers(Level->World, State.range(0)); },
        [&] { Level.reset(); });
}
BENCHMARK(BM_WorldSpawnInPlay)->Apply(LifeCycleSizes);

static void BM_WorldDestroyActorsInPlay(benchmark::State& State)
{
    std::unique_ptr<FWeaponWorld> Level;
    RunManual(
        State, [&] { Level = std::make_unique<FWeaponWorld>(State.range(0)); },
        [&] {
            // Oldest first: the order a level's actors expire in.
            const std::vector<AActor*> Doomed = Level->World->GetActors();
            for (AActor* Actor : Doomed)
            {
                Actor->Destroy();
            }
        },
        [&] { Level.reset(); });
}
BENCHMARK(BM_WorldDestroyActorsInPlay)->Apply(LifeCycleSizes);

static void BM_DestroyWorld(benchmark::State& State)
{
    std::unique_ptr<FWeaponWorld> Level;
    RunManual(
        State, [&] { Level = std::make_unique<FWeaponWorld>(State.range(0)); },
        [&] {
            Level->World->DestroyWorld();
            Level->World = nullptr;
        },
        [&] { Level.reset(); });
}
BENCHMARK(BM_DestroyWorld)->Apply(LifeCycleSizes);
