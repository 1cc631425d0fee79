#pragma once

#include "Engine/Animation.h"
#include "Engine/PrimitiveComponent.h"

#include <unordered_map>

// A mesh drawn from a skeleton. It has no collision shape of its own.
class USkinnedMeshComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(USkinnedMeshComponent, UPrimitiveComponent)

public:
    explicit USkinnedMeshComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // Sockets, by name, relative to the component; what a skeleton's bones would give.
    void SetSocketRelativeTransform(FName SocketName, const FTransform& RelativeTransform);
    FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const override;
    bool DoesSocketExist(FName InSocketName) const override;

private:
    std::unordered_map<FName, FTransform> Sockets;
};

class USkeletalMeshComponent : public USkinnedMeshComponent
{
    DECLARE_CLASS(USkeletalMeshComponent, USkinnedMeshComponent)

public:
    explicit USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    // Registration makes an instance of it when none has been set.
    TSubclassOf<UAnimInstance> AnimClass;

    UAnimInstance* GetAnimInstance() const { return AnimScriptInstance; }
    void SetAnimInstance(UAnimInstance* NewInstance) { AnimScriptInstance = NewInstance; }
    void SetAnimInstanceClass(UClass* NewClass);

    // Runs the inherited tick and advances the animation.
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    // How many times the skeletal mesh's own tick ran.
    int32 GetSkeletalMeshTickCount() const { return SkeletalMeshTickCount; }

    void OnRegister() override;

private:
    void InitAnim();

    UAnimInstance* AnimScriptInstance = nullptr;
    int32 SkeletalMeshTickCount = 0;
};
