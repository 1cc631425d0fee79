#include "CoreUObject/ConstructorHelpers.h"

#include "Core/Logging.h"

#include <gtest/gtest.h>

#include <thread>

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

// Lookups are counted by their exact text, from any thread, found or not, and
// beyond the paths the counter has room for.
TEST(ContentLoader, CountsEveryLookupByItsExactPathFromAnyThread)
{
    const TCHAR* Path = TEXT("/Game/LookupCount/Missing.Missing_C");
    const int32 Before = FContentLoader::GetLookupCount(Path);
    std::vector<std::thread> Threads;
    for (int32 Thread = 0; Thread < 4; ++Thread)
    {
        Threads.emplace_back([Path] {
            for (int32 Round = 0; Round < 250; ++Round)
            {
                EXPECT_EQ(StaticLoadObject(nullptr, nullptr, Path, nullptr, LOAD_Quiet), nullptr);
            }
        });
    }
    for (std::thread& Thread : Threads)
    {
        Thread.join();
    }
    EXPECT_EQ(FContentLoader::GetLookupCount(Path), Before + 1000);
    EXPECT_EQ(FContentLoader::GetLookupCount(TEXT("/game/lookupcount/missing.missing_c")), 0) << "another text, another count";

    // More distinct paths than the counter keeps in its slots.
    auto Many = [](int32 Index) { return FString::FromUtf8("/Game/LookupCount/Many" + std::to_string(Index) + ".Thing"); };
    std::vector<int32> ManyBefore;
    for (int32 Index = 0; Index < 6000; Index += 997)
    {
        ManyBefore.push_back(FContentLoader::GetLookupCount(*Many(Index)));
    }
    for (int32 Index = 0; Index < 6000; ++Index)
    {
        StaticLoadObject(nullptr, nullptr, *Many(Index), nullptr, LOAD_Quiet);
        StaticLoadObject(nullptr, nullptr, *Many(Index), nullptr, LOAD_Quiet);
    }
    for (int32 Index = 0, Sample = 0; Index < 6000; Index += 997, ++Sample)
    {
        EXPECT_EQ(FContentLoader::GetLookupCount(*Many(Index)), ManyBefore[size_t(Sample)] + 2) << Many(Index);
    }
}
