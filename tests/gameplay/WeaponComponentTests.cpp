/*
 * Checks a weapon's cooldown clock, its fire call and the reflection data that exposes them to
 * content. The cooldown tests move a world's game time forward and compare the seconds left after
 * CoolOff, through direct calls, ProcessEvent and script code. The fire tests show that the base's
 * Fire changes nothing, while the same reflected function reaches the light and heavy weapons' own
 * code. The last test walks the class and function tables in order and ties the reflected fields
 * to the addresses of the C++ members.
 */
#include "KorsvanthExplosiveProjectile.h"
#include "TP_WeaponComponent.h"
#include "WeaponHeavy.h"
#include "WeaponLight.h"

#include "CoreUObject/Stack.h"
#include "CoreUObject/UObjectRegistration.h"
#include "WeaponTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

UClass* Z_Construct_UClass_UTP_WeaponComponent();
UClass* Z_Construct_UClass_UWeaponLight();
UClass* Z_Construct_UClass_UWeaponHeavy();

namespace
{
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

class FWeaponComponentTest : public FWeaponTest
{
protected:
    // Gives the weapon a carrier of its own in the current world. The cooldown tests need this
    // because a weapon without a world reports zero seconds left, whatever it has stored.
    UTP_WeaponComponent* SpawnWeaponInWorld() { return MakeWeapon<UTP_WeaponComponent>(SpawnCarrier(true)); }
};

// One step of a cooldown's life: at world time Time, either start a cooldown
// of Value seconds or expect Value seconds to remain.
struct FCooldownStep
{
    // Must not decrease from one step to the next within a case. Equal times are fine and let a
    // case read the cooldown at the moment it starts.
    double Time;
    bool bCoolOff;
    float Value;
};

struct FCooldownCase
{
    const char* Name;
    std::vector<FCooldownStep> Steps;
    // Largest accepted difference in seconds for finite values. The case around one million
    // seconds widens it to 1e-4.
    float Tolerance = 1e-5f;
};
} // namespace

TEST_F(FWeaponComponentTest, ConstructionDefaults)
{
    // The tick settings are compared with the base class's own default object instead of literals,
    // so a change to the base's defaults does not break this test.
    const USkeletalMeshComponent* PlainMesh = GetDefault<USkeletalMeshComponent>();
    // Checks the class default object and a fresh instance, since a value could be right on one
    // and be lost or changed on the other.
    for (UTP_WeaponComponent* Weapon : {GetDefault<UTP_WeaponComponent>(), NewObject<UTP_WeaponComponent>(SpawnCarrier(true))})
    {
        SCOPED_TRACE(Weapon->GetPathName().ToUtf8());
        EXPECT_EQ(Weapon->Character, nullptr);
        EXPECT_EQ(Weapon->FireSound, nullptr);
        EXPECT_EQ(Weapon->FireAnimation, nullptr);
        EXPECT_EQ(Weapon->MuzzleOffset, FVector(100.0, 0.0, 10.0));
        EXPECT_EQ(Weapon->FireMappingContext, nullptr);
        EXPECT_EQ(Weapon->FireAction, nullptr);
        EXPECT_TRUE(Weapon->canFire);
        EXPECT_EQ(Weapon->GetRemainingCooldown(), 0.0f);
        // The base's settings are left as they were.
        EXPECT_EQ(Weapon->PrimaryComponentTick.bCanEverTick, PlainMesh->PrimaryComponentTick.bCanEverTick);
        EXPECT_EQ(Weapon->PrimaryComponentTick.bStartWithTickEnabled, PlainMesh->PrimaryComponentTick.bStartWithTickEnabled);
        EXPECT_EQ(Weapon->GetRelativeLocation(), FVector::ZeroVector);
    }
}

TEST_F(FWeaponComponentTest, CooldownAgainstWorldTime)
{
    // Remaining time is length minus elapsed time, never below zero. Two seconds started at 10
    // leave 2 - 0.5 = 1.5 at 10.5 and 0 at 13. The replacement case leaves 0.5 - 0.1 = 0.4 at
    // 10.2, where the first cooldown would still have 1.8. Negative and NaN lengths read as zero,
    // and an infinite one never runs down. In the last case even a zero length leaves 1000000.0625
    // - 1000000.05 = 0.0125 for a moment, because the rounded start lies in the future.
    const FCooldownCase Cases[] = {
        {"a new component is idle at any time", {{0.0, false, 0.f}, {5.0, false, 0.f}, {1.0e6, false, 0.f}}},
        {"two seconds from ten",
         {{10.0, true, 2.f}, {10.0, false, 2.f}, {10.5, false, 1.5f}, {12.0, false, 0.f}, {13.0, false, 0.f}}},
        // Stored as floats: 10.1 s starts at 10.1000004.
        {"a later, shorter cooldown replaces a running one",
         {{10.0, true, 2.f}, {10.1, true, 0.5f}, {10.2, false, 0.4f}, {10.7, false, 0.f}}},
        {"zero length", {{10.0, true, 0.f}, {10.0, false, 0.f}, {10.5, false, 0.f}}},
        {"negative length", {{10.0, true, -1.f}, {10.0, false, 0.f}, {9.0e3, false, 0.f}}},
        {"NaN length", {{10.0, true, NaN}, {10.0, false, 0.f}, {11.0, false, 0.f}}},
        {"infinite length", {{10.0, true, Infinity}, {10.0, false, Infinity}, {1.0e6, false, Infinity}}},
        // The nearest float to 1,000,000.04 is 1,000,000.0625: the elapsed time
        // starts 0.0225 s below zero.
        {"the start time is kept as a float",
         {{1.0e6, false, 0.f},
          {1000000.04, true, 2.f},
          {1000000.04, false, 2.0225f},
          {1000000.04, true, 0.f},
          {1000000.04, false, 0.0225f},
          {1000000.05, false, 0.0125f},
          {1000000.1, false, 0.f}},
         1e-4f},
    };
    for (const FCooldownCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A fresh world per case: time only runs forward.
        NewWorld();
        UTP_WeaponComponent* Weapon = SpawnWeaponInWorld();
        // Disarmed before the first step, so the check after the loop would notice if CoolOff, the
        // getter or passing time set the flag again.
        Weapon->canFire = false;
        for (const FCooldownStep& Step : Case.Steps)
        {
            AdvanceTo(Step.Time);
            if (Step.bCoolOff)
            {
                Weapon->CoolOff(Step.Value);
                continue;
            }
            const float Remaining = Weapon->GetRemainingCooldown();
            SCOPED_TRACE(testing::Message() << "at " << World->GetTimeSeconds());
            // Infinity needs an exact comparison: EXPECT_NEAR subtracts the two values, and
            // infinity minus infinity is NaN, which would fail although they match.
            if (std::isinf(Step.Value))
            {
                EXPECT_EQ(Remaining, Step.Value);
            }
            else
            {
                EXPECT_NEAR(Remaining, Step.Value, Case.Tolerance);
            }
            // Also fails for NaN, since a comparison with NaN is false.
            EXPECT_GE(Remaining, 0.f);
            // Negative zero passes the check above because it compares equal to zero, so the sign
            // bit is tested separately.
            EXPECT_FALSE(std::signbit(Remaining));
        }
        // The cooldown never re-arms a weapon.
        EXPECT_FALSE(Weapon->canFire);
    }
}

TEST_F(FWeaponComponentTest, CooldownRunsOnGameTime)
{
    UTP_WeaponComponent* Weapon = SpawnWeaponInWorld();
    AdvanceTo(1.0);

    // Paused, game time stands still while the other clocks run on.
    World->SetPaused(true);
    // Pulls the other clocks five seconds away from game time before the cooldown starts. A start
    // time taken from one of them would then not match the game time of 1 second.
    World->Tick(5.f);
    Weapon->CoolOff(2.f);
    // Five more seconds pass while paused, and the full two must still remain.
    World->Tick(5.f);
    EXPECT_EQ(Weapon->GetRemainingCooldown(), 2.f);

    World->SetPaused(false);
    // At half speed the one-second tick below adds 0.5 s of game time, so 2 - 0.5 = 1.5 remain.
    // These values are exact in binary, which is why EXPECT_EQ needs no tolerance.
    World->SetTimeDilation(0.5f);
    World->Tick(1.f);
    EXPECT_EQ(Weapon->GetRemainingCooldown(), 1.5f);
}

TEST_F(FWeaponComponentTest, CooldownWithoutAWorld)
{
    // The class default object belongs to no world, so there is no time to measure against and the
    // answer is zero.
    EXPECT_EQ(GetDefault<UTP_WeaponComponent>()->GetRemainingCooldown(), 0.0f);

    // A component that leaves its world and joins it again shows what CoolOff
    // kept meanwhile: the new length, the old start.
    UTP_WeaponComponent* Weapon = NewObject<UTP_WeaponComponent>();
    ASSERT_EQ(Weapon->GetWorld(), nullptr);
    AdvanceTo(10.0);
    Weapon->RegisterComponentWithWorld(World);
    // Stores a start of 10 and a length of 1. Both matter later: the start has to survive the next
    // CoolOff and the length has to be replaced by it.
    Weapon->CoolOff(1.f);
    Weapon->UnregisterComponent();
    ASSERT_EQ(Weapon->GetWorld(), nullptr);

    // Without a world there is no current time to record, so this changes the length to 3 and
    // leaves the start at 10. The getter still answers zero until the component is back in a
    // world.
    Weapon->CoolOff(3.f);
    EXPECT_EQ(Weapon->GetRemainingCooldown(), 0.0f);
    AdvanceTo(11.0);
    Weapon->RegisterComponentWithWorld(World);
    // 3 - (11 - 10) = 2. Had the call without a world been ignored, the old length would give 1 -
    // 1 = 0; had it reset the start to zero, the cooldown would be long over and also give 0.
    EXPECT_EQ(Weapon->GetRemainingCooldown(), 2.0f);
    Weapon->UnregisterComponent();
}

TEST_F(FWeaponComponentTest, CooldownCalledAsContentCallsIt)
{
    UTP_WeaponComponent* Weapon = SpawnWeaponInWorld();
    UFunction* CoolOff = Weapon->FindFunctionChecked(FName("CoolOff"));
    UFunction* GetRemaining = Weapon->FindFunctionChecked(FName("GetRemainingCooldown"));
    AdvanceTo(4.0);

    // The float argument is encoded in the script code itself and closed by the end marker, so
    // this route covers the native function's own reading of its parameters. CoolOff returns
    // nothing, hence the null result pointer.
    CallFunctionWithScript(Weapon, CoolOff, FScriptCodeWriter().Float(3.f).End().Code(), nullptr);
    AdvanceTo(5.0);
    // The getter never returns a negative number, so -1 left in place would show that no result
    // was written.
    float FromScript = -1.f;
    CallFunctionWithScript(Weapon, GetRemaining, FScriptCodeWriter().End().Code(), &FromScript);
    // Three seconds started at 4 leave two at 5.
    EXPECT_EQ(FromScript, 2.f);

    // The same through prepared parameter blocks.
    float Duration = 1.5f;
    // CoolOff has one float parameter and nothing else, so the address of a float serves as its
    // complete parameter block.
    Weapon->ProcessEvent(CoolOff, &Duration);
    AdvanceTo(5.5);
    float FromBlock = -1.f;
    // The block of the getter is just its return value, which is written straight into FromBlock:
    // 1.5 s started at 5 leave 1 at 5.5.
    Weapon->ProcessEvent(GetRemaining, &FromBlock);
    EXPECT_EQ(FromBlock, 1.f);
}

TEST_F(FWeaponComponentTest, FireOnTheBaseDoesNothing)
{
    SpawnCharacter(FVector(0, 0, 200));
    UTP_WeaponComponent* Weapon = MakeWeapon<UTP_WeaponComponent>(SpawnCarrier(true));
    // Counted after the character and the carrier have been spawned, so a difference at the end
    // can come only from the fire calls.
    const size_t ActorCount = World->GetActors().size();

    // Fires by the three routes content and code can take: a direct C++ call, ProcessEvent, and
    // script code without arguments. None may leave a trace in the weapon or the world.
    Weapon->Fire();
    Weapon->ProcessEvent(Weapon->FindFunctionChecked(FName("Fire")), nullptr);
    CallFunctionWithScript(Weapon, Weapon->FindFunctionChecked(FName("Fire")), FScriptCodeWriter().End().Code(), nullptr);

    EXPECT_TRUE(Weapon->canFire);
    EXPECT_EQ(Weapon->GetRemainingCooldown(), 0.f);
    EXPECT_TRUE(World->GetPlayedSounds().empty());
    EXPECT_EQ(MontageCalls(), 0u);
    EXPECT_EQ(World->GetActors().size(), ActorCount);
}

TEST_F(FWeaponComponentTest, ReflectedFireRunsTheWeaponsOwnFire)
{
    SpawnCharacter(FVector(0, 0, 200));
    Aim(FRotator(0, 180, 0));

    UWeaponLight* Light = MakeWeapon<UWeaponLight>(SpawnCarrier(true));
    // A known count makes the shots visible: each of the two calls below takes one away, 5 to 4 to
    // 3.
    Light->BallFired = 5;
    UWeaponHeavy* Heavy = MakeWeapon<UWeaponHeavy>(SpawnCarrier(true));
    Heavy->ProjectileExplosiveClass = AKorsvanthExplosiveProjectile::StaticClass();

    // Found on each weapon's class, where content looks for it: the base's one function.
    UFunction* Fire = Z_Construct_UClass_UTP_WeaponComponent()->FindFunctionByName(FName("Fire"), false);
    // Both lookups must give the very same function object. The subclasses reflect no Fire of
    // their own, so what differs between the weapons is the C++ override that the shared function
    // ends up calling.
    EXPECT_EQ(Light->FindFunctionChecked(FName("Fire")), Fire);
    EXPECT_EQ(Heavy->FindFunctionChecked(FName("Fire")), Fire);

    Light->ProcessEvent(Fire, nullptr);
    EXPECT_EQ(Light->BallFired, 4);
    CallFunctionWithScript(Light, Fire, FScriptCodeWriter().End().Code(), nullptr);
    EXPECT_EQ(Light->BallFired, 3);
    // Checked before the heavy weapon fires, so the two sounds belong to the two light shots.
    EXPECT_EQ(World->GetPlayedSounds().size(), 2u);

    Heavy->ProcessEvent(Fire, nullptr);
    EXPECT_EQ(World->GetActorsOfClass<AKorsvanthExplosiveProjectile>().size(), 1u);
    // The heavy weapon disarms itself by firing. Together with the spawned projectile this shows
    // that its own Fire ran, since the base version leaves canFire set.
    EXPECT_FALSE(Heavy->canFire);
    // Two light shots and one heavy shot, one montage call apiece.
    EXPECT_EQ(MontageCalls(), 3u);
}

namespace
{
struct FReflectedProperty
{
    const char* Name;
    EPropertyKind Kind;
    EPropertyFlags Flags;
    // The class an object reference names, or the meta class of a class reference.
    const TCHAR* ClassName;
    // Returns the address of the C++ member, to be compared with the address reflection computes.
    // Null for function parameters, which are not members of an object.
    void* (*Field)(UObject*);
};

struct FReflectedClass
{
    UClass* (*Builder)();
    // The class StaticClass returns, which the builder must return as well.
    UClass* Expected;
    const TCHAR* Name;
    const TCHAR* Super;
    // Creates an object of the row's own class. The Field functions of the same row cast to that
    // class, so the two must be kept in step.
    UObject* (*MakeInstance)();
    std::vector<FReflectedProperty> Properties;
    std::vector<const char*> Functions;
    // Expected number of entries in the class's own native lookup table: three for the base, zero
    // for the two weapons that add no reflected functions.
    size_t NativeFunctions;
};

struct FReflectedFunction
{
    const char* Name;
    EFunctionFlags Flags;
    uint16 ParmsSize;
    std::vector<FReflectedProperty> Params;
};

// Includes the public access flag that the member properties carry. The function parameters
// further down are listed without it, so this constant does not fit them.
constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic;
constexpr EClassFlags WeaponClassFlags = CLASS_Config | CLASS_Native | CLASS_MatchedSerializers | CLASS_EditInlineNew |
                                         CLASS_RequiredAPI | CLASS_DefaultToInstanced | CLASS_HasInstancedReference | CLASS_Intrinsic;

// An unchecked cast: the object must really be a T, or the member address taken from it is
// meaningless.
template <class T>
T* As(UObject* Object)
{
    return static_cast<T*>(Object);
}

// Compares the reflected list with the rows in order, and with an Instance also checks where the
// values live. A missing property ends this helper early but not the test that called it.
void ExpectProperties(const UStruct* Struct, UObject* Instance, const std::vector<FReflectedProperty>& Rows)
{
    FProperty* Property = Struct->ChildProperties;
    for (const FReflectedProperty& Row : Rows)
    {
        SCOPED_TRACE(Row.Name);
        ASSERT_TRUE(Property);
        EXPECT_EQ(Property->GetFName(), FName(Row.Name));
        EXPECT_EQ(Property->GetKind(), Row.Kind);
        EXPECT_EQ(uint64(Property->GetPropertyFlags()), uint64(Row.Flags));
        EXPECT_EQ(Property->ObjectFlags, RF_Public | RF_Transient | RF_MarkAsNative);
        EXPECT_EQ(Property->ArrayDim, 1);
        if (Row.Kind == EPropertyKind::Object)
        {
            EXPECT_EQ(static_cast<FObjectProperty*>(Property)->PropertyClass->GetName(), FString(Row.ClassName));
        }
        // A class reference holds a UClass, so PropertyClass is the same for all of them. The
        // class that limits what may be assigned is in MetaClass, and that is the one the row
        // names.
        if (Row.Kind == EPropertyKind::Class)
        {
            auto* ClassProperty = static_cast<FClassProperty*>(Property);
            EXPECT_EQ(ClassProperty->PropertyClass, UClass::StaticClass());
            EXPECT_EQ(ClassProperty->MetaClass->GetName(), FString(Row.ClassName));
        }
        // FVector is the one struct these tables know, so a row for a property of another struct
        // type would need its own expected struct here.
        if (Row.Kind == EPropertyKind::Struct)
        {
            EXPECT_EQ(static_cast<FStructProperty*>(Property)->Struct, TBaseStructure<FVector>::Get());
        }
        if (Row.Kind == EPropertyKind::Bool)
        {
            EXPECT_TRUE(static_cast<FBoolProperty*>(Property)->IsNativeBool());
            EXPECT_EQ(Property->GetElementSize(), 1);
        }
        if (Instance && Row.Field)
        {
            // Catches a reflected offset that no longer matches the C++ layout, for example after
            // a member is moved. The names, kinds and flags above would still match in that case.
            EXPECT_EQ(Property->ContainerPtrToValuePtr(Instance), Row.Field(Instance));
        }
        Property = Property->Next;
    }
    EXPECT_EQ(Property, nullptr);
}
} // namespace

TEST_F(FWeaponComponentTest, ReflectionTables)
{
    // Built inside the test because the rows call StaticClass at once. The plus sign before the
    // lambdas converts them to plain function pointers, which works only while they capture
    // nothing.
    const FReflectedClass Classes[] = {
        {&Z_Construct_UClass_UTP_WeaponComponent,
         UTP_WeaponComponent::StaticClass(),
         TEXT("TP_WeaponComponent"),
         TEXT("SkeletalMeshComponent"),
         +[]() -> UObject* { return NewObject<UTP_WeaponComponent>(); },
         {
             {"Character", EPropertyKind::Object, Editable, TEXT("KorvanthCharacter"),
              +[](UObject* O) -> void* { return &As<UTP_WeaponComponent>(O)->Character; }},
             {"FireSound", EPropertyKind::Object, Editable, TEXT("SoundBase"),
              +[](UObject* O) -> void* { return &As<UTP_WeaponComponent>(O)->FireSound; }},
             {"FireAnimation", EPropertyKind::Object, Editable, TEXT("AnimMontage"),
              +[](UObject* O) -> void* { return &As<UTP_WeaponComponent>(O)->FireAnimation; }},
             {"MuzzleOffset", EPropertyKind::Struct, Editable, nullptr,
              +[](UObject* O) -> void* { return &As<UTP_WeaponComponent>(O)->MuzzleOffset; }},
             {"FireMappingContext", EPropertyKind::Object, Editable | CPF_BlueprintReadOnly, TEXT("InputMappingContext"),
              +[](UObject* O) -> void* { return &As<UTP_WeaponComponent>(O)->FireMappingContext; }},
             {"FireAction", EPropertyKind::Object, Editable | CPF_BlueprintReadOnly, TEXT("InputAction"),
              +[](UObject* O) -> void* { return &As<UTP_WeaponComponent>(O)->FireAction; }},
             {"canFire", EPropertyKind::Bool, Editable, nullptr,
              +[](UObject* O) -> void* { return &As<UTP_WeaponComponent>(O)->canFire; }},
         },
         {"CoolOff", "Fire", "GetRemainingCooldown"},
         3},
        {&Z_Construct_UClass_UWeaponLight,
         UWeaponLight::StaticClass(),
         TEXT("WeaponLight"),
         TEXT("TP_WeaponComponent"),
         +[]() -> UObject* { return NewObject<UWeaponLight>(); },
         {
             {"maxBallFired", EPropertyKind::Int, Editable, nullptr, +[](UObject* O) -> void* { return &As<UWeaponLight>(O)->maxBallFired; }},
             {"BallFired", EPropertyKind::Int, Editable, nullptr, +[](UObject* O) -> void* { return &As<UWeaponLight>(O)->BallFired; }},
             {"MagComp", EPropertyKind::Bool, Editable, nullptr, +[](UObject* O) -> void* { return &As<UWeaponLight>(O)->MagComp; }},
         },
         {},
         0},
        {&Z_Construct_UClass_UWeaponHeavy,
         UWeaponHeavy::StaticClass(),
         TEXT("WeaponHeavy"),
         TEXT("TP_WeaponComponent"),
         +[]() -> UObject* { return NewObject<UWeaponHeavy>(); },
         {
             {"ProjectileExplosiveClass", EPropertyKind::Class,
              CPF_Edit | CPF_DisableEditOnInstance | CPF_UObjectWrapper | CPF_NativeAccessSpecifierPublic, TEXT("KorsvanthExplosiveProjectile"),
              +[](UObject* O) -> void* { return &As<UWeaponHeavy>(O)->ProjectileExplosiveClass; }},
         },
         {},
         0},
    };

    for (const FReflectedClass& Row : Classes)
    {
        SCOPED_TRACE(FString(Row.Name).ToUtf8());
        UClass* Class = Row.Builder();
        EXPECT_EQ(Class, Row.Expected);
        // A second call must hand back the class already built, not create another.
        EXPECT_EQ(Row.Builder(), Class);
        EXPECT_EQ(Class->GetName(), FString(Row.Name));
        EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/Korvanth")));
        EXPECT_EQ(Class->ClassConfigName, FName("Engine"));
        EXPECT_EQ(Class->ClassFlags & ~CLASS_Constructed, WeaponClassFlags);
        // None of the weapon classes has a cast flag of its own, and none may show one inherited
        // from the mesh component.
        EXPECT_EQ(Class->ClassCastFlags, CASTCLASS_None);
        EXPECT_EQ(Class->GetSuperClass()->GetName(), FString(Row.Super));
        EXPECT_EQ(Class->ClassWithin, UObject::StaticClass());
        EXPECT_TRUE(Class->Interfaces.empty());
        EXPECT_EQ(Class->GetDefaultObject()->GetName(), FString(TEXT("Default__")) + Row.Name);
        EXPECT_EQ(Class->NativeFunctionLookupTable.size(), Row.NativeFunctions);
        // A new instance is made for each class because the address check needs real storage of
        // that class's layout.
        ExpectProperties(Class, Row.MakeInstance(), Row.Properties);

        std::vector<FString> Functions;
        for (UField* Field = Class->Children; Field; Field = Field->Next)
        {
            Functions.push_back(Field->GetName());
        }
        // Fatal, because the loop below indexes the row's list by the number of reflected
        // functions.
        ASSERT_EQ(Functions.size(), Row.Functions.size());
        for (size_t I = 0; I < Functions.size(); ++I)
        {
            EXPECT_EQ(Functions[I], FString::FromUtf8(Row.Functions[I]));
        }

        // Looks for a single notice that carries the package, the class name and the default
        // object name together; other classes' notices are ignored.
        const auto Notices = GetRegistrationNotices();
        EXPECT_TRUE(std::any_of(Notices.begin(), Notices.end(), [&](const FRegistrationNotice& N) {
            return N.PackageName == TEXT("/Script/Korvanth") && N.Name == Row.Name && N.DefaultObjectName == FString(TEXT("Default__")) + Row.Name;
        }));
    }

    // Fire is the one function without FUNC_Final, in keeping with the weapons overriding it. The
    // other two pass a single float, as argument or as return value, which makes their parameter
    // size 4; Fire passes nothing, so its size is 0.
    const FReflectedFunction Functions[] = {
        {"CoolOff",
         FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable,
         4,
         {{"CooldownDuration", EPropertyKind::Float, CPF_Parm, nullptr, nullptr}}},
        {"Fire", FUNC_Native | FUNC_Public | FUNC_BlueprintCallable, 0, {}},
        {"GetRemainingCooldown",
         FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const,
         4,
         {{"ReturnValue", EPropertyKind::Float, CPF_Parm | CPF_OutParm | CPF_ReturnParm, nullptr, nullptr}}},
    };
    UClass* Weapon = Z_Construct_UClass_UTP_WeaponComponent();
    for (const FReflectedFunction& Row : Functions)
    {
        SCOPED_TRACE(Row.Name);
        UFunction* Function = Weapon->FindFunctionByName(FName(Row.Name), false);
        ASSERT_TRUE(Function);
        EXPECT_EQ(Function->GetOuter(), Weapon);
        EXPECT_EQ(Function->GetSuperStruct(), nullptr);
        EXPECT_EQ(Function->FunctionFlags, Row.Flags);
        EXPECT_EQ(Function->ParmsSize, Row.ParmsSize);
        // The return value counts as a parameter, so GetRemainingCooldown has one although it
        // takes no argument.
        EXPECT_EQ(Function->NumParms, Row.Params.size());
        EXPECT_EQ(Function->RPCId, 0);
        EXPECT_EQ(Function->RPCResponseId, 0);
        EXPECT_TRUE(Function->Func);
        // No instance is passed: parameters live in a call's parameter block, so there is no
        // member address to compare.
        ExpectProperties(Function, nullptr, Row.Params);
    }
}
