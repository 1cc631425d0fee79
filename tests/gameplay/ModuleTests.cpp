#include "Korvanth.h"

#include "Core/App.h"
#include "Core/ModuleManager.h"
#include "Core/PlatformMisc.h"
#include "CoreUObject/Class.h"
#include "CoreUObject/ObjectArray.h"
#include "CoreUObject/Package.h"
#include "CoreUObject/UObjectRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// The module's package builder, defined in its registration tables.
UPackage* Z_Construct_UPackage__Script_Korvanth();

namespace
{
// What static initialisation left, read before the engine starts: the classes
// queued, and nothing built yet, the package included.
const std::vector<FString> GBuildLogAtLoad = GetReflectionBuildLog();
const int32 GQueuedAtLoad = GetPendingClassRegistrationCount();
} // namespace

TEST(KorvanthModule, PackageIsBuiltWithTheFirstClassNotAtRegistration)
{
    EXPECT_TRUE(GBuildLogAtLoad.empty());
    // The character and the game mode make two; other linked classes may raise the count, so no
    // exact number is asked for.
    EXPECT_GE(GQueuedAtLoad, 2);
    const auto Log = GetReflectionBuildLog();
    const auto Package = std::find(Log.begin(), Log.end(), FString(TEXT("Package /Script/Korvanth")));
    // Accepts whichever of the two classes was built first, so the test depends on no order
    // between them.
    const auto FirstClass = std::find_if(Log.begin(), Log.end(), [](const FString& Entry) {
        return Entry == TEXT("Class KorvanthCharacter") || Entry == TEXT("Class KorvanthGameMode");
    });
    ASSERT_NE(Package, Log.end());
    // Both are positions in the same log, and the smaller one was built earlier.
    EXPECT_LT(Package - Log.begin(), FirstClass - Log.begin());
}

TEST(KorvanthModule, NamesAfterStaticInitialisation)
{
    EXPECT_EQ(FString(GInternalProjectName), FString(TEXT("Korvanth")));
    // The rest of the 64-character buffer is zeros.
    EXPECT_TRUE(std::all_of(GInternalProjectName + 8, GInternalProjectName + 64, [](TCHAR C) { return C == 0; }));
    EXPECT_EQ(FString(FApp::GetProjectName()), FString(TEXT("Korvanth")));
    EXPECT_EQ(FString(FPlatformMisc::GetTargetName()), FString(TEXT("Korvanth")));
    EXPECT_EQ(FString(GForeignEngineDir), FString(TEXT("C:/Program Files/GameEngine/Engine/")));
    const auto Names = FModuleManager::Get().GetStaticallyLinkedModuleNames();
    EXPECT_NE(std::find(Names.begin(), Names.end(), FName("Korvanth")), Names.end());
}

TEST(KorvanthModule, ModuleObjectAnswersAndDoesNothing)
{
    std::unique_ptr<IModuleInterface> Module(InitializeModule_Korvanth());
    ASSERT_TRUE(Module);
    EXPECT_TRUE(Module->SupportsDynamicReloading());
    EXPECT_TRUE(Module->SupportsAutomaticShutdown());
    EXPECT_TRUE(Module->IsGameModule());
    const int32 ObjectsBefore = FUObjectArray::Get().GetObjectCount();
    Module->StartupModule();
    Module->PostLoadCallback();
    Module->PreUnloadCallback();
    Module->ShutdownModule();
    EXPECT_EQ(FUObjectArray::Get().GetObjectCount(), ObjectsBefore);
    EXPECT_EQ(FString(FPlatformMisc::GetTargetName()), FString(TEXT("Korvanth")));
}

TEST(KorvanthModule, LoadedThroughTheModuleManager)
{
    IModuleInterface* Module = FModuleManager::Get().LoadModule(FName("Korvanth"));
    ASSERT_TRUE(Module);
    EXPECT_TRUE(Module->IsGameModule());
    // A second load must give back the same object rather than make another. The manager keeps it,
    // so the test does not delete it.
    EXPECT_EQ(FModuleManager::Get().LoadModule(FName("Korvanth")), Module);
    // Comes last, because Module is not to be used once the manager has unloaded it.
    FModuleManager::Get().UnloadModulesAtShutdown();
}

// The module's package builder, declared here as the registration tables define it.
UPackage* Z_Construct_UPackage__Script_Korvanth();

TEST(KorvanthModule, PackageIsBuiltOnDemandOnly)
{
    UPackage* Package = Z_Construct_UPackage__Script_Korvanth();
    ASSERT_TRUE(Package);
    EXPECT_EQ(Package->GetName(), FString(TEXT("/Script/Korvanth")));
    EXPECT_TRUE(Package->HasAnyPackageFlags(PKG_CompiledIn));
    EXPECT_EQ(Z_Construct_UPackage__Script_Korvanth(), Package);
}

TEST(KorvanthModule, BuildingThePackageBuildsTheSignatureOfFOnPickUp)
{
    UPackage* Package = Z_Construct_UPackage__Script_Korvanth();
    ASSERT_TRUE(Package);
    // The package's only compiled-in singleton, built the moment the package was.
    const std::vector<FString> Log = GetReflectionBuildLog();
    const auto Built = std::find(Log.begin(), Log.end(), FString(TEXT("Package /Script/Korvanth")));
    ASSERT_NE(Built, Log.end());
    ASSERT_NE(Built + 1, Log.end());
    EXPECT_EQ(*(Built + 1), FString(TEXT("Function OnPickUp__DelegateSignature")));

    auto* Signature = FindObject<UDelegateFunction>(Package, TEXT("OnPickUp__DelegateSignature"));
    ASSERT_TRUE(Signature);
    EXPECT_EQ(Signature->GetOuter(), Package);
    EXPECT_EQ(Signature->FunctionFlags, FUNC_Delegate | FUNC_MulticastDelegate | FUNC_Public);
    EXPECT_EQ(Signature->NumParms, 1);
    ASSERT_TRUE(Signature->ChildProperties);
    EXPECT_EQ(Signature->ChildProperties->GetFName(), FName("PickUpCharacter"));
    EXPECT_EQ(Signature->ChildProperties->Next, nullptr);
}
