// A program without the content: the game mode's lookup fails once.
#include "KorvanthGameMode.h"

#include "Core/Logging.h"
#include "CoreUObject/ContentLoader.h"

#include <gtest/gtest.h>

namespace
{
// Open before the engine starts, so it sees the lookup that the default object makes.
FLogCapture GCapture;

const FString Report(TEXT("CDO Constructor (KorvanthGameMode): Failed to find "
                          "/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter.BP_FirstPersonCharacter_C\n"));
} // namespace

TEST(KorvanthGameModeWithoutContent, ReportsOnceAndLeavesEveryDefaultPawnClassEmpty)
{
    ASSERT_FALSE(FContentLoader::IsPackageRegistered(TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter")));
    AKorvanthGameMode* First = NewObject<AKorvanthGameMode>();
    AKorvanthGameMode* Second = NewObject<AKorvanthGameMode>();
    EXPECT_EQ(GetDefault<AKorvanthGameMode>()->DefaultPawnClass.Get(), nullptr);
    EXPECT_EQ(First->DefaultPawnClass.Get(), nullptr);
    EXPECT_EQ(Second->DefaultPawnClass.Get(), nullptr);

    int32 Reports = 0;
    for (const FLogLine& Line : GCapture.Lines())
    {
        if (Line.Message == Report)
        {
            ++Reports;
            EXPECT_EQ(Line.Verbosity, ELogVerbosity::Error);
        }
    }
    EXPECT_EQ(Reports, 1);
    const auto Debugger = GCapture.DebuggerLines();
    EXPECT_EQ(std::count(Debugger.begin(), Debugger.end(), Report), 1);
}
