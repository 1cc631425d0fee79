#pragma once

#include "Engine/EngineTypes.h"

class AActor;
class UWorld;

// A piece of an actor's behaviour. A component whose outer is an actor belongs
// to that actor from its construction on.
class UActorComponent : public UObject
{
    DECLARE_CLASS(UActorComponent, UObject)

public:
    explicit UActorComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

private:
    // The world, the tick function and these flags fill the rest of the
    // object's first cache line, the one its header is in: a world's tick reads
    // that line and the derived class's own fields, nothing between.
    UWorld* WorldPrivate = nullptr;

public:
    FActorComponentTickFunction PrimaryComponentTick;

private:
    bool bRegistered = false;
    bool bHasBegunPlay = false;
    bool bIsBeingDestroyed = false;

public:
    bool bAutoRegister = true;
    bool bAutoActivate = true;
    bool bWantsInitializeComponent = false;
    std::vector<FName> ComponentTags;

    // The actor among the outers, or none.
    AActor* GetOwner() const;
    template <class T>
    T* GetOwner() const
    {
        return Cast<T>(GetOwner());
    }

    // The world cached at registration; else the owner's world unless the owner
    // is a class default object; else the outer when it is a world; else none.
    UWorld* GetWorld() const override;

    void RegisterComponent();
    void RegisterComponentWithWorld(UWorld* InWorld);
    void UnregisterComponent();
    bool IsRegistered() const { return bRegistered; }

    virtual void OnRegister();
    virtual void OnUnregister();
    virtual void InitializeComponent();
    bool HasBeenInitialized() const { return bHasBeenInitialized; }

    // Records that play has begun; runs content's ReceiveBeginPlay when the class has one.
    virtual void BeginPlay();
    virtual void EndPlay();
    bool HasBegunPlay() const { return bHasBegunPlay; }

    virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);
    // How many times this class's base tick has run: an override that skips
    // Super leaves it where it was.
    int32 GetBaseTickCount() const { return BaseTickCount; }

    void SetComponentTickEnabled(bool bEnabled);
    bool IsComponentTickEnabled() const;
    void SetTickableWhenPaused(bool bTickableWhenPaused) { PrimaryComponentTick.bTickEvenWhenPaused = bTickableWhenPaused; }
    // Registered, begun play, able to tick and enabled.
    bool ShouldTick() const
    {
        return bRegistered && bHasBegunPlay && !bIsBeingDestroyed && PrimaryComponentTick.bCanEverTick &&
               PrimaryComponentTick.IsTickFunctionEnabled();
    }

    virtual void Activate(bool bReset = false);
    virtual void Deactivate();
    bool IsActive() const { return bIsActive; }
    void SetActive(bool bNewActive, bool bReset = false);

    // Ends play, unregisters, leaves the owner and marks the component as garbage.
    virtual void DestroyComponent(bool bPromoteChildren = false);
    bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

    bool ComponentHasTag(FName Tag) const;

protected:
    // Called by the world's tick when ShouldTick holds.
    friend class UWorld;
    friend class AActor;
    // Inline: the world's tick calls it once per ticking component.
    void ConditionalTickComponent(float DeltaTime, ELevelTick TickType)
    {
        float TickDelta = DeltaTime;
        if (ShouldTick() && PrimaryComponentTick.ConsumeInterval(DeltaTime, TickDelta))
        {
            TickComponent(TickDelta, TickType, &PrimaryComponentTick);
        }
    }

private:
    // The actor whose component list holds it, and its place in that list:
    // serials grow with every addition to any actor's list.
    AActor* ListedOwner = nullptr;
    uint64 OwnedSerial = 0;
    // Without an owner, its slot in the world's list of such components.
    size_t WorldUnownedIndex = 0;
    bool bHasBeenInitialized = false;
    bool bIsActive = false;
    int32 BaseTickCount = 0;
};
