// A program whose content puts a class that is not a pawn at the character's path.
#include "KorvanthGameMode.h"

#include "Core/Logging.h"
#include "CoreUObject/ContentClass.h"
#include "CoreUObject/ContentLoader.h"
#include "Engine/Actor.h"

#include <gtest/gtest.h>

namespace
{
// Built during static initialisation, before the test body runs, so it is already listening when
// the first lookup is made.
FLogCapture GCapture;

struct FRegisterNotAPawn
{
    FRegisterNotAPawn()
    {
        FContentLoader::RegisterPackage(TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter"), [](UPackage* Package) {
            // The name is the one the game mode looks for, but the parent is AActor: the class is
            // found and then fails the pawn check.
            FContentClassBuilder(Package, TEXT("BP_FirstPersonCharacter_C"), AActor::StaticClass()).Finish();
        });
    }
};
const FRegisterNotAPawn GRegisterNotAPawn;
} // namespace

TEST(KorvanthGameModeNotAPawn, ReportsBothFailuresOnceAndLeavesTheClassEmpty)
{
    // Makes an instance and then reads the default object; one failed lookup has to serve both.
    EXPECT_EQ(NewObject<AKorvanthGameMode>()->DefaultPawnClass.Get(), nullptr);
    EXPECT_EQ(GetDefault<AKorvanthGameMode>()->DefaultPawnClass.Get(), nullptr);
    // Two messages are expected for one failure, the wrong parent and the failed find, and neither
    // is repeated for the second object.
    EXPECT_EQ(GCapture.Count(FString(TEXT("BP_FirstPersonCharacter_C is not a child class of Pawn"))), 1);
    EXPECT_EQ(GCapture.Count(FString(TEXT("CDO Constructor (KorvanthGameMode): Failed to find "))), 1);
    EXPECT_EQ(FContentLoader::GetLoadCount(TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter")), 1);
}
