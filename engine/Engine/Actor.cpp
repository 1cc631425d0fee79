#include "Engine/Actor.h"

#include "Core/Logging.h"
#include "CoreUObject/GarbageCollection.h"
#include "Engine/ActorComponent.h"
#include "Engine/Controller.h"
#include "Engine/DamageType.h"
#include "Engine/InputComponent.h"
#include "Engine/Pawn.h"
#include "Engine/SceneComponent.h"
#include "Engine/World.h"

#include <algorithm>
#include <atomic>
#include <cstring>

IMPLEMENT_CLASS(AActor, "/Script/Engine", "Engine", CLASS_Config)

namespace
{
// Components are made on more than one thread (default objects), hence atomic.
std::atomic<uint64> GLastOwnedComponentSerial{0};
} // namespace

uint64 AActor::GetLastOwnedComponentSerial()
{
    return GLastOwnedComponentSerial.load(std::memory_order_relaxed);
}

AActor::AActor(const FObjectInitializer& ObjectInitializer) : UObject()
{
    (void)ObjectInitializer;
}

// Reports the actor's raw object pointers to the garbage collector, which cannot otherwise tell
// that the actor still uses them. A new object pointer member needs its own line here.
void AActor::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    AActor* Actor = static_cast<AActor*>(This);
    Collector.AddReferencedObject(Actor->RootComponent, This);
    Collector.AddReferencedObject(Actor->Owner, This);
    Collector.AddReferencedObject(Actor->Instigator, This);
    Collector.AddReferencedObject(Actor->InputComponent, This);
    Collector.AddReferencedObject(Actor->LastDamageInstigator, This);
    Collector.AddReferencedObject(Actor->LastDamageCauser, This);
    Collector.AddReferencedObject(Actor->LastDamageTypeClass, This);
    // Bound by reference, so the collector is handed the slot in the vector and not a temporary
    // copy of it.
    for (UActorComponent*& Component : Actor->OwnedComponents)
    {
        Collector.AddReferencedObject(Component, This);
    }
    // Null slots are dropped after the loop, since erasing inside it would invalidate the
    // iteration.
    std::erase(Actor->OwnedComponents, nullptr);
}

UWorld* AActor::GetWorld() const
{
    // Templates count as being in no world, which also keeps them out of registration and play, as
    // those steps give up on a null world.
    if (HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
    {
        return nullptr;
    }
    return GetTypedOuter<UWorld>();
}

FTimerManager& AActor::GetWorldTimerManager() const
{
    UWorld* World = GetWorld();
    // The function returns a reference and so cannot answer "none"; the world is checked before it
    // is dereferenced, and the message names the actor.
    checkf(World, FString::Printf(TEXT("%s has no world, so no timer manager"), {GetPathName()}));
    return World->GetTimerManager();
}

// Accepts null, which leaves the actor without a place, but refuses a component owned by another
// actor. Ownership is read from the component's outers, so a refused call leaves the old root in
// force.
bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
    if (NewRootComponent && NewRootComponent->GetOwner() != this)
    {
        return false;
    }
    RootComponent = NewRootComponent;
    return true;
}

// Answers the first match in the order the components were added. Subclasses match too, which is
// what lets the template version cast the result statically.
UActorComponent* AActor::FindComponentByClass(UClass* ComponentClass) const
{
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && Component->IsA(ComponentClass))
        {
            return Component;
        }
    }
    return nullptr;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    if (!Component || Component->ListedOwner == this)
    {
        return;
    }
    if (Component->ListedOwner)
    {
        Component->ListedOwner->RemoveOwnedComponent(Component);
    }
    OwnedComponents.push_back(Component);
    Component->ListedOwner = this;
    Component->OwnedSerial = GLastOwnedComponentSerial.fetch_add(1, std::memory_order_relaxed) + 1;
    if (Component->IsRegistered())
    {
        if (UWorld* World = GetWorld())
        {
            World->AddComponentToTickLists(Component);
        }
    }
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
    if (!Component || Component->ListedOwner != this)
    {
        return;
    }
    if (UWorld* World = GetWorld())
    {
        World->RemoveComponentFromTickLists(Component);
    }
    std::erase(OwnedComponents, Component);
    Component->ListedOwner = nullptr;
    Component->OwnedSerial = 0;
}

void AActor::RegisterAllComponents()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // Registering runs OnRegister and perhaps BeginPlay, which may create or destroy components
    // and reallocate the vector. Ones added meanwhile are absent from this copy; ones destroyed
    // meanwhile are caught by the IsBeingDestroyed test below.
    const std::vector<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (Component && Component->bAutoRegister && !Component->IsRegistered() && !Component->IsBeingDestroyed())
        {
            Component->RegisterComponentWithWorld(World);
        }
    }
}

void AActor::UnregisterAllComponents()
{
    const std::vector<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (Component && Component->IsRegistered())
        {
            Component->UnregisterComponent();
        }
    }
}

void AActor::InitializeComponents()
{
    const std::vector<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        // Only registered components that asked for it are initialized. One registered after play
        // has begun is not left out: RegisterComponentWithWorld initializes it then.
        if (Component && Component->IsRegistered() && Component->bWantsInitializeComponent && !Component->HasBeenInitialized())
        {
            Component->InitializeComponent();
        }
    }
}

FVector AActor::K2_GetActorLocation() const
{
    return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
    return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
    return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
    return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FTransform AActor::GetActorTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorForwardVector() const
{
    return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
    return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
    return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

FVector AActor::GetVelocity() const
{
    return RootComponent ? RootComponent->GetComponentVelocity() : FVector::ZeroVector;
}

// True means that a root existed and was given the move, not that it arrived: a sweep stopped on
// the way still gives true, and the hit result tells the difference.
bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        // Clears the caller's hit result, so that a hit left from an earlier call is not taken for
        // one from this move.
        if (OutSweepHitResult)
        {
            *OutSweepHitResult = FHitResult();
        }
        return false;
    }
    RootComponent->SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
    return true;
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    // Rotation alone is applied without a sweep, so there is no hit to report.
    RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
    return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
    return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                         ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
    return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
    return true;
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
    if (RootComponent)
    {
        RootComponent->SetRelativeScale3D(NewScale3D);
    }
}

void AActor::AddActorWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (RootComponent)
    {
        RootComponent->AddWorldOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport);
    }
}

void AActor::AddActorWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (RootComponent)
    {
        RootComponent->AddWorldRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
    }
}

bool AActor::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
    return RootComponent && Parent && RootComponent->AttachToComponent(Parent, AttachmentRules, SocketName);
}

bool AActor::AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
    // An actor cannot be attached to itself. A parent without a root passes null on, which
    // AttachToComponent turns into false.
    return ParentActor && ParentActor != this && AttachToComponent(ParentActor->GetRootComponent(), AttachmentRules, SocketName);
}

AActor* AActor::GetAttachParentActor() const
{
    return RootComponent ? RootComponent->GetAttachParentActor() : nullptr;
}

// Walks up the owners of NewOwner and refuses if this actor is among them. If A owns B,
// A.SetOwner(B) checks B, then B's owner A, finds itself and keeps its old owner. Passing the
// actor itself fails at the first step; null skips the walk and clears the owner. The walk relies
// on existing chains having no loop, or it would not end.
void AActor::SetOwner(AActor* NewOwner)
{
    for (AActor* Check = NewOwner; Check; Check = Check->Owner)
    {
        if (Check == this)
        {
            UE_LOG(LogActor, Warning, FString::Printf(TEXT("SetOwner on %s would make an ownership loop"), {GetPathName()}));
            return;
        }
    }
    Owner = NewOwner;
}

AController* AActor::GetInstigatorController() const
{
    return Instigator ? Instigator->GetController() : nullptr;
}

void AActor::DispatchBeginPlay()
{
    if (bActorHasBegunPlay || bActorIsBeingDestroyed || bDeferredSpawn || !GetWorld())
    {
        return;
    }
    bActorHasBegunPlay = true;
    PrimaryActorTick.RegisterTickFunction();
    GetWorld()->AddActorToTickLists(this);
    if (InitialLifeSpan > 0.f)
    {
        SetLifeSpan(InitialLifeSpan);
    }
    BeginPlay();
}

void AActor::BeginPlay()
{
    const std::vector<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (Component && Component->IsRegistered() && !Component->HasBegunPlay() && !Component->IsBeingDestroyed())
        {
            Component->BeginPlay();
        }
    }
    static const FName ReceiveBeginPlayName(TEXT("ReceiveBeginPlay"));
    if (UFunction* Function = FindFunction(ReceiveBeginPlayName))
    {
        ProcessEvent(Function, nullptr);
    }
}

void AActor::EndPlay()
{
    const std::vector<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (Component && Component->HasBegunPlay())
        {
            Component->EndPlay();
        }
    }
    bActorHasBegunPlay = false;
    if (UWorld* World = GetWorld())
    {
        World->RemoveActorFromTickLists(this);
    }
}

void AActor::Tick(float DeltaSeconds)
{
    static const FName ReceiveTickName(TEXT("ReceiveTick"));
    if (UFunction* Function = FindFunction(ReceiveTickName))
    {
        std::vector<uint8> Parms(std::max<size_t>(Function->ParmsSize, sizeof(float)), 0);
        std::memcpy(Parms.data(), &DeltaSeconds, sizeof(float));
        ProcessEvent(Function, Parms.data());
    }
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
    if (!IsTemplate() && PrimaryActorTick.bCanEverTick)
    {
        PrimaryActorTick.SetTickFunctionEnable(bEnabled);
    }
}

bool AActor::IsActorTickEnabled() const
{
    return PrimaryActorTick.IsTickFunctionEnabled();
}

bool AActor::Destroy()
{
    if (bActorIsBeingDestroyed)
    {
        return true;
    }
    UWorld* World = GetWorld();
    bActorIsBeingDestroyed = true;
    if (World)
    {
        World->RemoveActorFromTickLists(this);
    }
    if (bActorHasBegunPlay)
    {
        EndPlay();
    }
    Destroyed();
    UnregisterAllComponents();
    PrimaryActorTick.UnRegisterTickFunction();
    if (World)
    {
        World->RemoveActor(this);
    }
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component)
        {
            Component->MarkAsGarbage();
        }
    }
    MarkAsGarbage();
    return true;
}

void AActor::SetLifeSpan(float InLifespan)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        InitialLifeSpan = InLifespan;
        return;
    }
    LifeSpanExpireTime = InLifespan > 0.f ? World->GetTimeSeconds() + double(InLifespan) : 0.0;
    if (LifeSpanExpireTime > 0.0)
    {
        World->AddLifeSpanActor(this);
    }
}

float AActor::GetLifeSpan() const
{
    const UWorld* World = GetWorld();
    if (!World || LifeSpanExpireTime <= 0.0)
    {
        return 0.f;
    }
    // An expiry that has passed but not yet been acted on gives 0, not a negative time.
    return float(std::max(0.0, LifeSpanExpireTime - World->GetTimeSeconds()));
}

void AActor::UpdateLifeSpan(double TimeSeconds)
{
    // The small tolerance lets an expiry of 3.0 fire when rounding has left the clock just below
    // it, instead of waiting one more update.
    if (LifeSpanExpireTime > 0.0 && TimeSeconds >= LifeSpanExpireTime - 1e-9)
    {
        // Cleared before Destroy, so a later update does not trigger the expiry again even if an
        // override keeps the actor alive.
        LifeSpanExpireTime = 0.0;
        Destroy();
    }
}

void AActor::SetActorEnableCollision(bool bNewActorEnableCollision)
{
    bActorEnableCollision = bNewActorEnableCollision;
    if (UWorld* World = GetWorld())
    {
        World->MarkActorOverlapsPending(this);
        World->UpdatePendingOverlaps();
    }
}

bool AActor::ActorHasTag(FName Tag) const
{
    return std::find(Tags.begin(), Tags.end(), Tag) != Tags.end();
}

// An actor that cannot be damaged returns 0 and keeps its record. Otherwise amounts add up
// unclamped: hits of 10 and 5 leave a last of 5, a total of 15 and a count of 2.
float AActor::TakeDamage(float DamageAmount, const FDamageEvent& DamageEvent, AController* EventInstigator, AActor* DamageCauser)
{
    if (!bCanBeDamaged)
    {
        return 0.f;
    }
    LastDamageTaken = DamageAmount;
    TotalDamageTaken += DamageAmount;
    ++DamageEventCount;
    LastDamageInstigator = EventInstigator;
    LastDamageCauser = DamageCauser;
    // An event without a damage type is recorded as plain UDamageType, so the record names a class
    // after any hit.
    LastDamageTypeClass = DamageEvent.DamageTypeClass ? DamageEvent.DamageTypeClass.Get() : UDamageType::StaticClass();
    return DamageAmount;
}

void AActor::NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved, FVector HitLocation,
                       FVector HitNormal, FVector NormalImpulse, const FHitResult& Hit)
{
    (void)MyComp, (void)Other, (void)OtherComp, (void)bSelfMoved, (void)HitLocation, (void)HitNormal, (void)NormalImpulse, (void)Hit;
}

void AActor::NotifyActorBeginOverlap(AActor* OtherActor)
{
    (void)OtherActor;
}

void AActor::NotifyActorEndOverlap(AActor* OtherActor)
{
    (void)OtherActor;
}

// Does nothing unless the spawn was deferred, so a second call neither moves the actor nor
// finishes it twice.
void AActor::FinishSpawning(const FTransform& Transform)
{
    if (!bDeferredSpawn)
    {
        return;
    }
    // Must be cleared before the world finishes the spawn, because DispatchBeginPlay refuses a
    // deferred actor.
    bDeferredSpawn = false;
    // The root is placed before the world finishes the spawn, so play does not begin at the old
    // place.
    if (RootComponent)
    {
        RootComponent->SetWorldTransform(Transform);
    }
    if (UWorld* World = GetWorld())
    {
        World->FinishSpawningActor(this);
    }
}
