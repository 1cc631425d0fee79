#include "LifetimeTestTypes.h"

#include "CoreUObject/ObjectArray.h"

namespace
{
using FObjectNameTest = FLifetimeTest;

TEST_F(FObjectNameTest, AutoNamedObjectsShareTheirClassNameEntry)
{
    // The first one may add its class's base text; none after it adds anything.
    DestroyObjectNow(NewObject<ULifetimeTestObject>());
    const int32 Entries = FName::GetNameTableEntryCount();
    std::vector<FString> Names;
    for (int32 Round = 0; Round < 5000; ++Round)
    {
        ULifetimeTestObject* Object = NewObject<ULifetimeTestObject>();
        Names.push_back(Object->GetName());
        DestroyObjectNow(Object);
    }
    EXPECT_EQ(FName::GetNameTableEntryCount(), Entries);
    // Still the names they always were: the class name and a count, never one twice.
    for (const FString& Name : Names)
    {
        EXPECT_EQ(Name.Left(int32(std::u16string_view(u"LifetimeTestObject_").size())), FString(TEXT("LifetimeTestObject_"))) << Name;
    }
    std::sort(Names.begin(), Names.end(), [](const FString& A, const FString& B) { return A.Str() < B.Str(); });
    EXPECT_EQ(std::adjacent_find(Names.begin(), Names.end()), Names.end());
}

TEST_F(FObjectNameTest, ABaseThatEndsInANumberKeepsItInFrontOfTheCount)
{
    UObject* Object = NewObject<ULifetimeTestObject>(nullptr, nullptr, MakeUniqueObjectName(nullptr, nullptr, FName("Crate_2")));
    const FString Name = Object->GetName();
    EXPECT_EQ(Name.Left(8), FString(TEXT("Crate_2_"))) << Name;
    EXPECT_EQ(FindObject<ULifetimeTestObject>(nullptr, *(FString(TEXT("/Engine/Transient.")) + Name)), Object);
}

TEST_F(FObjectNameTest, FindsNumberedNamesByPathAndInTheirOuterWithoutCaseAndWithoutAddingNames)
{
    ULifetimeTestObject* Outer = Make("Shelf_3");
    ULifetimeTestObject* Inner = Make("Item_0", false, Outer);
    ULifetimeTestObject* Other = Make("Item_00", false, Outer);

    EXPECT_EQ(FindObject<ULifetimeTestObject>(nullptr, TEXT("/Engine/Transient.Shelf_3")), Outer);
    EXPECT_EQ(FindObject<ULifetimeTestObject>(nullptr, TEXT("/engine/transient.SHELF_3:item_0")), Inner);
    EXPECT_EQ(FindObject<ULifetimeTestObject>(Outer, TEXT("ITEM_00")), Other);
    EXPECT_EQ(FindObject<ULifetimeTestObject>(Outer, TEXT("Item_000")), nullptr);

    const int32 Entries = FName::GetNameTableEntryCount();
    EXPECT_EQ(FindObject<ULifetimeTestObject>(nullptr, TEXT("/Engine/Transient.Shelf_3:NoSuchItemAnywhere")), nullptr);
    EXPECT_EQ(FindObject<ULifetimeTestObject>(Outer, TEXT("NoSuchItemEither")), nullptr);
    EXPECT_EQ(FindObject<ULifetimeTestObject>(nullptr, TEXT("/NoSuchPackageAtAll.Thing")), nullptr);
    EXPECT_EQ(FName::GetNameTableEntryCount(), Entries);
}
} // namespace
