// A reflected call of the module's functions through their thunks, as content
// makes it (ProcessEvent with a parameter block read back by the script frame),
// beside the direct C++ call of the same function on the same object.
#include "BenchSupport.h"

#include "TP_WeaponComponent.h"

#include "CoreUObject/UObjectRegistration.h"
#include "EnhancedInput/EnhancedInputModule.h"
#include "Engine/World.h"

namespace
{
struct FWeaponScene
{
    FWeaponScene()
    {
        static const bool bStarted = [] {
            ProcessNewlyLoadedUObjects();
            FEnhancedInputModule::Startup();
            return true;
        }();
        (void)bStarted;
        World = UWorld::CreateWorld(FName("ReflectedCallBenchWorld"));
        AActor* Carrier = World->SpawnActor<AActor>(FVector(), FRotator());
        Weapon = NewObject<UTP_WeaponComponent>(Carrier);
        Weapon->RegisterComponent();
        Weapon->CoolOff(2.0f);
    }
    ~FWeaponScene() { World->DestroyWorld(); }

    UWorld* World = nullptr;
    UTP_WeaponComponent* Weapon = nullptr;
};
} // namespace

static void BM_ReflectedGetRemainingCooldown(benchmark::State& State)
{
    FWeaponScene Scene;
    UTP_WeaponComponent* Weapon = Scene.Weapon;
    UFunction* Function = Weapon->FindFunctionChecked(FName("GetRemainingCooldown"));
    struct
    {
        float ReturnValue;
    } Parms{};
    KorvanthBench::RunPaired(
        State, "direct_call",
        [&] {
            Weapon->ProcessEvent(Function, &Parms);
            benchmark::DoNotOptimize(Parms.ReturnValue);
        },
        [&] { benchmark::DoNotOptimize(Weapon->GetRemainingCooldown()); });
}
BENCHMARK(BM_ReflectedGetRemainingCooldown);

static void BM_ReflectedCoolOff(benchmark::State& State)
{
    FWeaponScene Scene;
    UTP_WeaponComponent* Weapon = Scene.Weapon;
    UFunction* Function = Weapon->FindFunctionChecked(FName("CoolOff"));
    struct
    {
        float CooldownDuration;
    } Parms{2.0f};
    KorvanthBench::RunPaired(
        State, "direct_call", [&] { Weapon->ProcessEvent(Function, &Parms); },
        [&] {
            Weapon->CoolOff(2.0f);
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_ReflectedCoolOff);

// Found by name on every call, as content's call by name does.
static void BM_CallFunctionByName(benchmark::State& State)
{
    FWeaponScene Scene;
    UTP_WeaponComponent* Weapon = Scene.Weapon;
    const FName Name("GetRemainingCooldown");
    struct
    {
        float ReturnValue;
    } Parms{};
    KorvanthBench::RunPaired(
        State, "direct_call",
        [&] {
            Weapon->CallFunctionByName(Name, &Parms);
            benchmark::DoNotOptimize(Parms.ReturnValue);
        },
        [&] { benchmark::DoNotOptimize(Weapon->GetRemainingCooldown()); });
}
BENCHMARK(BM_CallFunctionByName);
