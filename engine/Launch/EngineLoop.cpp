#include "Launch/EngineLoop.h"

#include "Core/App.h"
#include "Core/Logging.h"
#include "Core/ModuleInterface.h"
#include "Core/ModuleManager.h"
#include "Core/Paths.h"
#include "Core/PlatformMisc.h"
#include "CoreUObject/ContentLoader.h"
#include "CoreUObject/GarbageCollection.h"
#include "CoreUObject/UObjectRegistration.h"
#include "EnhancedInput/EnhancedInputModule.h"
#include "EnhancedInput/EnhancedInputSubsystems.h"
#include "EnhancedInput/InputScript.h"
#include "Engine/Character.h"
#include "Engine/Engine.h"
#include "Engine/CharacterMovementComponent.h"
#include "Engine/GameModeBase.h"
#include "Engine/LocalPlayer.h"
#include "Engine/Maps.h"
#include "Engine/PlayerController.h"
#include "Engine/SoundBase.h"
#include "Engine/World.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
// The game module this program is built around; static initialisers have
// registered it before main.
const TCHAR* const GameModuleName = TEXT("Korvanth");

bool ParseNumber(std::string_view Text, double& Out)
{
    // from_chars stops at the first character it cannot use, so the End test refuses trailing
    // text: "1.5x" reads as 1.5 with the x left over and fails. Empty text fails with an error
    // code.
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
    return Error == std::errc() && End == Text.data() + Text.size();
}

std::string Format(const char* Pattern, double A, double B, double C)
{
    // A pattern may use fewer than three conversions, since printf ignores surplus arguments, but
    // each has to be a floating-point one. Longer output is cut to 127 characters.
    char Buffer[128];
    std::snprintf(Buffer, sizeof(Buffer), Pattern, A, B, C);
    return Buffer;
}
} // namespace

namespace
{
// Each setting is checked as the type it is stored in, so nothing out of range
// reaches a conversion and nothing lost in one reaches the loop.
bool ParseWholeNumber(std::string_view Text, int32 Min, int32 Max, int32& Out)
{
    double Number = 0.0;
    if (!ParseNumber(Text, Number) || !(Number >= double(Min) && Number <= double(Max)) || Number != std::floor(Number))
    {
        return false;
    }
    Out = int32(Number);
    return true;
}

bool ParseTimeStep(std::string_view Text, float& Out)
{
    double Number = 0.0;
    if (!ParseNumber(Text, Number) || !(Number > 0.0 && Number <= 1.0))
    {
        return false;
    }
    const float Step = float(Number);
    if (!(Step > 0.f))
    {
        return false;
    }
    Out = Step;
    return true;
}

constexpr int32 MaxFrames = 10000000;
} // namespace

const char* FEngineLoopSettings::Usage()
{
    return "Usage: Korvanth [switches]\n"
           "Plays the demo level headlessly with scripted input and prints what happens.\n"
           "\n"
           "  --frames=N         frames to run: a whole number from 0 to 10000000 (default 540)\n"
           "  --dt=SECONDS       time step of each frame: above 0 and at most 1 (default 1/60)\n"
           "  --print-every=N    a status line every N frames, 0 for none: 0 to 2147483647 (default 30)\n"
           "  --gc-every-frame   collect garbage after every frame (default off)\n"
           "  --script=FILE      input script, a readable regular file (default the built-in demo script)\n"
           "  -h, --help         print this and exit\n"
           "\n"
           "Input script lines (blank lines and lines starting with # are skipped):\n"
           "  t=<sec> press <key>\n"
           "  t=<sec> release <key>\n"
           "  t=<sec> mouse <dx> <dy> [over <sec>]\n"
           "Keys such as W, A, S, D, SpaceBar, LeftMouseButton, RightMouseButton. Times and spans are\n"
           "seconds of at least 0; mouse movement must fit a float.\n"
           "\n"
           "Exit status: 0 after a full run, 1 when the level cannot start, 2 for a bad switch or script.\n";
}

bool FEngineLoopSettings::Parse(int32 ArgC, char** ArgV, FString& Error)
{
    for (int32 I = 1; I < ArgC; ++I)
    {
        const std::string_view Arg(ArgV[I]);
        const size_t Eq = Arg.find('=');
        const std::string_view Key = Arg.substr(0, Eq);
        const bool bHasValue = Eq != std::string_view::npos;
        const std::string_view Value = bHasValue ? Arg.substr(Eq + 1) : std::string_view();
        const char* Takes = nullptr;
        if (Key == "--help" || Key == "-h")
        {
            if (!bHasValue)
            {
                bShowUsage = true;
                return true;
            }
            Takes = "takes no value";
        }
        else if (Key == "--gc-every-frame")
        {
            if (bHasValue)
            {
                Takes = "takes no value";
            }
            bCollectGarbageEveryFrame = true;
        }
        else if (Key == "--frames")
        {
            if (!ParseWholeNumber(Value, 0, MaxFrames, Frames))
            {
                Takes = "takes a whole number from 0 to 10000000";
            }
        }
        else if (Key == "--dt")
        {
            if (!ParseTimeStep(Value, DeltaSeconds))
            {
                Takes = "takes a number of seconds above 0 and at most 1";
            }
        }
        else if (Key == "--print-every")
        {
            if (!ParseWholeNumber(Value, 0, std::numeric_limits<int32>::max(), PrintEveryFrames))
            {
                Takes = "takes a whole number from 0 to 2147483647";
            }
        }
        else if (Key == "--script")
        {
            if (Value.empty())
            {
                Takes = "takes a file name";
            }
            else
            {
                ScriptPath = FString::FromUtf8(Value);
            }
        }
        else
        {
            Error = FString::FromUtf8("unknown setting \"" + std::string(Arg) + "\" (see --help)");
            return false;
        }
        if (Takes)
        {
            Error = FString::FromUtf8("malformed setting \"" + std::string(Arg) + "\": " + std::string(Key) + " " + Takes + " (see --help)");
            return false;
        }
    }
    return true;
}

const TCHAR* FEngineLoop::DemoScript()
{
    // The last event is at 6.9 s, while the default 540 frames of 1/60 s cover about 9 s, which
    // leaves time for the jump to end in a landing.
    return TEXT("# Walk forward over both weapons, shoot the dummy, strafe, launch at the crate,\n"
                "# then turn, look up, walk on and jump.\n"
                "t=0.2 press W\n"
                "t=1.5 release W\n"
                "t=1.8 press LeftMouseButton\n"
                "t=1.9 release LeftMouseButton\n"
                "t=2.1 press LeftMouseButton\n"
                "t=2.2 release LeftMouseButton\n"
                "t=2.4 press LeftMouseButton\n"
                "t=2.5 release LeftMouseButton\n"
                "t=2.7 press D\n"
                "t=3.4 release D\n"
                "t=3.6 press RightMouseButton\n"
                "t=3.7 release RightMouseButton\n"
                "t=4.2 mouse 90 0 over 0.5\n"
                "t=4.9 mouse 0 20 over 0.5\n"
                "t=5.5 press W\n"
                "t=6.6 release W\n"
                "t=6.7 press SpaceBar\n"
                "t=6.9 release SpaceBar\n");
}

bool FEngineLoop::PreInit()
{
    EngineDir = FPaths::EngineDir();
    GameModule = FModuleManager::Get().LoadModule(FName(GameModuleName));
    if (!GameModule)
    {
        return false;
    }
    ProcessNewlyLoadedUObjects();
    UEngine::CreateEngine();
    FEnhancedInputModule::Startup();
    Out << "Project: " << FString(FApp::GetProjectName()) << "\n";
    Out << "Target: " << FString(FPlatformMisc::GetTargetName()) << "\n";
    Out << "Engine directory: " << EngineDir << "\n";
    return true;
}

bool FEngineLoop::Run(const FEngineLoopSettings& Settings, const FString& ScriptText, FEngineLoopResult& OutResult)
{
    FInputScript Script;
    return ParseScript(ScriptText.ToUtf8(), Script) && Run(Settings, Script, OutResult);
}

bool FEngineLoop::ParseScript(std::string_view ScriptText, FInputScript& OutScript)
{
    std::vector<FString> Errors;
    if (OutScript.Parse(ScriptText, &Errors))
    {
        return true;
    }
    for (const FString& Error : Errors)
    {
        UE_LOG(LogInit, Error, FString(TEXT("Input script: ")) + Error);
    }
    return false;
}

bool FEngineLoop::Run(const FEngineLoopSettings& Settings, const FInputScript& Script, FEngineLoopResult& OutResult)
{
    UClass* GameModeClass = StaticLoadClass(AGameModeBase::StaticClass(), nullptr, *Settings.GameModeClassPath);
    if (!GameModeClass)
    {
        UE_LOG(LogInit, Error, FString(TEXT("No game mode class at ")) + Settings.GameModeClassPath);
        return false;
    }

    UWorld* World = UWorld::CreateWorld(FName(Settings.MapPath.Mid(Settings.MapPath.FindLast(u"/") + 1)));
    if (!FMaps::Load(World, *Settings.MapPath))
    {
        UE_LOG(LogInit, Error, FString(TEXT("No map at ")) + Settings.MapPath);
        World->DestroyWorld();
        return false;
    }
    World->SetGameMode(GameModeClass);
    ULocalPlayer* Player = ULocalPlayer::Create(World);
    World->BeginPlay();

    APlayerController* Controller = World->GetFirstPlayerController();
    ACharacter* Character = Controller ? Cast<ACharacter>(Controller->GetPawn()) : nullptr;
    UEnhancedInputLocalPlayerSubsystem* Input = Player->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
    if (!Character || !Input)
    {
        UE_LOG(LogInit, Error, FString(TEXT("The game mode gave the player no character to play")));
        World->DestroyWorld();
        return false;
    }
    const FWeakObjectPtr WeakCharacter(Character);
    const FWeakObjectPtr WeakController(Controller);
    OutResult.PawnClassName = Character->GetClass()->GetName();
    OutResult.StartLocation = Character->GetActorLocation();
    Out << "Map: " << Settings.MapPath << ", game mode " << GameModeClass->GetName() << "\n";
    Out << "Pawn: " << OutResult.PawnClassName << Format(" at (%.1f, %.1f, %.1f)\n", OutResult.StartLocation.X,
                                                          OutResult.StartLocation.Y, OutResult.StartLocation.Z);

    auto Status = [&](const char* Event) {
        const FVector At = Character->GetActorLocation();
        const FRotator Look = Controller->GetControlRotation();
        Out << Format("t=%6.2fs  ", World->GetTimeSeconds(), 0, 0) << Event
            << Format("  at (%8.1f, %8.1f, %7.1f)", At.X, At.Y, At.Z)
            << Format("  yaw %6.1f  pitch %5.1f", Look.GetNormalized().Yaw, Look.GetNormalized().Pitch, 0)
            << (Character->GetCharacterMovement()->IsFalling() ? "  in the air" : "  on the ground") << "\n";
    };

    int32 Jumps = Character->GetJumpCount();
    int32 Landings = Character->GetLandedCount();

    // What else happens in the level, read off the engine's own state: actors
    // that appear or go, damage taken, sounds played.
    struct FTracked
    {
        FWeakObjectPtr Actor;
        FString Name;
        float Damage;
    };
    std::vector<FTracked> Tracked;
    auto Track = [&](AActor* Actor) { Tracked.push_back({FWeakObjectPtr(Actor), Actor->GetClass()->GetName(), Actor->TotalDamageTaken}); };
    for (AActor* Actor : World->GetActors())
    {
        Track(Actor);
    }
    size_t SoundsSeen = World->GetPlayedSounds().size();
    auto Report = [&](const FString& What) {
        Out << Format("t=%6.2fs  ", World->GetTimeSeconds(), 0, 0) << What << "\n";
        ++OutResult.Events;
    };
    auto ReportLevelEvents = [&] {
        for (auto It = Tracked.begin(); It != Tracked.end();)
        {
            AActor* Actor = static_cast<AActor*>(It->Actor.Get());
            if (!Actor || Actor->IsActorBeingDestroyed())
            {
                Report(It->Name + TEXT(" is gone"));
                It = Tracked.erase(It);
                continue;
            }
            if (Actor->TotalDamageTaken != It->Damage)
            {
                Report(It->Name + FString::FromUtf8(Format(" took %.0f damage (%.0f in all)", Actor->TotalDamageTaken - It->Damage,
                                                           Actor->TotalDamageTaken, 0)));
                It->Damage = Actor->TotalDamageTaken;
                OutResult.DamageDealt = std::max(OutResult.DamageDealt, double(Actor->TotalDamageTaken));
            }
            ++It;
        }
        for (AActor* Actor : World->GetActors())
        {
            const bool bKnown = std::any_of(Tracked.begin(), Tracked.end(), [&](const FTracked& T) { return T.Actor.Get() == Actor; });
            if (!bKnown && !Actor->IsActorBeingDestroyed())
            {
                Track(Actor);
                Report(Actor->GetClass()->GetName() + FString::FromUtf8(Format(" appears at (%.1f, %.1f, %.1f)", Actor->GetActorLocation().X,
                                                                               Actor->GetActorLocation().Y, Actor->GetActorLocation().Z)));
                ++OutResult.ActorsSpawned;
            }
        }
        for (; SoundsSeen < World->GetPlayedSounds().size(); ++SoundsSeen)
        {
            const USoundBase* Sound = World->GetPlayedSounds()[SoundsSeen].Sound;
            Report(FString(TEXT("sound ")) + (Sound ? Sound->GetName() : FString(TEXT("None"))));
            ++OutResult.SoundsPlayed;
        }
    };
    for (int32 Frame = 0; Frame < Settings.Frames; ++Frame)
    {
        // The first window opens before zero so that events at time zero are fed.
        const double Before = Frame == 0 ? -1.0 : double(Frame) * Settings.DeltaSeconds;
        Script.Apply(Input->GetPlayerInput(), Before, double(Frame + 1) * Settings.DeltaSeconds);
        World->Tick(Settings.DeltaSeconds);
        if (Settings.bCollectGarbageEveryFrame)
        {
            CollectGarbage();
        }
        if (!WeakCharacter.Get() || !WeakController.Get())
        {
            UE_LOG(LogInit, Error, FString(TEXT("The player's character or its controller is gone")));
            World->DestroyWorld();
            CollectGarbage();
            return false;
        }
        ++OutResult.FramesRun;
        ReportLevelEvents();
        OutResult.MaxHeightAboveStart = std::max(OutResult.MaxHeightAboveStart, Character->GetActorLocation().Z - OutResult.StartLocation.Z);
        if (Character->GetJumpCount() != Jumps)
        {
            Jumps = Character->GetJumpCount();
            Status("jumped ");
        }
        if (Character->GetLandedCount() != Landings)
        {
            Landings = Character->GetLandedCount();
            Status("landed ");
        }
        if (Settings.PrintEveryFrames > 0 && (Frame + 1) % Settings.PrintEveryFrames == 0)
        {
            Status("       ");
        }
    }
    OutResult.EndLocation = Character->GetActorLocation();
    OutResult.EndControlRotation = Controller->GetControlRotation();
    OutResult.Jumps = Jumps;
    OutResult.Landings = Landings;
    const FVector Moved = OutResult.EndLocation - OutResult.StartLocation;
    Out << Format("Moved (%.1f, %.1f, %.1f)", Moved.X, Moved.Y, Moved.Z) << Format(", looking yaw %.1f pitch %.1f", OutResult.EndControlRotation.GetNormalized().Yaw, OutResult.EndControlRotation.GetNormalized().Pitch, 0)
        << ", " << Jumps << " jump(s), " << Landings << " landing(s) in " << OutResult.FramesRun << " frames\n";

    World->DestroyWorld();
    CollectGarbage();
    return true;
}

void FEngineLoop::Exit()
{
    // The engine goes before the modules, and StaticExit comes last. GameModule is cleared because
    // its module has just been unloaded.
    UEngine::DestroyEngine();
    FModuleManager::Get().UnloadModulesAtShutdown();
    GameModule = nullptr;
    StaticExit();
}

namespace
{
// The whole of a readable regular file: not a directory, a device or a pipe,
// which would read as nothing or never end.
bool ReadScriptFile(const FString& Path, std::string& OutText)
{
    const std::string NativePath = Path.ToUtf8();
    std::error_code Failure;
    if (!std::filesystem::is_regular_file(NativePath, Failure))
    {
        return false;
    }
    std::ifstream File(NativePath, std::ios::binary);
    if (!File)
    {
        return false;
    }
    std::ostringstream Text;
    Text << File.rdbuf();
    if (File.bad())
    {
        return false;
    }
    OutText = std::move(Text).str();
    return true;
}
} // namespace

int32 GuardedMain(int32 ArgC, char** ArgV, std::ostream& Out)
{
    FEngineLoopSettings Settings;
    FString Error;
    if (!Settings.Parse(ArgC, ArgV, Error))
    {
        UE_LOG(LogInit, Error, Error);
        return 2;
    }
    if (Settings.bShowUsage)
    {
        Out << FEngineLoopSettings::Usage();
        return 0;
    }
    std::string ScriptText = FString(FEngineLoop::DemoScript()).ToUtf8();
    if (!Settings.ScriptPath.IsEmpty() && !ReadScriptFile(Settings.ScriptPath, ScriptText))
    {
        UE_LOG(LogInit, Error, FString(TEXT("The input script ")) + Settings.ScriptPath + TEXT(" is not a readable regular file"));
        return 2;
    }
    // Read before start-up, so a bad script costs nothing and ends like a bad switch.
    FInputScript Script;
    if (!FEngineLoop::ParseScript(ScriptText, Script))
    {
        return 2;
    }
    ScriptText = std::string();

    FEngineLoop Loop(Out);
    if (!Loop.PreInit())
    {
        UE_LOG(LogInit, Error, FString(TEXT("The game module could not be loaded")));
        Loop.Exit();
        return 1;
    }
    FEngineLoopResult Result;
    const bool bRan = Loop.Run(Settings, Script, Result);
    Loop.Exit();
    return bRan ? 0 : 1;
}
