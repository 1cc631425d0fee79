/*
 * Checks how the module manager registers, loads, starts and unloads modules, and in which order.
 * The test modules append a line to one shared log when they are made, started, shut down and
 * destroyed, and the tests compare that log with the expected sequence. Static registrants make
 * the module names known before main. The manager is one shared object, so the fixture clears the
 * log before a test and unloads the modules after it.
 */
#include "Core/Logging.h"
#include "Core/ModuleManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A function-local static is built on first use, so the log exists even when a static initialiser
// is the first to call this.
std::vector<std::string>& CallLog()
{
    static std::vector<std::string> Log;
    return Log;
}

// Each letter gives a distinct type, which lets a dynamic_cast tell which factory made a module.
template <char Tag>
class TRecordingModule : public IModuleInterface
{
public:
    // The std::string is needed: adding a char to a plain literal would move the pointer instead
    // of joining text.
    TRecordingModule() { CallLog().push_back(Tag + std::string(":construct")); }
    ~TRecordingModule() override { CallLog().push_back(Tag + std::string(":destroy")); }
    void StartupModule() override { CallLog().push_back(Tag + std::string(":startup")); }
    void ShutdownModule() override { CallLog().push_back(Tag + std::string(":shutdown")); }
};

using FModuleA = TRecordingModule<'A'>;
using FModuleB = TRecordingModule<'B'>;
using FModuleC = TRecordingModule<'C'>;

// Loads its dependency from its own start-up, as a module that needs
// another one does.
class FDependentModule : public TRecordingModule<'D'>
{
public:
    void StartupModule() override
    {
        // Records its own start before loading B, so D:startup comes before B:construct in the
        // log.
        TRecordingModule<'D'>::StartupModule();
        FModuleManager::Get().LoadModule(FName(TEXT("KorvanthTestB")));
    }
};

const FStaticallyLinkedModuleRegistrant<FModuleA> GRegisterA(TEXT("KorvanthTestA"));
const FStaticallyLinkedModuleRegistrant<FModuleB> GRegisterB(TEXT("KorvanthTestB"));
const FStaticallyLinkedModuleRegistrant<FModuleC> GRegisterC(TEXT("KorvanthTestC"));
const FStaticallyLinkedModuleRegistrant<FDependentModule> GRegisterDependent(TEXT("KorvanthTestDependent"));

class ModuleManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { CallLog().clear(); }
    // Modules left loaded would carry over into the next test, because the manager outlives the
    // fixture. The lines this unloading logs are cleared by the next SetUp.
    void TearDown() override { Manager.UnloadModulesAtShutdown(); }

    FModuleManager& Manager = FModuleManager::Get();
};

using StringList = std::vector<std::string>;

TEST_F(ModuleManagerTest, StaticRegistrantsAreListedBeforeMainRuns)
{
    const std::vector<FName> Names = Manager.GetStaticallyLinkedModuleNames();
    for (const TCHAR* Name : {TEXT("KorvanthTestA"), TEXT("KorvanthTestB"), TEXT("KorvanthTestC"), TEXT("KorvanthTestDependent")})
    {
        // Looks for each name separately, so other modules linked into the program do not matter.
        EXPECT_NE(std::find(Names.begin(), Names.end(), FName(Name)), Names.end()) << FString(Name);
    }
    EXPECT_TRUE(CallLog().empty()) << "registration must not make the module";
}

TEST_F(ModuleManagerTest, LoadMakesAndStartsTheModuleOnce)
{
    const FName Name(TEXT("KorvanthTestA"));
    EXPECT_FALSE(Manager.IsModuleLoaded(Name));
    EXPECT_EQ(Manager.GetModule(Name), nullptr);

    IModuleInterface* First = Manager.LoadModule(Name);
    ASSERT_NE(First, nullptr);
    EXPECT_NE(dynamic_cast<FModuleA*>(First), nullptr);
    EXPECT_EQ(CallLog(), (StringList{"A:construct", "A:startup"}));

    // Names ignore case, so another spelling reaches the same module.
    EXPECT_EQ(Manager.LoadModule(FName(TEXT("korvanthtesta"))), First);
    // The unchanged log shows that the second load neither made nor started another module.
    EXPECT_EQ(CallLog(), (StringList{"A:construct", "A:startup"}));
    EXPECT_TRUE(Manager.IsModuleLoaded(Name));
    EXPECT_EQ(Manager.GetModule(Name), First);
}

TEST_F(ModuleManagerTest, UnloadShutsDownThenDestroysAndAllowsReload)
{
    const FName Name(TEXT("KorvanthTestB"));
    Manager.LoadModule(Name);
    Manager.UnloadModule(Name);
    EXPECT_EQ(CallLog(), (StringList{"B:construct", "B:startup", "B:shutdown", "B:destroy"}));
    EXPECT_FALSE(Manager.IsModuleLoaded(Name));
    EXPECT_EQ(Manager.GetModule(Name), nullptr);

    CallLog().clear();
    Manager.UnloadModule(Name);
    EXPECT_TRUE(CallLog().empty()) << "unloading a module that is not loaded does nothing";

    // Unloading drops the instance but keeps the registration, so a later load makes a fresh
    // module.
    ASSERT_NE(Manager.LoadModule(Name), nullptr);
    EXPECT_EQ(CallLog(), (StringList{"B:construct", "B:startup"}));
}

TEST_F(ModuleManagerTest, ShutdownUnloadsInReverseOrderOfLoading)
{
    Manager.LoadModule(FName(TEXT("KorvanthTestB")));
    Manager.LoadModule(FName(TEXT("KorvanthTestA")));
    Manager.LoadModule(FName(TEXT("KorvanthTestC")));
    CallLog().clear();

    Manager.UnloadModulesAtShutdown();
    // Loading went B, A, C, so unloading goes C, A, B. Neither alphabetical order nor its reverse
    // would give this sequence.
    EXPECT_EQ(CallLog(), (StringList{"C:shutdown", "C:destroy", "A:shutdown", "A:destroy", "B:shutdown", "B:destroy"}));
    for (const TCHAR* Name : {TEXT("KorvanthTestA"), TEXT("KorvanthTestB"), TEXT("KorvanthTestC")})
    {
        EXPECT_FALSE(Manager.IsModuleLoaded(FName(Name))) << FString(Name);
    }
}

TEST_F(ModuleManagerTest, ModuleLoadedDuringStartupOutlivesTheModuleThatNeedsIt)
{
    Manager.LoadModule(FName(TEXT("KorvanthTestDependent")));
    // B is made and started while D is still inside its own start-up, so LoadModule has to cope
    // with being called from within itself.
    EXPECT_EQ(CallLog(), (StringList{"D:construct", "D:startup", "B:construct", "B:startup"}));
    EXPECT_TRUE(Manager.IsModuleLoaded(FName(TEXT("KorvanthTestB"))));
    CallLog().clear();

    Manager.UnloadModulesAtShutdown();
    // D goes first, so B is still there while D shuts down. Ordering by when loading began would
    // take B first, as D's load began before B's.
    EXPECT_EQ(CallLog(), (StringList{"D:shutdown", "D:destroy", "B:shutdown", "B:destroy"}));
}

TEST_F(ModuleManagerTest, UnknownModuleIsReportedAndNotLoaded)
{
    // With echo off the expected error stays out of the test's output, while the capture still
    // receives it. Echo goes back on before the checks, since a failing ASSERT would leave the
    // test early.
    FLog::SetEcho(false);
    FLogCapture Capture;
    IModuleInterface* Module = Manager.LoadModule(FName(TEXT("NoSuchModule")));
    FLog::SetEcho(true);

    EXPECT_EQ(Module, nullptr);
    EXPECT_FALSE(Manager.IsModuleLoaded(FName(TEXT("NoSuchModule"))));
    const std::vector<FLogLine> Lines = Capture.Lines();
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0].Category, TEXT("LogModuleManager"));
    EXPECT_EQ(Lines[0].Verbosity, ELogVerbosity::Error);
    EXPECT_EQ(Lines[0].Message, TEXT("Unable to load module 'NoSuchModule': it is not statically linked"));
}

TEST_F(ModuleManagerTest, LinkingTheSameNameTwiceStops)
{
    // The name differs from KorvanthTestA only in case and so counts as a duplicate. EXPECT_DEATH
    // runs the call in a child process, so this one carries on.
    EXPECT_DEATH(FModuleManager::RegisterStaticallyLinkedModule(TEXT("korvanthTESTa"), [] { return new FModuleA(); }),
                 "statically linked more than once");
}

TEST(ModuleInterfaceTest, DefaultsAllowReloadAndAutomaticShutdownAndAreNotAGame)
{
    // An empty struct compiles only while the interface has no pure virtual methods, so a module
    // may override just what it needs.
    struct FBareModule : IModuleInterface
    {
    };
    FBareModule Module;
    IModuleInterface& Interface = Module;
    Interface.StartupModule();
    Interface.PostLoadCallback();
    Interface.PreUnloadCallback();
    Interface.ShutdownModule();
    EXPECT_TRUE(Interface.SupportsDynamicReloading());
    EXPECT_TRUE(Interface.SupportsAutomaticShutdown());
    EXPECT_FALSE(Interface.IsGameModule());
}
} // namespace
