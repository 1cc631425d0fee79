// Without input the character stands where the game mode put it.
#include "Launch/EngineLoop.h"

#include <gtest/gtest.h>

#include <sstream>

// PreInit has to succeed before Run, and Exit follows it. The result lives in its own struct, so
// it can still be read after Exit.
TEST(FrameLoopIdle, CharacterStandsStillWithoutInput)
{
    std::ostringstream Out;
    FEngineLoop Loop(Out);
    ASSERT_TRUE(Loop.PreInit());
    FEngineLoopSettings Settings;
    Settings.Frames = 120;
    FEngineLoopResult Result;
    ASSERT_TRUE(Loop.Run(Settings, FString(), Result));
    Loop.Exit();
    // Size2D leaves out Z, so a change in height alone would not fail this check.
    EXPECT_LT((Result.EndLocation - Result.StartLocation).Size2D(), 1e-6);
    EXPECT_EQ(Result.Jumps, 0);
    EXPECT_EQ(Result.EndControlRotation, FRotator(0, 0, 0));
}

TEST(FrameLoopSettings, ParsesSwitchesAndRejectsUnknownOnes)
{
    struct FCase
    {
        std::vector<const char*> Args;
        bool bValid;
    };
    const FCase Cases[] = {
        {{"prog", "--frames=10", "--dt=0.02", "--gc-every-frame", "--print-every=5", "--script=demo.txt"}, true},
        {{"prog", "--frames=-1"}, false},
        {{"prog", "--frames=abc"}, false},
        {{"prog", "--dt=0"}, false},
        {{"prog", "--bogus"}, false},
        {{"prog", "--gc-every-frame=1"}, false},
    };
    for (const FCase& Case : Cases)
    {
        FEngineLoopSettings Settings;
        FString Error;
        std::vector<char*> Argv;
        for (const char* A : Case.Args)
        {
            // Parse takes char* arguments as main does, while string literals are const. The cast
            // holds only as long as Parse does not write through these pointers.
            Argv.push_back(const_cast<char*>(A));
        }
        // In each rejected case the bad switch comes last, so back() names it when the check
        // fails.
        EXPECT_EQ(Settings.Parse(int32(Argv.size()), Argv.data(), Error), Case.bValid) << Case.Args.back();
        if (Case.bValid)
        {
            EXPECT_EQ(Settings.Frames, 10);
            EXPECT_FLOAT_EQ(Settings.DeltaSeconds, 0.02f);
            EXPECT_TRUE(Settings.bCollectGarbageEveryFrame);
            EXPECT_EQ(Settings.PrintEveryFrames, 5);
            EXPECT_EQ(Settings.ScriptPath, FString(TEXT("demo.txt")));
        }
        else
        {
            EXPECT_FALSE(Error.IsEmpty());
        }
    }
}
