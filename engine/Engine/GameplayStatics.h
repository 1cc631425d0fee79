/*
 * Declares stateless helpers that let game code reach damage, sound, players, the game mode,
 * clocks and pausing without holding a world. Every method is static and the class declares no
 * fields, so no instance is needed. All but ApplyDamage take a context object that stands for the
 * world to act on; ApplyDamage works from the damaged actor alone.
 */
#pragma once

#include "Engine/DamageType.h"
#include "Engine/SoundBase.h"

class ACharacter;
class AController;
class AGameModeBase;
class APawn;
class APlayerController;
class UInitialActiveSoundParams;
class USoundAttenuation;
class USoundConcurrency;

class UGameplayStatics : public UObject
{
    DECLARE_CLASS(UGameplayStatics, UObject)

public:
    explicit UGameplayStatics(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // Hands the damage to the actor's TakeDamage; nothing without an actor or
    // with no damage. A null type means UDamageType. Answers the damage taken.
    static float ApplyDamage(AActor* DamagedActor, float BaseDamage, AController* EventInstigator, AActor* DamageCauser,
                             TSubclassOf<UDamageType> DamageTypeClass);

    // Records the sound in the context's world (UWorld::GetPlayedSounds); nothing
    // without a sound or a world.
    static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
                                    FRotator Rotation = FRotator::ZeroRotator, float VolumeMultiplier = 1.f,
                                    float PitchMultiplier = 1.f, float StartTime = 0.f, USoundAttenuation* AttenuationSettings = nullptr,
                                    USoundConcurrency* ConcurrencySettings = nullptr, const AActor* OwningActor = nullptr,
                                    const UInitialActiveSoundParams* InitialParams = nullptr);
    // A number as fourth argument picks this form, so a volume can be given without a rotation.
    // VolumeMultiplier has no default here: with one, a call with three arguments would match both
    // forms and not compile.
    static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location, float VolumeMultiplier,
                                    float PitchMultiplier = 1.f, float StartTime = 0.f);

    static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
    static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);
    static ACharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
    static AGameModeBase* GetGameMode(const UObject* WorldContextObject);
    // Keep the result in a double. A float at 16384 seconds, about four and a half hours, can only
    // step by nearly 2 milliseconds, too coarse for measuring frames.
    static double GetTimeSeconds(const UObject* WorldContextObject);
    static double GetRealTimeSeconds(const UObject* WorldContextObject);
    static void SetGamePaused(const UObject* WorldContextObject, bool bPaused);
};
