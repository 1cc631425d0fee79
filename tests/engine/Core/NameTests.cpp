#include "Core/NameTypes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
FString Wide(const char* Text)
{
    return FString::FromUtf8(Text);
}

TEST(FNameTest, SplitsATrailingNumberOnlyWhereItWouldPrintBackTheSame)
{
    struct FCase
    {
        const char* Text;
        const char* Plain;
        uint32 Number;
    };
    const FCase Cases[] = {
        {"WeaponLight_17", "WeaponLight", 18},
        {"Name_0", "Name", 1},
        {"A_B_3", "A_B", 4},
        {"Name_4294967294", "Name", 4294967295u},
        // Not split: the number would not fit, or would print otherwise, or there is no base.
        {"Name_4294967295", "Name_4294967295", FName::NAME_NO_NUMBER},
        {"Name_12345678901", "Name_12345678901", FName::NAME_NO_NUMBER},
        {"Name_01", "Name_01", FName::NAME_NO_NUMBER},
        {"Name_00", "Name_00", FName::NAME_NO_NUMBER},
        {"Name_", "Name_", FName::NAME_NO_NUMBER},
        {"Name12", "Name12", FName::NAME_NO_NUMBER},
        {"_12", "_12", FName::NAME_NO_NUMBER},
        {"Name_1x", "Name_1x", FName::NAME_NO_NUMBER},
    };
    for (const FCase& Case : Cases)
    {
        const FName Name(Case.Text);
        EXPECT_EQ(Name.ToString(), Wide(Case.Text)) << Case.Text;
        EXPECT_EQ(Name.GetPlainNameString(), Wide(Case.Plain)) << Case.Text;
        EXPECT_EQ(Name.GetNumber(), Case.Number) << Case.Text;
        EXPECT_EQ(FName(*Wide(Case.Text)), Name) << "the wide and the narrow text are one name: " << Case.Text;
    }
}

TEST(FNameTest, ComparesTheBaseWithoutCaseAndTheNumberExactly)
{
    const FName FirstSpelling("SplitCaseBase_17");
    EXPECT_EQ(FirstSpelling, FName("splitcasebase_17"));
    EXPECT_EQ(std::hash<FName>()(FName("SplitCaseBase_17")), std::hash<FName>()(FName("SPLITCASEBASE_17")));
    EXPECT_NE(FName("SplitCaseBase_17"), FName("SplitCaseBase_18"));
    EXPECT_NE(FName("SplitCaseBase_17"), FName("SplitCaseBase"));
    EXPECT_NE(FName("SplitCaseBase_1"), FName("SplitCaseBase_01"));
    EXPECT_EQ(FName("SplitCaseBase_17").GetComparisonIndex(), FName("SplitCaseBase").GetComparisonIndex());
    // Printed with the spelling the base was first added with.
    EXPECT_EQ(FName("splitcasebase_3").ToString(), Wide("SplitCaseBase_3"));
    EXPECT_EQ(FName(FName("SplitCaseBase"), 5), FName("SplitCaseBase_4"));
}

TEST(FNameTest, NoneIsTheEmptyTextAndNoneWithoutANumber)
{
    EXPECT_TRUE(FName("").IsNone());
    EXPECT_TRUE(FName("None").IsNone());
    EXPECT_TRUE(FName("NONE").IsNone());
    EXPECT_TRUE(FName(static_cast<const TCHAR*>(nullptr)).IsNone());
    EXPECT_EQ(FName().ToString(), Wide("None"));
    const FName Numbered("None_0");
    EXPECT_FALSE(Numbered.IsNone());
    EXPECT_EQ(Numbered.ToString(), Wide("None_0"));
    EXPECT_NE(Numbered, NAME_None);
}

TEST(FNameTest, TheTableGrowsWithBaseTextsNotNumbers)
{
    const FName First("TableGrowthBase_0");
    const int32 Entries = FName::GetNameTableEntryCount();
    for (int32 Number = 1; Number < 10000; ++Number)
    {
        const FName Name(*Wide(("TableGrowthBase_" + std::to_string(Number)).c_str()));
        ASSERT_EQ(Name.GetComparisonIndex(), First.GetComparisonIndex());
    }
    EXPECT_EQ(FName::GetNameTableEntryCount(), Entries);
}

TEST(FNameTest, FindingANameAddsNothing)
{
    const int32 Entries = FName::GetNameTableEntryCount();
    EXPECT_TRUE(FName::Find(TEXT("NeverAddedAnywhere_3")).IsNone());
    EXPECT_TRUE(FName::Find(TEXT("NeverAddedAnywhere")).IsNone());
    EXPECT_EQ(FName::GetNameTableEntryCount(), Entries);

    const FName Added("FoundLater_3");
    EXPECT_EQ(FName::Find(TEXT("foundlater_3")), Added);
    EXPECT_EQ(FName::Find(TEXT("FoundLater_7")), FName(Added, 8)) << "a known base with any number is found";
    EXPECT_EQ(FName::Find(TEXT("None")), NAME_None);
}

// Many threads add the same and different names while others find them; each
// text must come out as one name whatever thread made it, across table growth.
TEST(FNameTest, ThreadsAddingAndFindingAgreeOnEveryName)
{
    constexpr int32 Threads = 6;
    constexpr int32 Names = 20000;
    std::vector<std::vector<FName>> Seen(Threads);
    std::atomic<int32> Waiting{Threads};
    std::vector<std::thread> Workers;
    for (int32 Thread = 0; Thread < Threads; ++Thread)
    {
        Workers.emplace_back([&, Thread] {
            --Waiting;
            while (Waiting > 0)
            {
            }
            for (int32 Index = 0; Index < Names; ++Index)
            {
                // Each thread walks the names from another start, so adds and finds interleave.
                const int32 Which = (Index + Thread * (Names / Threads)) % Names;
                const FName Name(*Wide(("ThreadedName" + std::to_string(Which)).c_str()));
                Seen[size_t(Thread)].push_back(Name);
                EXPECT_EQ(FName::Find(*Wide(("threadedname" + std::to_string(Which)).c_str())), Name);
            }
        });
    }
    for (std::thread& Worker : Workers)
    {
        Worker.join();
    }
    for (int32 Index = 0; Index < Names; ++Index)
    {
        const FName Expected(*Wide(("ThreadedName" + std::to_string(Index)).c_str()));
        EXPECT_EQ(Expected.ToString(), Wide(("ThreadedName" + std::to_string(Index)).c_str()));
        for (int32 Thread = 0; Thread < Threads; ++Thread)
        {
            const int32 Position = (Index - Thread * (Names / Threads) + 2 * Names) % Names;
            ASSERT_EQ(Seen[size_t(Thread)][size_t(Position)], Expected) << Index;
        }
    }
}
} // namespace
