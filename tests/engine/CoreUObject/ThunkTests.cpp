#include "RegTestClasses.h"

#include "CoreUObject/ContentClass.h"
#include "CoreUObject/Package.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class ThunkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registration runs once per process, while the object below is new for each test, so
        // counts and fields never carry over.
        static const bool bStarted = [] {
            ProcessNewlyLoadedUObjects();
            return true;
        }();
        (void)bStarted;
        Object = NewObject<URegTestBase>();
    }
    UFunction* Function(const char* Name) { return Object->FindFunctionChecked(FName(Name)); }
    URegTestBase* Object = nullptr;
};

// Mirrors the parameters of Configure in order and type, because its address is handed to
// ProcessEvent as the block. With 8-byte pointers the fields sit at 0, 4, 8 and 16; moving one
// would make the function read the wrong bytes.
struct alignas(8) FConfigureBlock
{
    float InSpeed;
    int32 InCount;
    UObject* InTarget;
    FVector InOffset;
};
} // namespace

TEST_F(ThunkTest, BoolParameterIsTrueForAnyNonZeroEncoding)
{
    // Any byte other than 0 has to count as true, not just 1.
    for (uint8 Raw : {uint8(0), uint8(1), uint8(2), uint8(0x80), uint8(0xFF)})
    {
        // Starts at the opposite of the expected result, so a call that does nothing fails: for
        // 0x80 the flag starts false and must end true.
        Object->bFlag = Raw == 0;
        CallFunctionWithScript(Object, Function("SetFlag"), FScriptCodeWriter().Bool(Raw).End().Code(), nullptr);
        EXPECT_EQ(Object->bFlag, Raw != 0) << "script " << int(Raw);

        Object->bFlag = Raw == 0;
        uint8 Block[1] = {Raw};
        Object->ProcessEvent(Function("SetFlag"), Block);
        EXPECT_EQ(Object->bFlag, Raw != 0) << "block " << int(Raw);
    }
}

TEST_F(ThunkTest, ReturnValueIsWrittenAsOneByte)
{
    Object->bFlag = true;
    // The filler 0xAA shows how far the write reaches: the first byte must become 1 and the second
    // must stay untouched.
    uint8 Result[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    CallFunctionWithScript(Object, Function("GetFlag"), FScriptCodeWriter().End().Code(), Result);
    EXPECT_EQ(Result[0], 1);
    EXPECT_EQ(Result[1], 0xAA);

    // For GetFlag the block holds nothing but the result, so the old 0xAA must be replaced by 0.
    uint8 Block[1] = {0xAA};
    Object->bFlag = false;
    Object->ProcessEvent(Function("GetFlag"), Block);
    EXPECT_EQ(Block[0], 0);
}

TEST_F(ThunkTest, ScriptCodeAndPreparedBlockHandTheSameValues)
{
    UObject* Target = NewObject<URegTestBase>();
    FVector CallerOffset(1.0, -2.0, 3.5);

    CallFunctionWithScript(Object, Function("Configure"),
                           FScriptCodeWriter()
                               .Float(0.1f)
                               .Int(-42)
                               .Object(Target)
                               .VariableRef(EPropertyKind::Struct, TBaseStructure<FVector>::Get(), &CallerOffset)
                               .End()
                               .Code(),
                           nullptr);
    // Kept for comparison with the second route. Exact equality is right here, since both routes
    // should carry the same float bits without arithmetic.
    const float ScriptSpeed = Object->Speed;
    const int32 ScriptCount = Object->Count;
    EXPECT_EQ(Object->Target, Target);
    EXPECT_EQ(Object->Offset, CallerOffset);
    // A reference parameter reaches the caller's own variable, not a copy.
    EXPECT_EQ(Object->LastOffsetAddress, &CallerOffset);

    // A second object, so that values left by the script call cannot hide a block call that
    // failed.
    URegTestBase* Other = NewObject<URegTestBase>();
    FConfigureBlock Block{0.1f, -42, Target, CallerOffset};
    Other->ProcessEvent(Other->FindFunctionChecked(FName("Configure")), &Block);
    EXPECT_EQ(Other->Speed, ScriptSpeed);
    EXPECT_EQ(Other->Count, ScriptCount);
    EXPECT_EQ(Other->Target, Target);
    EXPECT_EQ(Other->Offset, CallerOffset);
    // On this route the reference leads to the vector inside the block, not to CallerOffset, from
    // which the block was filled.
    EXPECT_EQ(Other->LastOffsetAddress, &Block.InOffset);
    EXPECT_EQ(ScriptSpeed, 0.1f);
    EXPECT_EQ(ScriptCount, -42);
}

TEST_F(ThunkTest, ConstantStructureArrivesAsALocalCopy)
{
    // A constant has no caller's variable behind it, so the value is compared and
    // LastOffsetAddress is left out.
    CallFunctionWithScript(Object, Function("Configure"),
                           FScriptCodeWriter().Float(2.f).Int(3).Object(nullptr).Vector(4, 5, 6).End().Code(), nullptr);
    EXPECT_EQ(Object->Offset, FVector(4, 5, 6));
    EXPECT_EQ(Object->Target, nullptr);
}

TEST_F(ThunkTest, FunctionWithoutParametersReadsNothingAndDispatchesVirtually)
{
    URegTestDerived* Derived = NewObject<URegTestDerived>();
    UFunction* Fire = Derived->FindFunctionChecked(FName("Fire"));
    // A null block is accepted because Fire has no parameters and no result.
    Derived->ProcessEvent(Fire, nullptr);
    CallFunctionWithScript(Derived, Fire, FScriptCodeWriter().End().Code(), nullptr);
    // One call by each route makes 2. The base count stays 0 because the override ran in place of
    // the base body.
    EXPECT_EQ(Derived->DerivedFireCount, 2);
    EXPECT_EQ(Derived->FireCount, 0);

    CallFunctionWithScript(Object, Function("Fire"), FScriptCodeWriter().End().Code(), nullptr);
    EXPECT_EQ(Object->FireCount, 1);
}

TEST_F(ThunkTest, CallingByNameFindsTheFunctionOrAnswersFalse)
{
    uint8 Block[1] = {1};
    EXPECT_TRUE(Object->CallFunctionByName(FName("SetFlag"), Block));
    EXPECT_TRUE(Object->bFlag);
    EXPECT_FALSE(Object->CallFunctionByName(FName("NoSuchFunction"), Block));
}

using MalformedScriptDeathTest = ThunkTest;

// The alias gives the same fixture a suite name ending in DeathTest, which GoogleTest runs ahead
// of the other suites.
TEST_F(MalformedScriptDeathTest, StopsWithAMessage)
{
    // In this style the child process runs the test again from its start instead of continuing
    // from a fork, so SetUp happens there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct FCase
    {
        const char* Label;
        const char* Function;
        std::vector<uint8> Code;
        const char* Message;
    };
    // Each stream is an opcode followed by its payload, cut or altered at one point. The truncated
    // float has two of its four bytes; the truncated reference has complete float, integer and
    // object constants before it, then a kind byte and just two bytes of the address. Message is
    // matched as a pattern against the error output.
    const FCase Cases[] = {
        {"empty code", "SetFlag", {}, "the code ends where a bool was expected"},
        {"unknown opcode", "SetFlag", {0xEE}, "unknown opcode 0xEE"},
        {"truncated float", "Configure", {EX_FloatConst, 0x00, 0x00}, "the code ends inside a float constant"},
        {"wrong kind", "SetFlag", {EX_IntConst, 1, 0, 0, 0, EX_EndFunctionParms}, "a bool was expected, the code holds an integer constant"},
        {"missing end token", "SetFlag", {EX_BoolConst, 1}, "the end of the parameters is missing"},
        {"early end token", "SetFlag", {EX_EndFunctionParms}, "the parameters end where a bool was expected"},
        {"truncated reference", "Configure", {EX_FloatConst, 0, 0, 0, 0, EX_IntConst, 0, 0, 0, 0, EX_ObjectConst, 0, 0, 0, 0, 0, 0, 0, 0,
                                              EX_VariableRef, uint8(EPropertyKind::Struct), 1, 2},
         "the code ends inside a variable reference"},
    };
    for (const FCase& Case : Cases)
    {
        // The stream lives in exactly-sized storage so that a read past its end shows under the sanitizers.
        EXPECT_DEATH(
            {
                std::vector<uint8> Exact(Case.Code);
                CallFunctionWithScript(Object, Function(Case.Function), Exact, nullptr);
            },
            Case.Message)
            << Case.Label;
    }
}

TEST_F(MalformedScriptDeathTest, MissingBlocksStopWithAMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Unlike Fire, SetFlag has a parameter to read and GetFlag a result to store, so null is
    // refused in both cases.
    EXPECT_DEATH(Object->ProcessEvent(Function("SetFlag"), nullptr), "ProcessEvent of SetFlag needs a parameter block");
    EXPECT_DEATH(CallFunctionWithScript(Object, Function("GetFlag"), FScriptCodeWriter().End().Code(), nullptr),
                 "Calling GetFlag needs an address for its result");
}

TEST(ObjectInitializerDeathTest, GetOutsideConstructionStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Called with no object under construction. Constructors that take FObjectInitializer::Get()
    // as their default argument depend on one being current.
    EXPECT_DEATH(FObjectInitializer::Get(), "No object initializer found during construction");
}

namespace
{
struct FFatalStop
{
    std::string Message;
};
[[noreturn]] void ThrowFatalStop(const FString& Message)
{
    throw FFatalStop{Message.ToUtf8()};
}
} // namespace

TEST_F(ThunkTest, AHandlerThatDoesNotReturnTakesTheFatalStopBackToItsCaller)
{
    const FFatalErrorHandler Previous = SetFatalErrorHandler(&ThrowFatalStop);
    std::string Caught;
    try
    {
        CallFunctionWithScript(Object, Function("SetFlag"), FScriptCodeWriter().Int(1).End().Code(), nullptr);
    }
    catch (const FFatalStop& Stop)
    {
        Caught = Stop.Message;
    }
    EXPECT_EQ(SetFatalErrorHandler(Previous), &ThrowFatalStop);
    EXPECT_EQ(Caught, "Malformed script code calling SetFlag: a bool was expected, the code holds an integer constant");
    // The engine carries on as before the bad call.
    CallFunctionWithScript(Object, Function("SetFlag"), FScriptCodeWriter().Bool(1).End().Code(), nullptr);
    EXPECT_TRUE(Object->bFlag);
}

namespace
{
struct FPeerCall
{
    UObject* Peer = nullptr;
    UObject* PeerClass = nullptr;
    int32 Calls = 0;
};
FPeerCall GPeerCall;

// A content function whose object and class parameters are narrower than UObject and UClass.
UFunction* TakePeerFunction()
{
    static UFunction* Function = [] {
        FContentClassBuilder Builder(CreatePackage(TEXT("/Game/ThunkTests")), TEXT("PeerTaker_C"), URegTestBase::StaticClass());
        UFunction* Made = Builder.AddFunction(TEXT("TakePeer"),
                                              {{TEXT("Peer"), EPropertyKind::Object, nullptr, CPF_Parm, URegTestDerived::StaticClass()},
                                               {TEXT("PeerClass"), EPropertyKind::Class, nullptr, CPF_Parm, URegTestDerived::StaticClass()}},
                                              [](UObject*, void* Parms) {
                                                  UObject* const* Values = static_cast<UObject* const*>(Parms);
                                                  GPeerCall = {Values[0], Values[1], GPeerCall.Calls + 1};
                                              });
        Builder.Finish();
        return Made;
    }();
    return Function;
}
} // namespace

TEST_F(MalformedScriptDeathTest, ObjectValuesMustHaveTheirParametersClass)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    UFunction* TakePeer = TakePeerFunction();
    UObject* Caller = NewObject<UObject>(nullptr, TakePeer->GetOwnerClass());
    URegTestDerived* Derived = NewObject<URegTestDerived>();
    UObject* BaseVariable = Object;
    UObject* BaseClassVariable = URegTestBase::StaticClass();
    struct FCase
    {
        const char* Label;
        FScriptCodeWriter Code;
        const char* Message;
    };
    const FCase Cases[] = {
        {"object of a base class", FScriptCodeWriter().Object(Object).Object(nullptr).End(),
         "calling TakePeer: parameter Peer takes class RegTestDerived, the object constant is of class RegTestBase"},
        {"a class as an object", FScriptCodeWriter().Object(URegTestDerived::StaticClass()).Object(nullptr).End(),
         "parameter Peer takes class RegTestDerived, the object constant is of class Class"},
        {"referenced object of a base class", FScriptCodeWriter().VariableRef(EPropertyKind::Object, nullptr, &BaseVariable).Object(nullptr).End(),
         "parameter Peer takes class RegTestDerived, the referenced variable is of class RegTestBase"},
        {"an object as a class", FScriptCodeWriter().Object(nullptr).Object(Derived).End(),
         "calling TakePeer: a class was expected, the object constant is not a class"},
        {"a base class", FScriptCodeWriter().Object(nullptr).Object(URegTestBase::StaticClass()).End(),
         "parameter PeerClass takes a class derived from RegTestDerived, the object constant is class RegTestBase"},
        {"a referenced base class", FScriptCodeWriter().Object(nullptr).VariableRef(EPropertyKind::Class, nullptr, &BaseClassVariable).End(),
         "parameter PeerClass takes a class derived from RegTestDerived, the referenced variable is class RegTestBase"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_DEATH(CallFunctionWithScript(Caller, TakePeer, Case.Code.Code(), nullptr), Case.Message) << Case.Label;
    }

    // Null, the class itself and anything derived from it pass.
    CallFunctionWithScript(Caller, TakePeer, FScriptCodeWriter().Object(nullptr).Object(nullptr).End().Code(), nullptr);
    EXPECT_EQ(GPeerCall.Peer, nullptr);
    CallFunctionWithScript(Caller, TakePeer, FScriptCodeWriter().Object(Derived).Object(URegTestDerived::StaticClass()).End().Code(), nullptr);
    EXPECT_EQ(GPeerCall.Peer, Derived);
    EXPECT_EQ(GPeerCall.PeerClass, URegTestDerived::StaticClass());
    EXPECT_EQ(GPeerCall.Calls, 2);
}
