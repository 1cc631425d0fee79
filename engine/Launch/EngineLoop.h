#pragma once

#include "Core/CoreString.h"
#include "Core/MathTypes.h"

#include <ostream>
#include <string_view>
#include <vector>

class FInputScript;
class IModuleInterface;
class UWorld;

// The program's settings: each has a default and a command-line switch.
struct FEngineLoopSettings
{
    // --frames=N: how many frames the loop runs.
    int32 Frames = 540;
    // --dt=SECONDS: the fixed time step of each frame.
    float DeltaSeconds = 1.f / 60.f;
    // --gc-every-frame: collect garbage after every frame, to shake out dangling references.
    bool bCollectGarbageEveryFrame = false;
    // --script=FILE: the scripted input; the built-in demo script without it.
    FString ScriptPath;
    // --print-every=N: a status line every N frames (0: none).
    int32 PrintEveryFrames = 30;
    // The level and the game mode the program opens, as a project's configuration names them.
    FString MapPath = TEXT("/Game/Korvanth/Maps/TrainingYard");
    FString GameModeClassPath = TEXT("/Script/Korvanth.KorvanthGameMode");

    // -h, --help: print the usage and exit.
    bool bShowUsage = false;

    // Reads the switches; false (with a message in Error) for one it does not know or cannot read.
    bool Parse(int32 ArgC, char** ArgV, FString& Error);
    // Every switch with its meaning, default and range, and the input script's line forms.
    static const char* Usage();
};

// What a run of the frame loop did to the player's pawn, for the caller to check.
struct FEngineLoopResult
{
    FString PawnClassName;
    FVector StartLocation;
    FVector EndLocation;
    FRotator EndControlRotation;
    double MaxHeightAboveStart = 0.0;
    int32 Jumps = 0;
    int32 Landings = 0;
    int32 FramesRun = 0;
    // What happened in the level meanwhile.
    int32 Events = 0;
    int32 ActorsSpawned = 0;
    int32 SoundsPlayed = 0;
    double DamageDealt = 0.0;
};

// The program's life: start-up, the frame loop, shut-down.
class FEngineLoop
{
public:
    explicit FEngineLoop(std::ostream& InOut) : Out(InOut) {}

    // Resolves the engine directory, loads the game module and builds every
    // queued class with its default object. False when the module is missing.
    bool PreInit();
    // Opens the level with its game mode, runs the frames with the scripted
    // input and reports what the pawn did. False when the level cannot start.
    bool Run(const FEngineLoopSettings& Settings, const FString& ScriptText, FEngineLoopResult& OutResult);
    bool Run(const FEngineLoopSettings& Settings, const FInputScript& Script, FEngineLoopResult& OutResult);
    // Reads an input script, logging each error it reports; false when any line is malformed.
    static bool ParseScript(std::string_view ScriptText, FInputScript& OutScript);
    // Unloads the modules and frees every object.
    void Exit();

    IModuleInterface* GetGameModule() const { return GameModule; }
    const FString& GetEngineDir() const { return EngineDir; }

    // The demo's input: walk forward, strafe, turn, look up, jump.
    static const TCHAR* DemoScript();

private:
    std::ostream& Out;
    IModuleInterface* GameModule = nullptr;
    FString EngineDir;
};

// What main() runs; answers the process's exit code.
int32 GuardedMain(int32 ArgC, char** ArgV, std::ostream& Out);
