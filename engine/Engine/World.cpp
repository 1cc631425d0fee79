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
#include <bit>
#include <cmath>
#include <limits>

IMPLEMENT_CLASS(UWorld, "/Script/Engine", "Engine", CLASS_Config)

namespace
{
// The world's lists whose entries know their slots (Slot): kept in order, an
// entry that leaves empties its slot, and the empty slots go when the list is
// compacted. Drops the empty slots and renumbers the rest.
template <class EntryType>
void CompactSlotList(std::vector<EntryType*>& List, size_t EntryType::*Slot, size_t& NumRemoved)
{
    std::erase(List, nullptr);
    for (size_t Index = 0; Index < List.size(); ++Index)
    {
        List[Index]->*Slot = Index;
    }
    NumRemoved = 0;
}

// Empties the entry's slot, if the list holds it there, without a search.
template <class EntryType>
void RemoveFromSlotList(std::vector<EntryType*>& List, EntryType* Entry, size_t EntryType::*Slot, size_t& NumRemoved)
{
    const size_t Index = Entry->*Slot;
    if (Index >= List.size() || List[Index] != Entry)
    {
        return;
    }
    List[Index] = nullptr;
    // Compacting once half the list is empty keeps the cost per removal constant.
    if (++NumRemoved * 2 > List.size())
    {
        CompactSlotList(List, Slot, NumRemoved);
    }
}

constexpr size_t TickPrefetchDistance = 16;
constexpr size_t ActorPrefetchDistance = 2;

// Only the first line: what tells the object's class and size.
void PrefetchHeader(const UObject* Object)
{
    __builtin_prefetch(Object);
}

// Every line of an object whose header is already at hand, up to a bound.
void PrefetchWhole(const UObject* Object)
{
    if (!Object)
    {
        return;
    }
    const char* Bytes = reinterpret_cast<const char*>(Object);
    const int32 Size = std::min(Object->GetClass()->PropertiesSize, 1024);
    for (int32 Offset = 64; Offset < Size; Offset += 64)
    {
        __builtin_prefetch(Bytes + Offset);
    }
}

// For a walk over many actors of a cold level: fetches each actor, its component
// list, the components' headers and then the components whole, one stage every
// few actors ahead of Index along Step (+1 or -1).
void PrefetchActorsAhead(const std::vector<AActor*>& Actors, size_t Index, int Step)
{
    auto Ahead = [&](size_t Stage) -> const AActor* {
        const ptrdiff_t Target = ptrdiff_t(Index) + ptrdiff_t(Stage * ActorPrefetchDistance) * Step;
        return Target >= 0 && size_t(Target) < Actors.size() ? Actors[size_t(Target)] : nullptr;
    };
    PrefetchHeader(Ahead(4));
    if (const AActor* Third = Ahead(3))
    {
        PrefetchWhole(Third);
        __builtin_prefetch(Third->GetComponents().data());
    }
    if (const AActor* Second = Ahead(2))
    {
        for (const UActorComponent* Component : Second->GetComponents())
        {
            PrefetchHeader(Component);
        }
    }
    if (const AActor* First = Ahead(1))
    {
        for (const UActorComponent* Component : First->GetComponents())
        {
            PrefetchWhole(Component);
        }
    }
}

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

// The shape as the narrow phase sees it, from the component's cached world transform.
bool MakeWorldCore(const UPrimitiveComponent* Primitive, CollisionGeometry::FCore& OutCore)
{
    const FCollisionShape Shape = Primitive->GetCollisionShape();
    if (Shape.IsLine())
    {
        return false;
    }
    const FTransform Transform = Primitive->GetComponentTransform();
    OutCore = CollisionGeometry::MakeCore(Shape, Transform.GetLocation(), Transform.GetRotation());
    return true;
}

// Hits compare by their float Time, so a hit found later may still tie with
// the best one even a little beyond it; Slack covers what a sweep backs off.
double PruneFraction(float BestTime, double Slack)
{
    return double(std::nextafter(BestTime, std::numeric_limits<float>::infinity())) + Slack + 1e-9;
}

// Whether a box of half size Extent moving from Start by Delta meets Bounds on the way.
bool SweptBoxMeets(const FCollisionBounds& Bounds, const FVector& Start, const FVector& Delta, const FVector& Extent)
{
    const double S[3] = {Start.X, Start.Y, Start.Z};
    const double D[3] = {Delta.X, Delta.Y, Delta.Z};
    const double Low[3] = {Bounds.Min.X - Extent.X, Bounds.Min.Y - Extent.Y, Bounds.Min.Z - Extent.Z};
    const double High[3] = {Bounds.Max.X + Extent.X, Bounds.Max.Y + Extent.Y, Bounds.Max.Z + Extent.Z};
    double Enter = 0.0;
    double Leave = 1.0;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        if (D[Axis] == 0.0)
        {
            if (S[Axis] < Low[Axis] || S[Axis] > High[Axis])
            {
                return false;
            }
            continue;
        }
        const double T1 = (Low[Axis] - S[Axis]) / D[Axis];
        const double T2 = (High[Axis] - S[Axis]) / D[Axis];
        Enter = std::max(Enter, std::min(T1, T2));
        Leave = std::min(Leave, std::max(T1, T2));
        if (Enter > Leave)
        {
            return false;
        }
    }
    return true;
}

bool SameTransform(const FTransform& A, const FTransform& B)
{
    auto Same = [](double X, double Y) { return std::bit_cast<uint64>(X) == std::bit_cast<uint64>(Y); };
    auto SameVector = [&](const FVector& X, const FVector& Y) { return Same(X.X, Y.X) && Same(X.Y, Y.Y) && Same(X.Z, Y.Z); };
    const FQuat& P = A.GetRotation();
    const FQuat& Q = B.GetRotation();
    return SameVector(A.GetTranslation(), B.GetTranslation()) && SameVector(A.GetScale3D(), B.GetScale3D()) && Same(P.X, Q.X) &&
           Same(P.Y, Q.Y) && Same(P.Z, Q.Z) && Same(P.W, Q.W);
}

bool IsOverlapCandidate(const UPrimitiveComponent* Component)
{
    return IsQueryCandidate(Component, FCollisionQueryParams::DefaultQueryParam) && Component->GetGenerateOverlapEvents() &&
           Component->HasCollisionShape();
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
        UPrimitiveComponent* const Held = Primitive;
        Collector.AddReferencedObject(Primitive, This);
        if (Held && !Primitive)
        {
            // Still in memory until the sweep: let go of every pointer to it.
            World->RemovePrimitiveCollision(Held);
        }
    }
    for (FWatchedTransform& Watched : World->WatchedTransforms)
    {
        Collector.AddReferencedObject(Watched.Component, This);
    }
    std::erase_if(World->WatchedTransforms, [](const FWatchedTransform& Watched) { return !Watched.Component; });
    for (FPlayedSound& Sound : World->PlayedSounds)
    {
        Collector.AddReferencedObject(Sound.Sound, This);
    }
    Collector.AddReferencedObject(World->AuthorityGameMode, This);
    // What these lists hold is held elsewhere too; reporting it lets the collector empty the slots of garbage.
    for (FTickList* List : {&World->ControllerTicks, &World->ActorTicks})
    {
        for (FTickListEntry& Entry : List->Entries)
        {
            if (Entry.Target)
            {
                Collector.AddReferencedObject(Entry.Target, This);
                List->NumRemoved += Entry.Target ? 0 : 1;
            }
        }
        World->CompactTickList(*List);
    }
    for (std::vector<FLifeSpanEntry>* List : {&World->LifeSpanActors, &World->PendingLifeSpanActors})
    {
        for (FLifeSpanEntry& Entry : *List)
        {
            Collector.AddReferencedObject(Entry.Actor, This);
        }
    }
    for (APlayerController*& PC : World->PlayerControllers)
    {
        Collector.AddReferencedObject(PC, This);
    }
    std::erase(World->PlayerControllers, nullptr);
    World->CompactActors();
    std::erase(World->LocalPlayers, nullptr);
    World->CompactUnownedComponents();
    World->CompactPrimitives();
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
    bIsTearingDown = true;
    // Nothing ticks from here on: the lists are dropped whole, not entry by entry.
    ControllerTicks = FTickList();
    ActorTicks = FTickList();
    LifeSpanActors.clear();
    const std::vector<AActor*> ToDestroy = GetActors();
    for (size_t Left = ToDestroy.size(); Left > 0; --Left)
    {
        PrefetchActorsAhead(ToDestroy, Left - 1, -1);
        AActor* Actor = ToDestroy[Left - 1];
        if (Actor && !Actor->IsActorBeingDestroyed())
        {
            Actor->Destroy();
        }
    }
    const std::vector<UActorComponent*> Unowned = UnownedComponents;
    for (UActorComponent* Component : Unowned)
    {
        if (Component)
        {
            Component->DestroyComponent();
        }
    }
    CompactActors();
    // Unregistering during teardown leaves the lists as they were.
    for (UActorComponent*& Component : UnownedComponents)
    {
        if (Component && !Component->IsRegistered())
        {
            Component = nullptr;
        }
    }
    CompactUnownedComponents();
    for (UPrimitiveComponent*& Primitive : Primitives)
    {
        if (Primitive && !Primitive->IsRegistered())
        {
            Primitive = nullptr;
        }
    }
    CompactPrimitives();
    for (ULocalPlayer* LocalPlayer : LocalPlayers)
    {
        if (LocalPlayer)
        {
            LocalPlayer->DeinitializeSubsystems();
            LocalPlayer->PlayerController = nullptr;
        }
    }
    LocalPlayers.clear();
    PendingOverlapUpdates.clear();
    AuthorityGameMode = nullptr;
    bBegunPlay = false;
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
    Construct.Template = SpawnParameters.Template && SpawnParameters.Template->IsA(Class) ? SpawnParameters.Template : nullptr;
    AActor* Actor = static_cast<AActor*>(StaticConstructObject_Internal(Construct));
    Actor->WorldSerial = ++LastActorSerial;
    Actor->WorldIndex = Actors.size();
    Actor->bTicksBeforeOthers = Cast<AController>(Actor) != nullptr;
    Actors.push_back(Actor);
    if (APlayerController* PlayerController = Cast<APlayerController>(Actor))
    {
        PlayerControllers.push_back(PlayerController);
    }

    if (SpawnParameters.Owner)
    {
        Actor->SetOwner(SpawnParameters.Owner);
    }
    Actor->Instigator = SpawnParameters.Instigator;
    if (USceneComponent* Root = Actor->GetRootComponent(); Root && (Location || Rotation))
    {
        Root->SetWorldLocationAndRotation(Location ? *Location : Root->GetRelativeLocation(),
                                          Rotation ? *Rotation : Root->GetRelativeRotation());
    }

    ESpawnActorCollisionHandlingMethod Method = SpawnParameters.SpawnCollisionHandlingOverride;
    if (Method == ESpawnActorCollisionHandlingMethod::Undefined)
    {
        Method = Class->GetDefaultObject<AActor>()->SpawnCollisionHandlingMethod;
    }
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
        Actor->bDeferredSpawn = true;
        return Actor;
    }
    FinishSpawningActor(Actor);
    return Actor->IsActorBeingDestroyed() ? nullptr : Actor;
}

void UWorld::FinishSpawningActor(AActor* Actor)
{
    Actor->RegisterAllComponents();
    Actor->InitializeComponents();
    Actor->PostInitializeComponents();
    if (bBegunPlay && !Actor->IsActorBeingDestroyed())
    {
        Actor->DispatchBeginPlay();
    }
    // What else changed on the way (moves, collision settings) marked itself.
    MarkActorOverlapsPending(Actor);
    UpdatePendingOverlaps();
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
    if (Actor->WorldIndex < Actors.size() && Actors[Actor->WorldIndex] == Actor)
    {
        Actors[Actor->WorldIndex] = nullptr;
        ++NumRemovedActors;
    }
    Actor->WorldIndex = SIZE_MAX;
    RemoveActorFromTickLists(Actor);
    RemoveLifeSpanActor(Actor);
    if (Actor->bTicksBeforeOthers)
    {
        if (auto It = std::find(PlayerControllers.begin(), PlayerControllers.end(), Actor); It != PlayerControllers.end())
        {
            if (bTickingPlayers)
            {
                *It = nullptr;
            }
            else
            {
                PlayerControllers.erase(It);
            }
        }
    }
    if (AuthorityGameMode == Actor)
    {
        AuthorityGameMode = nullptr;
    }
}

void UWorld::CompactActors()
{
    if (NumRemovedActors == 0 && std::find(Actors.begin(), Actors.end(), nullptr) == Actors.end())
    {
        return;
    }
    size_t Kept = 0;
    for (AActor* Actor : Actors)
    {
        if (Actor)
        {
            Actor->WorldIndex = Kept;
            Actors[Kept++] = Actor;
        }
    }
    Actors.resize(Kept);
    NumRemovedActors = 0;
}

const std::vector<AActor*>& UWorld::GetActors() const
{
    if (NumRemovedActors > 0)
    {
        const_cast<UWorld*>(this)->CompactActors();
    }
    return Actors;
}

void UWorld::BeginPlay()
{
    if (bBegunPlay || bIsTearingDown)
    {
        return;
    }
    const uint64 LoginStart = LastActorSerial;
    if (AuthorityGameMode)
    {
        const std::vector<ULocalPlayer*> Players = LocalPlayers;
        for (ULocalPlayer* LocalPlayer : Players)
        {
            if (LocalPlayer && !LocalPlayer->PlayerController)
            {
                AuthorityGameMode->Login(LocalPlayer);
            }
        }
    }
    const uint64 LoginEnd = LastActorSerial;

    // The game mode first, then what logging in made, then the rest in spawn order.
    const std::vector<AActor*>& Living = GetActors();
    auto MadeByLogin = [&](const AActor* Actor) { return Actor->WorldSerial > LoginStart && Actor->WorldSerial <= LoginEnd; };
    std::vector<AActor*> Order;
    Order.reserve(Living.size());
    if (AuthorityGameMode)
    {
        Order.push_back(AuthorityGameMode);
    }
    for (AActor* Actor : Living)
    {
        if (Actor != AuthorityGameMode && MadeByLogin(Actor))
        {
            Order.push_back(Actor);
        }
    }
    for (AActor* Actor : Living)
    {
        if (Actor != AuthorityGameMode && !MadeByLogin(Actor))
        {
            Order.push_back(Actor);
        }
    }
    bBegunPlay = true;
    bDeferTickLists = true;
    for (size_t Index = 0; Index < Order.size(); ++Index)
    {
        PrefetchActorsAhead(Order, Index, +1);
        AActor* Actor = Order[Index];
        if (Actor && !Actor->IsActorBeingDestroyed())
        {
            Actor->DispatchBeginPlay();
        }
    }
    bDeferTickLists = false;
    RebuildTickLists();
    UpdatePendingOverlaps();
}

void UWorld::Tick(float DeltaSeconds, ELevelTick TickType)
{
    ++FrameCounter;
    const float Dilated = DeltaSeconds * TimeDilation;
    RealTimeSeconds += DeltaSeconds;
    UnpausedTimeSeconds += Dilated;
    if (!bPaused)
    {
        TimeSeconds += Dilated;
        AudioTimeSeconds += Dilated;
    }
    DeltaTimeSeconds = Dilated;
    if (!bBegunPlay || bIsTearingDown)
    {
        return;
    }
    const ELevelTick LevelTick = bPaused ? LEVELTICK_PauseTick : TickType;

    // Controllers made by a player's tick wait for the next frame.
    bTickingPlayers = true;
    const size_t NumPlayers = PlayerControllers.size();
    for (size_t Index = 0; Index < NumPlayers; ++Index)
    {
        APlayerController* PC = PlayerControllers[Index];
        if (PC && !PC->IsActorBeingDestroyed() && PC->HasActorBegunPlay())
        {
            PC->PlayerTick(Dilated);
        }
    }
    bTickingPlayers = false;
    std::erase(PlayerControllers, nullptr);

    // Actors spawned by a tick wait for the next frame.
    const uint64 EndSerial = LastActorSerial + 1;
    RunTickList(ControllerTicks, EndSerial, Dilated, LevelTick);
    RunTickList(ActorTicks, EndSerial, Dilated, LevelTick);
    CompactTickList(ControllerTicks);
    CompactTickList(ActorTicks);

    if (!bPaused)
    {
        TimerManager->Tick(Dilated);
    }
    UpdateLifeSpans();
    UpdatePendingOverlaps();
}

void UWorld::RunTickList(FTickList& List, uint64 EndSerial, float DeltaSeconds, ELevelTick TickType)
{
    const bool bPausedTick = TickType == LEVELTICK_PauseTick;
    uint64 CurrentActorSerial = 0;
    // Components added to an actor's list after its turn came wait for the next frame.
    uint64 ComponentSnapshot = 0;
    RunningTickList = &List;
    for (TickCursor = 0; TickCursor < List.Entries.size(); ++TickCursor)
    {
        // Large lists outgrow the caches: fetch what a tick reads a few entries ahead,
        // the header's line (which holds a component's tick state) and the derived
        // class's fields at the end.
        if (TickCursor + TickPrefetchDistance < List.Entries.size())
        {
            const FTickListEntry& Ahead = List.Entries[TickCursor + TickPrefetchDistance];
            if (const char* Bytes = reinterpret_cast<const char*>(Ahead.Target))
            {
                __builtin_prefetch(Bytes);
                __builtin_prefetch(Bytes + Ahead.TargetSize - 64);
                __builtin_prefetch(Bytes + Ahead.TargetSize - 1);
            }
        }
        // A copy: a tick may grow the list and move its storage.
        const FTickListEntry Entry = List.Entries[TickCursor];
        if (Entry.ActorSerial >= EndSerial)
        {
            break;
        }
        if (!Entry.Target)
        {
            continue;
        }
        if (Entry.ActorSerial != CurrentActorSerial)
        {
            CurrentActorSerial = Entry.ActorSerial;
            ComponentSnapshot = AActor::GetLastOwnedComponentSerial();
        }
        if (Entry.ComponentSerial == 0)
        {
            AActor* Actor = static_cast<AActor*>(Entry.Target);
            FActorTickFunction& ActorTick = Actor->PrimaryActorTick;
            float TickDelta = DeltaSeconds;
            if (ActorTick.bCanEverTick && ActorTick.IsTickFunctionEnabled() && (!bPausedTick || ActorTick.bTickEvenWhenPaused) &&
                ActorTick.ConsumeInterval(DeltaSeconds, TickDelta))
            {
                Actor->Tick(TickDelta);
            }
            ComponentSnapshot = AActor::GetLastOwnedComponentSerial();
            continue;
        }
        if (Entry.ComponentSerial > ComponentSnapshot)
        {
            continue;
        }
        UActorComponent* Component = static_cast<UActorComponent*>(Entry.Target);
        if (!bPausedTick || Component->PrimaryComponentTick.bTickEvenWhenPaused)
        {
            Component->ConditionalTickComponent(DeltaSeconds, TickType);
        }
    }
    RunningTickList = nullptr;
}

UWorld::FTickListEntry UWorld::MakeTickEntry(UObject* Target, uint64 ActorSerial, uint64 ComponentSerial)
{
    const int32 ClassSize = Target->GetClass()->PropertiesSize;
    const uint32 Size = ClassSize >= 64 ? uint32(ClassSize) : 64u;
    return FTickListEntry{Target, ActorSerial, ComponentSerial, Size};
}

bool UWorld::IsInPlayHere(const AActor* Actor) const
{
    return Actor && Actor->WorldIndex < Actors.size() && Actors[Actor->WorldIndex] == Actor && Actor->HasActorBegunPlay() &&
           !Actor->IsActorBeingDestroyed();
}

namespace
{
bool IsTickable(const UActorComponent* Component)
{
    return Component && Component->IsRegistered() && Component->PrimaryComponentTick.bCanEverTick;
}

template <class EntryType>
bool KeyBefore(const EntryType& Entry, uint64 ActorSerial, uint64 ComponentSerial)
{
    return Entry.ActorSerial < ActorSerial || (Entry.ActorSerial == ActorSerial && Entry.ComponentSerial < ComponentSerial);
}
} // namespace

void UWorld::AddActorToTickLists(AActor* Actor)
{
    if (bDeferTickLists || bIsTearingDown || !IsInPlayHere(Actor))
    {
        return;
    }
    // Whatever an earlier stay in play left is replaced whole.
    RemoveActorFromTickLists(Actor);
    FTickList& List = TickListOf(Actor);
    // Usually the newest actor, which goes at the end: nothing else is built or moved.
    FTickListEntry Block[8];
    size_t Count = 0;
    std::vector<FTickListEntry> LargeBlock;
    auto Add = [&](UObject* Target, uint64 ComponentSerial) {
        const FTickListEntry Entry = MakeTickEntry(Target, Actor->WorldSerial, ComponentSerial);
        if (Count < std::size(Block))
        {
            Block[Count++] = Entry;
            return;
        }
        if (LargeBlock.empty())
        {
            LargeBlock.assign(Block, Block + Count);
        }
        LargeBlock.push_back(Entry);
        ++Count;
    };
    if (Actor->PrimaryActorTick.bCanEverTick)
    {
        Add(Actor, 0);
    }
    for (UActorComponent* Component : Actor->OwnedComponents)
    {
        if (IsTickable(Component))
        {
            Add(Component, Component->OwnedSerial);
        }
    }
    if (Count > 0)
    {
        InsertTickEntries(List, LargeBlock.empty() ? Block : LargeBlock.data(), Count);
    }
}

void UWorld::RemoveActorFromTickLists(AActor* Actor)
{
    if (bIsTearingDown || !Actor->WorldSerial)
    {
        return;
    }
    FTickList& List = TickListOf(Actor);
    auto It = std::lower_bound(List.Entries.begin(), List.Entries.end(), Actor->WorldSerial,
                               [](const FTickListEntry& Entry, uint64 Serial) { return Entry.ActorSerial < Serial; });
    for (; It != List.Entries.end() && It->ActorSerial == Actor->WorldSerial; ++It)
    {
        if (It->Target)
        {
            It->Target = nullptr;
            ++List.NumRemoved;
        }
    }
    if (!RunningTickList)
    {
        CompactTickList(List);
    }
}

void UWorld::AddComponentToTickLists(UActorComponent* Component)
{
    AActor* Actor = Component->ListedOwner;
    if (bDeferTickLists || bIsTearingDown || !IsTickable(Component) || !IsInPlayHere(Actor))
    {
        return;
    }
    FTickList& List = TickListOf(Actor);
    FTickListEntry* Removed = nullptr;
    for (FTickListEntry* Entry = FindTickEntries(List, Actor->WorldSerial, Component->OwnedSerial);
         Entry != List.Entries.data() + List.Entries.size() && Entry->ActorSerial == Actor->WorldSerial &&
         Entry->ComponentSerial == Component->OwnedSerial;
         ++Entry)
    {
        if (Entry->Target)
        {
            return;
        }
        Removed = Entry;
    }
    if (Removed)
    {
        Removed->Target = Component;
        --List.NumRemoved;
        return;
    }
    const FTickListEntry Entry = MakeTickEntry(Component, Actor->WorldSerial, Component->OwnedSerial);
    InsertTickEntries(List, &Entry, 1);
}

UWorld::FTickListEntry* UWorld::FindTickEntries(FTickList& List, uint64 ActorSerial, uint64 ComponentSerial)
{
    auto Found = std::lower_bound(List.Entries.begin(), List.Entries.end(), ActorSerial, [ComponentSerial](const FTickListEntry& Entry, uint64 Serial) {
        return KeyBefore(Entry, Serial, ComponentSerial);
    });
    return List.Entries.data() + (Found - List.Entries.begin());
}

void UWorld::RemoveComponentFromTickLists(UActorComponent* Component)
{
    AActor* Actor = Component->ListedOwner;
    if (bIsTearingDown || !Actor || !Actor->WorldSerial)
    {
        return;
    }
    FTickList& List = TickListOf(Actor);
    for (FTickListEntry* Entry = FindTickEntries(List, Actor->WorldSerial, Component->OwnedSerial);
         Entry != List.Entries.data() + List.Entries.size() && Entry->ActorSerial == Actor->WorldSerial &&
         Entry->ComponentSerial == Component->OwnedSerial;
         ++Entry)
    {
        if (Entry->Target == Component)
        {
            Entry->Target = nullptr;
            ++List.NumRemoved;
        }
    }
    if (!RunningTickList)
    {
        CompactTickList(List);
    }
}

void UWorld::InsertTickEntries(FTickList& List, const FTickListEntry* First, size_t Count)
{
    auto Position = std::lower_bound(List.Entries.begin(), List.Entries.end(), *First, [](const FTickListEntry& Entry, const FTickListEntry& New) {
        return KeyBefore(Entry, New.ActorSerial, New.ComponentSerial);
    });
    const size_t Index = size_t(Position - List.Entries.begin());
    List.Entries.insert(Position, First, First + Count);
    // What lands before the running entry has had its turn this frame.
    if (RunningTickList == &List && Index <= TickCursor)
    {
        TickCursor += Count;
    }
}

void UWorld::CompactTickList(FTickList& List)
{
    // Rarely, so that removing one actor from a large list costs no more than its share.
    if (List.NumRemoved == 0 || List.NumRemoved * 8 < List.Entries.size())
    {
        return;
    }
    std::erase_if(List.Entries, [](const FTickListEntry& Entry) { return !Entry.Target; });
    List.NumRemoved = 0;
}

void UWorld::RebuildTickLists()
{
    ControllerTicks.Entries.clear();
    ControllerTicks.NumRemoved = 0;
    ActorTicks.Entries.clear();
    ActorTicks.NumRemoved = 0;
    const std::vector<AActor*>& Living = GetActors();
    for (size_t Index = 0; Index < Living.size(); ++Index)
    {
        PrefetchActorsAhead(Living, Index, +1);
        AActor* Actor = Living[Index];
        if (!IsInPlayHere(Actor))
        {
            continue;
        }
        FTickList& List = TickListOf(Actor);
        if (Actor->PrimaryActorTick.bCanEverTick)
        {
            List.Entries.push_back(MakeTickEntry(Actor, Actor->WorldSerial, 0));
        }
        for (UActorComponent* Component : Actor->OwnedComponents)
        {
            if (IsTickable(Component))
            {
                List.Entries.push_back(MakeTickEntry(Component, Actor->WorldSerial, Component->OwnedSerial));
            }
        }
    }
}

void UWorld::AddLifeSpanActor(AActor* Actor)
{
    if (Actor->bInLifeSpanList || bIsTearingDown || !Actor->WorldSerial || Actor->GetWorld() != this)
    {
        return;
    }
    Actor->bInLifeSpanList = true;
    const FLifeSpanEntry Entry{Actor, Actor->WorldSerial};
    if (bUpdatingLifeSpans)
    {
        PendingLifeSpanActors.push_back(Entry);
        return;
    }
    auto Position = std::lower_bound(LifeSpanActors.begin(), LifeSpanActors.end(), Entry.ActorSerial,
                                     [](const FLifeSpanEntry& Existing, uint64 Serial) { return Existing.ActorSerial < Serial; });
    LifeSpanActors.insert(Position, Entry);
}

void UWorld::RemoveLifeSpanActor(AActor* Actor)
{
    if (!Actor->bInLifeSpanList)
    {
        return;
    }
    Actor->bInLifeSpanList = false;
    auto Found = std::lower_bound(LifeSpanActors.begin(), LifeSpanActors.end(), Actor->WorldSerial,
                                  [](const FLifeSpanEntry& Existing, uint64 Serial) { return Existing.ActorSerial < Serial; });
    if (Found != LifeSpanActors.end() && Found->Actor == Actor)
    {
        Found->Actor = nullptr;
    }
    for (FLifeSpanEntry& Entry : PendingLifeSpanActors)
    {
        if (Entry.Actor == Actor)
        {
            Entry.Actor = nullptr;
        }
    }
}

void UWorld::UpdateLifeSpans()
{
    if (LifeSpanActors.empty())
    {
        return;
    }
    // In spawn order, as the actors would expire one by one.
    bUpdatingLifeSpans = true;
    for (size_t Index = 0; Index < LifeSpanActors.size(); ++Index)
    {
        AActor* Actor = LifeSpanActors[Index].Actor;
        if (Actor && !Actor->IsActorBeingDestroyed() && Actor->HasActorBegunPlay())
        {
            Actor->UpdateLifeSpan(TimeSeconds);
        }
    }
    bUpdatingLifeSpans = false;
    std::erase_if(LifeSpanActors, [](FLifeSpanEntry& Entry) {
        if (Entry.Actor && Entry.Actor->LifeSpanExpireTime <= 0.0)
        {
            Entry.Actor->bInLifeSpanList = false;
            Entry.Actor = nullptr;
        }
        return !Entry.Actor;
    });
    if (!PendingLifeSpanActors.empty())
    {
        std::vector<FLifeSpanEntry> Pending;
        Pending.swap(PendingLifeSpanActors);
        for (const FLifeSpanEntry& Entry : Pending)
        {
            if (Entry.Actor)
            {
                Entry.Actor->bInLifeSpanList = false;
                AddLifeSpanActor(Entry.Actor);
            }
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
    for (APlayerController* PC : PlayerControllers)
    {
        if (PC && !PC->IsActorBeingDestroyed())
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
        Primitive->WorldPrimitiveIndex = Primitives.size();
        Primitives.push_back(Primitive);
        Primitive->CollisionSerial = ++NextPrimitiveSerial;
        RefreshPrimitiveCollision(Primitive);
    }
    if (!Component->GetOwner())
    {
        Component->WorldUnownedIndex = UnownedComponents.size();
        UnownedComponents.push_back(Component);
    }
}

void UWorld::UnregisterComponent(UActorComponent* Component)
{
    // Teardown drops whatever is no longer registered once, at its end, not one search each.
    if (!bIsTearingDown)
    {
        RemoveFromSlotList(UnownedComponents, Component, &UActorComponent::WorldUnownedIndex, NumRemovedUnowned);
    }
    if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
    {
        if (!bIsTearingDown)
        {
            RemoveFromSlotList(Primitives, Primitive, &UPrimitiveComponent::WorldPrimitiveIndex, NumRemovedPrimitives);
        }
        RemovePrimitiveCollision(Primitive);
    }
}

void UWorld::RefreshPrimitiveCollision(UPrimitiveComponent* Primitive)
{
    if (!Primitive->IsRegistered() || Primitive->GetWorld() != this)
    {
        return;
    }
    CollisionGeometry::FCore Core;
    if (MakeWorldCore(Primitive, Core))
    {
        const FCollisionBounds Bounds = CollisionGeometry::CoreBounds(Core);
        Primitive->CollisionBounds = Bounds;
        if (Primitive->CollisionProxy == FCollisionBroadPhase::NullProxy)
        {
            Primitive->CollisionProxy = CollisionBroadPhase.CreateProxy(Bounds, Primitive);
        }
        else
        {
            CollisionBroadPhase.MoveProxy(Primitive->CollisionProxy, Bounds);
        }
    }
    else if (Primitive->CollisionProxy != FCollisionBroadPhase::NullProxy)
    {
        CollisionBroadPhase.DestroyProxy(Primitive->CollisionProxy);
        Primitive->CollisionProxy = FCollisionBroadPhase::NullProxy;
    }
    MarkOverlapUpdatePending(Primitive);
}

void UWorld::RemovePrimitiveCollision(UPrimitiveComponent* Primitive)
{
    if (Primitive->CollisionProxy != FCollisionBroadPhase::NullProxy)
    {
        CollisionBroadPhase.DestroyProxy(Primitive->CollisionProxy);
        Primitive->CollisionProxy = FCollisionBroadPhase::NullProxy;
    }
    for (UPrimitiveComponent* Other : Primitive->CurrentOverlaps)
    {
        std::erase(Other->CurrentOverlaps, Primitive);
    }
    Primitive->CurrentOverlaps.clear();
    if (Primitive->bOverlapUpdatePending)
    {
        Primitive->bOverlapUpdatePending = false;
        std::erase(PendingOverlapUpdates, Primitive);
    }
}

void UWorld::WatchTransform(USceneComponent* Component)
{
    UnwatchTransform(Component);
    WatchedTransforms.push_back({Component, Component->GetComponentTransform()});
}

void UWorld::UnwatchTransform(USceneComponent* Component)
{
    std::erase_if(WatchedTransforms, [Component](const FWatchedTransform& Watched) { return Watched.Component == Component; });
}

void UWorld::RefreshWatchedTransforms() const
{
    for (const FWatchedTransform& Watched : WatchedTransforms)
    {
        const FTransform Now = Watched.Component->GetComponentTransform();
        if (!SameTransform(Now, Watched.Seen))
        {
            const_cast<FWatchedTransform&>(Watched).Seen = Now;
            Watched.Component->OnWorldTransformChanged();
        }
    }
}

void UWorld::MarkOverlapUpdatePending(UPrimitiveComponent* Primitive)
{
    if (!Primitive->bOverlapUpdatePending)
    {
        Primitive->bOverlapUpdatePending = true;
        PendingOverlapUpdates.push_back(Primitive);
    }
}

bool UWorld::LineTraceMultiByChannel(std::vector<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
                                     const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
    RefreshWatchedTransforms();
    OutHits.clear();
    QueryCandidates.clear();
    CollisionBroadPhase.CastBox(Start, End - Start, FVector::ZeroVector, 1.0, [&](int32 Proxy, double MaxFraction) {
        UPrimitiveComponent* Primitive = static_cast<UPrimitiveComponent*>(CollisionBroadPhase.GetUserData(Proxy));
        if (SweptBoxMeets(Primitive->CollisionBounds, Start, End - Start, FVector::ZeroVector))
        {
            QueryCandidates.push_back(Primitive);
        }
        return MaxFraction;
    });
    // Hits at the same time keep registration order.
    std::sort(QueryCandidates.begin(), QueryCandidates.end(),
              [](const UPrimitiveComponent* A, const UPrimitiveComponent* B) { return A->CollisionSerial < B->CollisionSerial; });
    for (UPrimitiveComponent* Primitive : QueryCandidates)
    {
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
    QueryCandidates.clear();
    auto Earlier = [](const FHitResult& A, const FHitResult& B) { return A.Time < B.Time; };
    if (OutHits.size() <= 32)
    {
        // Stable like the sort below, without the buffer it takes.
        for (size_t Index = 1; Index < OutHits.size(); ++Index)
        {
            for (size_t Slot = Index; Slot > 0 && Earlier(OutHits[Slot], OutHits[Slot - 1]); --Slot)
            {
                std::swap(OutHits[Slot], OutHits[Slot - 1]);
            }
        }
    }
    else
    {
        std::stable_sort(OutHits.begin(), OutHits.end(), Earlier);
    }
    return !OutHits.empty();
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
                                      const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
    RefreshWatchedTransforms();
    OutHit = FHitResult(1.f);
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    const UPrimitiveComponent* Best = nullptr;
    FHitResult Hit;
    CollisionBroadPhase.CastBox(Start, End - Start, FVector::ZeroVector, 1.0, [&](int32 Proxy, double MaxFraction) {
        const UPrimitiveComponent* Primitive = static_cast<const UPrimitiveComponent*>(CollisionBroadPhase.GetUserData(Proxy));
        if (!SweptBoxMeets(Primitive->CollisionBounds, Start, End - Start, FVector::ZeroVector) || !IsQueryCandidate(Primitive, Params) ||
            QueryResponse(Primitive, TraceChannel, ResponseParam) != ECR_Block || !Primitive->LineTraceComponent(Hit, Start, End))
        {
            return MaxFraction;
        }
        if (!Best || Hit.Time < OutHit.Time || (Hit.Time == OutHit.Time && Primitive->CollisionSerial < Best->CollisionSerial))
        {
            OutHit = Hit;
            Best = Primitive;
        }
        return std::min(MaxFraction, PruneFraction(OutHit.Time, 0.0));
    });
    return Best != nullptr;
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
                                  const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                                  const FCollisionResponseParams& ResponseParam) const
{
    if (CollisionShape.IsLine())
    {
        return LineTraceSingleByChannel(OutHit, Start, End, TraceChannel, Params, ResponseParam);
    }
    RefreshWatchedTransforms();
    OutHit = FHitResult(1.f);
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    // The moving shape's box at the start, carried along the sweep.
    const FCollisionBounds StartBounds = CollisionGeometry::CoreBounds(CollisionGeometry::MakeCore(CollisionShape, Start, Rot));
    const FVector BoxCenter = (StartBounds.Min + StartBounds.Max) * 0.5;
    const FVector BoxExtent = (StartBounds.Max - StartBounds.Min) * 0.5;
    const FVector Delta = End - Start;
    const double Length = Delta.Size();
    const double Slack = Length > 0.0 ? CollisionGeometry::SweepSkin / Length : 0.0;
    const UPrimitiveComponent* Best = nullptr;
    FHitResult Hit;
    CollisionBroadPhase.CastBox(BoxCenter, Delta, BoxExtent, 1.0, [&](int32 Proxy, double MaxFraction) {
        const UPrimitiveComponent* Primitive = static_cast<const UPrimitiveComponent*>(CollisionBroadPhase.GetUserData(Proxy));
        if (!SweptBoxMeets(Primitive->CollisionBounds, BoxCenter, Delta, BoxExtent) || !IsQueryCandidate(Primitive, Params) ||
            QueryResponse(Primitive, TraceChannel, ResponseParam) != ECR_Block || !Primitive->SweepComponent(Hit, Start, End, Rot, CollisionShape))
        {
            return MaxFraction;
        }
        if (!Best || Hit.Time < OutHit.Time || (Hit.Time == OutHit.Time && Primitive->CollisionSerial < Best->CollisionSerial))
        {
            OutHit = Hit;
            Best = Primitive;
        }
        return std::min(MaxFraction, PruneFraction(OutHit.Time, Slack));
    });
    return Best != nullptr;
}

bool UWorld::OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
                                          const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                                          const FCollisionResponseParams& ResponseParam) const
{
    if (CollisionShape.IsLine())
    {
        return false;
    }
    RefreshWatchedTransforms();
    const FCollisionBounds Bounds = CollisionGeometry::CoreBounds(CollisionGeometry::MakeCore(CollisionShape, Pos, Rot));
    bool bBlocked = false;
    CollisionBroadPhase.QueryBounds(Bounds, [&](int32 Proxy) {
        const UPrimitiveComponent* Primitive = static_cast<const UPrimitiveComponent*>(CollisionBroadPhase.GetUserData(Proxy));
        bBlocked = IsQueryCandidate(Primitive, Params) && QueryResponse(Primitive, TraceChannel, ResponseParam) == ECR_Block &&
                   Primitive->OverlapComponent(Pos, Rot, CollisionShape);
        return !bBlocked;
    });
    return bBlocked;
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

void UWorld::MarkActorOverlapsPending(const AActor* Actor)
{
    for (UActorComponent* Component : Actor->OwnedComponents)
    {
        UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
        if (Primitive && Primitive->IsRegistered() && Primitive->GetWorld() == this)
        {
            MarkOverlapUpdatePending(Primitive);
        }
    }
}

void UWorld::CompactUnownedComponents()
{
    CompactSlotList(UnownedComponents, &UActorComponent::WorldUnownedIndex, NumRemovedUnowned);
}

void UWorld::CompactPrimitives()
{
    CompactSlotList(Primitives, &UPrimitiveComponent::WorldPrimitiveIndex, NumRemovedPrimitives);
}

void UWorld::UpdateOverlaps()
{
    for (UPrimitiveComponent* Primitive : Primitives)
    {
        if (Primitive && Primitive->IsRegistered())
        {
            MarkOverlapUpdatePending(Primitive);
        }
    }
    UpdatePendingOverlaps();
}

void UWorld::UpdatePendingOverlaps()
{
    if (!bBegunPlay || bIsTearingDown)
    {
        return;
    }
    if (bUpdatingOverlaps)
    {
        bOverlapsDirty = true;
        return;
    }
    RefreshWatchedTransforms();
    if (PendingOverlapUpdates.empty())
    {
        return;
    }
    auto Before = [](const UPrimitiveComponent* A, const UPrimitiveComponent* B) { return A->CollisionSerial < B->CollisionSerial; };
    auto PairBefore = [](const std::pair<UPrimitiveComponent*, UPrimitiveComponent*>& X,
                         const std::pair<UPrimitiveComponent*, UPrimitiveComponent*>& Y) {
        return X.first->CollisionSerial != Y.first->CollisionSerial ? X.first->CollisionSerial < Y.first->CollisionSerial
                                                                    : X.second->CollisionSerial < Y.second->CollisionSerial;
    };
    // The earlier registered of the two first, as every pair is kept and tested.
    auto Ordered = [&](UPrimitiveComponent* A, UPrimitiveComponent* B) {
        return Before(A, B) ? std::make_pair(A, B) : std::make_pair(B, A);
    };
    auto Overlapping = [](const std::pair<UPrimitiveComponent*, UPrimitiveComponent*>& Pair) {
        UPrimitiveComponent* A = Pair.first;
        UPrimitiveComponent* B = Pair.second;
        if (!IsOverlapCandidate(A) || !IsOverlapCandidate(B) || (A->GetOwner() && A->GetOwner() == B->GetOwner()))
        {
            return false;
        }
        const ECollisionResponse Response = std::min(A->GetCollisionResponseToChannel(B->GetCollisionObjectType()),
                                                     B->GetCollisionResponseToChannel(A->GetCollisionObjectType()));
        return Response == ECR_Overlap && A->OverlapComponent(B->GetComponentLocation(), B->GetComponentQuat(), B->GetCollisionShape());
    };
    auto Contains = [&](const std::vector<UPrimitiveComponent*>& Sorted, UPrimitiveComponent* Other) {
        return std::binary_search(Sorted.begin(), Sorted.end(), Other, Before);
    };

    bUpdatingOverlaps = true;
    // Handlers may move things, which asks for another pass; a few passes settle any sane scene.
    for (int32 Pass = 0; Pass < 8; ++Pass)
    {
        bOverlapsDirty = false;
        OverlapBatch.swap(PendingOverlapUpdates);
        PendingOverlapUpdates.clear();
        EndedOverlaps.clear();
        BegunOverlaps.clear();
        for (UPrimitiveComponent* Primitive : OverlapBatch)
        {
            Primitive->bOverlapUpdatePending = false;
        }
        for (UPrimitiveComponent* Primitive : OverlapBatch)
        {
            for (UPrimitiveComponent* Other : Primitive->CurrentOverlaps)
            {
                const auto Pair = Ordered(Primitive, Other);
                if (!Overlapping(Pair))
                {
                    EndedOverlaps.push_back(Pair);
                }
            }
            CollisionGeometry::FCore Core;
            if (!IsOverlapCandidate(Primitive) || !MakeWorldCore(Primitive, Core))
            {
                continue;
            }
            CollisionBroadPhase.QueryBounds(CollisionGeometry::CoreBounds(Core), [&](int32 Proxy) {
                UPrimitiveComponent* Other = static_cast<UPrimitiveComponent*>(CollisionBroadPhase.GetUserData(Proxy));
                if (Other != Primitive && !Contains(Primitive->CurrentOverlaps, Other))
                {
                    const auto Pair = Ordered(Primitive, Other);
                    if (Overlapping(Pair))
                    {
                        BegunOverlaps.push_back(Pair);
                    }
                }
                return true;
            });
        }
        OverlapBatch.clear();
        for (auto* Changes : {&EndedOverlaps, &BegunOverlaps})
        {
            std::sort(Changes->begin(), Changes->end(), PairBefore);
            Changes->erase(std::unique(Changes->begin(), Changes->end()), Changes->end());
        }
        for (const auto& [A, B] : EndedOverlaps)
        {
            std::erase(A->CurrentOverlaps, B);
            std::erase(B->CurrentOverlaps, A);
        }
        for (const auto& [A, B] : BegunOverlaps)
        {
            A->CurrentOverlaps.insert(std::upper_bound(A->CurrentOverlaps.begin(), A->CurrentOverlaps.end(), B, Before), B);
            B->CurrentOverlaps.insert(std::upper_bound(B->CurrentOverlaps.begin(), B->CurrentOverlaps.end(), A, Before), A);
        }
        // Handlers may start another update, which only marks this one to go again: these lists stay as they are.
        for (const auto& [A, B] : EndedOverlaps)
        {
            if (IsLive(A) && IsLive(B))
            {
                BroadcastEndOverlap(A, B);
            }
            if (IsLive(A) && IsLive(B))
            {
                BroadcastEndOverlap(B, A);
            }
        }
        for (const auto& [A, B] : BegunOverlaps)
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
    EndedOverlaps.clear();
    BegunOverlaps.clear();
    bUpdatingOverlaps = false;
}

bool UWorld::AreOverlapping(const UPrimitiveComponent* A, const UPrimitiveComponent* B) const
{
    if (!A || !B || A->GetWorld() != this)
    {
        return false;
    }
    return std::find(A->CurrentOverlaps.begin(), A->CurrentOverlaps.end(), B) != A->CurrentOverlaps.end();
}

std::vector<UPrimitiveComponent*> UWorld::GetOverlapsOf(const UPrimitiveComponent* Component) const
{
    if (!Component || Component->GetWorld() != this)
    {
        return {};
    }
    return Component->CurrentOverlaps;
}

void UWorld::RecordPlayedSound(const FPlayedSound& Sound)
{
    PlayedSounds.push_back(Sound);
}
