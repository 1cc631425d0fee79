// Where the demo content's assets live: the game's own folder, but for the one
// character class that the game mode expects at its fixed path.
#include "content/FirstPersonContent.h"

#include "CoreUObject/ObjectArray.h"
#include "CoreUObject/Package.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

TEST(DemoContentPaths, EveryLoadedGamePackageButTheCharacterIsUnderTheGamesFolder)
{
    UWorld* World = UWorld::CreateWorld(FName("ContentPathWorld"));
    FirstPersonContent::BuildDemoLevel(World);

    std::vector<std::string> GamePackages;
    FUObjectArray::Get().ForEachObject([&](UObject* Object) {
        if (Object->IsA(UPackage::StaticClass()) && Object->GetName().ToUtf8().starts_with("/Game/"))
        {
            GamePackages.push_back(Object->GetName().ToUtf8());
        }
    });
    World->DestroyWorld();

    // The level loads the weapons' pick-ups, their input, sound, montage and
    // projectile, the target dummy and the crate.
    EXPECT_GE(GamePackages.size(), 10u);
    const std::string CharacterPackage = FString(FirstPersonContent::CharacterPackage).ToUtf8();
    for (const std::string& Package : GamePackages)
    {
        EXPECT_TRUE(Package.starts_with("/Game/Korvanth/") || Package == CharacterPackage) << Package;
    }
}
