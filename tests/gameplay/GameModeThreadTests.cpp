// Two threads build the process's first game modes at once: one lookup, one result for both.
#include "KorvanthGameMode.h"

#include "CoreUObject/ContentLoader.h"
#include "CoreUObject/UObjectRegistration.h"
#include "content/FirstPersonContent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

UClass* Z_Construct_UClass_AKorvanthGameMode();
UClass* Z_Construct_UClass_AKorvanthCharacter();

TEST(KorvanthGameModeThreads, OneLookupAndBothGetItsResult)
{
    // Build the classes without the engine start, which would make the default object first.
    RegisterIntrinsicClasses();
    Z_Construct_UClass_AKorvanthCharacter();
    UClass* Class = Z_Construct_UClass_AKorvanthGameMode();
    ASSERT_EQ(Class->GetDefaultObject(false), nullptr);

    std::atomic<int32> Ready{0};
    AKorvanthGameMode* Modes[2] = {nullptr, nullptr};
    auto Build = [&](int32 Index) {
        ++Ready;
        while (Ready < 2)
        {
        }
        Modes[Index] = NewObject<AKorvanthGameMode>();
    };
    std::thread A(Build, 0);
    std::thread B(Build, 1);
    A.join();
    B.join();

    UClass* Found = FindObject<UClass>(nullptr, FirstPersonContent::CharacterClassPath);
    ASSERT_TRUE(Found);
    EXPECT_EQ(FContentLoader::GetLoadCount(FirstPersonContent::CharacterPackage), 1);
    EXPECT_EQ(FContentLoader::GetLookupCount(FirstPersonContent::CharacterClassPath), 1);
    EXPECT_EQ(Modes[0]->DefaultPawnClass.Get(), Found);
    EXPECT_EQ(Modes[1]->DefaultPawnClass.Get(), Found);
    StaticExit();
}
