/*
 * Brings local players into a world: it spawns the shared session and state actors, then a
 * controller, player state, HUD and pawn for each player who logs in. InitGame comes before Login,
 * because Login adds the new player state to GameState only if that actor already exists. Login
 * ends in RestartPlayer, which finds a start, spawns a pawn there and has the controller possess
 * it. The actors point at each other with raw pointers, so the classes here that hold such
 * pointers report them to the garbage collector through AddReferencedObjects.
 */
#include "Engine/GameModeBase.h"

#include "Core/Logging.h"
#include "CoreUObject/GarbageCollection.h"
#include "Engine/LevelActors.h"
#include "Engine/LocalPlayer.h"
#include "Engine/Pawn.h"
#include "Engine/PlayerController.h"
#include "Engine/World.h"

IMPLEMENT_CLASS(AInfo, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(AHUD, "/Script/Engine", "Game", CLASS_Config)
IMPLEMENT_CLASS(APlayerState, "/Script/Engine", "Game", CLASS_Config)
IMPLEMENT_CLASS(AGameStateBase, "/Script/Engine", "Game", CLASS_Config)
IMPLEMENT_CLASS(AGameSession, "/Script/Engine", "Game", CLASS_Config)
IMPLEMENT_CLASS(AServerStatReplicator, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(AGameModeBase, "/Script/Engine", "Game", CLASS_Config | CLASS_Transient | CLASS_NotPlaceable)

AInfo::AInfo(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

AHUD::AHUD(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

// Static, so the object arrives as This and has to be cast; the Super call reports what the base
// classes hold.
void AHUD::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    Collector.AddReferencedObject(static_cast<AHUD*>(This)->PlayerOwner, This);
}

APlayerState::APlayerState(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

AGameStateBase::AGameStateBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void AGameStateBase::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    AGameStateBase* State = static_cast<AGameStateBase*>(This);
    Collector.AddReferencedObject(State->AuthorityGameMode, This);
    // Binds each slot by reference, so the collector can null the pointer in the array itself
    // rather than in a copy.
    for (APlayerState*& PlayerState : State->PlayerArray)
    {
        Collector.AddReferencedObject(PlayerState, This);
    }
    // Cleared slots go only after the loop, since erasing inside it would upset the iteration. The
    // others keep their order: {A, null, B} becomes {A, B}.
    std::erase(State->PlayerArray, nullptr);
}

AGameSession::AGameSession(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

AServerStatReplicator::AServerStatReplicator(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

// These are defaults that the spawning functions read later, so a subclass constructor, which runs
// after this one, can replace any of them.
AGameModeBase::AGameModeBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    GameSessionClass = AGameSession::StaticClass();
    GameStateClass = AGameStateBase::StaticClass();
    PlayerControllerClass = APlayerController::StaticClass();
    PlayerStateClass = APlayerState::StaticClass();
    HUDClass = AHUD::StaticClass();
    DefaultPawnClass = ADefaultPawn::StaticClass();
    SpectatorClass = ASpectatorPawn::StaticClass();
    ReplaySpectatorPlayerControllerClass = APlayerController::StaticClass();
    ServerStatReplicatorClass = AServerStatReplicator::StaticClass();
}

// Reports the classes as well as the live actors, so that a class stays referenced for as long as
// this mode may spawn from it.
void AGameModeBase::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    AGameModeBase* GameMode = static_cast<AGameModeBase*>(This);
    Collector.AddReferencedObject(GameMode->GameSessionClass, This);
    Collector.AddReferencedObject(GameMode->GameStateClass, This);
    Collector.AddReferencedObject(GameMode->PlayerControllerClass, This);
    Collector.AddReferencedObject(GameMode->PlayerStateClass, This);
    Collector.AddReferencedObject(GameMode->HUDClass, This);
    Collector.AddReferencedObject(GameMode->DefaultPawnClass, This);
    Collector.AddReferencedObject(GameMode->SpectatorClass, This);
    Collector.AddReferencedObject(GameMode->ReplaySpectatorPlayerControllerClass, This);
    Collector.AddReferencedObject(GameMode->ServerStatReplicatorClass, This);
    Collector.AddReferencedObject(GameMode->GameState, This);
    Collector.AddReferencedObject(GameMode->GameSession, This);
    for (APlayerController*& PC : GameMode->PlayerControllers)
    {
        Collector.AddReferencedObject(PC, This);
    }
    // Dropping a cleared controller also lowers GetNumPlayers and moves later controllers down one
    // index.
    std::erase(GameMode->PlayerControllers, nullptr);
}

namespace
{
// Spawns an actor that needs no place in the world, so no location or rotation is given and
// collision may not prevent it. Returns null without a world or class, and also when the spawned
// actor is not a T.
template <class T>
T* SpawnInfoActor(UWorld* World, UClass* Class, AActor* Owner)
{
    if (!World || !Class)
    {
        return nullptr;
    }
    FActorSpawnParameters Params;
    Params.Owner = Owner;
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    return Cast<T>(World->SpawnActor(Class, static_cast<const FVector*>(nullptr), nullptr, Params));
}
} // namespace

// Fills only the pointers that are still null, so a second call makes no duplicates but does retry
// a spawn that failed before.
void AGameModeBase::InitGame()
{
    UWorld* World = GetWorld();
    if (!GameSession)
    {
        GameSession = SpawnInfoActor<AGameSession>(World, GameSessionClass, this);
    }
    if (!GameState)
    {
        GameState = SpawnInfoActor<AGameStateBase>(World, GameStateClass, this);
        if (GameState)
        {
            GameState->AuthorityGameMode = this;
        }
    }
}

// Only a null player or a failed controller spawn makes this return null. A missing player state,
// HUD or pawn does not stop the login, so callers must not assume the returned controller has
// them.
APlayerController* AGameModeBase::Login(ULocalPlayer* NewPlayer)
{
    if (!NewPlayer)
    {
        return nullptr;
    }
    // The origin will do here: the player's place in the world comes from the pawn, which is put
    // at a player start later.
    APlayerController* PC = SpawnPlayerController(FVector::ZeroVector, FRotator::ZeroRotator);
    if (!PC)
    {
        UE_LOG(LogGameMode, Error, FString(TEXT("Login failed: the player controller could not be spawned")));
        return nullptr;
    }
    PlayerControllers.push_back(PC);
    PC->SetPlayer(NewPlayer);
    if (APlayerState* State = SpawnInfoActor<APlayerState>(GetWorld(), PlayerStateClass, PC))
    {
        // The controller is already in the list, so the count includes this player: the first
        // login into an empty list gets id 1.
        State->PlayerId = int32(PlayerControllers.size());
        PC->PlayerState = State;
        if (GameState)
        {
            GameState->PlayerArray.push_back(State);
        }
    }
    if (HUDClass)
    {
        PC->SpawnDefaultHUD(HUDClass);
    }
    // Runs once the controller has its player and before the restart below, so an override should
    // not count on a pawn yet.
    PostLogin(PC);
    RestartPlayer(PC);
    return PC;
}

// A cleared PlayerControllerClass falls back to the plain APlayerController, whereas the other
// classes used here are simply skipped when null.
APlayerController* AGameModeBase::SpawnPlayerController(const FVector& SpawnLocation, const FRotator& SpawnRotation)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    FActorSpawnParameters Params;
    Params.Instigator = GetInstigator();
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    UClass* Class = PlayerControllerClass ? PlayerControllerClass.Get() : APlayerController::StaticClass();
    return Cast<APlayerController>(World->SpawnActor(Class, &SpawnLocation, &SpawnRotation, Params));
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
    (void)NewPlayer;
}

// Passes no name to FindPlayerStart, so unless that is overridden the first start in the world is
// used.
void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
    if (!NewPlayer || NewPlayer->IsActorBeingDestroyed())
    {
        return;
    }
    RestartPlayerAtPlayerStart(NewPlayer, FindPlayerStart(NewPlayer));
}

// Does nothing for a controller that still has a pawn, so a respawn needs the old pawn released
// first. A null StartSpot is allowed and puts the pawn at the origin with no rotation.
void AGameModeBase::RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot)
{
    if (!NewPlayer || NewPlayer->GetPawn())
    {
        return;
    }
    // Tested ahead of the spawn so that a missing class gets its own warning, and because the
    // message below calls GetName on the class.
    if (!GetDefaultPawnClassForController(NewPlayer))
    {
        UE_LOG(LogGameMode, Warning, FString(TEXT("No default pawn class")));
        return;
    }
    APawn* Pawn = SpawnDefaultPawnFor(NewPlayer, StartSpot);
    if (!Pawn)
    {
        UE_LOG(LogGameMode, Warning,
               FString::Printf(TEXT("Couldn't spawn a pawn of class %s"), {GetDefaultPawnClassForController(NewPlayer)->GetName()}));
        return;
    }
    NewPlayer->Possess(Pawn);
    // Set after Possess, so the start's facing is applied last. Pitch survives here though the
    // pawn itself gets only yaw: a start at pitch 10, yaw 90, roll 5 gives a control rotation of
    // 10, 90, 0.
    FRotator ControlRotation = StartSpot ? StartSpot->GetActorRotation() : FRotator::ZeroRotator;
    ControlRotation.Roll = 0.0;
    NewPlayer->SetControlRotation(ControlRotation);
}

// Looks for a start whose tag matches IncomingName. An empty name, or one that matches nothing,
// falls back to the first start; null means there is no world or no start.
AActor* AGameModeBase::FindPlayerStart(AController* Player, const FString& IncomingName)
{
    (void)Player;
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    const std::vector<APlayerStart*> Starts = World->GetActorsOfClass<APlayerStart>();
    if (!IncomingName.IsEmpty())
    {
        for (APlayerStart* Start : Starts)
        {
            if (Start->PlayerStartTag == FName(IncomingName))
            {
                return Start;
            }
        }
    }
    return Starts.empty() ? nullptr : Starts.front();
}

APawn* AGameModeBase::SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot)
{
    // The pawn stands upright: only the start's yaw turns it.
    const FRotator Rotation(0.0, StartSpot ? StartSpot->GetActorRotation().Yaw : 0.0, 0.0);
    const FVector Location = StartSpot ? StartSpot->GetActorLocation() : FVector::ZeroVector;
    return SpawnDefaultPawnAtTransform(NewPlayer, FTransform(Rotation, Location));
}

// Unlike the controller, the pawn may be moved a little to avoid a collision, but it is spawned
// even if no free spot is found.
APawn* AGameModeBase::SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
    UWorld* World = GetWorld();
    UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
    if (!World || !PawnClass)
    {
        return nullptr;
    }
    FActorSpawnParameters Params;
    Params.Instigator = GetInstigator();
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
    return Cast<APawn>(World->SpawnActor(PawnClass, &SpawnTransform, Params));
}

// The check, the spawn and the warning all ask here instead of reading DefaultPawnClass, so one
// override can choose the pawn class per controller.
UClass* AGameModeBase::GetDefaultPawnClassForController(AController* InController) const
{
    (void)InController;
    return DefaultPawnClass;
}
