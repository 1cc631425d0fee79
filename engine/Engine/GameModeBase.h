#pragma once

#include "Engine/Actor.h"

class AController;
class ADefaultPawn;
class APawn;
class APlayerController;
class ASpectatorPawn;
class ULocalPlayer;

// An actor that holds information rather than taking a place.
class AInfo : public AActor
{
    DECLARE_CLASS(AInfo, AActor)

public:
    explicit AInfo(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

class AHUD : public AActor
{
    DECLARE_CLASS(AHUD, AActor)

public:
    explicit AHUD(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    APlayerController* PlayerOwner = nullptr;
};

class APlayerState : public AInfo
{
    DECLARE_CLASS(APlayerState, AInfo)

public:
    explicit APlayerState(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    float Score = 0.f;
    int32 PlayerId = 0;
    FString PlayerName;
};

class AGameStateBase : public AInfo
{
    DECLARE_CLASS(AGameStateBase, AInfo)

public:
    explicit AGameStateBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    std::vector<APlayerState*> PlayerArray;
    AActor* AuthorityGameMode = nullptr;
};

class AGameSession : public AInfo
{
    DECLARE_CLASS(AGameSession, AInfo)

public:
    explicit AGameSession(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    int32 MaxPlayers = 16;
};

class AServerStatReplicator : public AInfo
{
    DECLARE_CLASS(AServerStatReplicator, AInfo)

public:
    explicit AServerStatReplicator(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

// The rules of a world: the classes it makes for each player and where their
// pawns start. A world that runs one logs its local players in at BeginPlay.
class AGameModeBase : public AInfo
{
    DECLARE_CLASS(AGameModeBase, AInfo)

public:
    explicit AGameModeBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    TSubclassOf<AGameSession> GameSessionClass;
    TSubclassOf<AGameStateBase> GameStateClass;
    TSubclassOf<APlayerController> PlayerControllerClass;
    TSubclassOf<APlayerState> PlayerStateClass;
    TSubclassOf<AHUD> HUDClass;
    TSubclassOf<APawn> DefaultPawnClass;
    TSubclassOf<ASpectatorPawn> SpectatorClass;
    TSubclassOf<APlayerController> ReplaySpectatorPlayerControllerClass;
    TSubclassOf<AServerStatReplicator> ServerStatReplicatorClass;

    AGameStateBase* GameState = nullptr;
    AGameSession* GameSession = nullptr;

    // Makes the game session and game state, when their classes are set.
    virtual void InitGame();
    // Spawns the player's controller, gives it the player, its camera manager,
    // player state and HUD, then restarts the player.
    virtual APlayerController* Login(ULocalPlayer* NewPlayer);
    virtual APlayerController* SpawnPlayerController(const FVector& SpawnLocation, const FRotator& SpawnRotation);
    virtual void PostLogin(APlayerController* NewPlayer);
    // Spawns the default pawn at the player start and has the controller possess it.
    virtual void RestartPlayer(AController* NewPlayer);
    virtual void RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot);
    // The first player start of the world, or none.
    virtual AActor* FindPlayerStart(AController* Player, const FString& IncomingName = FString());
    virtual APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);
    virtual APawn* SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);
    virtual UClass* GetDefaultPawnClassForController(AController* InController) const;

    const std::vector<APlayerController*>& GetPlayerControllers() const { return PlayerControllers; }
    int32 GetNumPlayers() const { return int32(PlayerControllers.size()); }

private:
    std::vector<APlayerController*> PlayerControllers;
};
