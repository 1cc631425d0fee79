#pragma once

#include "Engine/EngineTypes.h"

class USkeletalMeshComponent;

enum class EMontagePlayReturnType : uint8
{
    MontageLength = 0,
    Duration = 1,
};

// An animation asset played on demand.
class UAnimMontage : public UObject
{
    DECLARE_CLASS(UAnimMontage, UObject)

public:
    explicit UAnimMontage(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    float SequenceLength = 1.0f;
    float RateScale = 1.0f;

    float GetPlayLength() const { return SequenceLength; }
};

// One call of Montage_Play, as it was made.
struct FMontagePlayCall
{
    UAnimMontage* Montage;
    float PlayRate;
    EMontagePlayReturnType ReturnValueType;
    float TimeToStartMontageAt;
    bool bStopAllMontages;
    float ReturnValue;
};

// A montage running on an instance.
struct FAnimMontageInstance
{
    UAnimMontage* Montage = nullptr;
    float Position = 0.f;
    float PlayRate = 1.f;
    bool bPlaying = false;
};

// Runs the animation of a skeletal mesh; here, its montages.
class UAnimInstance : public UObject
{
    DECLARE_CLASS(UAnimInstance, UObject)

public:
    explicit UAnimInstance(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    // Starts the montage and answers its length, or its length over the play
    // rate for Duration; 0 when nothing could start. Every call is recorded.
    float Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate = 1.f,
                       EMontagePlayReturnType ReturnValueType = EMontagePlayReturnType::MontageLength,
                       float InTimeToStartMontageAt = 0.f, bool bStopAllMontages = true);
    // Stops that montage, or every montage when none is given.
    void Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage = nullptr);
    void StopAllMontages(float BlendOut);
    bool Montage_IsPlaying(const UAnimMontage* Montage) const;
    float Montage_GetPosition(const UAnimMontage* Montage) const;
    // The most recently started montage still playing, or none.
    UAnimMontage* GetCurrentActiveMontage() const;
    bool IsAnyMontagePlaying() const;

    const std::vector<FMontagePlayCall>& GetMontagePlayCalls() const { return MontagePlayCalls; }
    const std::vector<FAnimMontageInstance>& GetMontageInstances() const { return MontageInstances; }

    // Advances the montages; those that run past their end stop.
    virtual void UpdateAnimation(float DeltaSeconds);
    USkeletalMeshComponent* GetOwningComponent() const;
    AActor* GetOwningActor() const;

private:
    std::vector<FAnimMontageInstance> MontageInstances;
    std::vector<FMontagePlayCall> MontagePlayCalls;
};
