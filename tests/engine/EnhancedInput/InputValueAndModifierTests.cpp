/*
 * Tests the value an action carries and the modifiers that reshape it. The unit tests call values
 * and modifiers directly; the fixture tests go the whole way from raw key or axis input through a
 * mapping's modifiers, the sum of an action's mappings and the action's own modifiers to ValueOf.
 * Keys and one-dimensional axes arrive in X, so reaching Y takes a swizzle. Mouse movement lasts
 * for one frame, whereas keys and absolute axes hold their state.
 */
#include "EnhancedInputTestTypes.h"

#include <set>

namespace
{
using FInputModifierTest = FEnhancedInputTest;

TEST(FInputActionValueTest, ATypeKeepsOnlyTheComponentsItUses)
{
    // No component is zero, so one that should be dropped but is kept shows up. Boolean keeps X as
    // 1.5 and does not round it to 1.
    const FVector Full(1.5, -2.0, 3.0);
    struct FCase
    {
        EInputActionValueType Type;
        FVector Expected;
    };
    for (const FCase& Case : {FCase{EInputActionValueType::Boolean, {1.5, 0.0, 0.0}}, FCase{EInputActionValueType::Axis1D, {1.5, 0.0, 0.0}},
                              FCase{EInputActionValueType::Axis2D, {1.5, -2.0, 0.0}}, FCase{EInputActionValueType::Axis3D, Full}})
    {
        const FInputActionValue Value(Case.Type, Full);
        EXPECT_EQ(Value.Get<FVector>(), Case.Expected) << FString(LexToString(Case.Type));
        EXPECT_EQ(Value.GetValueType(), Case.Type);
    }

    // Lengths 3 and 4 give a magnitude of exactly 5. Reading a two-dimensional value as a float
    // takes X and ignores Y.
    const FInputActionValue Move(FVector2D(3.0, 4.0));
    EXPECT_EQ(Move.Get<FVector2D>(), FVector2D(3.0, 4.0));
    EXPECT_FLOAT_EQ(Move.Get<float>(), 3.f);
    EXPECT_DOUBLE_EQ(Move.GetMagnitude(), 5.0);
    EXPECT_TRUE(Move.Get<bool>());
    EXPECT_FALSE(FInputActionValue(EInputActionValueType::Axis2D, FVector::ZeroVector).IsNonZero());

    // True is stored as X = 1, so the sum is (1 + 3, 0 + 4) = (4, 4), and the Boolean widens to
    // Axis2D to hold the Y it gains.
    FInputActionValue Sum(true);
    Sum += Move;
    EXPECT_EQ(Sum.GetValueType(), EInputActionValueType::Axis2D) << "a sum takes the wider type";
    EXPECT_EQ(Sum.Get<FVector2D>(), FVector2D(4.0, 4.0));
}

TEST(FInputModifierUnitTest, SwizzleAndNegateReshapeEachComponent)
{
    const FInputActionValue In(FVector(1.0, 2.0, 3.0));
    struct FCase
    {
        EInputAxisSwizzle Order;
        FVector Expected;
    };
    UInputModifierSwizzleAxis* Swizzle = NewObject<UInputModifierSwizzleAxis>();
    // The letters name the input component that lands in X, Y and Z in turn, so YZX turns (1, 2,
    // 3) into (2, 3, 1). YZX and ZXY are opposite rotations, and having both catches a mapping
    // done the wrong way round.
    for (const FCase& Case : {FCase{EInputAxisSwizzle::YXZ, {2.0, 1.0, 3.0}}, FCase{EInputAxisSwizzle::ZYX, {3.0, 2.0, 1.0}},
                              FCase{EInputAxisSwizzle::XZY, {1.0, 3.0, 2.0}}, FCase{EInputAxisSwizzle::YZX, {2.0, 3.0, 1.0}},
                              FCase{EInputAxisSwizzle::ZXY, {3.0, 1.0, 2.0}}})
    {
        Swizzle->Order = Case.Order;
        EXPECT_EQ(Swizzle->ModifyRaw(nullptr, In, 0.f).Value, Case.Expected) << int(Case.Order);
    }

    UInputModifierNegate* Negate = NewObject<UInputModifierNegate>();
    EXPECT_EQ(Negate->ModifyRaw(nullptr, In, 0.f).Value, FVector(-1.0, -2.0, -3.0));
    // With X and Z switched off, the negate changes Y alone.
    Negate->bX = false;
    Negate->bZ = false;
    EXPECT_EQ(Negate->ModifyRaw(nullptr, In, 0.f).Value, FVector(1.0, -2.0, 3.0));

    UInputModifierScalar* Scalar = NewObject<UInputModifierScalar>();
    // The zero factor clears Z but does not narrow the type, which stays Axis3D.
    Scalar->Scalar = FVector(2.0, 0.5, 0.0);
    EXPECT_EQ(Scalar->ModifyRaw(nullptr, In, 0.f).Value, FVector(2.0, 1.0, 0.0));
    EXPECT_EQ(Scalar->ModifyRaw(nullptr, In, 0.f).GetValueType(), EInputActionValueType::Axis3D);
}

// W is +Y through a swizzle, S is -Y through swizzle then negate, D is +X, A
// is -X through a negate: the keyboard's part of a first-person move.
TEST_F(FInputModifierTest, FourKeysMakeATwoDimensionalMove)
{
    UInputAction* Move = MakeAction(EInputActionValueType::Axis2D);
    UInputModifierSwizzleAxis* Swizzle = Make<UInputModifierSwizzleAxis>();
    UInputModifierNegate* Negate = Make<UInputModifierNegate>();
    // The same modifier objects serve several mappings. For S the key's (1, 0) becomes (0, 1) by
    // the swizzle and then (0, -1) by the negate.
    Context->MapKey(Move, EKeys::W).Modifiers = {Swizzle};
    Context->MapKey(Move, EKeys::S).Modifiers = {Swizzle, Negate};
    Context->MapKey(Move, EKeys::D);
    Context->MapKey(Move, EKeys::A).Modifiers = {Negate};
    ApplyContext();

    struct FCase
    {
        std::set<std::string> Held;
        FVector2D Expected;
    };
    // Mappings simply add up: W and D give (1, 1), which is not scaled back to length 1, and W and
    // S cancel to zero. The empty case checks that letting go of everything returns the move to
    // zero.
    const FCase Cases[] = {
        {{"W"}, {0.0, 1.0}},      {{"S"}, {0.0, -1.0}},     {{"D"}, {1.0, 0.0}}, {{"A"}, {-1.0, 0.0}},
        {{"W", "D"}, {1.0, 1.0}}, {{"S", "A"}, {-1.0, -1.0}}, {{"W", "S"}, {0.0, 0.0}}, {{}, {0.0, 0.0}},
    };
    for (const FCase& Case : Cases)
    {
        // Each case sets all four keys, releasing those it does not hold, so nothing stays down
        // from the case before.
        for (const FKey& Key : {EKeys::W, EKeys::A, EKeys::S, EKeys::D})
        {
            Input->InputKey(Key, Case.Held.contains(Key.ToString().ToUtf8()) ? IE_Pressed : IE_Released);
        }
        Frame();
        const FInputActionValue Value = ValueOf(Move);
        EXPECT_EQ(Value.GetValueType(), EInputActionValueType::Axis2D);
        EXPECT_EQ(Value.Get<FVector2D>(), Case.Expected) << "held: " << Case.Held.size() << " keys, first "
                                                         << (Case.Held.empty() ? "" : *Case.Held.begin());
    }
}

// The mouse reports movement, not position: what a frame reads is that frame's
// deltas added up, from either the two 1-D axes or the 2-D one.
TEST_F(FInputModifierTest, MouseAxesReadTheDeltasOfTheirFrameOnly)
{
    UInputAction* Look = MakeAction(EInputActionValueType::Axis2D);
    UInputAction* LookSplit = MakeAction(EInputActionValueType::Axis2D);
    UInputModifierNegate* NegateY = Make<UInputModifierNegate>();
    NegateY->bX = false;
    NegateY->bZ = false;
    UInputModifierSwizzleAxis* Swizzle = Make<UInputModifierSwizzleAxis>();
    Context->MapKey(Look, EKeys::Mouse2D).Modifiers = {NegateY};
    Context->MapKey(LookSplit, EKeys::MouseX);
    // MouseY alone arrives in X, so it needs the swizzle to reach Y; without it both axes would
    // add into X.
    Context->MapKey(LookSplit, EKeys::MouseY).Modifiers = {Swizzle};
    ApplyContext();

    Input->InputAxis(EKeys::MouseX, 2.f);
    Input->InputAxis(EKeys::MouseX, 0.5f);
    Input->InputAxis(EKeys::MouseY, -1.f);
    // Read before the frame runs, the raw value is already the sum of the two reports, 2 + 0.5.
    // Mouse2D shows the same deltas as one vector.
    EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::MouseX), 2.5f);
    EXPECT_EQ(Input->GetRawVectorKeyValue(EKeys::Mouse2D), FVector(2.5, -1.0, 0.0));
    Frame();
    // Y was reported as -1: the Look mapping negates it to 1, while the split mappings pass it on
    // unchanged.
    EXPECT_EQ(ValueOf(Look).Get<FVector2D>(), FVector2D(2.5, 1.0));
    EXPECT_EQ(ValueOf(LookSplit).Get<FVector2D>(), FVector2D(2.5, -1.0));

    Frame();
    EXPECT_EQ(ValueOf(Look).Get<FVector2D>(), FVector2D(0.0, 0.0)) << "the deltas are spent by the frame that read them";
    EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::MouseX), 0.f);
}

TEST_F(FInputModifierTest, MappingModifiersRunBeforeTheActionsAndMappingsOfOneActionAddUp)
{
    UInputAction* Steer = MakeAction(EInputActionValueType::Axis2D);
    UInputModifierNegate* NegateY = Make<UInputModifierNegate>();
    NegateY->bX = false;
    NegateY->bZ = false;
    // This negate sits on the action, so it applies after the mapping's swizzle: 0.75 arrives as
    // (0.75, 0), becomes (0, 0.75) and ends as (0, -0.75).
    Steer->Modifiers = {NegateY};
    // Swizzle then negate Y gives -Y; the other order would give +Y.
    Context->MapKey(Steer, EKeys::Gamepad_RightTriggerAxis).Modifiers = {Make<UInputModifierSwizzleAxis>()};
    Context->MapKey(Steer, EKeys::D);
    ApplyContext();

    Input->InputAxis(EKeys::Gamepad_RightTriggerAxis, 0.75f);
    Frame();
    EXPECT_EQ(ValueOf(Steer).Get<FVector2D>(), FVector2D(0.0, -0.75));
    // The trigger axis is not fed again, yet its 0.75 still counts. D adds (1, 0), and since the
    // action's negate leaves X alone, the result is (1, -0.75).
    Press(EKeys::D);
    Frame();
    EXPECT_EQ(ValueOf(Steer).Get<FVector2D>(), FVector2D(1.0, -0.75)) << "an absolute axis keeps its position from frame to frame";
}
} // namespace
