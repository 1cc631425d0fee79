/*
 * Checks what class registration leaves behind: the order in which reflection objects are built,
 * what the records put into them, and the default objects made from them. Tests call the
 * Z_Construct builders and StaticClass, then read the results back through the objects, the build
 * log and the engine call counters. That log and those counters belong to the whole process, so a
 * test sees what earlier tests caused as well. Tests that need every class finished call
 * StartEngine first; the first two do without it.
 */
#include "RegTestClasses.h"

#include "CoreUObject/ObjectAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
// Processes the registration queue on the first call only, since a static local is initialised
// once per process. Each test can therefore call it, alone or after others, in any order.
void StartEngine()
{
    static const bool bStarted = [] {
        ProcessNewlyLoadedUObjects();
        return true;
    }();
    (void)bStarted;
}

// Gives the position of the first matching entry, or -1 when there is none. Because -1 sorts
// before every real position, a caller comparing positions has to rule it out for the earliest
// entry.
int32 IndexIn(const std::vector<FString>& Log, const TCHAR* Entry)
{
    auto It = std::find(Log.begin(), Log.end(), FString(Entry));
    return It == Log.end() ? -1 : int32(It - Log.begin());
}

// A snapshot of four engine call counters, taken by the member initialisers at the moment of
// construction. Two snapshots compare equal only if none of the four kinds of call happened in
// between.
struct FCallCounts
{
    int32 Create = GetEngineCallCount(EEngineCall::CreateClass);
    int32 Class = GetEngineCallCount(EEngineCall::ConstructClass);
    int32 Function = GetEngineCallCount(EEngineCall::ConstructFunction);
    int32 Package = GetEngineCallCount(EEngineCall::ConstructPackage);
    bool operator==(const FCallCounts&) const = default;
};
} // namespace

TEST(Registration, QueuedClassesAreAnnouncedByNameWithoutPrefix)
{
    // StartEngine is not called, so the notices have to be there without this test processing the
    // queue. Package, name and default object name must all match within one notice.
    const auto Notices = GetRegistrationNotices();
    auto Has = [&](const TCHAR* Name, const TCHAR* DefaultName) {
        return std::any_of(Notices.begin(), Notices.end(), [&](const FRegistrationNotice& N) {
            return N.PackageName == TEXT("/Script/RegTests") && N.Name == Name && N.DefaultObjectName == DefaultName;
        });
    };
    EXPECT_TRUE(Has(TEXT("RegTestBase"), TEXT("Default__RegTestBase")));
    EXPECT_TRUE(Has(TEXT("RegTestDerived"), TEXT("Default__RegTestDerived")));
}

TEST(Registration, BuildingADerivedClassBuildsPackageThenBaseFirst)
{
    // With no StartEngine before it, this one call has to bring in the package, the signature and
    // the base class when the test runs alone. In a longer run they may exist already, and the log
    // still has to show the original order.
    UClass* Derived = Z_Construct_UClass_URegTestDerived();
    const auto Log = GetReflectionBuildLog();
    const int32 Package = IndexIn(Log, TEXT("Package /Script/RegTests"));
    const int32 Signature = IndexIn(Log, TEXT("Function OnRegTest__DelegateSignature"));
    const int32 Base = IndexIn(Log, TEXT("Class RegTestBase"));
    const int32 DerivedAt = IndexIn(Log, TEXT("Class RegTestDerived"));
    // Only the first position needs a lower bound: with Package at 0 or more, a missing later
    // entry gives -1 and fails the next comparison.
    ASSERT_GE(Package, 0);
    EXPECT_LT(Package, Signature);
    EXPECT_LT(Signature, Base);
    EXPECT_LT(Base, DerivedAt);
    EXPECT_EQ(Derived->GetSuperClass(), Z_Construct_UClass_URegTestBase());

    UPackage* Pkg = Z_Construct_UPackage__Script_RegTests();
    EXPECT_TRUE(Pkg->HasAnyPackageFlags(PKG_CompiledIn));
    EXPECT_EQ(Pkg->Guid[0], 0x1234u);
    EXPECT_EQ(Pkg->Guid[1], 0x5678u);
    EXPECT_EQ(Pkg->Guid[2], 0u);
    EXPECT_EQ(Pkg->Guid[3], 0u);
    UFunction* Signature_ = Z_Construct_UDelegateFunction_RegTests_OnRegTest__DelegateSignature();
    EXPECT_TRUE(Cast<UDelegateFunction>(Signature_));
    EXPECT_EQ(Signature_->GetOuter(), Pkg);
    // Compared for equality, so an extra flag fails as surely as a missing one.
    EXPECT_EQ(Signature_->FunctionFlags, FUNC_MulticastDelegate | FUNC_Public | FUNC_Delegate);
}

TEST(Registration, SecondCallsReturnTheSameObjectAndAskTheEngineForNothing)
{
    StartEngine();
    // Taken before the builder is called; the last check of the test then shows that building
    // fills in this same object instead of making another.
    UClass* Bare = URegTestBase::StaticClass();
    UClass* Built = Z_Construct_UClass_URegTestBase();
    UFunction* Fire = Z_Construct_UFunction_URegTestBase_Fire();
    UPackage* Package = Z_Construct_UPackage__Script_RegTests();
    UFunction* Signature = Z_Construct_UDelegateFunction_RegTests_OnRegTest__DelegateSignature();
    // Has to come after the first round of calls, or work done for a first call would be counted
    // against the second.
    const FCallCounts Before;
    EXPECT_EQ(URegTestBase::StaticClass(), Bare);
    EXPECT_EQ(Z_Construct_UClass_URegTestBase(), Built);
    EXPECT_EQ(Z_Construct_UFunction_URegTestBase_Fire(), Fire);
    EXPECT_EQ(Z_Construct_UPackage__Script_RegTests(), Package);
    EXPECT_EQ(Z_Construct_UDelegateFunction_RegTests_OnRegTest__DelegateSignature(), Signature);
    // The derived class had no first call above, so this relies on StartEngine having built it.
    EXPECT_EQ(Z_Construct_UClass_URegTestDerived(), URegTestDerived::StaticClass());
    EXPECT_TRUE(FCallCounts() == Before);
    EXPECT_EQ(Bare, Built);
}

TEST(Registration, ClassRecordIsApplied)
{
    StartEngine();
    UClass* Class = Z_Construct_UClass_URegTestBase();
    EXPECT_EQ(Class->GetName(), FString(TEXT("RegTestBase")));
    EXPECT_EQ(Class->GetPathName(), FString(TEXT("/Script/RegTests.RegTestBase")));
    EXPECT_EQ(Class->ClassConfigName, FName("Engine"));
    EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Config | CLASS_Native | CLASS_MatchedSerializers | CLASS_Intrinsic | CLASS_Constructed));
    EXPECT_EQ(Class->ClassWithin, UObject::StaticClass());
    EXPECT_EQ(Class->ClassVTableHelperCtorCaller(), nullptr);
    // The derived class takes the base's inheritable flags.
    EXPECT_TRUE(Z_Construct_UClass_URegTestDerived()->HasAnyClassFlags(CLASS_Config));

    // The whole list is compared, order included. The header declares Fire, SetFlag, GetFlag,
    // Configure, while the list is expected in alphabetical order.
    std::vector<FString> Functions;
    for (UField* F = Class->Children; F; F = F->Next)
    {
        Functions.push_back(F->GetName());
    }
    EXPECT_EQ(Functions, (std::vector<FString>{TEXT("Configure"), TEXT("Fire"), TEXT("GetFlag"), TEXT("SetFlag")}));

    struct FExpected
    {
        const char* Name;
        EPropertyKind Kind;
        int32 Offset;
    };
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // Listed in declaration order, with offsets taken from the compiler so that a record which
    // disagrees with the real layout fails. FireCount and LastOffsetAddress carry no UPROPERTY and
    // must not show up.
    const FExpected Expected[] = {
        {"bFlag", EPropertyKind::Bool, int32(offsetof(URegTestBase, bFlag))},
        {"Speed", EPropertyKind::Float, int32(offsetof(URegTestBase, Speed))},
        {"Count", EPropertyKind::Int, int32(offsetof(URegTestBase, Count))},
        {"Target", EPropertyKind::Object, int32(offsetof(URegTestBase, Target))},
        {"Offset", EPropertyKind::Struct, int32(offsetof(URegTestBase, Offset))},
        {"PeerClass", EPropertyKind::Class, int32(offsetof(URegTestBase, PeerClass))},
    };
#pragma GCC diagnostic pop
    // Walks the property list in step with the table. The assertion in the loop stops a short list
    // before it is dereferenced, and the null check after the loop catches a long one.
    FProperty* P = Class->ChildProperties;
    for (const FExpected& E : Expected)
    {
        ASSERT_NE(P, nullptr) << E.Name;
        EXPECT_EQ(P->GetFName(), FName(E.Name));
        EXPECT_EQ(P->GetKind(), E.Kind) << E.Name;
        EXPECT_EQ(P->GetOffset(), E.Offset) << E.Name;
        P = P->Next;
    }
    EXPECT_EQ(P, nullptr);
    auto* Flag = CastField<FBoolProperty>(Class->FindPropertyByName(FName("bFlag")));
    ASSERT_TRUE(Flag);
    EXPECT_TRUE(Flag->IsNativeBool());
    auto* Peer = CastField<FClassProperty>(Class->FindPropertyByName(FName("PeerClass")));
    ASSERT_TRUE(Peer);
    // MetaClass is the T of TSubclassOf<T>, the bound on what may be assigned; PropertyClass is
    // UClass because the stored value is itself a class.
    EXPECT_EQ(Peer->MetaClass, URegTestBase::StaticClass());
    EXPECT_EQ(Peer->PropertyClass, UClass::StaticClass());
}

TEST(Registration, FunctionRecords)
{
    StartEngine();
    UFunction* Fire = Z_Construct_UFunction_URegTestBase_Fire();
    EXPECT_EQ(Fire->ParmsSize, 0);
    EXPECT_EQ(Fire->ChildProperties, nullptr);
    EXPECT_EQ(Fire->GetOuter(), Z_Construct_UClass_URegTestBase());
    // Fire is virtual, so FUNC_Final is absent from this exact set; the non-virtual GetFlag is
    // checked for it below.
    EXPECT_EQ(Fire->FunctionFlags, FUNC_Native | FUNC_Public | FUNC_BlueprintCallable);

    UFunction* GetFlag = URegTestBase::StaticClass()->FindFunctionByName(FName("GetFlag"));
    ASSERT_TRUE(GetFlag);
    FProperty* Return = GetFlag->GetReturnProperty();
    ASSERT_TRUE(Return);
    EXPECT_EQ(Return->GetFName(), FName("ReturnValue"));
    // GetFlag takes no parameters, so the return value is its sole property and sits at offset 0.
    EXPECT_EQ(Return->Next, nullptr);
    EXPECT_TRUE(Return->HasAllPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReturnParm));
    EXPECT_EQ(GetFlag->ReturnValueOffset, 0);
    EXPECT_TRUE(GetFlag->HasAnyFunctionFlags(FUNC_Final));
    // Masking first and comparing with the same mask demands all three flags while ignoring
    // others.
    EXPECT_EQ(GetFlag->GetFlags() & (RF_Public | RF_Transient | RF_MarkAsNative), RF_Public | RF_Transient | RF_MarkAsNative);
}

TEST(Registration, DefaultObjectsAreBuiltThroughTheConstructorCallback)
{
    StartEngine();
    // Passing false asks for the default object without creating it, so it must exist already once
    // StartEngine has run.
    auto* Base = Cast<URegTestBase>(URegTestBase::StaticClass()->GetDefaultObject(false));
    auto* Derived = Cast<URegTestDerived>(URegTestDerived::StaticClass()->GetDefaultObject(false));
    ASSERT_TRUE(Base && Derived);
    EXPECT_EQ(Base->GetName(), FString(TEXT("Default__RegTestBase")));
    EXPECT_TRUE(Base->HasAnyFlags(RF_ClassDefaultObject));
    EXPECT_EQ(Base->GetOuter(), Z_Construct_UPackage__Script_RegTests());
    EXPECT_FLOAT_EQ(Base->Speed, 1.5f);
    EXPECT_EQ(Derived->Extra, 7);
    // Zero-filled before construction: fields no constructor sets read zero.
    EXPECT_EQ(Derived->Count, 0);
    EXPECT_EQ(Derived->Target, nullptr);
    // Looked up by full path alone, with neither a class nor an outer to narrow the search.
    EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Script/RegTests.Default__RegTestDerived")), Derived);
    EXPECT_TRUE(Derived->IsA<URegTestBase>());
    EXPECT_FALSE(Base->IsA<URegTestDerived>());
}
