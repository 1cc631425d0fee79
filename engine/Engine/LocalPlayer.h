#pragma once

#include "Engine/EngineTypes.h"

class APlayerController;
class ULocalPlayer;
class UWorld;

// Someone playing.
class UPlayer : public UObject
{
    DECLARE_CLASS(UPlayer, UObject)

public:
    explicit UPlayer(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    APlayerController* PlayerController = nullptr;

    virtual void SwitchController(APlayerController* PC);
};

// A service that lives as long as its local player.
class ULocalPlayerSubsystem : public UObject
{
    DECLARE_CLASS(ULocalPlayerSubsystem, UObject)

public:
    explicit ULocalPlayerSubsystem(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    virtual bool ShouldCreateSubsystem(UObject* Outer) const;
    virtual void Initialize() {}
    virtual void Deinitialize() {}

    ULocalPlayer* GetLocalPlayer() const;
    template <class T>
    T* GetLocalPlayer() const
    {
        return Cast<T>(GetOuter());
    }
};

// A player at this machine, with one subsystem of each configured class.
class ULocalPlayer : public UPlayer
{
    DECLARE_CLASS(ULocalPlayer, UPlayer)

public:
    explicit ULocalPlayer(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    int32 ControllerId = 0;

    // A new local player of the world, subsystems made.
    static ULocalPlayer* Create(UWorld* World);

    UWorld* GetWorld() const override;
    APlayerController* GetPlayerController(const UWorld* InWorld = nullptr) const;

    // Makes one subsystem of each class FEngineConfig lists, once, and initialises each.
    void InitializeSubsystems();
    void DeinitializeSubsystems();
    ULocalPlayerSubsystem* GetSubsystemBase(UClass* SubsystemClass) const;
    template <class T>
    T* GetSubsystem() const
    {
        return static_cast<T*>(GetSubsystemBase(T::StaticClass()));
    }
    template <class T>
    static T* GetSubsystem(const ULocalPlayer* LocalPlayer)
    {
        return LocalPlayer ? LocalPlayer->GetSubsystem<T>() : nullptr;
    }
    const std::vector<ULocalPlayerSubsystem*>& GetSubsystems() const { return Subsystems; }

private:
    friend class UWorld;
    UWorld* World = nullptr;
    std::vector<ULocalPlayerSubsystem*> Subsystems;
    bool bSubsystemsInitialized = false;
};
