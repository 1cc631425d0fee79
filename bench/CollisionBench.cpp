// Collision queries among N boxes, each paired with a plain loop over an array
// of the same boxes doing the same test, and the overlap update of one moving
// sphere among N static ones. The boxes stand on a cubic grid, axis-aligned so
// that the plain slab loop answers the same question as the world.
#include "BenchSupport.h"

#include "CoreUObject/UObjectRegistration.h"
#include "Engine/EngineConfig.h"
#include "Engine/ShapeComponent.h"
#include "Engine/World.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace
{
constexpr double Spacing = 200.0;
constexpr double HalfSize = 40.0;

void StartEngine()
{
    static const bool bStarted = [] {
        ProcessNewlyLoadedUObjects();
        return true;
    }();
    (void)bStarted;
}

struct FPlainBox
{
    FVector Min;
    FVector Max;
};

struct FRay
{
    FVector Start;
    FVector End;
};

// A level of N unowned boxes kept for the whole run: tearing down 100k
// components is not what these figures measure.
struct FBoxLevel
{
    UWorld* World = nullptr;
    std::vector<FPlainBox> Boxes;
    std::vector<FRay> Rays;
};

FBoxLevel& LevelOf(int64_t Count)
{
    static std::map<int64_t, FBoxLevel> Levels;
    auto Found = Levels.find(Count);
    if (Found != Levels.end())
    {
        return Found->second;
    }
    StartEngine();
    FBoxLevel& Level = Levels[Count];
    Level.World = UWorld::CreateWorld(FName(TEXT("BoxLevel")));
    const int64_t PerSide = std::max<int64_t>(1, int64_t(std::ceil(std::cbrt(double(Count)))));
    for (int64_t Index = 0; Index < Count; ++Index)
    {
        const FVector Center(double(Index % PerSide) * Spacing, double((Index / PerSide) % PerSide) * Spacing,
                             double(Index / (PerSide * PerSide)) * Spacing);
        UBoxComponent* Box = NewObject<UBoxComponent>(Level.World);
        Box->InitBoxExtent(FVector(HalfSize));
        Box->SetCollisionProfileName(FCollisionProfiles::BlockAll_ProfileName);
        Box->SetWorldLocation(Center);
        Box->RegisterComponent();
        Level.Boxes.push_back({Center - FVector(HalfSize), Center + FVector(HalfSize)});
    }
    std::mt19937_64 Random(1234);
    std::uniform_real_distribution<double> Unit(0.0, 1.0);
    // Rays of three grid cells from anywhere in the filled part of the level,
    // so that every size puts about as many boxes near each ray.
    const double Filled = double(PerSide - 1) * Spacing + 2.0 * HalfSize;
    for (int32 Index = 0; Index < 256; ++Index)
    {
        const FVector Start = FVector(Unit(Random) * Filled, Unit(Random) * Filled, Unit(Random) * Filled) - FVector(HalfSize);
        const FVector Direction = FVector(Unit(Random) - 0.5, Unit(Random) - 0.5, Unit(Random) - 0.5).GetSafeNormal();
        Level.Rays.push_back({Start, Start + Direction * (3.0 * Spacing)});
    }
    return Level;
}

// The nearest entry of the segment into any box grown by Grow, as a fraction of the way.
double PlainSlabLoop(const std::vector<FPlainBox>& Boxes, const FRay& Ray, double Grow)
{
    const FVector Delta = Ray.End - Ray.Start;
    const double Inverse[3] = {1.0 / Delta.X, 1.0 / Delta.Y, 1.0 / Delta.Z};
    const double Origin[3] = {Ray.Start.X, Ray.Start.Y, Ray.Start.Z};
    double Best = 2.0;
    for (const FPlainBox& Box : Boxes)
    {
        const double Low[3] = {Box.Min.X - Grow, Box.Min.Y - Grow, Box.Min.Z - Grow};
        const double High[3] = {Box.Max.X + Grow, Box.Max.Y + Grow, Box.Max.Z + Grow};
        double Enter = 0.0;
        double Leave = 1.0;
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            double T1 = (Low[Axis] - Origin[Axis]) * Inverse[Axis];
            double T2 = (High[Axis] - Origin[Axis]) * Inverse[Axis];
            if (T1 > T2)
            {
                std::swap(T1, T2);
            }
            Enter = std::max(Enter, T1);
            Leave = std::min(Leave, T2);
        }
        if (Enter <= Leave && Enter < Best)
        {
            Best = Enter;
        }
    }
    return Best;
}

void BM_LineTraceSingle(benchmark::State& State)
{
    FBoxLevel& Level = LevelOf(State.range(0));
    size_t Next = 0;
    size_t NextBaseline = 0;
    KorvanthBench::RunPaired(
        State, "slab_loop",
        [&] {
            const FRay& Ray = Level.Rays[Next++ % Level.Rays.size()];
            FHitResult Hit;
            benchmark::DoNotOptimize(Level.World->LineTraceSingleByChannel(Hit, Ray.Start, Ray.End, ECC_Visibility));
        },
        [&] { benchmark::DoNotOptimize(PlainSlabLoop(Level.Boxes, Level.Rays[NextBaseline++ % Level.Rays.size()], 0.0)); },
        int64_t(Level.Boxes.size()));
}
// The plain loop runs as many times as the engine's: at the large sizes a fixed
// count keeps it to seconds.
BENCHMARK(BM_LineTraceSingle)->Arg(1)->Arg(100);
BENCHMARK(BM_LineTraceSingle)->Arg(10000)->Arg(100000)->Iterations(20000);

void BM_LineTraceMulti(benchmark::State& State)
{
    FBoxLevel& Level = LevelOf(State.range(0));
    size_t Next = 0;
    size_t NextBaseline = 0;
    std::vector<FHitResult> Hits;
    KorvanthBench::RunPaired(
        State, "slab_loop",
        [&] {
            const FRay& Ray = Level.Rays[Next++ % Level.Rays.size()];
            benchmark::DoNotOptimize(Level.World->LineTraceMultiByChannel(Hits, Ray.Start, Ray.End, ECC_Visibility));
        },
        [&] { benchmark::DoNotOptimize(PlainSlabLoop(Level.Boxes, Level.Rays[NextBaseline++ % Level.Rays.size()], 0.0)); },
        int64_t(Level.Boxes.size()));
}
BENCHMARK(BM_LineTraceMulti)->Arg(100);
BENCHMARK(BM_LineTraceMulti)->Arg(100000)->Iterations(5000);

// A character's capsule swept a short way down, as the floor check does, and a
// sphere swept along the rays; the baseline grows the boxes by the shape instead.
void BM_SweepCapsuleDown(benchmark::State& State)
{
    FBoxLevel& Level = LevelOf(State.range(0));
    const FCollisionShape Capsule = FCollisionShape::MakeCapsule(34.f, 88.f);
    size_t Next = 0;
    size_t NextBaseline = 0;
    auto Down = [&](size_t Index) {
        const FRay& Ray = Level.Rays[Index % Level.Rays.size()];
        return FRay{Ray.Start, Ray.Start - FVector(0.0, 0.0, 150.0)};
    };
    KorvanthBench::RunPaired(
        State, "grown_slab_loop",
        [&] {
            const FRay Ray = Down(Next++);
            FHitResult Hit;
            benchmark::DoNotOptimize(
                Level.World->SweepSingleByChannel(Hit, Ray.Start, Ray.End, FQuat::Identity, ECC_Pawn, Capsule));
        },
        [&] { benchmark::DoNotOptimize(PlainSlabLoop(Level.Boxes, Down(NextBaseline++), 88.0)); }, int64_t(Level.Boxes.size()));
}
BENCHMARK(BM_SweepCapsuleDown)->Arg(1)->Arg(100);
BENCHMARK(BM_SweepCapsuleDown)->Arg(10000)->Arg(100000)->Iterations(5000);

void BM_SweepSphere(benchmark::State& State)
{
    FBoxLevel& Level = LevelOf(State.range(0));
    const FCollisionShape Sphere = FCollisionShape::MakeSphere(20.f);
    size_t Next = 0;
    size_t NextBaseline = 0;
    KorvanthBench::RunPaired(
        State, "grown_slab_loop",
        [&] {
            const FRay& Ray = Level.Rays[Next++ % Level.Rays.size()];
            FHitResult Hit;
            benchmark::DoNotOptimize(Level.World->SweepSingleByChannel(Hit, Ray.Start, Ray.End, FQuat::Identity, ECC_Pawn, Sphere));
        },
        [&] { benchmark::DoNotOptimize(PlainSlabLoop(Level.Boxes, Level.Rays[NextBaseline++ % Level.Rays.size()], 20.0)); },
        int64_t(Level.Boxes.size()));
}
BENCHMARK(BM_SweepSphere)->Arg(1)->Arg(100);
BENCHMARK(BM_SweepSphere)->Arg(10000)->Arg(100000)->Iterations(5000);

// One sphere moving among N static overlap spheres on a grid: each move brings
// the overlaps up to date. The baseline tests the mover against every sphere.
void BM_OverlapUpdateOneMoving(benchmark::State& State)
{
    StartEngine();
    const int64_t Count = State.range(0);
    UWorld* World = UWorld::CreateWorld(FName(TEXT("OverlapLevel")));
    const int64_t PerSide = std::max<int64_t>(1, int64_t(std::ceil(std::cbrt(double(Count)))));
    std::vector<FVector> Centers;
    for (int64_t Index = 0; Index < Count; ++Index)
    {
        const FVector Center(double(Index % PerSide) * Spacing, double((Index / PerSide) % PerSide) * Spacing,
                             double(Index / (PerSide * PerSide)) * Spacing);
        USphereComponent* Sphere = NewObject<USphereComponent>(World);
        Sphere->InitSphereRadius(float(HalfSize));
        Sphere->SetWorldLocation(Center);
        Sphere->RegisterComponent();
        Centers.push_back(Center);
    }
    USphereComponent* Mover = NewObject<USphereComponent>(World);
    Mover->InitSphereRadius(float(HalfSize));
    Mover->RegisterComponent();
    World->BeginPlay();
    const double Side = double(PerSide) * Spacing;
    int64_t Step = 0;
    int64_t BaselineStep = 0;
    auto Place = [&](int64_t Index) {
        const double T = double(Index % 1000) / 1000.0;
        return FVector(T * Side, std::fmod(T * 7.0, 1.0) * Side, std::fmod(T * 13.0, 1.0) * Side);
    };
    KorvanthBench::RunPaired(
        State, "sphere_loop", [&] { Mover->SetWorldLocation(Place(Step++)); },
        [&] {
            const FVector At = Place(BaselineStep++);
            int64_t Touching = 0;
            for (const FVector& Center : Centers)
            {
                Touching += (Center - At).SizeSquared() < (2.0 * HalfSize) * (2.0 * HalfSize) ? 1 : 0;
            }
            benchmark::DoNotOptimize(Touching);
        },
        std::max<int64_t>(1, Count));
    World->DestroyWorld();
}
BENCHMARK(BM_OverlapUpdateOneMoving)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000);

// A tick of a world of N static overlap spheres where nothing moves.
void BM_OverlapsInAStillTick(benchmark::State& State)
{
    StartEngine();
    const int64_t Count = State.range(0);
    UWorld* World = UWorld::CreateWorld(FName(TEXT("StillLevel")));
    const int64_t PerSide = std::max<int64_t>(1, int64_t(std::ceil(std::cbrt(double(Count)))));
    for (int64_t Index = 0; Index < Count; ++Index)
    {
        USphereComponent* Sphere = NewObject<USphereComponent>(World);
        Sphere->InitSphereRadius(float(HalfSize));
        Sphere->SetWorldLocation(FVector(double(Index % PerSide) * Spacing, double((Index / PerSide) % PerSide) * Spacing,
                                         double(Index / (PerSide * PerSide)) * Spacing));
        Sphere->RegisterComponent();
    }
    World->BeginPlay();
    int64_t Counter = 0;
    KorvanthBench::RunPaired(
        State, "empty_loop", [&] { World->Tick(1.f / 60.f); }, [&] { benchmark::DoNotOptimize(++Counter); }, 1);
    World->DestroyWorld();
}
BENCHMARK(BM_OverlapsInAStillTick)->Arg(100)->Arg(1000)->Arg(10000);
} // namespace
