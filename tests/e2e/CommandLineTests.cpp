// The program's command line and script file, as a careless or hostile user gives them.
#include "Launch/EngineLoop.h"

#include "Core/Logging.h"
#include "EnhancedInput/InputScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
std::vector<char*> Argv(std::vector<std::string>& Args)
{
    std::vector<char*> Out;
    for (std::string& A : Args)
    {
        Out.push_back(A.data());
    }
    return Out;
}

struct FMainRun
{
    int32 ExitCode = -1;
    std::string Output;
    std::vector<FLogLine> Log;
};

// Only runs that end before start-up: the program's whole life happens once per process.
FMainRun RunMain(std::vector<std::string> Args)
{
    Args.insert(Args.begin(), "Korvanth");
    std::vector<char*> Pointers = Argv(Args);
    std::ostringstream Out;
    FLogCapture Capture;
    FLog::SetEcho(false);
    FMainRun Run;
    Run.ExitCode = GuardedMain(int32(Pointers.size()), Pointers.data(), Out);
    FLog::SetEcho(true);
    Run.Output = Out.str();
    Run.Log = Capture.Lines();
    return Run;
}

class FScriptFile
{
public:
    explicit FScriptFile(const std::string& Text)
        : Path((std::filesystem::temp_directory_path() / ("korvanth-script-" + std::to_string(getpid()) + "-" + std::to_string(++Count))).string())
    {
        std::ofstream(Path, std::ios::binary) << Text;
    }
    ~FScriptFile() { std::remove(Path.c_str()); }
    const std::string Path;

private:
    static inline int32 Count = 0;
};
} // namespace

TEST(FCommandLine, EachSettingIsCheckedAsTheTypeItIsStoredIn)
{
    struct FCase
    {
        const char* Arg;
        bool bValid;
    };
    const FCase Cases[] = {
        {"--print-every=99999999999999", false},
        {"--print-every=inf", false},
        {"--print-every=nan", false},
        {"--print-every=2147483648", false},
        {"--print-every=2147483647", true},
        {"--print-every=1.5", false},
        {"--frames=10000001", false},
        {"--frames=1e3", true},
        {"--frames=-0", true},
        {"--frames=", false},
        {"--frames", false},
        {"--dt=1e-50", false},
        {"--dt=nan", false},
        {"--dt=inf", false},
        {"--dt=1.0000001", false},
        {"--dt=1e-30", true},
        {"--script=", false},
        {"--help=1", false},
        {"frames=10", false},
        {"", false},
    };
    for (const FCase& Case : Cases)
    {
        std::vector<std::string> Args{"Korvanth", Case.Arg};
        std::vector<char*> Pointers = Argv(Args);
        FEngineLoopSettings Settings;
        FString Error;
        EXPECT_EQ(Settings.Parse(int32(Pointers.size()), Pointers.data(), Error), Case.bValid) << Case.Arg;
        if (!Case.bValid)
        {
            EXPECT_NE(Error.ToUtf8().find('"' + std::string(Case.Arg) + '"'), std::string::npos) << Error;
            EXPECT_NE(Error.ToUtf8().find("see --help"), std::string::npos) << Error;
        }
        EXPECT_GT(Settings.DeltaSeconds, 0.f) << Case.Arg;
    }
}

TEST(FCommandLine, HelpPrintsTheUsageAndABadSwitchExitsTwo)
{
    for (const char* Help : {"--help", "-h"})
    {
        const FMainRun Run = RunMain({"--frames=5", Help, "--bogus"});
        EXPECT_EQ(Run.ExitCode, 0) << Help;
        for (const char* Part : {"--frames=N", "--dt=SECONDS", "--print-every=N", "--gc-every-frame", "--script=FILE", "--help",
                                 "default 540", "t=<sec> press <key>", "t=<sec> release <key>", "t=<sec> mouse <dx> <dy> [over <sec>]"})
        {
            EXPECT_NE(Run.Output.find(Part), std::string::npos) << Part;
        }
    }
    const FMainRun Bad = RunMain({"--frames=5", "--dt=1e-50"});
    EXPECT_EQ(Bad.ExitCode, 2);
    EXPECT_TRUE(Bad.Output.empty());
    ASSERT_EQ(Bad.Log.size(), 1u);
    EXPECT_NE(Bad.Log[0].Message.ToUtf8().find("--dt=1e-50"), std::string::npos);
}

TEST(FCommandLine, AScriptThatCannotBeUsedStopsBeforeStartUp)
{
    FScriptFile Nul(std::string("t=0.1 press W\0 and more\n", 24));
    FScriptFile Huge("t=0.1 mouse 1e300 0\n");
    std::string ManyBad;
    for (int32 I = 0; I < 5000; ++I)
    {
        ManyBad += "t=1 hop\n";
    }
    FScriptFile Many(ManyBad);
    const std::string Directory = std::filesystem::temp_directory_path().string();
    struct FCase
    {
        std::string Path;
        size_t LogLines;
        const char* Says;
    };
    const FCase Cases[] = {
        {Directory, 1, "is not a readable regular file"},
        {Directory + "/korvanth-no-such-script", 1, "is not a readable regular file"},
        {Nul.Path, 1, "line 1: the line holds a NUL byte"},
        {Huge.Path, 1, "line 1: the mouse movement is not a finite number"},
        {Many.Path, FInputScript::MaxReportedErrors + 1, "line 1: unknown event"},
    };
    for (const FCase& Case : Cases)
    {
        const FMainRun Run = RunMain({"--script=" + Case.Path});
        EXPECT_EQ(Run.ExitCode, 2) << Case.Path;
        ASSERT_EQ(Run.Log.size(), Case.LogLines) << Case.Path;
        EXPECT_NE(Run.Log[0].Message.ToUtf8().find(Case.Says), std::string::npos) << Run.Log[0].Message;
        EXPECT_EQ(Run.Output.find("Project:"), std::string::npos) << "no start-up";
    }
}
