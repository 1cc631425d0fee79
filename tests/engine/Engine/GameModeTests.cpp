/*
 * Drives the match start from outside: a game mode is set, a local player is created, and one
 * BeginPlay call on the world then has to yield a controller, a pawn and a working camera. The
 * tests build on a shared World and on global engine settings, so the order of setup matters: the
 * settings, game mode and player all come before BeginPlay, and the checks read what that call
 * left behind. One test stays outside this path and looks just at a class default object and the
 * references it reports.
 */
#include "EngineFixture.h"
#include "EngineTestClasses.h"

#include "Core/Logging.h"
#include "Engine/Pawn.h"
#include "Engine/PlayerController.h"

#include <algorithm>

namespace
{
// Stands in for the garbage collector: it keeps each object reported to it in a list, so a test
// can ask what a class reports without running a collection.
class FRecordingCollector final : public FReferenceCollector
{
public:
    void AddReferencedObject(UObject*& Object, const UObject*) override
    {
        // An unset reference may be reported as null; leaving it out means the list holds real
        // objects only.
        if (Object)
        {
            Reported.push_back(Object);
        }
    }
    bool Has(const UObject* Object) const { return std::find(Reported.begin(), Reported.end(), Object) != Reported.end(); }
    std::vector<UObject*> Reported;
};
} // namespace

using FGameModeTest = FEngineFixture;

TEST_F(FGameModeTest, TheFrameworkClassesHaveTheirDefaultsAndAreReported)
{
    AGameModeBase* Defaults = AGameModeBase::StaticClass()->GetDefaultObject<AGameModeBase>();
    struct FCase
    {
        const char* Name;
        UClass* Actual;
        UClass* Expected;
    };
    const FCase Cases[] = {
        {"DefaultPawnClass", Defaults->DefaultPawnClass, ADefaultPawn::StaticClass()},
        {"HUDClass", Defaults->HUDClass, AHUD::StaticClass()},
        {"PlayerControllerClass", Defaults->PlayerControllerClass, APlayerController::StaticClass()},
        {"PlayerStateClass", Defaults->PlayerStateClass, APlayerState::StaticClass()},
        {"GameStateClass", Defaults->GameStateClass, AGameStateBase::StaticClass()},
        {"SpectatorClass", Defaults->SpectatorClass, ASpectatorPawn::StaticClass()},
        {"ReplaySpectatorPlayerControllerClass", Defaults->ReplaySpectatorPlayerControllerClass, APlayerController::StaticClass()},
        {"GameSessionClass", Defaults->GameSessionClass, AGameSession::StaticClass()},
        {"ServerStatReplicatorClass", Defaults->ServerStatReplicatorClass, AServerStatReplicator::StaticClass()},
    };
    FRecordingCollector Collector;
    // Called directly on the default object, so the result depends on the game mode's own
    // reporting and not on what else keeps these classes alive.
    AGameModeBase::AddReferencedObjects(Defaults, Collector);
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.Actual, Case.Expected) << Case.Name;
        // Looks for the expected class, not the actual one, so a wrong default fails here as well
        // unless another row reports that class. Two rows expect APlayerController, and one report
        // of it satisfies both.
        EXPECT_TRUE(Collector.Has(Case.Expected)) << Case.Name << " is not reported";
    }
    UClass* Class = AGameModeBase::StaticClass();
    EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Config | CLASS_Transient | CLASS_NotPlaceable));
    EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Game")));
    EXPECT_TRUE(ASpectatorPawn::StaticClass()->IsChildOf(ADefaultPawn::StaticClass()));
    EXPECT_TRUE(AGameStateBase::StaticClass()->IsChildOf(AInfo::StaticClass()));
}

TEST_F(FGameModeTest, BeginPlayLogsThePlayerInAndPossessesTheDefaultPawnAtThePlayerStart)
{
    // Both settings have to be in place before their readers run: the subsystem list is used when
    // the local player is created, the input component class when the pawn is set up for input
    // during BeginPlay.
    FEngineConfig::Get().DefaultInputComponentClass = UTestInputComponent::StaticClass();
    FEngineConfig::Get().LocalPlayerSubsystemClasses = {UTestLocalPlayerSubsystem::StaticClass()};

    const FVector StartLocation(100.0, 200.0, 300.0);
    // Pitch and yaw are both non-zero so that the checks below can tell a pawn that takes the yaw
    // alone from a controller that takes the whole rotation.
    const FRotator StartRotation(10.0, 45.0, 0.0);
    World->SpawnActor<APlayerStart>(APlayerStart::StaticClass(), StartLocation, StartRotation);
    AGameModeBase* GameMode = World->SetGameMode(ATestGameMode::StaticClass());
    ASSERT_NE(GameMode, nullptr);
    EXPECT_EQ(World->GetAuthGameMode(), GameMode);

    ULocalPlayer* Player = ULocalPlayer::Create(World);
    UTestLocalPlayerSubsystem* Subsystem = Player->GetSubsystem<UTestLocalPlayerSubsystem>();
    ASSERT_NE(Subsystem, nullptr);
    EXPECT_EQ(Subsystem->GetLocalPlayer(), Player);
    // Creation has already initialised the subsystem, once, before the world is in play.
    EXPECT_EQ(Subsystem->InitializeCalls, 1);
    EXPECT_EQ(ULocalPlayer::GetSubsystem<UTestLocalPlayerSubsystem>(Player), Subsystem);
    EXPECT_EQ(World->GetFirstLocalPlayer(), Player);

    // Login, pawn spawn, possession and input setup all happen inside this call; everything below
    // reads its results.
    World->BeginPlay();

    APlayerController* PC = World->GetFirstPlayerController();
    ASSERT_NE(PC, nullptr);
    EXPECT_EQ(PC->Player, Player);
    EXPECT_EQ(Player->PlayerController, PC);
    EXPECT_TRUE(PC->IsLocalPlayerController());
    EXPECT_NE(PC->PlayerCameraManager, nullptr);
    EXPECT_NE(PC->PlayerState, nullptr);
    EXPECT_EQ(GameMode->GetNumPlayers(), 1);

    ATestPawn* Pawn = Cast<ATestPawn>(PC->GetPawn());
    ASSERT_NE(Pawn, nullptr);
    EXPECT_EQ(Pawn->GetController(), PC);
    EXPECT_TRUE(Pawn->GetActorLocation().Equals(StartLocation));
    // The start's pitch of 10 is dropped for the body, which stays upright: (10, 45, 0) becomes
    // (0, 45, 0). The next check shows that the controller keeps it.
    EXPECT_TRUE(Pawn->GetActorRotation().Equals(FRotator(0.0, 45.0, 0.0)));
    EXPECT_TRUE(PC->GetControlRotation().Equals(StartRotation));

    EXPECT_EQ(Pawn->SetupCalls, 1);
    ASSERT_NE(Pawn->SetupComponent, nullptr);
    EXPECT_EQ(Pawn->SetupComponent, Pawn->InputComponent);
    // The class comes from the engine setting made at the top of the test.
    EXPECT_EQ(Pawn->SetupComponent->GetClass(), UTestInputComponent::StaticClass());
    EXPECT_EQ(Pawn->SetupComponent->GetFName(), FName(TEXT("PawnInputComponent0")));
    EXPECT_TRUE(Pawn->SetupComponent->IsRegistered());
    EXPECT_FALSE(Pawn->bHadBegunPlayAtSetup) << "input is set up before begin-play";
    const std::vector<UInputComponent*> Stack = PC->GetInputStack();
    ASSERT_FALSE(Stack.empty());
    // The possessed pawn's component sits at the end of the stack, behind whatever the controller
    // itself put there.
    EXPECT_EQ(Stack.back(), Pawn->SetupComponent);

    EXPECT_TRUE(Pawn->HasActorBegunPlay());
    // The test pawn noted its controller when its own begin-play ran, so possession must come
    // first; the other order would leave null here.
    EXPECT_EQ(Pawn->ControllerAtBeginPlay, PC);
    EXPECT_TRUE(GameMode->HasActorBegunPlay());

    // A zero delta refreshes the view without moving time on. The view stands at the pawn's eyes,
    // (100, 200, 300 + BaseEyeHeight), and looks along the control rotation, so the pitch of 10
    // shows up again.
    PC->PlayerCameraManager->UpdateCamera(0.f);
    EXPECT_TRUE(PC->PlayerCameraManager->GetCameraLocation().Equals(StartLocation + FVector(0.0, 0.0, Pawn->BaseEyeHeight)));
    EXPECT_TRUE(PC->PlayerCameraManager->GetCameraRotation().Equals(StartRotation));
}

TEST_F(FGameModeTest, WithoutADefaultPawnClassThePlayerHasAControllerButNoPawn)
{
    AGameModeBase* GameMode = World->SetGameMode(AGameModeBase::StaticClass());
    // Cleared on this instance, after the game mode is spawned and before BeginPlay reads it; the
    // class default stays as it was for other tests.
    GameMode->DefaultPawnClass = nullptr;
    ULocalPlayer::Create(World);
    // Opened before BeginPlay because the warning is logged during that call.
    FLogCapture Log;
    World->BeginPlay();
    EXPECT_EQ(Log.Count(TEXT("No default pawn class")), 1);
    const std::vector<FLogLine> Lines = Log.Lines();
    // The count above matches the text alone; this looks at category and verbosity, so the message
    // has to be a warning and not just an informative line.
    const bool bWarned = std::any_of(Lines.begin(), Lines.end(), [](const FLogLine& Line) {
        return Line.Category == TEXT("LogGameMode") && Line.Verbosity == ELogVerbosity::Warning;
    });
    EXPECT_TRUE(bWarned);
    APlayerController* PC = World->GetFirstPlayerController();
    ASSERT_NE(PC, nullptr);
    EXPECT_EQ(PC->GetPawn(), nullptr);
    // Covers the whole world, so a pawn that was spawned but left unpossessed would fail too.
    EXPECT_TRUE(World->GetActorsOfClass<APawn>().empty());
}
