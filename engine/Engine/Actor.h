#pragma once

#include "Engine/EngineTypes.h"

#include <cstdint>

class AController;
class APawn;
class UActorComponent;
class UDamageType;
class UInputComponent;
class UPrimitiveComponent;
class USceneComponent;
class UWorld;
class FTimerManager;
struct FDamageEvent;

// Something placed in a world: a set of components with a root that gives its
// place. Its outer is its world.
class AActor : public UObject
{
    DECLARE_CLASS(AActor, UObject)

public:
    explicit AActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    FActorTickFunction PrimaryActorTick;
    // Seconds of game time from begin-play until the actor destroys itself; 0 lives on.
    float InitialLifeSpan = 0.f;
    // What spawning does when the spawn parameters leave it Undefined.
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    bool bCanBeDamaged = true;
    bool bHidden = false;
    std::vector<FName> Tags;
    // The input component of a pawn possessed by a local player, or of a player controller.
    UInputComponent* InputComponent = nullptr;

    // The damage record that TakeDamage keeps.
    float LastDamageTaken = 0.f;
    float TotalDamageTaken = 0.f;
    int32 DamageEventCount = 0;
    AController* LastDamageInstigator = nullptr;
    AActor* LastDamageCauser = nullptr;
    TSubclassOf<UDamageType> LastDamageTypeClass;

    UWorld* GetWorld() const override;
    FTimerManager& GetWorldTimerManager() const;

    USceneComponent* GetRootComponent() const { return RootComponent; }
    bool SetRootComponent(USceneComponent* NewRootComponent);

    const std::vector<UActorComponent*>& GetComponents() const { return OwnedComponents; }
    template <class T>
    void GetComponents(std::vector<T*>& OutComponents) const
    {
        for (UActorComponent* Component : OwnedComponents)
        {
            if (T* Typed = Cast<T>(Component))
            {
                OutComponents.push_back(Typed);
            }
        }
    }
    UActorComponent* FindComponentByClass(UClass* ComponentClass) const;
    template <class T>
    T* FindComponentByClass() const
    {
        return static_cast<T*>(FindComponentByClass(T::StaticClass()));
    }
    void AddOwnedComponent(UActorComponent* Component);
    void RemoveOwnedComponent(UActorComponent* Component);

    // Registers every auto-registering component with the actor's world.
    void RegisterAllComponents();
    void UnregisterAllComponents();
    void InitializeComponents();
    virtual void PostInitializeComponents() {}

    FVector GetActorLocation() const { return K2_GetActorLocation(); }
    // The root's world location, or the zero vector without a root.
    FVector K2_GetActorLocation() const;
    FRotator GetActorRotation() const;
    FQuat GetActorQuat() const;
    FVector GetActorScale3D() const;
    FTransform GetActorTransform() const;
    FVector GetActorForwardVector() const;
    FVector GetActorRightVector() const;
    FVector GetActorUpVector() const;
    // The root's velocity, or zero.
    virtual FVector GetVelocity() const;

    bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void SetActorScale3D(FVector NewScale3D);
    void AddActorWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddActorWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                               ETeleportType Teleport = ETeleportType::None);

    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
    bool AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
    AActor* GetAttachParentActor() const;

    AActor* GetOwner() const { return Owner; }
    template <class T>
    T* GetOwner() const
    {
        return Cast<T>(Owner);
    }
    virtual void SetOwner(AActor* NewOwner);
    APawn* GetInstigator() const { return Instigator; }
    void SetInstigator(APawn* InInstigator) { Instigator = InInstigator; }
    AController* GetInstigatorController() const;

    // Once: begins play (see BeginPlay) and starts the life span.
    void DispatchBeginPlay();
    bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
    // Begins play for each registered component that has not, then runs
    // content's ReceiveBeginPlay when the class has one.
    virtual void BeginPlay();
    virtual void EndPlay();
    // Runs content's ReceiveTick when the class has one.
    virtual void Tick(float DeltaSeconds);
    void SetActorTickEnabled(bool bEnabled);
    bool IsActorTickEnabled() const;
    void SetActorTickInterval(float TickInterval) { PrimaryActorTick.TickInterval = TickInterval; }

    // Ends play, unregisters the components, leaves the world and marks the
    // actor and its components as garbage; the collector frees them later.
    virtual bool Destroy();
    bool K2_DestroyActor() { return Destroy(); }
    bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
    // Called during Destroy, after EndPlay.
    virtual void Destroyed() {}

    void SetLifeSpan(float InLifespan);
    // Seconds left, 0 when the actor lives on.
    float GetLifeSpan() const;

    bool GetActorEnableCollision() const { return bActorEnableCollision; }
    void SetActorEnableCollision(bool bNewActorEnableCollision);
    void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }
    bool IsHidden() const { return bHidden; }
    bool ActorHasTag(FName Tag) const;

    // Records the damage and answers the amount taken.
    virtual float TakeDamage(float DamageAmount, const FDamageEvent& DamageEvent, AController* EventInstigator, AActor* DamageCauser);
    // Called on both actors when a component of this one has a blocking hit.
    virtual void NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved,
                           FVector HitLocation, FVector HitNormal, FVector NormalImpulse, const FHitResult& Hit);
    virtual void NotifyActorBeginOverlap(AActor* OtherActor);
    virtual void NotifyActorEndOverlap(AActor* OtherActor);

    // Brings a deferred spawn (FActorSpawnParameters::bDeferConstruction) into the world.
    void FinishSpawning(const FTransform& Transform);

protected:
    USceneComponent* RootComponent = nullptr;

private:
    friend class UWorld;
    friend class UActorComponent;
    friend class USceneComponent;
    void UpdateLifeSpan(double TimeSeconds);
    // The serial of the latest component added to any actor's list.
    static uint64 GetLastOwnedComponentSerial();

    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;
    std::vector<UActorComponent*> OwnedComponents;
    // Its place in its world: spawn order (0 before spawning) and slot among the world's actors.
    uint64 WorldSerial = 0;
    size_t WorldIndex = SIZE_MAX;
    // Controllers tick before every other actor.
    bool bTicksBeforeOthers = false;
    bool bInLifeSpanList = false;
    bool bActorEnableCollision = true;
    bool bActorHasBegunPlay = false;
    bool bActorIsBeingDestroyed = false;
    bool bDeferredSpawn = false;
    double LifeSpanExpireTime = 0.0;
};
