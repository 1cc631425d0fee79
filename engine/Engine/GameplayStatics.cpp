/*
 * Gives game code static helpers that find a world from a context object and pass the request on
 * to it, for players, time, pausing, sounds and timers. A null context or one without a world is
 * tolerated: queries answer null, false, zero or -1, and actions on the world are skipped. It also
 * owns the global engine object, made by CreateEngine and released by DestroyEngine; playing a
 * sound consults that object but works without it.
 */
#include "Engine/GameplayStatics.h"

#include "Engine/Character.h"
#include "Engine/Engine.h"
#include "Engine/GameModeBase.h"
#include "Engine/InputComponent.h"
#include "Engine/KismetSystemLibrary.h"
#include "Engine/PlayerController.h"
#include "Engine/World.h"

IMPLEMENT_CLASS(UDamageType, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(USoundBase, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UGameplayStatics, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UKismetSystemLibrary, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UEngine, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UInputComponent, "/Script/Engine", "Engine", CLASS_Config)

UEngine* GEngine = nullptr;

UDamageType::UDamageType(const FObjectInitializer& ObjectInitializer) : Super()
{
    (void)ObjectInitializer;
}

USoundBase::USoundBase(const FObjectInitializer& ObjectInitializer) : Super()
{
    (void)ObjectInitializer;
}

UInputComponent::UInputComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

UEngine::UEngine(const FObjectInitializer& ObjectInitializer) : Super()
{
    (void)ObjectInitializer;
}

// Creates the engine on the first call and returns the same object on later ones, until
// DestroyEngine clears it.
UEngine* UEngine::CreateEngine()
{
    if (!GEngine)
    {
        GEngine = NewObject<UEngine>(nullptr, StaticClass(), FName(TEXT("GameEngine")));
        // GEngine is a plain pointer that the collector does not follow, so rooting is what keeps
        // the engine alive.
        GEngine->AddToRoot();
    }
    return GEngine;
}

void UEngine::DestroyEngine()
{
    if (GEngine)
    {
        // The root reference goes first, since a rooted object is kept from collection. Clearing
        // GEngine then lets a later CreateEngine make a new engine and turns a repeated destroy
        // into a no-op.
        GEngine->RemoveFromRoot();
        GEngine->MarkAsGarbage();
        GEngine = nullptr;
    }
}

UGameplayStatics::UGameplayStatics(const FObjectInitializer& ObjectInitializer) : Super()
{
    (void)ObjectInitializer;
}

// Returns what TakeDamage reports, which may differ from BaseDamage. Zero damage returns early and
// never reaches the actor, while a negative amount is passed through.
float UGameplayStatics::ApplyDamage(AActor* DamagedActor, float BaseDamage, AController* EventInstigator, AActor* DamageCauser,
                                    TSubclassOf<UDamageType> DamageTypeClass)
{
    if (!DamagedActor || BaseDamage == 0.f)
    {
        return 0.f;
    }
    // With no class given, the event carries plain UDamageType, so its damage class is not null.
    const FDamageEvent DamageEvent(DamageTypeClass ? DamageTypeClass : TSubclassOf<UDamageType>(UDamageType::StaticClass()));
    return DamagedActor->TakeDamage(BaseDamage, DamageEvent, EventInstigator, DamageCauser);
}

// Produces no audio itself: it describes the request in an FPlayedSound and leaves it with the
// world.
void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location, FRotator Rotation,
                                           float VolumeMultiplier, float PitchMultiplier, float StartTime,
                                           USoundAttenuation* AttenuationSettings, USoundConcurrency* ConcurrencySettings,
                                           const AActor* OwningActor, const UInitialActiveSoundParams* InitialParams)
{
    (void)AttenuationSettings, (void)ConcurrencySettings, (void)InitialParams;
    // Without an engine object sound counts as enabled; only an engine whose UseSound answers
    // false silences it.
    if (!Sound || !WorldContextObject || (GEngine && !GEngine->UseSound()))
    {
        return;
    }
    UWorld* World = WorldContextObject->GetWorld();
    if (!World)
    {
        return;
    }
    FPlayedSound Played;
    Played.Sound = Sound;
    Played.Location = Location;
    Played.Rotation = Rotation;
    Played.VolumeMultiplier = VolumeMultiplier;
    Played.PitchMultiplier = PitchMultiplier;
    Played.StartTime = StartTime;
    // Stamped from the audio clock, not from GetTimeSeconds.
    Played.AudioTime = World->GetAudioTimeSeconds();
    Played.OwningActor = OwningActor;
    World->RecordPlayedSound(Played);
}

void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location, float VolumeMultiplier,
                                           float PitchMultiplier, float StartTime)
{
    // The rotation argument selects the longer overload; without it this would call itself.
    PlaySoundAtLocation(WorldContextObject, Sound, Location, FRotator::ZeroRotator, VolumeMultiplier, PitchMultiplier, StartTime);
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    // A negative index must be stopped here: -1 would pass the size test below and then turn into
    // a huge size_t.
    if (!World || PlayerIndex < 0)
    {
        return nullptr;
    }
    const std::vector<APlayerController*> Controllers = World->GetPlayerControllers();
    // With two controllers, indices 0 and 1 are answered and 2 gives null.
    return PlayerIndex < int32(Controllers.size()) ? Controllers[size_t(PlayerIndex)] : nullptr;
}

// Null can mean either that there is no such player or that the player has no pawn at the moment.
APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
    APlayerController* PC = GetPlayerController(WorldContextObject, PlayerIndex);
    return PC ? PC->GetPawn() : nullptr;
}

// Also null when the player's pawn is not an ACharacter, so a null here does not prove there is no
// pawn.
ACharacter* UGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
    return Cast<ACharacter>(GetPlayerPawn(WorldContextObject, PlayerIndex));
}

AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World ? World->GetAuthGameMode() : nullptr;
}

// Zero without a world looks the same as a world whose clock reads zero.
double UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World ? World->GetTimeSeconds() : 0.0;
}

double UGameplayStatics::GetRealTimeSeconds(const UObject* WorldContextObject)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World ? World->GetRealTimeSeconds() : 0.0;
}

void UGameplayStatics::SetGamePaused(const UObject* WorldContextObject, bool bPaused)
{
    if (UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr)
    {
        World->SetPaused(bPaused);
    }
}

UKismetSystemLibrary::UKismetSystemLibrary(const FObjectInitializer& ObjectInitializer) : Super()
{
    (void)ObjectInitializer;
}

// Takes the handle by reference so the caller's own copy is reset, even when no world is found.
void UKismetSystemLibrary::K2_ClearAndInvalidateTimerHandle(const UObject* WorldContextObject, FTimerHandle& Handle)
{
    if (UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr)
    {
        // Has to come before Invalidate, as the timer manager needs the handle to find the timer.
        World->GetTimerManager().ClearTimer(Handle);
    }
    Handle.Invalidate();
}

// The handle is a copy, so the caller's handle keeps its value after the timer is cleared.
void UKismetSystemLibrary::K2_ClearTimerHandle(const UObject* WorldContextObject, FTimerHandle Handle)
{
    if (UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr)
    {
        World->GetTimerManager().ClearTimer(Handle);
    }
}

bool UKismetSystemLibrary::K2_IsTimerActiveHandle(const UObject* WorldContextObject, FTimerHandle Handle)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World && World->GetTimerManager().IsTimerActive(Handle);
}

bool UKismetSystemLibrary::K2_TimerExistsHandle(const UObject* WorldContextObject, FTimerHandle Handle)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World && World->GetTimerManager().TimerExists(Handle);
}

// Answers -1 without a world, so that case cannot be mistaken for a timer with 0 seconds left.
float UKismetSystemLibrary::K2_GetTimerRemainingTimeHandle(const UObject* WorldContextObject, FTimerHandle Handle)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World ? World->GetTimerManager().GetTimerRemaining(Handle) : -1.f;
}
