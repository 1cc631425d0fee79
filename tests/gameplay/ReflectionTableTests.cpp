// The reflected names, kinds, flags and order that content relies on.
#include "KorvanthCharacter.h"
#include "KorvanthGameMode.h"

#include "CoreUObject/UObjectRegistration.h"

#include <gtest/gtest.h>

// Both builders are declared at global scope because a declaration inside the anonymous namespace
// below would name a different function, local to this file, and would not link.
UClass* Z_Construct_UClass_AKorvanthCharacter();
UClass* Z_Construct_UClass_AKorvanthGameMode();

namespace
{
// One expected property or parameter. A null ObjectClass skips the class check, as for bools,
// which refer to no class.
struct FPropertyRow
{
    const char* Name;
    EPropertyKind Kind;
    EPropertyFlags Flags;
    const TCHAR* ObjectClass;
};

struct FClassRow
{
    // Kept as a pointer and called inside the test, so filling this table during static
    // initialisation builds no class.
    UClass* (*Builder)();
    const TCHAR* Name;
    const TCHAR* Config;
    // Listed without CLASS_Constructed, which the test masks out before comparing.
    EClassFlags Flags;
    const TCHAR* Super;
    std::vector<FPropertyRow> Properties;
    std::vector<const char*> Functions;
};

constexpr EPropertyFlags InputAsset = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;

// The inner lists are compared position by position with the reflected lists, so their order is
// part of the expectation. The empty lists of the game mode are checks too: a property or function
// added to that class fails the test until it gets a row here.
const FClassRow Classes[] = {
    {&Z_Construct_UClass_AKorvanthCharacter,
     TEXT("KorvanthCharacter"),
     TEXT("Game"),
     CLASS_Config | CLASS_Native | CLASS_MatchedSerializers | CLASS_HasInstancedReference | CLASS_Intrinsic,
     TEXT("Character"),
     {
         {"Mesh1P", EPropertyKind::Object,
          CPF_Edit | CPF_ExportObject | CPF_DisableEditOnInstance | CPF_EditConst | CPF_InstancedReference | CPF_NativeAccessSpecifierPrivate,
          TEXT("SkeletalMeshComponent")},
         {"FirstPersonCameraComponent", EPropertyKind::Object,
          CPF_Edit | CPF_BlueprintVisible | CPF_ExportObject | CPF_BlueprintReadOnly | CPF_EditConst | CPF_InstancedReference |
              CPF_NativeAccessSpecifierPrivate,
          TEXT("CameraComponent")},
         {"DefaultMappingContext", EPropertyKind::Object, InputAsset | CPF_NativeAccessSpecifierPrivate, TEXT("InputMappingContext")},
         {"JumpAction", EPropertyKind::Object, InputAsset | CPF_NativeAccessSpecifierPrivate, TEXT("InputAction")},
         {"MoveAction", EPropertyKind::Object, InputAsset | CPF_NativeAccessSpecifierPrivate, TEXT("InputAction")},
         {"LookAction", EPropertyKind::Object, InputAsset | CPF_NativeAccessSpecifierPublic, TEXT("InputAction")},
         {"bHasRifle", EPropertyKind::Bool, InputAsset | CPF_EditConst | CPF_NativeAccessSpecifierPublic, nullptr},
     },
     {"GetHasRifle", "SetHasRifle"}},
    {&Z_Construct_UClass_AKorvanthGameMode,
     TEXT("KorvanthGameMode"),
     TEXT("Game"),
     CLASS_Config | CLASS_Transient | CLASS_Native | CLASS_NotPlaceable | CLASS_MinimalAPI | CLASS_MatchedSerializers |
         CLASS_HasInstancedReference | CLASS_Intrinsic,
     TEXT("GameModeBase"),
     {},
     {}},
};

struct FFunctionRow
{
    const char* Name;
    EFunctionFlags Flags;
    // Size in bytes of the whole parameter block, return value included. Both functions below
    // carry a single bool, hence 1.
    uint16 ParmsSize;
    std::vector<FPropertyRow> Params;
};

const FFunctionRow CharacterFunctions[] = {
    {"GetHasRifle",
     FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable,
     1,
     {{"ReturnValue", EPropertyKind::Bool, CPF_Parm | CPF_OutParm | CPF_ReturnParm | CPF_NativeAccessSpecifierPublic, nullptr}}},
    {"SetHasRifle",
     FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable,
     1,
     {{"bNewHasRifle", EPropertyKind::Bool, CPF_Parm | CPF_NativeAccessSpecifierPublic, nullptr}}},
};

// Walks the reflected list and the rows in lockstep, for a class's properties and a function's
// parameters alike. The fatal assertion leaves just this helper; the calling test carries on with
// its next check.
void ExpectProperties(const UStruct* Struct, const std::vector<FPropertyRow>& Rows)
{
    FProperty* Property = Struct->ChildProperties;
    for (const FPropertyRow& Row : Rows)
    {
        // Must be fatal: with fewer properties than rows the pointer is null here and the next
        // line would dereference it.
        ASSERT_TRUE(Property) << Row.Name;
        EXPECT_EQ(Property->GetFName(), FName(Row.Name));
        EXPECT_EQ(Property->GetKind(), Row.Kind) << Row.Name;
        EXPECT_EQ(uint64(Property->GetPropertyFlags()), uint64(Row.Flags)) << Row.Name;
        EXPECT_EQ(Property->ObjectFlags, RF_Public | RF_Transient | RF_MarkAsNative) << Row.Name;
        // The row, not the property, decides on the cast, so ObjectClass may be set only on rows
        // whose property refers to an object.
        if (Row.ObjectClass)
        {
            auto* Object = static_cast<FObjectPropertyBase*>(Property);
            EXPECT_EQ(Object->PropertyClass->GetName(), FString(Row.ObjectClass)) << Row.Name;
        }
        if (Row.Kind == EPropertyKind::Bool)
        {
            EXPECT_TRUE(static_cast<FBoolProperty*>(Property)->IsNativeBool()) << Row.Name;
            EXPECT_EQ(Property->GetElementSize(), 1);
        }
        Property = Property->Next;
    }
    // Null here means the rows used up the list. With one row and two reflected properties, the
    // pointer would still hold the second one and fail.
    EXPECT_EQ(Property, nullptr);
}
} // namespace

TEST(KorvanthReflection, ClassTables)
{
    for (const FClassRow& Row : Classes)
    {
        SCOPED_TRACE(FString(Row.Name).ToUtf8());
        UClass* Class = Row.Builder();
        EXPECT_EQ(Class->GetName(), FString(Row.Name));
        EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/Korvanth")));
        EXPECT_EQ(Class->ClassConfigName, FName(Row.Config));
        // The constructed bit records that the class has been built rather than how it was
        // declared, so it is removed before the comparison.
        EXPECT_EQ(Class->ClassFlags & ~CLASS_Constructed, Row.Flags);
        EXPECT_EQ(Class->GetSuperClass()->GetName(), FString(Row.Super));
        EXPECT_EQ(Class->ClassWithin, UObject::StaticClass());
        EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));
        EXPECT_EQ(Class->GetDefaultObject()->GetName(), FString(TEXT("Default__")) + Row.Name);
        ExpectProperties(Class, Row.Properties);
        // The names are gathered first so that the counts can be compared before the loop below
        // indexes both lists with the same I.
        std::vector<FString> Functions;
        for (UField* F = Class->Children; F; F = F->Next)
        {
            Functions.push_back(F->GetName());
        }
        // A wrong count ends the whole test, so the classes after this one go unchecked in that
        // run.
        ASSERT_EQ(Functions.size(), Row.Functions.size());
        for (size_t I = 0; I < Functions.size(); ++I)
        {
            EXPECT_EQ(Functions[I], FString::FromUtf8(Row.Functions[I]));
        }
    }
}

TEST(KorvanthReflection, CharacterFunctions)
{
    UClass* Class = Z_Construct_UClass_AKorvanthCharacter();
    for (const FFunctionRow& Row : CharacterFunctions)
    {
        SCOPED_TRACE(Row.Name);
        UFunction* Function = Class->FindFunctionByName(FName(Row.Name), false);
        ASSERT_TRUE(Function);
        // The outer shows that the function belongs to this class and was not found on a parent.
        EXPECT_EQ(Function->GetOuter(), Class);
        EXPECT_EQ(Function->GetSuperStruct(), nullptr);
        EXPECT_EQ(Function->FunctionFlags, Row.Flags);
        EXPECT_EQ(Function->ParmsSize, Row.ParmsSize);
        EXPECT_TRUE(Function->Func);
        ExpectProperties(Function, Row.Params);
    }
    // One native entry for each of the two rows above, so a third native function on the class
    // fails here even though the loop never looks for it.
    EXPECT_EQ(Class->NativeFunctionLookupTable.size(), 2u);
}

TEST(KorvanthReflection, RegisteredUnderTheirNamesWithoutPrefix)
{
    // The notices are searched rather than compared as a list, so other registrations and their
    // order do not matter. A match needs package, name and default object name in one notice, for
    // example KorvanthCharacter with Default__KorvanthCharacter.
    const auto Notices = GetRegistrationNotices();
    for (const TCHAR* Name : {TEXT("KorvanthCharacter"), TEXT("KorvanthGameMode")})
    {
        const bool bFound = std::any_of(Notices.begin(), Notices.end(), [&](const FRegistrationNotice& N) {
            return N.PackageName == TEXT("/Script/Korvanth") && N.Name == Name && N.DefaultObjectName == FString(TEXT("Default__")) + Name;
        });
        EXPECT_TRUE(bFound) << FString(Name).ToUtf8();
    }
}
