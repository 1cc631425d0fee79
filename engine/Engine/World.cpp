/*
 * Holds a world's actors, clocks, timers and overlap pairs, and answers line, sweep and overlap
 * queries against registered primitives. CreateWorld roots the world, BeginPlay starts it, Tick
 * advances it and DestroyWorld takes it apart. Spawning builds and places an actor, checks its
 * collision, then registers and starts it. Once play has begun, a tick runs controllers, other
 * actors, timers and life spans, then UpdateOverlaps compares overlaps with the last known pairs
 * and sends events. Callbacks may spawn or destroy, so lists are often copied before they are
 * walked.
 */
#include "Engine/World.h"

#include "Core/Logging.h"
#include "CoreUObject/GarbageCollection.h"
#include "CoreUObject/Package.h"
#include "Engine/CollisionGeometry.h"
#include "Engine/GameModeBase.h"
#include "Engine/LocalPlayer.h"
#include "Engine/PlayerController.h"
#include "Engine/PrimitiveComponent.h"
#include "Engine/SoundBase.h"

#include <algorithm>

IMPLEMENT_CLASS(UWorld, "/Script/Engine", "Engine", CLASS_Config)

namespace
{
// Accepts null. A component without an owner can be live by itself; one with an owner stops being
// live as soon as that owner starts to be destroyed.
bool IsLive(const UActorComponent* Component)
{
    if (!Component || !Component->IsRegistered() || Component->IsBeingDestroyed())
    {
        return false;
    }
    const AActor* Owner = Component->GetOwner();
    return !Owner || !Owner->IsActorBeingDestroyed();
}

// A primitive that queries may see, before any response is asked.
bool IsQueryCandidate(const UPrimitiveComponent* Component, const FCollisionQueryParams& Params)
{
    if (!IsLive(Component) || !Component->IsQueryCollisionEnabled() || Params.IsIgnored(Component))
    {
        return false;
    }
    const AActor* Owner = Component->GetOwner();
    return !Owner || Owner->GetActorEnableCollision();
}

// Both sides have a say and the weaker answer wins, as the responses are ordered ignore, overlap,
// block. A component that blocks the channel, met by a query that only overlaps its object type,
// yields overlap, so a blocking trace passes through it.
ECollisionResponse QueryResponse(const UPrimitiveComponent* Component, ECollisionChannel Channel, const FCollisionResponseParams& Response)
{
    return std::min(Component->GetCollisionResponseToChannel(Channel), Response.CollisionResponse.GetResponse(Component->GetCollisionObjectType()));
}

// Pairs have no direction: (A, B) equals (B, A). The order within a pair follows registration
// order, which can change when a component registers again.
bool SamePair(const std::pair<UPrimitiveComponent*, UPrimitiveComponent*>& X, const std::pair<UPrimitiveComponent*, UPrimitiveComponent*>& Y)
{
    return (X.first == Y.first && X.second == Y.second) || (X.first == Y.second && X.second == Y.first);
}

bool ContainsPair(const std::vector<std::pair<UPrimitiveComponent*, UPrimitiveComponent*>>& Pairs,
                  const std::pair<UPrimitiveComponent*, UPrimitiveComponent*>& Pair)
{
    return std::any_of(Pairs.begin(), Pairs.end(), [&](const auto& Existing) { return SamePair(Existing, Pair); });
}

void BroadcastBeginOverlap(UPrimitiveComponent* Component, UPrimitiveComponent* Other)
{
    FComponentBeginOverlapParms Parms{Component, Other->GetOwner(), Other, 0, false, FHitResult()};
    FSparseDelegateStorage::Broadcast(Component, UPrimitiveComponent::OnComponentBeginOverlapName(), &Parms);
    // Checked after the broadcast because a handler may have destroyed the component or its owner,
    // and then the actor must not be notified.
    if (AActor* Owner = Component->GetOwner(); Owner && IsLive(Component))
    {
        Owner->NotifyActorBeginOverlap(Other->GetOwner());
    }
}

void BroadcastEndOverlap(UPrimitiveComponent* Component, UPrimitiveComponent* Other)
{
    FComponentEndOverlapParms Parms{Component, Other->GetOwner(), Other, 0};
    FSparseDelegateStorage::Broadcast(Component, UPrimitiveComponent::OnComponentEndOverlapName(), &Parms);
    if (AActor* Owner = Component->GetOwner(); Owner && IsLive(Component))
    {
        Owner->NotifyActorEndOverlap(Other->GetOwner());
    }
}
} // namespace

UWorld::UWorld(const FObjectInitializer& ObjectInitializer) : Super()
{
    (void)ObjectInitializer;
    // The world owns this through a raw pointer and deletes it in the destructor.
    TimerManager = new FTimerManager();
}

UWorld::~UWorld()
{
    delete TimerManager;
}

void UWorld::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    UWorld* World = static_cast<UWorld*>(This);
    // Iterates by reference to the pointers, so that the collector works on the stored slots and
    // not on copies.
    for (AActor*& Actor : World->Actors)
    {
        Collector.AddReferencedObject(Actor, This);
    }
    for (ULocalPlayer*& LocalPlayer : World->LocalPlayers)
    {
        Collector.AddReferencedObject(LocalPlayer, This);
    }
    for (UActorComponent*& Component : World->UnownedComponents)
    {
        Collector.AddReferencedObject(Component, This);
    }
    for (UPrimitiveComponent*& Primitive : World->Primitives)
    {
        Collector.AddReferencedObject(Primitive, This);
    }
    for (FPlayedSound& Sound : World->PlayedSounds)
    {
        Collector.AddReferencedObject(Sound.Sound, This);
    }
    Collector.AddReferencedObject(World->AuthorityGameMode, This);
    // Null slots are removed only after all lists were reported, so the loops above never run over
    // a list that is shrinking.
    std::erase(World->Actors, nullptr);
    std::erase(World->LocalPlayers, nullptr);
    std::erase(World->UnownedComponents, nullptr);
    std::erase(World->Primitives, nullptr);
}

UWorld* UWorld::CreateWorld(FName Name)
{
    const FName BaseName = Name.IsNone() ? FName(TEXT("World")) : Name;
    // Each name gets its own package: a world named Arena lives in /Temp/Arena, and a world
    // without a name uses World.
    UPackage* Package = CreatePackage(*(FString(TEXT("/Temp/")) + BaseName.ToString()));
    // A world of the same name may still be waiting for the collector.
    const FName ObjectName = StaticFindObjectFast(nullptr, Package, BaseName) ? MakeUniqueObjectName(Package, StaticClass(), BaseName) : BaseName;
    UWorld* World = NewObject<UWorld>(Package, StaticClass(), ObjectName);
    // The root reference keeps the world from being collected until DestroyWorld removes it, so
    // each created world needs that call.
    World->AddToRoot();
    return World;
}

void UWorld::DestroyWorld()
{
    if (bIsTearingDown)
    {
        return;
    }
    // Set before anything is destroyed: from here SpawnActor refuses, UpdateOverlaps returns early
    // and a second DestroyWorld does nothing, even when called from an actor's own teardown.
    bIsTearingDown = true;
    // Works on a copy because RemoveActor erases from Actors. Going backwards destroys the newest
    // actors first, so an actor goes before those that were spawned ahead of it.
    const std::vector<AActor*> ToDestroy = Actors;
    for (auto It = ToDestroy.rbegin(); It != ToDestroy.rend(); ++It)
    {
        if (*It && !(*It)->IsActorBeingDestroyed())
        {
            (*It)->Destroy();
        }
    }
    // Copied for the same reason: UnregisterComponent erases from UnownedComponents.
    const std::vector<UActorComponent*> Unowned = UnownedComponents;
    for (UActorComponent* Component : Unowned)
    {
        if (Component)
        {
            Component->DestroyComponent();
        }
    }
    for (ULocalPlayer* LocalPlayer : LocalPlayers)
    {
        if (LocalPlayer)
        {
            LocalPlayer->DeinitializeSubsystems();
            LocalPlayer->PlayerController = nullptr;
        }
    }
    LocalPlayers.clear();
    OverlapPairs.clear();
    AuthorityGameMode = nullptr;
    bBegunPlay = false;
    // Unrooting comes last, when the lists and the game mode have been let go.
    RemoveFromRoot();
    MarkAsGarbage();
}

AActor* UWorld::SpawnActor(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters)
{
    if (!Transform)
    {
        // The casts pick the overload that takes a location and rotation; null for both leaves the
        // root where its defaults put it.
        return SpawnActor(Class, static_cast<const FVector*>(nullptr), nullptr, SpawnParameters);
    }
    const FVector Location = Transform->GetLocation();
    const FRotator Rotation = Transform->Rotator();
    AActor* Actor = SpawnActor(Class, &Location, &Rotation, SpawnParameters);
    // The tolerance is 0, so even a tiny difference from one is applied. An actor without a root
    // has nothing to scale.
    if (Actor && Actor->GetRootComponent() && !Transform->GetScale3D().Equals(FVector::OneVector, 0.0))
    {
        Actor->GetRootComponent()->SetRelativeScale3D(Transform->GetScale3D());
    }
    return Actor;
}

AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation, const FActorSpawnParameters& SpawnParameters)
{
    if (!Class)
    {
        UE_LOG(LogSpawn, Warning, FString(TEXT("SpawnActor failed because no class was specified")));
        return nullptr;
    }
    if (!Class->IsChildOf(AActor::StaticClass()))
    {
        UE_LOG(LogSpawn, Warning, FString::Printf(TEXT("SpawnActor failed because %s is not an actor class"), {Class->GetName()}));
        return nullptr;
    }
    if (Class->HasAnyClassFlags(CLASS_Abstract))
    {
        UE_LOG(LogSpawn, Warning, FString::Printf(TEXT("SpawnActor failed because class %s is abstract"), {Class->GetName()}));
        return nullptr;
    }
    if (bIsTearingDown)
    {
        return nullptr;
    }
    FName Name = SpawnParameters.Name;
    // A taken name fails the spawn unless bNoFail is set, in which case a unique name is made from
    // it. Without a requested name, one is made from the class.
    if (!Name.IsNone() && StaticFindObjectFast(nullptr, this, Name))
    {
        if (!SpawnParameters.bNoFail)
        {
            UE_LOG(LogSpawn, Error,
                   FString::Printf(TEXT("SpawnActor failed because an object named %s already exists in %s"), {Name.ToString(), GetPathName()}));
            return nullptr;
        }
        Name = MakeUniqueObjectName(this, Class, Name);
    }
    if (Name.IsNone())
    {
        Name = MakeUniqueObjectName(this, Class);
    }

    FStaticConstructObjectParameters Construct;
    Construct.Class = Class;
    Construct.Outer = this;
    Construct.Name = Name;
    // A template that is not of the spawned class is ignored, and the actor is built without one.
    Construct.Template = SpawnParameters.Template && SpawnParameters.Template->IsA(Class) ? SpawnParameters.Template : nullptr;
    AActor* Actor = static_cast<AActor*>(StaticConstructObject_Internal(Construct));
    Actors.push_back(Actor);

    if (SpawnParameters.Owner)
    {
        Actor->SetOwner(SpawnParameters.Owner);
    }
    Actor->Instigator = SpawnParameters.Instigator;
    if (USceneComponent* Root = Actor->GetRootComponent(); Root && (Location || Rotation))
    {
        // Either part may be given alone; the other keeps the root's own value. With neither, the
        // root is not touched.
        Root->SetWorldLocationAndRotation(Location ? *Location : Root->GetRelativeLocation(),
                                          Rotation ? *Rotation : Root->GetRelativeRotation());
    }

    ESpawnActorCollisionHandlingMethod Method = SpawnParameters.SpawnCollisionHandlingOverride;
    // The spawn parameters win over the class. Only when they leave the method undefined does the
    // class default object decide.
    if (Method == ESpawnActorCollisionHandlingMethod::Undefined)
    {
        Method = Class->GetDefaultObject<AActor>()->SpawnCollisionHandlingMethod;
    }
    // Runs before FinishSpawningActor, so a rejected actor is destroyed without having gone
    // through registration, initialization or begin play there.
    if (!ResolveSpawnCollision(Actor, Method))
    {
        UE_LOG(LogSpawn, Log,
               FString::Printf(TEXT("SpawnActor failed because of collision at the spawn location [%s] for [%s]"),
                               {Actor->GetActorLocation().ToString(), Class->GetName()}));
        Actor->Destroy();
        return nullptr;
    }
    if (SpawnParameters.bDeferConstruction)
    {
        // The caller gets the actor before its components are registered here, so it can still set
        // properties. It must call FinishSpawningActor to complete the spawn.
        Actor->bDeferredSpawn = true;
        return Actor;
    }
    FinishSpawningActor(Actor);
    // Begin play or an overlap handler may already have destroyed the actor, so the caller gets
    // null and not a dying one.
    return Actor->IsActorBeingDestroyed() ? nullptr : Actor;
}

void UWorld::FinishSpawningActor(AActor* Actor)
{
    Actor->RegisterAllComponents();
    Actor->InitializeComponents();
    Actor->PostInitializeComponents();
    // Before the world has begun play, the actor waits for UWorld::BeginPlay. Afterwards it starts
    // here, unless initialization destroyed it.
    if (bBegunPlay && !Actor->IsActorBeingDestroyed())
    {
        Actor->DispatchBeginPlay();
    }
    UpdateOverlaps();
}

bool UWorld::ResolveSpawnCollision(AActor* Actor, ESpawnActorCollisionHandlingMethod Method)
{
    using EMethod = ESpawnActorCollisionHandlingMethod;
    if (Method == EMethod::Undefined || Method == EMethod::AlwaysSpawn)
    {
        return true;
    }
    UPrimitiveComponent* Root = Cast<UPrimitiveComponent>(Actor->GetRootComponent());
    // Without a primitive root that has a shape and takes part in queries, there is nothing to
    // test, so the spawn goes ahead.
    if (!Root || !Root->HasCollisionShape() || !Root->IsQueryCollisionEnabled())
    {
        return true;
    }
    const FVector Start = Root->GetComponentLocation();
    const FQuat Rotation = Root->GetComponentQuat();
    if (!EncroachingBlockingGeometry(Root, Start, Rotation))
    {
        return true;
    }
    if (Method == EMethod::DontSpawnIfColliding)
    {
        return false;
    }

    // Push out along a fixed set of directions (up first), in growing steps up
    // to four times the shape's bounding radius; the first free spot is then
    // drawn back toward the start as far as it stays free.
    const double Radius = std::max(1.0, Root->GetCollisionShape().GetBoundingRadius());
    // With a bounding radius of 40 a step is 10, and the 16 steps reach 160. The floor of 1 on the
    // radius keeps the steps from being zero for a tiny shape.
    const double Step = Radius * 0.25;
    const FVector Directions[] = {
        FVector(0, 0, 1), FVector(1, 0, 0),  FVector(-1, 0, 0),  FVector(0, 1, 0),  FVector(0, -1, 0),
        FVector(1, 1, 0), FVector(1, -1, 0), FVector(-1, 1, 0), FVector(-1, -1, 0), FVector(0, 0, -1),
    };
    for (int32 K = 1; K <= 16; ++K)
    {
        for (const FVector& RawDirection : Directions)
        {
            // Normalized so that diagonals travel the same distance per step as the straight
            // directions.
            const FVector Direction = RawDirection.GetSafeNormal();
            if (EncroachingBlockingGeometry(Root, Start + Direction * (Step * K), Rotation))
            {
                continue;
            }
            // The step before was blocked in this same direction, or the search would have ended
            // there; for the first step it is the start itself. So the edge lies between Blocked
            // and Free, and Free is always a tested spot.
            double Blocked = Step * (K - 1);
            double Free = Step * K;
            // Each round halves the gap, so 20 rounds narrow a step of 10 to about 0.00001.
            for (int32 Iteration = 0; Iteration < 20; ++Iteration)
            {
                const double Mid = (Blocked + Free) * 0.5;
                if (EncroachingBlockingGeometry(Root, Start + Direction * Mid, Rotation))
                {
                    Blocked = Mid;
                }
                else
                {
                    Free = Mid;
                }
            }
            Root->SetWorldLocation(Start + Direction * Free);
            return true;
        }
    }
    // No free spot was found and the root has not moved. One method accepts the blocked start, the
    // other gives up the spawn.
    return Method == EMethod::AdjustIfPossibleButAlwaysSpawn;
}

bool UWorld::DestroyActor(AActor* Actor)
{
    if (!Actor || Actor->GetWorld() != this)
    {
        return false;
    }
    return Actor->Destroy();
}

void UWorld::RemoveActor(AActor* Actor)
{
    std::erase(Actors, Actor);
    // Clears the game mode together with its list entry, so the world does not keep pointing at a
    // removed actor.
    if (AuthorityGameMode == Actor)
    {
        AuthorityGameMode = nullptr;
    }
}

void UWorld::BeginPlay()
{
    if (bBegunPlay || bIsTearingDown)
    {
        return;
    }
    // Actors are appended as they spawn, so the indexes from here up to LoginEnd are those that
    // login created.
    const size_t LoginStart = Actors.size();
    if (AuthorityGameMode)
    {
        const std::vector<ULocalPlayer*> Players = LocalPlayers;
        for (ULocalPlayer* LocalPlayer : Players)
        {
            // Players who already have a controller are not logged in twice.
            if (LocalPlayer && !LocalPlayer->PlayerController)
            {
                AuthorityGameMode->Login(LocalPlayer);
            }
        }
    }
    const size_t LoginEnd = Actors.size();

    // The game mode first, then what logging in made, then the rest in spawn order.
    std::vector<AActor*> Order;
    if (AuthorityGameMode)
    {
        Order.push_back(AuthorityGameMode);
    }
    for (size_t Index = LoginStart; Index < LoginEnd && Index < Actors.size(); ++Index)
    {
        Order.push_back(Actors[Index]);
    }
    for (size_t Index = 0; Index < Actors.size(); ++Index)
    {
        // Skips those already queued so that none begins play twice. With a wall, then the game
        // mode, then a controller and pawn from login, the order is game mode, controller, pawn,
        // wall.
        if (std::find(Order.begin(), Order.end(), Actors[Index]) == Order.end())
        {
            Order.push_back(Actors[Index]);
        }
    }
    // Set after login and before the loop. Actors made by login therefore do not start inside
    // FinishSpawningActor but in the order built above, while actors spawned by a begin play
    // handler start at once.
    bBegunPlay = true;
    for (AActor* Actor : Order)
    {
        if (Actor && !Actor->IsActorBeingDestroyed())
        {
            Actor->DispatchBeginPlay();
        }
    }
    UpdateOverlaps();
}

void UWorld::Tick(float DeltaSeconds, ELevelTick TickType)
{
    ++FrameCounter;
    // At a time dilation of 0.5, a frame of 0.02 advances game time by 0.01 and real time by the
    // full 0.02. Pausing stops only the game and audio clocks.
    const float Dilated = DeltaSeconds * TimeDilation;
    RealTimeSeconds += DeltaSeconds;
    UnpausedTimeSeconds += Dilated;
    if (!bPaused)
    {
        TimeSeconds += Dilated;
        AudioTimeSeconds += Dilated;
    }
    DeltaTimeSeconds = Dilated;
    // The clocks and the frame counter have already moved, but nothing is ticked before play
    // begins or during teardown.
    if (!bBegunPlay || bIsTearingDown)
    {
        return;
    }
    const ELevelTick LevelTick = bPaused ? LEVELTICK_PauseTick : TickType;

    // Player input comes before the actor ticks. It is not tied to the pause, so PlayerTick runs
    // in a paused world too.
    for (APlayerController* PC : GetPlayerControllers())
    {
        if (!PC->IsActorBeingDestroyed() && PC->HasActorBegunPlay())
        {
            PC->PlayerTick(Dilated);
        }
    }

    // Controllers go first, so the actors they steer tick after them. The list is fixed before the
    // first tick, so an actor spawned during this pass waits for the next frame.
    std::vector<AActor*> Order;
    Order.reserve(Actors.size());
    for (AActor* Actor : Actors)
    {
        if (Cast<AController>(Actor))
        {
            Order.push_back(Actor);
        }
    }
    for (AActor* Actor : Actors)
    {
        if (!Cast<AController>(Actor))
        {
            Order.push_back(Actor);
        }
    }
    for (AActor* Actor : Order)
    {
        TickActor(Actor, Dilated, LevelTick);
    }

    if (!bPaused)
    {
        // Timers get the dilated step and stand still while paused. They run after the actors, so
        // a callback sees this frame's actor state.
        TimerManager->Tick(Dilated);
    }

    // Copied afresh because ticks and timers may have changed the actor list. This pass also runs
    // while paused, but with a TimeSeconds that does not move.
    const std::vector<AActor*> Living = Actors;
    for (AActor* Actor : Living)
    {
        if (Actor && !Actor->IsActorBeingDestroyed() && Actor->HasActorBegunPlay())
        {
            Actor->UpdateLifeSpan(TimeSeconds);
        }
    }
    UpdateOverlaps();
}

void UWorld::TickActor(AActor* Actor, float DeltaSeconds, ELevelTick TickType)
{
    if (!Actor || Actor->IsActorBeingDestroyed() || !Actor->HasActorBegunPlay())
    {
        return;
    }
    const bool bPausedTick = TickType == LEVELTICK_PauseTick;
    FActorTickFunction& ActorTick = Actor->PrimaryActorTick;
    float TickDelta = DeltaSeconds;
    // ConsumeInterval is asked last, only when the tick is otherwise allowed. It supplies
    // TickDelta, which can differ from the frame's step.
    if (ActorTick.bCanEverTick && ActorTick.IsTickFunctionEnabled() && (!bPausedTick || ActorTick.bTickEvenWhenPaused) &&
        ActorTick.ConsumeInterval(DeltaSeconds, TickDelta))
    {
        Actor->Tick(TickDelta);
    }
    // Taken after the actor's own tick, so components it added are included, and copied because a
    // component tick may change the list. Components get the frame's step, not the actor's
    // interval.
    const std::vector<UActorComponent*> Components = Actor->GetComponents();
    for (UActorComponent* Component : Components)
    {
        // Asked before each component, since the actor's tick or an earlier component may have
        // destroyed the actor.
        if (Actor->IsActorBeingDestroyed())
        {
            break;
        }
        if (Component && (!bPausedTick || Component->PrimaryComponentTick.bTickEvenWhenPaused))
        {
            Component->ConditionalTickComponent(DeltaSeconds, TickType);
        }
    }
}

void UWorld::AddLocalPlayer(ULocalPlayer* LocalPlayer)
{
    if (!LocalPlayer || std::find(LocalPlayers.begin(), LocalPlayers.end(), LocalPlayer) != LocalPlayers.end())
    {
        return;
    }
    LocalPlayers.push_back(LocalPlayer);
    LocalPlayer->World = this;
    LocalPlayer->InitializeSubsystems();
    // A player who joins after play began is logged in here; earlier ones are left to BeginPlay.
    if (bBegunPlay && AuthorityGameMode && !LocalPlayer->PlayerController)
    {
        AuthorityGameMode->Login(LocalPlayer);
    }
}

void UWorld::RemoveLocalPlayer(ULocalPlayer* LocalPlayer)
{
    std::erase(LocalPlayers, LocalPlayer);
}

APlayerController* UWorld::GetFirstPlayerController() const
{
    // The first local player's controller is preferred over spawn order, which decides only when
    // that player has none.
    if (ULocalPlayer* LocalPlayer = GetFirstLocalPlayer(); LocalPlayer && LocalPlayer->PlayerController)
    {
        return LocalPlayer->PlayerController;
    }
    const std::vector<APlayerController*> Controllers = GetPlayerControllers();
    return Controllers.empty() ? nullptr : Controllers.front();
}

std::vector<APlayerController*> UWorld::GetPlayerControllers() const
{
    std::vector<APlayerController*> Out;
    for (AActor* Actor : Actors)
    {
        if (APlayerController* PC = Cast<APlayerController>(Actor); PC && !PC->IsActorBeingDestroyed())
        {
            Out.push_back(PC);
        }
    }
    return Out;
}

AGameModeBase* UWorld::SetGameMode(UClass* GameModeClass)
{
    if (!GameModeClass || !GameModeClass->IsChildOf(AGameModeBase::StaticClass()))
    {
        UE_LOG(LogWorld, Warning, FString(TEXT("SetGameMode needs a game mode class")));
        return nullptr;
    }
    if (AuthorityGameMode)
    {
        // The old game mode goes first, so two never serve the world together.
        AuthorityGameMode->Destroy();
    }
    FActorSpawnParameters Params;
    // A game mode must not be refused or moved because of something at its spawn point.
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    AuthorityGameMode = Cast<AGameModeBase>(SpawnActor(GameModeClass, static_cast<const FVector*>(nullptr), nullptr, Params));
    if (AuthorityGameMode)
    {
        AuthorityGameMode->InitGame();
    }
    return AuthorityGameMode;
}

void UWorld::RegisterComponent(UActorComponent* Component)
{
    if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
    {
        Primitives.push_back(Primitive);
    }
    if (!Component->GetOwner())
    {
        // An owned component is reached through its actor; one without an owner needs this list,
        // both to stay referenced and to be destroyed with the world.
        UnownedComponents.push_back(Component);
    }
}

void UWorld::UnregisterComponent(UActorComponent* Component)
{
    std::erase(UnownedComponents, Component);
    if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
    {
        std::erase(Primitives, Primitive);
        // A pair must not outlast either component's registration. Because it is dropped here, the
        // next UpdateOverlaps does not count it as ended.
        std::erase_if(OverlapPairs, [Primitive](const auto& Pair) { return Pair.first == Primitive || Pair.second == Primitive; });
    }
}

bool UWorld::LineTraceMultiByChannel(std::vector<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
                                     const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
    OutHits.clear();
    for (UPrimitiveComponent* Primitive : Primitives)
    {
        // Only blocking primitives are reported; an overlap response is passed over just like an
        // ignore.
        if (!IsQueryCandidate(Primitive, Params) || QueryResponse(Primitive, TraceChannel, ResponseParam) != ECR_Block)
        {
            continue;
        }
        FHitResult Hit;
        if (Primitive->LineTraceComponent(Hit, Start, End))
        {
            OutHits.push_back(Hit);
        }
    }
    // Orders hits from start to end. The stable sort leaves hits at equal times in registration
    // order.
    std::stable_sort(OutHits.begin(), OutHits.end(), [](const FHitResult& A, const FHitResult& B) { return A.Time < B.Time; });
    return !OutHits.empty();
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
                                      const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
    std::vector<FHitResult> Hits;
    // Filled before the trace so that a miss still returns a result with time 1 and the requested
    // ends.
    OutHit = FHitResult(1.f);
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    if (!LineTraceMultiByChannel(Hits, Start, End, TraceChannel, Params, ResponseParam))
    {
        return false;
    }
    OutHit = Hits.front();
    return true;
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
                                  const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                                  const FCollisionResponseParams& ResponseParam) const
{
    if (CollisionShape.IsLine())
    {
        // A shape without size is traced as a line, where the rotation has no meaning.
        return LineTraceSingleByChannel(OutHit, Start, End, TraceChannel, Params, ResponseParam);
    }
    OutHit = FHitResult(1.f);
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    bool bFound = false;
    for (UPrimitiveComponent* Primitive : Primitives)
    {
        if (!IsQueryCandidate(Primitive, Params) || QueryResponse(Primitive, TraceChannel, ResponseParam) != ECR_Block)
        {
            continue;
        }
        FHitResult Hit;
        // Only a strictly earlier hit replaces the best one, so on a tie the primitive registered
        // first is kept.
        if (Primitive->SweepComponent(Hit, Start, End, Rot, CollisionShape) && (!bFound || Hit.Time < OutHit.Time))
        {
            OutHit = Hit;
            bFound = true;
        }
    }
    return bFound;
}

bool UWorld::OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
                                          const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                                          const FCollisionResponseParams& ResponseParam) const
{
    for (UPrimitiveComponent* Primitive : Primitives)
    {
        if (IsQueryCandidate(Primitive, Params) && QueryResponse(Primitive, TraceChannel, ResponseParam) == ECR_Block &&
            Primitive->OverlapComponent(Pos, Rot, CollisionShape))
        {
            return true;
        }
    }
    return false;
}

bool UWorld::EncroachingBlockingGeometry(const UPrimitiveComponent* Primitive, const FVector& Pos, const FQuat& Rot) const
{
    const FCollisionShape Shape = Primitive->GetCollisionShape();
    if (Shape.IsLine())
    {
        return false;
    }
    // Leaves out the primitive and its whole owner, so an actor is not blocked by its own parts.
    // Adding the primitive itself matters when it has no owner.
    FCollisionQueryParams Params(NAME_None, false, Primitive->GetOwner());
    Params.AddIgnoredComponent(Primitive);
    const FCollisionResponseParams Response(Primitive->BodyInstance.GetResponseToChannels());
    return OverlapBlockingTestByChannel(Pos, Rot, Primitive->GetCollisionObjectType(), Shape, Params, Response);
}

void UWorld::UpdateOverlaps()
{
    if (!bBegunPlay || bIsTearingDown)
    {
        return;
    }
    if (bUpdatingOverlaps)
    {
        // A handler that moves something lands here during a pass. The flag asks the outer call
        // for another pass, which avoids nested event sending.
        bOverlapsDirty = true;
        return;
    }
    bUpdatingOverlaps = true;
    // Handlers may move things, which asks for another pass; a few passes settle any sane scene.
    for (int32 Pass = 0; Pass < 8; ++Pass)
    {
        bOverlapsDirty = false;
        std::vector<UPrimitiveComponent*> Candidates;
        for (UPrimitiveComponent* Primitive : Primitives)
        {
            if (IsQueryCandidate(Primitive, FCollisionQueryParams::DefaultQueryParam) && Primitive->GetGenerateOverlapEvents() &&
                Primitive->HasCollisionShape())
            {
                Candidates.push_back(Primitive);
            }
        }
        std::vector<std::pair<UPrimitiveComponent*, UPrimitiveComponent*>> Current;
        for (size_t I = 0; I < Candidates.size(); ++I)
        {
            UPrimitiveComponent* A = Candidates[I];
            for (size_t J = I + 1; J < Candidates.size(); ++J)
            {
                UPrimitiveComponent* B = Candidates[J];
                // Components of one actor never overlap each other here. Two components without
                // owners are still compared, as the first test fails on null.
                if (A->GetOwner() && A->GetOwner() == B->GetOwner())
                {
                    continue;
                }
                const ECollisionResponse Response = std::min(A->GetCollisionResponseToChannel(B->GetCollisionObjectType()),
                                                             B->GetCollisionResponseToChannel(A->GetCollisionObjectType()));
                // Only a mutual result of exactly overlap is tracked. If one side overlaps and the
                // other ignores, the weaker answer is ignore and the pair is left out; if both
                // block, it is left out too.
                if (Response == ECR_Overlap && A->OverlapComponent(B->GetComponentLocation(), B->GetComponentQuat(), B->GetCollisionShape()))
                {
                    Current.emplace_back(A, B);
                }
            }
        }
        std::vector<std::pair<UPrimitiveComponent*, UPrimitiveComponent*>> Ended;
        for (const auto& Pair : OverlapPairs)
        {
            if (!ContainsPair(Current, Pair))
            {
                Ended.push_back(Pair);
            }
        }
        std::vector<std::pair<UPrimitiveComponent*, UPrimitiveComponent*>> Begun;
        for (const auto& Pair : Current)
        {
            if (!ContainsPair(OverlapPairs, Pair))
            {
                Begun.push_back(Pair);
            }
        }
        // Stored before any event goes out, so a handler that calls AreOverlapping or
        // GetOverlapsOf sees the new state. The loops below use local lists, since handlers may
        // change OverlapPairs through UnregisterComponent.
        OverlapPairs = Current;
        for (const auto& [A, B] : Ended)
        {
            if (IsLive(A) && IsLive(B))
            {
                BroadcastEndOverlap(A, B);
            }
            // Asked again because the first event may have destroyed either side. Each side gets
            // its own event, and ends go out before begins.
            if (IsLive(A) && IsLive(B))
            {
                BroadcastEndOverlap(B, A);
            }
        }
        for (const auto& [A, B] : Begun)
        {
            if (IsLive(A) && IsLive(B))
            {
                BroadcastBeginOverlap(A, B);
            }
            if (IsLive(A) && IsLive(B))
            {
                BroadcastBeginOverlap(B, A);
            }
        }
        if (!bOverlapsDirty)
        {
            break;
        }
    }
    bUpdatingOverlaps = false;
}

bool UWorld::AreOverlapping(const UPrimitiveComponent* A, const UPrimitiveComponent* B) const
{
    // The casts only match the stored pair type; nothing is changed through the pointers. The
    // order of the arguments does not matter.
    return ContainsPair(OverlapPairs, {const_cast<UPrimitiveComponent*>(A), const_cast<UPrimitiveComponent*>(B)});
}

std::vector<UPrimitiveComponent*> UWorld::GetOverlapsOf(const UPrimitiveComponent* Component) const
{
    std::vector<UPrimitiveComponent*> Out;
    // The component may stand on either side of a pair, so the other side is returned. The answer
    // is from the last update, not a new test.
    for (const auto& [A, B] : OverlapPairs)
    {
        if (A == Component)
        {
            Out.push_back(B);
        }
        else if (B == Component)
        {
            Out.push_back(A);
        }
    }
    return Out;
}

void UWorld::RecordPlayedSound(const FPlayedSound& Sound)
{
    PlayedSounds.push_back(Sound);
}
