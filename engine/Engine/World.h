#pragma once

#include "Engine/Actor.h"
#include "Engine/CollisionBroadPhase.h"
#include "Engine/TimerManager.h"

#include <memory>

class AGameModeBase;
class APlayerController;
class ULocalPlayer;
class USoundBase;
class UActorComponent;

// A sound the world was asked to play.
struct FPlayedSound
{
    USoundBase* Sound = nullptr;
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    float VolumeMultiplier = 1.f;
    float PitchMultiplier = 1.f;
    float StartTime = 0.f;
    // The world's audio time when it started.
    double AudioTime = 0.0;
    TWeakObjectPtr<AActor> OwningActor;
};

// A place where actors live, time passes and things collide. Time moves only
// by the steps given to Tick; nothing reads the wall clock.
class UWorld : public UObject
{
    DECLARE_CLASS(UWorld, UObject)

public:
    explicit UWorld(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
    ~UWorld() override;

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    // A new world, kept in the root set until DestroyWorld.
    static UWorld* CreateWorld(FName Name);
    // Ends play, destroys every actor, and lets the collector have the world.
    void DestroyWorld();
    bool IsTearingDown() const { return bIsTearingDown; }

    UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

    AActor* SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    AActor* SpawnActor(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    template <class T>
    T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(T::StaticClass(), static_cast<const FVector*>(nullptr), nullptr, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class ? Class : T::StaticClass(), &Location, &Rotation, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(const FVector& Location, const FRotator& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class ? Class : T::StaticClass(), static_cast<const FVector*>(nullptr), nullptr, SpawnParameters));
    }
    bool DestroyActor(AActor* Actor);

    // Live actors, in spawn order.
    const std::vector<AActor*>& GetActors() const;
    template <class T>
    std::vector<T*> GetActorsOfClass() const
    {
        std::vector<T*> Out;
        for (AActor* Actor : GetActors())
        {
            if (T* Typed = Cast<T>(Actor))
            {
                Out.push_back(Typed);
            }
        }
        return Out;
    }

    // The game mode logs in the local players, then every actor begins play.
    void BeginPlay();
    bool HasBegunPlay() const { return bBegunPlay; }
    // Advances the clocks, then ticks player controllers, then the actors and
    // their components, timers, life spans and overlaps.
    void Tick(float DeltaSeconds, ELevelTick TickType = LEVELTICK_All);

    void SetPaused(bool bInPaused) { bPaused = bInPaused; }
    bool IsPaused() const { return bPaused; }
    void SetTimeDilation(float InTimeDilation) { TimeDilation = InTimeDilation; }
    float GetTimeDilation() const { return TimeDilation; }
    // Game time: dilated, stands still while paused.
    double GetTimeSeconds() const { return TimeSeconds; }
    // Dilated, runs on while paused.
    double GetUnpausedTimeSeconds() const { return UnpausedTimeSeconds; }
    // Undilated, runs on while paused.
    double GetRealTimeSeconds() const { return RealTimeSeconds; }
    // Like game time, counted apart.
    double GetAudioTimeSeconds() const { return AudioTimeSeconds; }
    // The last frame's dilated step.
    float GetDeltaSeconds() const { return DeltaTimeSeconds; }
    uint64 GetFrameCounter() const { return FrameCounter; }

    FTimerManager& GetTimerManager() const { return *TimerManager; }

    void AddLocalPlayer(ULocalPlayer* LocalPlayer);
    void RemoveLocalPlayer(ULocalPlayer* LocalPlayer);
    const std::vector<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
    ULocalPlayer* GetFirstLocalPlayer() const { return LocalPlayers.empty() ? nullptr : LocalPlayers.front(); }
    APlayerController* GetFirstPlayerController() const;
    std::vector<APlayerController*> GetPlayerControllers() const;

    // Spawns the game mode actor; logging in happens at BeginPlay.
    AGameModeBase* SetGameMode(UClass* GameModeClass);
    AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
    template <class T>
    T* GetAuthGameMode() const
    {
        return Cast<T>(AuthorityGameMode);
    }

    // Collision: every registered primitive with query collision whose shape
    // the query meets and whose response to the channel (and the query's
    // response to its object type) is Block.
    bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
                                  const FCollisionQueryParams& Params = FCollisionQueryParams(NAME_None),
                                  const FCollisionResponseParams& ResponseParam = FCollisionResponseParams()) const;
    // Every blocking hit along the trace, nearest first.
    bool LineTraceMultiByChannel(std::vector<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                 ECollisionChannel TraceChannel, const FCollisionQueryParams& Params = FCollisionQueryParams(NAME_None),
                                 const FCollisionResponseParams& ResponseParam = FCollisionResponseParams()) const;
    bool SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
                              ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                              const FCollisionQueryParams& Params = FCollisionQueryParams(NAME_None),
                              const FCollisionResponseParams& ResponseParam = FCollisionResponseParams()) const;
    bool OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
                                      const FCollisionShape& CollisionShape,
                                      const FCollisionQueryParams& Params = FCollisionQueryParams(NAME_None),
                                      const FCollisionResponseParams& ResponseParam = FCollisionResponseParams()) const;
    // Whether the primitive, placed at Pos and Rot, would overlap blocking geometry.
    bool EncroachingBlockingGeometry(const UPrimitiveComponent* Primitive, const FVector& Pos, const FQuat& Rot) const;

    const std::vector<UPrimitiveComponent*>& GetRegisteredPrimitives() const
    {
        if (NumRemovedPrimitives > 0)
        {
            const_cast<UWorld*>(this)->CompactPrimitives();
        }
        return Primitives;
    }
    // Re-evaluates which primitives overlap and broadcasts the overlaps that began or ended.
    void UpdateOverlaps();
    // The same for the primitives that moved or changed shape, collision or
    // registration since the last update: what the tick and every move call.
    // Costs nothing when nothing changed.
    void UpdatePendingOverlaps();
    // A registered component whose world transform follows state outside the
    // attachment chain: before queries and overlap updates the world checks
    // whether it has changed and, if so, moves what hangs from it.
    void WatchTransform(USceneComponent* Component);
    void UnwatchTransform(USceneComponent* Component);
    bool AreOverlapping(const UPrimitiveComponent* A, const UPrimitiveComponent* B) const;
    std::vector<UPrimitiveComponent*> GetOverlapsOf(const UPrimitiveComponent* Component) const;

    const std::vector<FPlayedSound>& GetPlayedSounds() const { return PlayedSounds; }
    void RecordPlayedSound(const FPlayedSound& Sound);

private:
    friend class UActorComponent;
    friend class UPrimitiveComponent;
    friend class AActor;

    void RegisterComponent(UActorComponent* Component);
    void UnregisterComponent(UActorComponent* Component);
    void RemoveActor(AActor* Actor);
    // Drops the slots of removed actors.
    void CompactActors();
    // Places the new actor, resolving its collision as asked; false when it must not be spawned.
    bool ResolveSpawnCollision(AActor* Actor, ESpawnActorCollisionHandlingMethod Method);
    void FinishSpawningActor(AActor* Actor);

    // Puts the registered primitive's current shape and place into the broad
    // phase (or takes it out when it has no shape) and marks its overlaps for update.
    void RefreshPrimitiveCollision(UPrimitiveComponent* Primitive);
    // Forgets the primitive's leaf, overlaps and pending update, with no events.
    void RemovePrimitiveCollision(UPrimitiveComponent* Primitive);
    void MarkOverlapUpdatePending(UPrimitiveComponent* Primitive);
    // Marks the actor's registered primitives, whose overlaps follow the actor's own state too.
    void MarkActorOverlapsPending(const AActor* Actor);
    // Drop the empty slots of these lists and renumber the rest.
    void CompactPrimitives();
    void CompactUnownedComponents();
    // Const so that queries can call it: it only brings the broad phase up to date.
    void RefreshWatchedTransforms() const;

    // What the tick runs, kept as actors begin and end play and as their
    // components register and unregister, so that a steady tick copies and
    // allocates nothing. An entry is an actor's own tick (ComponentSerial 0) or
    // one of its components', sorted by the actor's spawn serial, then by the
    // component's place among the actor's components: the order the tick has
    // always had. A removed entry keeps its key and loses its target until the
    // list is compacted outside the tick, so that iteration by index stays valid.
    struct FTickListEntry
    {
        UObject* Target = nullptr;
        uint64 ActorSerial = 0;
        uint64 ComponentSerial = 0;
        // The target's size: a derived class's own fields, which its tick reads, sit at the end.
        uint32 TargetSize = 0;
    };
    struct FTickList
    {
        std::vector<FTickListEntry> Entries;
        size_t NumRemoved = 0;
    };
    FTickList& TickListOf(const AActor* Actor) { return Actor->bTicksBeforeOthers ? ControllerTicks : ActorTicks; }
    static FTickListEntry MakeTickEntry(UObject* Target, uint64 ActorSerial, uint64 ComponentSerial);
    // Whether the actor's ticks belong in this world's lists now.
    bool IsInPlayHere(const AActor* Actor) const;
    void AddActorToTickLists(AActor* Actor);
    void RemoveActorFromTickLists(AActor* Actor);
    void AddComponentToTickLists(UActorComponent* Component);
    void RemoveComponentFromTickLists(UActorComponent* Component);
    void InsertTickEntries(FTickList& List, const FTickListEntry* First, size_t Count);
    // The first entry whose key is not before the given one.
    static FTickListEntry* FindTickEntries(FTickList& List, uint64 ActorSerial, uint64 ComponentSerial);
    void RebuildTickLists();
    void CompactTickList(FTickList& List);
    // Runs the entries of actors spawned before EndSerial.
    void RunTickList(FTickList& List, uint64 EndSerial, float DeltaSeconds, ELevelTick TickType);

    // Actors whose life span may run out, by spawn serial.
    struct FLifeSpanEntry
    {
        AActor* Actor = nullptr;
        uint64 ActorSerial = 0;
    };
    void AddLifeSpanActor(AActor* Actor);
    void RemoveLifeSpanActor(AActor* Actor);
    void UpdateLifeSpans();

    // Slots of destroyed actors are emptied and dropped lazily; GetActors compacts.
    mutable std::vector<AActor*> Actors;
    size_t NumRemovedActors = 0;
    uint64 LastActorSerial = 0;
    // The player controllers among the actors, in spawn order; empty slots during their tick.
    std::vector<APlayerController*> PlayerControllers;
    bool bTickingPlayers = false;
    FTickList ControllerTicks;
    FTickList ActorTicks;
    // The list being run and its index, which insertions before it move along.
    FTickList* RunningTickList = nullptr;
    size_t TickCursor = 0;
    // While every actor begins play, the lists are built once at the end.
    bool bDeferTickLists = false;
    std::vector<FLifeSpanEntry> LifeSpanActors;
    // Life spans set while the list is being walked; merged after.
    std::vector<FLifeSpanEntry> PendingLifeSpanActors;
    bool bUpdatingLifeSpans = false;
    std::vector<ULocalPlayer*> LocalPlayers;
    // Registered components that no actor keeps alive.
    // In registration order; one that unregisters leaves an empty slot, compacted later.
    std::vector<UActorComponent*> UnownedComponents;
    size_t NumRemovedUnowned = 0;
    // In registration order; an unregistered primitive leaves an empty slot, compacted later.
    std::vector<UPrimitiveComponent*> Primitives;
    size_t NumRemovedPrimitives = 0;
    FCollisionBroadPhase CollisionBroadPhase;
    struct FWatchedTransform
    {
        USceneComponent* Component;
        FTransform Seen;
    };
    std::vector<FWatchedTransform> WatchedTransforms;
    uint64 NextPrimitiveSerial = 0;
    std::vector<UPrimitiveComponent*> PendingOverlapUpdates;
    // Scratch of the queries and of the overlap update, kept to spare allocations.
    mutable std::vector<UPrimitiveComponent*> QueryCandidates;
    std::vector<UPrimitiveComponent*> OverlapBatch;
    std::vector<std::pair<UPrimitiveComponent*, UPrimitiveComponent*>> EndedOverlaps;
    std::vector<std::pair<UPrimitiveComponent*, UPrimitiveComponent*>> BegunOverlaps;
    std::vector<FPlayedSound> PlayedSounds;
    AGameModeBase* AuthorityGameMode = nullptr;
    // Owned by the world; freed in its destructor, which touches no other object.
    FTimerManager* TimerManager = nullptr;

    double TimeSeconds = 0.0;
    double UnpausedTimeSeconds = 0.0;
    double RealTimeSeconds = 0.0;
    double AudioTimeSeconds = 0.0;
    float DeltaTimeSeconds = 0.f;
    float TimeDilation = 1.f;
    uint64 FrameCounter = 0;
    bool bPaused = false;
    bool bBegunPlay = false;
    bool bStartingPlay = false;
    bool bIsTearingDown = false;
    bool bUpdatingOverlaps = false;
    bool bOverlapsDirty = false;
};
