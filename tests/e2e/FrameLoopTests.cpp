// The program's frame loop on short scripts, as a person would see it play.
#include "Launch/EngineLoop.h"

#include "CoreUObject/ObjectArray.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
struct FRun
{
    bool bRan = false;
    FEngineLoopResult Result;
    std::string Output;
};

// One whole program life per run: start-up, the level, the frames, shut-down.
FRun RunProgram(const TCHAR* Script, int32 Frames, bool bCollectEveryFrame)
{
    std::ostringstream Out;
    FRun Run;
    FEngineLoop Loop(Out);
    if (Loop.PreInit())
    {
        FEngineLoopSettings Settings;
        Settings.Frames = Frames;
        Settings.bCollectGarbageEveryFrame = bCollectEveryFrame;
        Run.bRan = Loop.Run(Settings, FString(Script), Run.Result);
    }
    Loop.Exit();
    Run.Output = Out.str();
    return Run;
}
} // namespace

TEST(FrameLoop, CharacterMovesTurnsAndJumpsAsScripted)
{
    // Forward for a second, turn a quarter right, forward again, then a jump.
    // The first press waits a frame: keys held when the mapping context is
    // first applied count only once released.
    const FRun Run = RunProgram(TEXT("t=0.1 press W\n"
                                     "t=1.1 release W\n"
                                     "t=1.2 mouse 90 0 over 0.3\n"
                                     "t=1.6 mouse 0 15\n"
                                     "t=1.7 press W\n"
                                     "t=2.2 release W\n"
                                     "t=2.4 press SpaceBar\n"
                                     "t=2.5 release SpaceBar\n"),
                                240, true);
    ASSERT_TRUE(Run.bRan) << Run.Output;
    const FEngineLoopResult& R = Run.Result;
    EXPECT_EQ(R.PawnClassName, FString(TEXT("BP_FirstPersonCharacter_C")));
    EXPECT_EQ(R.FramesRun, 240);
    const FVector Moved = R.EndLocation - R.StartLocation;
    // A second at walking speed forward along +X, then half a second along +Y after the turn.
    EXPECT_GT(Moved.X, 400.0);
    EXPECT_LT(Moved.X, 700.0);
    EXPECT_GT(Moved.Y, 150.0);
    EXPECT_NEAR(R.EndControlRotation.GetNormalized().Yaw, 90.0, 1e-3);
    EXPECT_NEAR(R.EndControlRotation.GetNormalized().Pitch, 15.0, 1e-3);
    EXPECT_EQ(R.Jumps, 1);
    EXPECT_EQ(R.Landings, 1);
    EXPECT_GT(R.MaxHeightAboveStart, 50.0);
    EXPECT_NE(Run.Output.find("jumped"), std::string::npos);
    EXPECT_NE(Run.Output.find("landed"), std::string::npos);
    EXPECT_EQ(FUObjectArray::Get().GetObjectCount(), 0);
}

TEST(FrameLoop, DemoPicksUpBothWeaponsAndFiresThem)
{
    const FRun Run = RunProgram(FEngineLoop::DemoScript(), 540, false);
    ASSERT_TRUE(Run.bRan) << Run.Output;
    const FEngineLoopResult& R = Run.Result;
    // Three rifle shots at the dummy: a sound and 10 damage each.
    EXPECT_EQ(R.SoundsPlayed, 3);
    EXPECT_EQ(R.DamageDealt, 30.0);
    EXPECT_NE(Run.Output.find("BP_TargetDummy_C took 10 damage (30 in all)"), std::string::npos);
    // One launch: the projectile flies for a frame and ends on the crate.
    EXPECT_EQ(R.ActorsSpawned, 1);
    EXPECT_NE(Run.Output.find("BP_LauncherShell_C appears"), std::string::npos);
    EXPECT_NE(Run.Output.find("BP_LauncherShell_C is gone"), std::string::npos);
    EXPECT_EQ(R.Jumps, 1);
    EXPECT_EQ(R.Landings, 1);
}
