/*
 * Checks how the constructor helpers clean up an object path, report an asset that was not found
 * and refuse to run outside a constructor. FLogCapture collects the log output, so the first two
 * tests can compare exact messages.
 */
#include "CoreUObject/ConstructorHelpers.h"

#include "Core/Logging.h"

#include <gtest/gtest.h>

TEST(ConstructorHelpers, StripsAnObjectClassPrefix)
{
    struct FCase
    {
        const TCHAR* In;
        const TCHAR* Out;
        bool bReported;
    };
    // Only a prefix with both quotes is stripped. Without the closing quote the path stays as it
    // was and is reported once.
    const FCase Cases[] = {
        {TEXT("/Game/Dir/Asset"), TEXT("/Game/Dir/Asset"), false},
        {TEXT("Class'/Game/Dir/Asset.Asset_C'"), TEXT("/Game/Dir/Asset.Asset_C"), false},
        {TEXT("Class'/Game/Dir/Asset"), TEXT("Class'/Game/Dir/Asset"), true},
    };
    for (const FCase& Case : Cases)
    {
        // A capture per case keeps an earlier report out of this case's count.
        FLogCapture Capture;
        FString Path(Case.In);
        ConstructorHelpers::StripObjectClass(Path, true);
        EXPECT_EQ(Path, FString(Case.Out)) << FString(Case.In).ToUtf8();
        EXPECT_EQ(Capture.Count(FString::Printf(TEXT("Bad path name: %s, missing ' or an incorrect format"), {FString(Case.In)})),
                  Case.bReported ? 1 : 0);
    }
}

TEST(ConstructorHelpers, FailureOutsideAConstructionNamesNoClass)
{
    FLogCapture Capture;
    ConstructorHelpers::FailedToFind(TEXT("/Game/Missing.Missing_C"));
    const FString Report(TEXT("CDO Constructor (Unknown): Failed to find /Game/Missing.Missing_C\n"));
    ASSERT_EQ(Capture.Lines().size(), 1u);
    EXPECT_EQ(Capture.Lines()[0].Message, Report);
    EXPECT_EQ(Capture.Lines()[0].Verbosity, ELogVerbosity::Error);
    EXPECT_EQ(Capture.DebuggerLines(), std::vector<FString>{Report});
}

TEST(ConstructorHelpersDeathTest, FindersOnlyWorkInsideConstructors)
{
    // This style starts the test program afresh for the child process instead of carrying on from
    // a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ConstructorHelpers::CheckIfIsInConstructor(TEXT("/Game/Dir/Asset")),
                 "FObjectFinders can't be used outside of constructors to find /Game/Dir/Asset");
}
