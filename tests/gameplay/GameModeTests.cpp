/*
 * Checks that the game mode takes its default pawn from content and finds it once for the whole
 * process. The expected class is fetched by path and compared with what the default object, new
 * instances and a content-derived mode hold. The loader's counters run on across the tests of this
 * program, so a count of 1 must hold whichever test comes first. The last test checks the rule
 * that turns a package path into a class path.
 */
#include "KorvanthGameMode.h"

#include "CoreUObject/ContentClass.h"
#include "CoreUObject/ConstructorHelpers.h"
#include "CoreUObject/GarbageCollection.h"
#include "Engine/Pawn.h"
#include "Engine/PlayerController.h"
#include "content/FirstPersonContent.h"

#include <gtest/gtest.h>

namespace
{
// Finds a class that is already in memory; a null result means that the content was not loaded
// before the test asked.
UClass* ContentCharacterClass()
{
    return FindObject<UClass>(nullptr, FirstPersonContent::CharacterClassPath);
}
} // namespace

TEST(KorvanthGameMode, DefaultPawnClassIsTheContentCharacter)
{
    UClass* Expected = ContentCharacterClass();
    ASSERT_TRUE(Expected);
    EXPECT_EQ(Expected->GetName(), FString(TEXT("BP_FirstPersonCharacter_C")));
    EXPECT_EQ(Expected->GetOuter()->GetName(), FString(TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter")));
    EXPECT_TRUE(Expected->IsChildOf(APawn::StaticClass()));

    AKorvanthGameMode* Defaults = GetDefault<AKorvanthGameMode>();
    AKorvanthGameMode* Mode = NewObject<AKorvanthGameMode>();
    EXPECT_EQ(Defaults->DefaultPawnClass.Get(), Expected);
    EXPECT_EQ(Mode->DefaultPawnClass.Get(), Expected);
    EXPECT_EQ(FContentLoader::GetLoadCount(FirstPersonContent::CharacterPackage), 1);
    // Still 1 after both a default object and an instance were made, so the constructor reuses its
    // first result.
    EXPECT_EQ(FContentLoader::GetLookupCount(FirstPersonContent::CharacterClassPath), 1);
}

TEST(KorvanthGameMode, FoundClassSurvivesGarbageCollection)
{
    // A weak pointer does not keep the class alive, so this test cannot itself be the reason that
    // it survives.
    const FWeakObjectPtr Found(ContentCharacterClass());
    ASSERT_TRUE(Found.Get());
    // Being rooted is what carries the class through the collections below, with or without a game
    // mode that refers to it.
    EXPECT_TRUE(Found.Get()->IsRooted());
    CollectGarbage();
    CollectGarbage();
    ASSERT_TRUE(Found.Get());
    EXPECT_EQ(NewObject<AKorvanthGameMode>()->DefaultPawnClass.Get(), Found.Get());
}

TEST(KorvanthGameMode, ContentGameModeGetsTheClassWithoutASecondLookup)
{
    FContentClassBuilder Builder(CreatePackage(TEXT("/Game/Tests/BP_TestGameMode")), TEXT("BP_TestGameMode_C"),
                                 AKorvanthGameMode::StaticClass());
    UClass* ContentMode = Builder.Finish();
    // The class exists only at run time, so there is no C++ type for NewObject to name; the object
    // is made from the class and reached through the base type.
    AGameModeBase* Mode = Cast<AGameModeBase>(StaticConstructObject_Internal({ContentMode, nullptr, NAME_None, RF_NoFlags, nullptr}));
    ASSERT_TRUE(Mode);
    EXPECT_EQ(Mode->DefaultPawnClass.Get(), ContentCharacterClass());
    EXPECT_EQ(Cast<AGameModeBase>(ContentMode->GetDefaultObject())->DefaultPawnClass.Get(), ContentCharacterClass());
    // The native constructor has run again for the content class's instance and default object,
    // yet neither counter has moved.
    EXPECT_EQ(FContentLoader::GetLoadCount(FirstPersonContent::CharacterPackage), 1);
    EXPECT_EQ(FContentLoader::GetLookupCount(FirstPersonContent::CharacterClassPath), 1);
}

TEST(KorvanthGameMode, OtherFrameworkClassesAreTheBaseDefaults)
{
    AGameModeBase* Base = NewObject<AGameModeBase>();
    AKorvanthGameMode* Mode = NewObject<AKorvanthGameMode>();
    // The base keeps its own default pawn, so the content pawn is set on the derived mode without
    // leaking into the base class.
    EXPECT_EQ(Base->DefaultPawnClass.Get(), ADefaultPawn::StaticClass());
    EXPECT_NE(Mode->DefaultPawnClass.Get(), ADefaultPawn::StaticClass());
    EXPECT_EQ(Mode->HUDClass.Get(), Base->HUDClass.Get());
    EXPECT_EQ(Mode->PlayerControllerClass.Get(), Base->PlayerControllerClass.Get());
    EXPECT_EQ(Mode->PlayerStateClass.Get(), Base->PlayerStateClass.Get());
    EXPECT_EQ(Mode->GameStateClass.Get(), Base->GameStateClass.Get());
    EXPECT_EQ(Mode->SpectatorClass.Get(), Base->SpectatorClass.Get());
    EXPECT_EQ(Mode->ReplaySpectatorPlayerControllerClass.Get(), Base->ReplaySpectatorPlayerControllerClass.Get());
    EXPECT_EQ(Mode->GameSessionClass.Get(), Base->GameSessionClass.Get());
    EXPECT_EQ(Mode->ServerStatReplicatorClass.Get(), Base->ServerStatReplicatorClass.Get());
    EXPECT_EQ(Mode->PlayerControllerClass.Get(), APlayerController::StaticClass());
    EXPECT_EQ(Mode->HUDClass.Get(), AHUD::StaticClass());
}

TEST(ClassPathCompletion, CompletesOnlyPackagePaths)
{
    struct FCase
    {
        const TCHAR* In;
        const TCHAR* Out;
    };
    // A path is completed when it has a slash and no dot: a dot, the part after the last slash and
    // _C are appended. "/Root" gives "/Root.Root_C". A trailing slash leaves that part empty, so
    // "/Trailing/" gives "/Trailing/._C". With a dot, or without a slash, the path comes back
    // unchanged.
    const FCase Cases[] = {
        {TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter"),
         TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter.BP_FirstPersonCharacter_C")},
        {TEXT("/Game/A.B_C"), TEXT("/Game/A.B_C")},
        {TEXT("/Game/Dir/Asset.Other"), TEXT("/Game/Dir/Asset.Other")},
        {TEXT("NoSlash"), TEXT("NoSlash")},
        {TEXT("Has.Dot"), TEXT("Has.Dot")},
        {TEXT("/Root"), TEXT("/Root.Root_C")},
        {TEXT("/Trailing/"), TEXT("/Trailing/._C")},
    };
    for (const FCase& Case : Cases)
    {
        // The input is streamed so that a failure names the case it came from.
        EXPECT_EQ(ConstructorHelpersInternal::CompleteClassPath(FString(Case.In)), FString(Case.Out)) << FString(Case.In).ToUtf8();
    }
}
