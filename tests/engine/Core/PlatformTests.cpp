#include "Core/App.h"
#include "Core/Paths.h"
#include "Core/PlatformMisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace
{
const TCHAR* const StaticInitTargetName = TEXT("SetFromAStaticInitialiser");

// Plays a game module that names its target from a static initialiser. This
// file's initialisers run before those of the Core library linked after it,
// so a target-name buffer that is initialised at run time would show here:
// either as a wrong value before the set or as the set being overwritten.
struct FStartupTargetName
{
    std::u16string BeforeSet;
    FStartupTargetName()
    {
        BeforeSet = FPlatformMisc::GetTargetName();
        FPlatformMisc::SetTargetName(StaticInitTargetName);
    }
};
const FStartupTargetName GStartupTargetName;

// Reads the name once main has started and before any test can change it.
struct FTargetNameAtMain : ::testing::Environment
{
    static inline std::u16string Value;
    void SetUp() override { Value = FPlatformMisc::GetTargetName(); }
};
// GoogleTest takes ownership of the environment and runs its SetUp before the first test. The
// pointer only gives the registration a static initialiser to run in.
[[maybe_unused]] ::testing::Environment* const GTargetNameAtMain = ::testing::AddGlobalTestEnvironment(new FTargetNameAtMain);

// Cycles through the alphabet, so 28 characters give a to z followed by "ab". Shifted or repeated
// characters then show up, not just a wrong length.
std::u16string RepeatedText(int32 Count)
{
    std::u16string Text;
    for (int32 Index = 0; Index < Count; ++Index)
    {
        Text += char16_t(u'a' + Index % 26);
    }
    return Text;
}

TEST(TargetNameTest, IsDefaultGameUntilSetAndSurvivesStaticInitialisation)
{
    EXPECT_EQ(FString(GStartupTargetName.BeforeSet), TEXT("DefaultGame"));
    EXPECT_EQ(FString(FTargetNameAtMain::Value), StaticInitTargetName);
}

TEST(TargetNameTest, SetReadsBackAndLongNamesAreCut)
{
    FPlatformMisc::SetTargetName(TEXT("Korvanth"));
    EXPECT_EQ(FString(FPlatformMisc::GetTargetName()), TEXT("Korvanth"));

    // Long names first, so a short one must end at its own terminator.
    for (const int32 Length : {200, 128, 127, 1, 0})
    {
        SCOPED_TRACE(Length);
        const std::u16string Name = RepeatedText(Length);
        FPlatformMisc::SetTargetName(Name.c_str());
        const std::u16string Kept = Name.substr(0, size_t(FPlatformMisc::TargetNameCapacity - 1));
        EXPECT_EQ(FString(FPlatformMisc::GetTargetName()), FString(Kept));
    }
}

// Keeps the project name of TestProjectData.cpp for the tests that follow.
class ProjectNameTest : public ::testing::Test
{
protected:
    // Copies the whole array rather than the text up to its terminator, so what lies behind a
    // short name is restored too. std::copy checks no bounds: Saved must be at least as long as
    // the global.
    void SetUp() override { std::copy(std::begin(GInternalProjectName), std::end(GInternalProjectName), Saved.begin()); }
    void TearDown() override { std::copy(Saved.begin(), Saved.end(), std::begin(GInternalProjectName)); }

    std::array<TCHAR, FApp::ProjectNameCapacity> Saved{};
};

TEST_F(ProjectNameTest, ReadsTheModuleOwnedName)
{
    EXPECT_EQ(FString(FApp::GetProjectName()), TEXT("TestProject"));

    // Writing the array directly, without SetProjectName, shows that the getter reads the array on
    // each call and keeps no earlier copy.
    GInternalProjectName[0] = u'B';
    EXPECT_EQ(FString(FApp::GetProjectName()), TEXT("BestProject"));
}

TEST_F(ProjectNameTest, SetKeepsAtMostSixtyThreeCharacters)
{
    // Lengths 100 and 64 are cut to 63, and 63 is kept whole. The short names come last, so
    // leftovers of a longer one would show.
    for (const int32 Length : {100, 64, 63, 2, 0})
    {
        SCOPED_TRACE(Length);
        const std::u16string Name = RepeatedText(Length);
        FApp::SetProjectName(Name.c_str());
        EXPECT_EQ(FString(FApp::GetProjectName()), FString(Name.substr(0, 63)));
        EXPECT_EQ(GInternalProjectName[FApp::ProjectNameCapacity - 1], 0);
    }
}

// A fresh directory tree under the system's temporary directory, removed
// when the test ends.
class EngineDirTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter separates roots made within one process, and the random number separates
        // processes that run at the same time.
        static std::atomic<int32> Counter{0};
        const std::string Unique = std::to_string(std::random_device()()) + "-" + std::to_string(Counter++);
        Root = fs::temp_directory_path() / ("korvanth-paths-" + Unique);
        // create_directories returns false for a folder that already exists, so a root left by
        // another run fails the test instead of being reused.
        ASSERT_TRUE(fs::create_directories(Root));
        // ../../../Engine/ from here is Root/Engine/.
        fs::create_directories(Root / "Game" / "Binaries" / "Linux");
    }

    void TearDown() override
    {
        // With an error code the removal reports a failure here instead of throwing out of
        // TearDown.
        std::error_code Error;
        fs::remove_all(Root, Error);
    }

    // Callers append relative parts as plain text, so the slash has to be there already.
    FString Dir(const fs::path& Relative) const { return FString::FromUtf8((Root / Relative).string()) + TEXT("/"); }
    FString BaseDir() const { return Dir("Game/Binaries/Linux"); }
    FString DefaultEngineDir() const { return BaseDir() + TEXT("../../../Engine/"); }

    fs::path Root;
};

enum class EFolder
{
    Absent,
    WithoutBinaries,
    WithBinaries,
    // A file named Binaries is not a folder of binaries.
    WithBinariesFile,
};

void MakeFolder(const fs::path& Dir, EFolder Kind)
{
    if (Kind == EFolder::Absent)
    {
        return;
    }
    fs::create_directories(Dir);
    if (Kind == EFolder::WithBinaries)
    {
        fs::create_directories(Dir / "Binaries");
    }
    if (Kind == EFolder::WithBinariesFile)
    {
        // A stream does not create missing folders, so Dir must exist by now. The temporary closes
        // at the end of the statement, which puts the file in place before the caller looks for
        // it.
        std::ofstream(Dir / "Binaries") << "not a folder";
    }
}

// The foreign directory is expected only where it is given, holds a Binaries folder and the
// default holds none. In the other rows the default is returned, even when it has no binaries
// either.
TEST_F(EngineDirTest, DefaultWinsUnlessOnlyTheForeignEngineHasBinaries)
{
    enum class EForeign
    {
        Null,
        Folder,
    };
    enum class EAnswer
    {
        Default,
        Foreign,
    };
    struct FCase
    {
        const char* Name;
        EFolder Default;
        EForeign Foreign;
        EFolder ForeignFolder;
        EAnswer Expected;
    };
    const FCase Cases[] = {
        {"default has binaries, no foreign", EFolder::WithBinaries, EForeign::Null, EFolder::Absent, EAnswer::Default},
        {"default has binaries, foreign missing", EFolder::WithBinaries, EForeign::Folder, EFolder::Absent, EAnswer::Default},
        {"both have binaries", EFolder::WithBinaries, EForeign::Folder, EFolder::WithBinaries, EAnswer::Default},
        {"default lacks binaries, no foreign", EFolder::WithoutBinaries, EForeign::Null, EFolder::Absent, EAnswer::Default},
        {"default lacks binaries, foreign missing", EFolder::WithoutBinaries, EForeign::Folder, EFolder::Absent, EAnswer::Default},
        {"neither has binaries", EFolder::WithoutBinaries, EForeign::Folder, EFolder::WithoutBinaries, EAnswer::Default},
        {"only foreign has binaries", EFolder::WithoutBinaries, EForeign::Folder, EFolder::WithBinaries, EAnswer::Foreign},
        {"no default folder, foreign has binaries", EFolder::Absent, EForeign::Folder, EFolder::WithBinaries, EAnswer::Foreign},
        {"default binaries is a file", EFolder::WithBinariesFile, EForeign::Folder, EFolder::WithBinaries, EAnswer::Foreign},
        {"foreign binaries is a file", EFolder::WithoutBinaries, EForeign::Folder, EFolder::WithBinariesFile, EAnswer::Default},
    };

    int32 Index = 0;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Each row gets a root of its own, because a Binaries folder left by an earlier row would
        // change the answer.
        const fs::path CaseRoot = fs::path("case" + std::to_string(Index++));
        fs::create_directories(Root / CaseRoot / "Game" / "Binaries" / "Linux");
        MakeFolder(Root / CaseRoot / "Engine", Case.Default);
        MakeFolder(Root / CaseRoot / "Foreign", Case.ForeignFolder);

        const FString Base = Dir(CaseRoot / "Game" / "Binaries" / "Linux");
        const FString ForeignDir = Dir(CaseRoot / "Foreign");
        // Points into ForeignDir's own buffer, so that string has to outlive the call below.
        const TCHAR* Foreign = Case.Foreign == EForeign::Null ? nullptr : *ForeignDir;
        const FString Expected = Case.Expected == EAnswer::Default ? Base + TEXT("../../../Engine/") : ForeignDir;
        EXPECT_EQ(FPaths::ResolveEngineDir(Base, Foreign), Expected);
    }
}

TEST_F(EngineDirTest, ForeignEngineIsFoundWithoutATrailingSlash)
{
    MakeFolder(Root / "Foreign", EFolder::WithBinaries);
    const std::u16string Foreign = FString::FromUtf8((Root / "Foreign").string()).Str();
    // The answer is the foreign text exactly as given, with no slash added. The lookup still has
    // to put a separator in: joined as plain text, the path would end in "ForeignBinaries" and the
    // folder would be missed.
    EXPECT_EQ(FPaths::ResolveEngineDir(BaseDir(), Foreign.c_str()), Foreign.c_str());
}

TEST_F(EngineDirTest, EmptyForeignEngineDoesNotMeanTheWorkingDirectory)
{
    const fs::path Previous = fs::current_path();
    MakeFolder(Root / "Work", EFolder::WithBinaries);
    // The working directory now has a Binaries folder, which an empty prefix joined to "Binaries"
    // would find. Root has no Engine folder, so such a find would change the answer.
    fs::current_path(Root / "Work");
    const FString Resolved = FPaths::ResolveEngineDir(BaseDir(), TEXT(""));
    // Put back before the check and before TearDown removes Root, which contains this working
    // directory.
    fs::current_path(Previous);
    EXPECT_EQ(Resolved, DefaultEngineDir());
}

TEST_F(EngineDirTest, EngineDirFollowsTheModuleOwnedForeignEngineDir)
{
    const FString Default = FPaths::BaseDir() + TEXT("../../../Engine/");
    EXPECT_EQ(GForeignEngineDir, nullptr);
    EXPECT_EQ(FPaths::EngineDir(), Default);

    // A default engine with binaries wins over a foreign one, so the redirection below could not
    // be seen on such a machine.
    if (FPaths::DirectoryExists(Default + TEXT("Binaries")))
    {
        GTEST_SKIP() << "an engine with binaries sits next to this test program";
    }
    MakeFolder(Root / "Foreign", EFolder::WithBinaries);
    const FString Foreign = Dir("Foreign");
    GForeignEngineDir = *Foreign;
    const FString Resolved = FPaths::EngineDir();
    // The global points into the local string Foreign, so it is cleared before that string goes.
    // Resolved already holds the answer.
    GForeignEngineDir = nullptr;
    EXPECT_EQ(Resolved, Foreign);
}

TEST_F(EngineDirTest, DirectoryExistsOnlyForFolders)
{
    std::ofstream(Root / "File") << "x";
    EXPECT_TRUE(FPaths::DirectoryExists(Dir("Game")));
    EXPECT_TRUE(FPaths::DirectoryExists(FString::FromUtf8((Root / "Game").string())));
    EXPECT_FALSE(FPaths::DirectoryExists(FString::FromUtf8((Root / "File").string())));
    EXPECT_FALSE(FPaths::DirectoryExists(Dir("Missing")));
    // An empty path must not be taken for the working directory, which does exist.
    EXPECT_FALSE(FPaths::DirectoryExists(FString()));
}

TEST(BaseDirTest, IsTheFolderHoldingThisProgram)
{
    const FString Base = FPaths::BaseDir();
    ASSERT_FALSE(Base.IsEmpty());
    EXPECT_EQ(Base.Str().front(), u'/');
    EXPECT_EQ(Base.Str().back(), u'/');
    // The name must match that of the built test program; renaming the program means changing it
    // here too.
    EXPECT_TRUE(fs::is_regular_file(fs::path((Base + TEXT("KCorePlatformTests")).ToUtf8())));
}
} // namespace
