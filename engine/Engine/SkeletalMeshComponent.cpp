#include "Engine/SkeletalMeshComponent.h"

#include "CoreUObject/GarbageCollection.h"
#include "Engine/Actor.h"

#include <algorithm>

IMPLEMENT_CLASS(UAnimMontage, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UAnimInstance, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(USkinnedMeshComponent, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(USkeletalMeshComponent, "/Script/Engine", "Engine", CLASS_Config)

UAnimMontage::UAnimMontage(const FObjectInitializer& ObjectInitializer) : Super()
{
    (void)ObjectInitializer;
}

UAnimInstance::UAnimInstance(const FObjectInitializer& ObjectInitializer) : Super()
{
    (void)ObjectInitializer;
}

void UAnimInstance::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    UAnimInstance* Instance = static_cast<UAnimInstance*>(This);
    for (FAnimMontageInstance& Montage : Instance->MontageInstances)
    {
        // Passed by reference, so the collector can change the stored pointer itself. That is why
        // null entries are swept out below.
        Collector.AddReferencedObject(Montage.Montage, This);
    }
    for (FMontagePlayCall& Call : Instance->MontagePlayCalls)
    {
        Collector.AddReferencedObject(Call.Montage, This);
    }
    // The sweep comes after the reporting loop because erasing inside it would invalidate the
    // iteration. Entries in MontagePlayCalls stay even if their montage became null, so the call
    // record keeps its length.
    std::erase_if(Instance->MontageInstances, [](const FAnimMontageInstance& M) { return M.Montage == nullptr; });
}

float UAnimInstance::Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate, EMontagePlayReturnType ReturnValueType,
                                  float InTimeToStartMontageAt, bool bStopAllMontages)
{
    float Result = 0.f;
    // A null montage, a zero length or a rate of 0 or less starts nothing and leaves running
    // montages alone. The call is still recorded below, with a result of 0.
    if (MontageToPlay && MontageToPlay->GetPlayLength() > 0.f && InPlayRate > 0.f)
    {
        if (bStopAllMontages)
        {
            StopAllMontages(0.f);
        }
        else
        {
            // An earlier run of the same montage is dropped while others go on. Since both
            // branches remove it, a montage has at most one entry, which lets lookups by montage
            // stop at the first match.
            Montage_Stop(0.f, MontageToPlay);
        }
        FAnimMontageInstance Instance;
        Instance.Montage = MontageToPlay;
        // A start time outside the montage is pulled to its nearest end: with a length of 3, a
        // start of 5 becomes 3 and -1 becomes 0.
        Instance.Position = FMath::Clamp(InTimeToStartMontageAt, 0.f, MontageToPlay->GetPlayLength());
        Instance.PlayRate = InPlayRate;
        Instance.bPlaying = true;
        MontageInstances.push_back(Instance);
        const float Length = MontageToPlay->GetPlayLength();
        // The length ignores the rates, the duration divides by both. A montage of 3 seconds at
        // play rate 1.5 and rate scale 1 returns 3 or 2.
        Result = ReturnValueType == EMontagePlayReturnType::MontageLength ? Length
                                                                          : Length / (InPlayRate * MontageToPlay->RateScale);
    }
    MontagePlayCalls.push_back({MontageToPlay, InPlayRate, ReturnValueType, InTimeToStartMontageAt, bStopAllMontages, Result});
    return Result;
}

void UAnimInstance::Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage)
{
    (void)InBlendOutTime;
    // Null means every montage, which StopAllMontages relies on. Removal is immediate in both
    // cases, as the blend time is not used.
    if (!Montage)
    {
        MontageInstances.clear();
        return;
    }
    std::erase_if(MontageInstances, [Montage](const FAnimMontageInstance& M) { return M.Montage == Montage; });
}

void UAnimInstance::StopAllMontages(float BlendOut)
{
    Montage_Stop(BlendOut, nullptr);
}

bool UAnimInstance::Montage_IsPlaying(const UAnimMontage* Montage) const
{
    return std::any_of(MontageInstances.begin(), MontageInstances.end(),
                       [Montage](const FAnimMontageInstance& M) { return M.bPlaying && M.Montage == Montage; });
}

float UAnimInstance::Montage_GetPosition(const UAnimMontage* Montage) const
{
    for (const FAnimMontageInstance& M : MontageInstances)
    {
        if (M.Montage == Montage)
        {
            return M.Position;
        }
    }
    return 0.f;
}

UAnimMontage* UAnimInstance::GetCurrentActiveMontage() const
{
    // Walks backwards because new entries are appended, so the montage started last wins.
    for (auto It = MontageInstances.rbegin(); It != MontageInstances.rend(); ++It)
    {
        if (It->bPlaying)
        {
            return It->Montage;
        }
    }
    return nullptr;
}

bool UAnimInstance::IsAnyMontagePlaying() const
{
    return GetCurrentActiveMontage() != nullptr;
}

void UAnimInstance::UpdateAnimation(float DeltaSeconds)
{
    for (FAnimMontageInstance& M : MontageInstances)
    {
        if (M.bPlaying && M.Montage)
        {
            M.Position += DeltaSeconds * M.PlayRate * M.Montage->RateScale;
            // From 1.9 in a montage of length 2, a step of 0.2 reaches 2.1, is cut to 2 and ends
            // playback. The entry is erased after the loop, so the position then reads as 0 from
            // Montage_GetPosition.
            if (M.Position >= M.Montage->GetPlayLength())
            {
                M.Position = M.Montage->GetPlayLength();
                M.bPlaying = false;
            }
        }
    }
    std::erase_if(MontageInstances, [](const FAnimMontageInstance& M) { return !M.bPlaying; });
}

USkeletalMeshComponent* UAnimInstance::GetOwningComponent() const
{
    // Works for instances made by InitAnim, which passes the component as outer. An instance with
    // no such component among its outers gives null here and in GetOwningActor.
    return GetTypedOuter<USkeletalMeshComponent>();
}

AActor* UAnimInstance::GetOwningActor() const
{
    const USkeletalMeshComponent* Component = GetOwningComponent();
    return Component ? Component->GetOwner() : nullptr;
}

USkinnedMeshComponent::USkinnedMeshComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

void USkinnedMeshComponent::SetSocketRelativeTransform(FName SocketName, const FTransform& RelativeTransform)
{
    Sockets[SocketName] = RelativeTransform;
    if (IsRegistered())
    {
        // What hangs from the socket moved.
        OnWorldTransformChanged();
    }
}

FTransform USkinnedMeshComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
    auto It = Sockets.find(InSocketName);
    if (It == Sockets.end())
    {
        // Unknown names are left to the base class.
        return Super::GetSocketTransform(InSocketName, TransformSpace);
    }
    switch (TransformSpace)
    {
    case RTS_Component:
    case RTS_ParentBoneSpace:
        // Sockets are stored relative to the component, so component space needs no conversion.
        // Parent bone space gets the same answer.
        return It->second;
    case RTS_Actor:
    {
        const AActor* Owner = GetOwner();
        const USceneComponent* Root = Owner ? Owner->GetRootComponent() : nullptr;
        // The socket's transform applies first, then the component's, which takes it to world
        // space. Actor space then expresses that relative to the root, or keeps it in world space
        // when there is no owner or root.
        const FTransform World = It->second * GetComponentTransform();
        return Root ? World.GetRelativeTransform(Root->GetComponentTransform()) : World;
    }
    default:
        return It->second * GetComponentTransform();
    }
}

bool USkinnedMeshComponent::DoesSocketExist(FName InSocketName) const
{
    return Sockets.contains(InSocketName);
}

USkeletalMeshComponent::USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void USkeletalMeshComponent::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    USkeletalMeshComponent* Component = static_cast<USkeletalMeshComponent*>(This);
    Collector.AddReferencedObject(Component->AnimScriptInstance, This);
    Collector.AddReferencedObject(Component->AnimClass, This);
}

void USkeletalMeshComponent::SetAnimInstanceClass(UClass* NewClass)
{
    AnimClass = NewClass;
    if (IsRegistered())
    {
        // InitAnim creates an instance only when there is none, so the old one must be let go
        // first. Before registration only the class is stored, and OnRegister creates the instance
        // later.
        AnimScriptInstance = nullptr;
        InitAnim();
    }
}

void USkeletalMeshComponent::InitAnim()
{
    // An instance set by hand before registration is kept. A null class, or one not derived from
    // UAnimInstance, leaves the component without an instance.
    if (!AnimScriptInstance && AnimClass && AnimClass->IsChildOf(UAnimInstance::StaticClass()))
    {
        AnimScriptInstance = NewObject<UAnimInstance>(this, AnimClass);
    }
}

void USkeletalMeshComponent::OnRegister()
{
    Super::OnRegister();
    InitAnim();
}

void USkeletalMeshComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Counts ticks even when there is no instance to update.
    ++SkeletalMeshTickCount;
    if (AnimScriptInstance)
    {
        AnimScriptInstance->UpdateAnimation(DeltaTime);
    }
}
