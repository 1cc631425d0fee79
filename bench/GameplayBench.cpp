// The module's hot paths: a game mode built after the first (the class lookup
// is done once per process), and the cooldown query the light weapon makes
// twice a frame.
#include "KorvanthGameMode.h"
#include "TP_WeaponComponent.h"

#include "CoreUObject/UObjectRegistration.h"
#include "EnhancedInput/EnhancedInputModule.h"
#include "Engine/World.h"

#include <benchmark/benchmark.h>

namespace
{
void StartEngine()
{
    static const bool bStarted = [] {
        ProcessNewlyLoadedUObjects();
        FEnhancedInputModule::Startup();
        return true;
    }();
    (void)bStarted;
}
} // namespace

static void BM_GameModeAfterTheFirst(benchmark::State& State)
{
    StartEngine();
    for (auto _ : State)
    {
        AKorvanthGameMode* Mode = NewObject<AKorvanthGameMode>();
        benchmark::DoNotOptimize(Mode->DefaultPawnClass.Get());
        DestroyObjectNow(Mode);
    }
}
BENCHMARK(BM_GameModeAfterTheFirst);

static void BM_GetRemainingCooldown(benchmark::State& State)
{
    StartEngine();
    UWorld* World = UWorld::CreateWorld(FName("BenchWorld"));
    AActor* Carrier = World->SpawnActor<AActor>(FVector(), FRotator());
    UTP_WeaponComponent* Weapon = NewObject<UTP_WeaponComponent>(Carrier);
    Weapon->RegisterComponent();
    Weapon->CoolOff(2.0f);
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Weapon->GetRemainingCooldown());
    }
    World->DestroyWorld();
}
BENCHMARK(BM_GetRemainingCooldown);
