// One thread makes the game mode's default object while another is inside
// the class finder's first lookup: neither may wait for the other for ever.
#include "KorvanthCharacter.h"
#include "KorvanthGameMode.h"

#include "CoreUObject/ContentClass.h"
#include "CoreUObject/ContentLoader.h"
#include "CoreUObject/UObjectRegistration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

UClass* Z_Construct_UClass_AKorvanthGameMode();
UClass* Z_Construct_UClass_AKorvanthCharacter();

namespace
{
// Set by the package loader and awaited by the test's main thread.
std::atomic<bool> GLookupStarted{false};

// The character's content, loaded slowly so that the other thread arrives meanwhile.
struct FRegisterSlowContent
{
    // Runs during static initialisation, so the package is registered before the test asks for it.
    FRegisterSlowContent()
    {
        FContentLoader::RegisterPackage(TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter"), [](UPackage* Package) {
            // Raised before the sleep, so the main thread is let go while this lookup still has
            // about 200 ms to run.
            GLookupStarted = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            FContentClassBuilder(Package, TEXT("BP_FirstPersonCharacter_C"), AKorvanthCharacter::StaticClass()).Finish()->AddToRoot();
        });
    }
};
const FRegisterSlowContent GRegisterSlowContent;
} // namespace

TEST(KorvanthGameModeDefaultObjectRace, BothThreadsFinish)
{
    // The classes are built by hand, so that the default object can still be unmade when the
    // threads start.
    RegisterIntrinsicClasses();
    Z_Construct_UClass_AKorvanthCharacter();
    UClass* Class = Z_Construct_UClass_AKorvanthGameMode();

    std::atomic<bool> bDone{false};
    // Gives the threads 100 waits of 100 ms, about 10 seconds. A deadlock would keep join from
    // returning, so the process is ended with _Exit, which waits for no thread and runs no
    // destructors.
    std::thread Watchdog([&] {
        for (int32 I = 0; I < 100 && !bDone; ++I)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!bDone)
        {
            std::fprintf(stderr, "The two threads are waiting for each other\n");
            std::_Exit(3);
        }
    });

    AKorvanthGameMode* Mode = nullptr;
    std::thread Constructing([&] { Mode = NewObject<AKorvanthGameMode>(); });
    while (!GLookupStarted)
    {
        std::this_thread::yield();
    }
    // Asks for the default object while the other thread is inside the loader, which is the
    // meeting this test is about.
    UObject* Defaults = Class->GetDefaultObject();
    Constructing.join();
    // Set after the join, so the watchdog also covers a constructing thread that hangs. Mode may
    // be read from here on.
    bDone = true;
    Watchdog.join();

    UClass* Found = FindObject<UClass>(nullptr, TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter.BP_FirstPersonCharacter_C"));
    ASSERT_TRUE(Found);
    EXPECT_EQ(Mode->DefaultPawnClass.Get(), Found);
    EXPECT_EQ(static_cast<AKorvanthGameMode*>(Defaults)->DefaultPawnClass.Get(), Found);
    StaticExit();
}
