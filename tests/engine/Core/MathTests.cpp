/*
 * Checks the vector, rotator, quaternion, matrix and transform maths in two ways: against values
 * worked out by hand, and by sending one input through several routes that must agree. The Near
 * overloads do the tolerant comparisons through each type's own Equals and print both values on
 * failure. The tables of rotators and vectors are shared constants that the agreement tests loop
 * over. Exact comparisons stand beside tolerant ones, so loosening or tightening one changes what
 * the test promises.
 */
#include "Core/MathTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
::testing::AssertionResult Near(const FVector& Actual, const FVector& Expected, double Tolerance)
{
    if (Actual.Equals(Expected, Tolerance))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << Actual << ", expected " << Expected << " within " << Tolerance;
}

::testing::AssertionResult Near(const FRotator& Actual, const FRotator& Expected, double Tolerance)
{
    // Equals on rotators compares across the wrap, so this overload takes a yaw of 370 and one of
    // 10 as the same. A test that cares about the spelling has to compare the components itself.
    if (Actual.Equals(Expected, Tolerance))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << Actual << ", expected " << Expected << " within " << Tolerance;
}

::testing::AssertionResult Near(const FQuat& Actual, const FQuat& Expected, double Tolerance)
{
    // Equals on quaternions accepts Q and -Q as the same rotation, so a flipped sign passes here.
    if (Actual.Equals(Expected, Tolerance))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << Actual << ", expected " << Expected << " within " << Tolerance;
}

// The sine and cosine of 45 degrees, about 0.7071: each component of a unit vector halfway between
// two axes.
const double H = std::sqrt(0.5);

// Rotators away from the straight-up and straight-down poles, with every axis
// in play and some outside the normalised range.
const std::vector<FRotator> MixedRotators = {
    {0.0, 0.0, 0.0},     {30.0, -60.0, 45.0},  {-75.0, 135.0, -120.0}, {10.0, 200.0, 370.0},
    {89.0, 10.0, 20.0},  {-89.5, 45.0, -179.0}, {45.0, 90.0, 90.0},    {0.0, 180.0, 0.0},
    {120.0, 0.0, 0.0},   {-33.3, -170.0, 95.5},
};

// The zero vector is left out because it has no direction to compare. The third entry points
// straight up, which takes Rotation() to its 90 degree pitch pole.
const std::vector<FVector> SampleVectors = {
    {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {100.0, 0.0, 10.0}, {-3.5, 7.25, -12.0},
};
} // namespace

// Other files' static initialisers read these before main, so they must be
// constant-initialised rather than set up by code that may not have run yet.
static_assert((FVector::ForwardVector ^ FVector::RightVector) == FVector::UpVector);
// A static_assert takes only constant expressions, so the build stops if one of these constants
// comes to need run-time set-up.
static_assert(FTransform::Identity.Scale3D == FVector::OneVector && FTransform::Identity.Rotation == FQuat::Identity);
static_assert(FRotator::ZeroRotator == FRotator());

TEST(MathFunctionsTest, MixedTypesAndQuarterTurns)
{
    // The result has to take the common type of both arguments; returned as an int, 2.5 would be
    // cut to 2.
    EXPECT_EQ(FMath::Max(0, 2.5), 2.5);
    EXPECT_EQ(FMath::Min(3, -0.5), -0.5);
    EXPECT_EQ(FMath::Clamp(5.0, 0, 1), 1.0);
    EXPECT_EQ(FMath::Clamp(-5, 0, 10), 0);
    // The two cases place the default tolerance between 5e-9 and 5e-8.
    EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.0 + 5e-9));
    EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.0 + 5e-8));
    EXPECT_DOUBLE_EQ(FMath::RadiansToDegrees(FMath::DegreesToRadians(37.0)), 37.0);

    double S, C;
    // The library sine of pi in doubles is about 1.2e-16, not 0. The exact comparisons therefore
    // need quarter turns to be handled apart from the general case.
    FMath::SinCosDegrees(&S, &C, 180.0);
    EXPECT_EQ(S, 0.0);
    EXPECT_EQ(C, -1.0);
    // -450 is one full turn back and a further -90, so the sine is -1 and the cosine 0.
    FMath::SinCosDegrees(&S, &C, -450.0);
    EXPECT_EQ(S, -1.0);
    EXPECT_EQ(C, 0.0);
    double S30, C30;
    FMath::SinCosDegrees(&S, &C, -30.0);
    FMath::SinCosDegrees(&S30, &C30, 30.0);
    // Sine is odd and cosine even. Exact equality means the angle reduction must treat both signs
    // alike, to the last bit.
    EXPECT_EQ(S, -S30);
    EXPECT_EQ(C, C30);
    EXPECT_DOUBLE_EQ(S30, 0.5);
}

TEST(FVectorTest, Arithmetic)
{
    const FVector A(1.0, 2.0, 3.0);
    const FVector B(4.0, -5.0, 6.0);

    EXPECT_EQ(FVector(), FVector::ZeroVector);
    EXPECT_EQ(FVector(2.5), FVector(2.5, 2.5, 2.5));
    EXPECT_EQ(A + B, FVector(5.0, -3.0, 9.0));
    EXPECT_EQ(A - B, FVector(-3.0, 7.0, -3.0));
    EXPECT_EQ(A * B, FVector(4.0, -10.0, 18.0));
    // Division goes component by component: 4/1, -5/2 and 6/3.
    EXPECT_EQ(B / A, FVector(4.0, -2.5, 2.0));
    EXPECT_EQ(A * 2.0, FVector(2.0, 4.0, 6.0));
    EXPECT_EQ(2.0 * A, FVector(2.0, 4.0, 6.0));
    EXPECT_EQ(A / 2.0, FVector(0.5, 1.0, 1.5));
    EXPECT_EQ(-A, FVector(-1.0, -2.0, -3.0));
    EXPECT_NE(A, B);

    FVector C = A;
    C += B;
    EXPECT_EQ(C, FVector(5.0, -3.0, 9.0));
    C -= A;
    EXPECT_EQ(C, B);
    C *= 0.5;
    EXPECT_EQ(C, FVector(2.0, -2.5, 3.0));
    C *= FVector(2.0, 0.0, -1.0);
    EXPECT_EQ(C, FVector(4.0, -0.0, -3.0));
}

TEST(FVectorTest, DotAndCross)
{
    const FVector A(1.0, 2.0, 3.0);
    const FVector B(4.0, -5.0, 6.0);

    // 1*4 + 2*(-5) + 3*6 = 4 - 10 + 18 = 12.
    EXPECT_EQ(A | B, 12.0);
    EXPECT_EQ(FVector::Dot(A, B), 12.0);
    // X is 2*6 - 3*(-5) = 27, Y is 3*4 - 1*6 = 6 and Z is 1*(-5) - 2*4 = -13. Swapping the
    // operands flips every sign, as the next check shows.
    EXPECT_EQ(A ^ B, FVector(27.0, 6.0, -13.0));
    EXPECT_EQ(FVector::Cross(B, A), -(A ^ B));
    // The cross product is perpendicular to both inputs: 27*1 + 6*2 - 13*3 = 0.
    EXPECT_EQ((A ^ B) | A, 0.0);

    // Forward, right and up follow each other cyclically.
    EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
    EXPECT_EQ(FVector::RightVector ^ FVector::UpVector, FVector::ForwardVector);
    EXPECT_EQ(FVector::UpVector ^ FVector::ForwardVector, FVector::RightVector);
}

TEST(FVectorTest, SizesAndDistances)
{
    const FVector V(3.0, 4.0, 12.0);
    // 9 + 16 + 144 = 169, whose root is 13. The 2D size drops Z and leaves 9 + 16 = 25, so 5.
    // Whole-number roots allow exact comparison.
    EXPECT_EQ(V.SizeSquared(), 169.0);
    EXPECT_EQ(V.Size(), 13.0);
    EXPECT_EQ(V.Size2D(), 5.0);
    // The points differ by (3, 4, 12), the same triple as above, so the distances repeat its
    // sizes.
    EXPECT_EQ(FVector::Dist(FVector(1.0, 1.0, 1.0), FVector(4.0, 5.0, 13.0)), 13.0);
    EXPECT_EQ(FVector::DistSquared(FVector(1.0, 1.0, 1.0), FVector(4.0, 5.0, 13.0)), 169.0);
    EXPECT_EQ(FVector::Dist2D(FVector(1.0, 1.0, 1.0), FVector(4.0, 5.0, 13.0)), 5.0);
}

TEST(FVectorTest, SafeNormal)
{
    struct FCase
    {
        FVector In;
        double Tolerance;
        FVector Expected;
    };
    // A zero vector must come back as zero even with a tolerance of 0, where dividing by its
    // length would give NaN. In the last case the squared length 1e-10 is above 1e-12, so the same
    // short vector is now scaled to length 1.
    const FCase Cases[] = {
        {{3.0, 4.0, 12.0}, UE_SMALL_NUMBER, {3.0 / 13.0, 4.0 / 13.0, 12.0 / 13.0}},
        {{0.0, 0.0, -7.0}, UE_SMALL_NUMBER, {0.0, 0.0, -1.0}},
        {{0.0, 0.0, 0.0}, UE_SMALL_NUMBER, {0.0, 0.0, 0.0}},
        {{0.0, 0.0, 0.0}, 0.0, {0.0, 0.0, 0.0}},
        // The tolerance bounds the squared length: 1e-10 is under the default.
        {{1e-5, 0.0, 0.0}, UE_SMALL_NUMBER, {0.0, 0.0, 0.0}},
        {{1e-5, 0.0, 0.0}, 1e-12, {1.0, 0.0, 0.0}},
    };
    for (const FCase& Case : Cases)
    {
        const FVector Normal = Case.In.GetSafeNormal(Case.Tolerance);
        EXPECT_TRUE(Near(Normal, Case.Expected, 1e-15)) << "for " << Case.In;
        // NaN is tested for on its own because every ordered comparison with NaN is false, so what
        // Near says about it depends on how Equals words its test.
        EXPECT_FALSE(std::isnan(Normal.X) || std::isnan(Normal.Y) || std::isnan(Normal.Z));
    }

    // Z is dropped before the length is taken: (3, 4) has length 5, giving 0.6 and 0.8 however
    // large Z is. A purely vertical vector has nothing left and gives zero.
    EXPECT_TRUE(Near(FVector(3.0, 4.0, 99.0).GetSafeNormal2D(), FVector(0.6, 0.8, 0.0), 1e-15));
    EXPECT_EQ(FVector(0.0, 0.0, 5.0).GetSafeNormal2D(), FVector::ZeroVector);

    FVector V(0.0, -2.0, 0.0);
    // Normalize changes the vector in place and reports whether it could; a zero vector gives
    // false and stays as it was.
    EXPECT_TRUE(V.Normalize());
    EXPECT_EQ(V, FVector(0.0, -1.0, 0.0));
    FVector Zero;
    EXPECT_FALSE(Zero.Normalize());
    EXPECT_EQ(Zero, FVector::ZeroVector);
}

TEST(FVectorTest, TolerantComparisons)
{
    // The default tolerance lies between 5e-5 and 2e-4, and an argument replaces it, which lets
    // the same -2e-4 pass at 1e-3.
    EXPECT_TRUE(FVector(5e-5, -5e-5, 0.0).IsNearlyZero());
    EXPECT_FALSE(FVector(0.0, 0.0, -2e-4).IsNearlyZero());
    EXPECT_TRUE(FVector(0.0, 0.0, -2e-4).IsNearlyZero(1e-3));

    const FVector A(1.0, 2.0, 3.0);
    EXPECT_TRUE(A.Equals(A + FVector(9e-5, -9e-5, 0.0)));
    EXPECT_FALSE(A.Equals(A + FVector(0.0, 0.0, 2e-4)));
    EXPECT_TRUE(A.Equals(A + FVector(0.0, 0.0, 2e-4), 1e-3));
}

TEST(FVectorTest, ToString)
{
    EXPECT_EQ(FVector(1.0, 2.0, 3.0).ToString(), TEXT("X=1.000 Y=2.000 Z=3.000"));
    // Three decimals are rounded, not cut: -1.23456 becomes -1.235. -0.0001 rounds to zero and
    // must lose its minus sign, which plain printf formatting would keep as -0.000.
    EXPECT_EQ(FVector(-1.23456, 1234.5, -0.0001).ToString(), TEXT("X=-1.235 Y=1234.500 Z=0.000"));
    EXPECT_EQ(FVector2D(0.5, -2.0).ToString(), TEXT("X=0.500 Y=-2.000"));
    // Rotators are built and printed in the order pitch, yaw, roll.
    EXPECT_EQ(FRotator(10.0, -20.0, 30.5).ToString(), TEXT("P=10.000 Y=-20.000 R=30.500"));
}

TEST(FVectorTest, RotationPointsAlongTheVector)
{
    for (const FVector& V : SampleVectors)
    {
        // A direction says nothing about twist around itself, so roll has to be exactly 0. Turning
        // the rotator back into a vector gives the direction without its length.
        const FRotator R = V.Rotation();
        EXPECT_EQ(R.Roll, 0.0);
        EXPECT_TRUE(Near(R.Vector(), V.GetSafeNormal(), 1e-12)) << "for " << V;
    }
    // The vector points along -Y, so yaw is -90. It rises 5 over a horizontal run of 5, so pitch
    // is 45.
    EXPECT_TRUE(Near(FVector(0.0, -5.0, 5.0).Rotation(), FRotator(45.0, -90.0, 0.0), 1e-12));
}

TEST(FVector2DTest, Basics)
{
    const FVector2D A(3.0, -4.0);
    EXPECT_EQ(FVector2D(), FVector2D::ZeroVector);
    EXPECT_EQ(A + FVector2D(1.0, 1.0), FVector2D(4.0, -3.0));
    EXPECT_EQ(A - FVector2D(1.0, 1.0), FVector2D(2.0, -5.0));
    EXPECT_EQ(A * 2.0, FVector2D(6.0, -8.0));
    EXPECT_EQ(2.0 * A, FVector2D(6.0, -8.0));
    EXPECT_EQ(A / 2.0, FVector2D(1.5, -2.0));
    EXPECT_EQ(-A, FVector2D(-3.0, 4.0));
    EXPECT_EQ(A | FVector2D(2.0, 1.0), 2.0);
    EXPECT_EQ(A.Size(), 5.0);
    EXPECT_EQ(A.GetSafeNormal(), FVector2D(0.6, -0.8));
    EXPECT_EQ(FVector2D::ZeroVector.GetSafeNormal(), FVector2D::ZeroVector);
    EXPECT_EQ(FVector(A, 7.0), FVector(3.0, -4.0, 7.0));
}

TEST(FRotatorTest, AxesOfKnownRotators)
{
    struct FCase
    {
        FRotator Rotation;
        FVector Forward;
        FVector Right;
        FVector Up;
    };
    // The rows fix the sign conventions: positive yaw turns forward towards +Y, positive pitch
    // lifts it, and positive roll tips the right axis down. In the row with pitch 45 and yaw 90,
    // pitch first gives forward (H, 0, H), then yaw carries X onto Y and gives (0, H, H).
    const FCase Cases[] = {
        {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}},
        {{0.0, 90.0, 0.0}, {0.0, 1.0, 0.0}, {-1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}},
        {{0.0, 180.0, 0.0}, {-1.0, 0.0, 0.0}, {0.0, -1.0, 0.0}, {0.0, 0.0, 1.0}},
        {{0.0, -90.0, 0.0}, {0.0, -1.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}},
        {{45.0, 0.0, 0.0}, {H, 0.0, H}, {0.0, 1.0, 0.0}, {-H, 0.0, H}},
        {{-45.0, 0.0, 0.0}, {H, 0.0, -H}, {0.0, 1.0, 0.0}, {H, 0.0, H}},
        {{90.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, {0.0, 1.0, 0.0}, {-1.0, 0.0, 0.0}},
        {{0.0, 0.0, 90.0}, {1.0, 0.0, 0.0}, {0.0, 0.0, -1.0}, {0.0, 1.0, 0.0}},
        {{45.0, 90.0, 0.0}, {0.0, H, H}, {-1.0, 0.0, 0.0}, {0.0, -H, H}},
        {{0.0, 90.0, 90.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, -1.0}, {-1.0, 0.0, 0.0}},
    };
    for (const FCase& Case : Cases)
    {
        // The trace adds the rotator to each failure message in this pass of the loop, since the
        // checks themselves do not name the row.
        SCOPED_TRACE(::testing::Message() << "rotator " << Case.Rotation);
        const FRotationMatrix Matrix(Case.Rotation);
        const FQuat Quat = Case.Rotation.Quaternion();

        // The forward axis is read through the rotator, the matrix and the quaternion, so a sign
        // slip in one conversion shows up as a disagreement with the table.
        EXPECT_TRUE(Near(Case.Rotation.Vector(), Case.Forward, 1e-12));
        EXPECT_TRUE(Near(Matrix.GetScaledAxis(EAxis::X), Case.Forward, 1e-12));
        EXPECT_TRUE(Near(Matrix.GetScaledAxis(EAxis::Y), Case.Right, 1e-12));
        EXPECT_TRUE(Near(Matrix.GetScaledAxis(EAxis::Z), Case.Up, 1e-12));
        EXPECT_TRUE(Near(Quat.GetForwardVector(), Case.Forward, 1e-12));
        EXPECT_TRUE(Near(Quat.GetRightVector(), Case.Right, 1e-12));
        EXPECT_TRUE(Near(Quat.GetUpVector(), Case.Up, 1e-12));
    }
}

TEST(FRotatorTest, YawHalfTurnIsExact)
{
    const FRotator HalfTurn(0.0, 180.0, 0.0);
    const FVector Expected(-100.0, 0.0, 10.0);
    EXPECT_TRUE(Near(HalfTurn.RotateVector(FVector(100.0, 0.0, 10.0)), Expected, 1e-9));
    EXPECT_TRUE(Near(FRotationMatrix(HalfTurn).TransformVector(FVector(100.0, 0.0, 10.0)), Expected, 1e-9));
    EXPECT_TRUE(Near(HalfTurn.Quaternion().RotateVector(FVector(100.0, 0.0, 10.0)), Expected, 1e-9));
    // This one is exact. With the library cosine of 90 degrees, about 6e-17, X would come out near
    // 6e-15 instead of 0.
    EXPECT_EQ(FRotator(0.0, 90.0, 0.0).RotateVector(FVector(100.0, 0.0, 10.0)), FVector(0.0, 100.0, 10.0));
}

TEST(FRotatorTest, MatrixRotatorAndQuaternionAgree)
{
    for (const FRotator& R : MixedRotators)
    {
        const FRotationMatrix Matrix(R);
        const FQuat Quat = R.Quaternion();
        EXPECT_TRUE(Quat.IsNormalized()) << R;

        // Roll first, then pitch, then yaw, each about the fixed world axes.
        const FRotator YawOnly(0.0, R.Yaw, 0.0);
        const FRotator PitchOnly(R.Pitch, 0.0, 0.0);
        const FRotator RollOnly(0.0, 0.0, R.Roll);

        for (const FVector& V : SampleVectors)
        {
            SCOPED_TRACE(::testing::Message() << "rotator " << R << ", vector " << V);
            // The matrix result is the reference that the other routes are measured against.
            const FVector ByMatrix = Matrix.TransformVector(V);
            EXPECT_TRUE(Near(R.RotateVector(V), ByMatrix, 1e-9));
            EXPECT_TRUE(Near(Quat.RotateVector(V), ByMatrix, 1e-9));
            // The innermost call acts first, so this reads roll, pitch, yaw from the inside out.
            // Another nesting would fail for rotators that turn about more than one axis.
            EXPECT_TRUE(Near(YawOnly.RotateVector(PitchOnly.RotateVector(RollOnly.RotateVector(V))), ByMatrix, 1e-9));
            // Each type's inverse has to bring the matrix result back to V, and a rotation must
            // not change the length.
            EXPECT_TRUE(Near(R.UnrotateVector(ByMatrix), V, 1e-9));
            EXPECT_TRUE(Near(Quat.UnrotateVector(ByMatrix), V, 1e-9));
            EXPECT_TRUE(Near(Matrix.InverseTransformVector(ByMatrix), V, 1e-9));
            EXPECT_NEAR(ByMatrix.Size(), V.Size(), 1e-9);
        }

        const FVector Forward = Matrix.GetScaledAxis(EAxis::X);
        const FVector Right = Matrix.GetScaledAxis(EAxis::Y);
        const FVector Up = Matrix.GetScaledAxis(EAxis::Z);
        // Forward cross right giving up, and not its negative, shows that the axes are not
        // mirrored.
        EXPECT_TRUE(Near(Forward ^ Right, Up, 1e-12)) << R;
        EXPECT_NEAR(Forward | Right, 0.0, 1e-12) << R;
        EXPECT_TRUE(Near(R.Vector(), Forward, 1e-12)) << R;
    }
}

TEST(FRotatorTest, AxisNormalisation)
{
    struct FCase
    {
        double Angle;
        double Normalized;
        double Clamped;
    };
    // Normalized lies above -180 and up to 180, so -180 itself becomes 180. Clamped lies from 0 up
    // to but not including 360. For 1000.25, taking off two turns leaves 280.25, the clamped
    // value, and one turn more gives -79.75.
    const FCase Cases[] = {
        {0.0, 0.0, 0.0},      {180.0, 180.0, 180.0}, {-180.0, 180.0, 180.0}, {270.0, -90.0, 270.0},
        {-270.0, 90.0, 90.0}, {540.0, 180.0, 180.0}, {-540.0, 180.0, 180.0}, {720.0, 0.0, 0.0},
        {-360.0, 0.0, 0.0},   {359.5, -0.5, 359.5},  {-0.5, -0.5, 359.5},    {1000.25, -79.75, 280.25},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_DOUBLE_EQ(FRotator::NormalizeAxis(Case.Angle), Case.Normalized) << Case.Angle;
        EXPECT_DOUBLE_EQ(FRotator::ClampAxis(Case.Angle), Case.Clamped) << Case.Angle;
    }
    // A sliver below zero must not clamp to 360 itself.
    const double Clamped = FRotator::ClampAxis(-1e-14);
    // Doubles near 360 are about 5.7e-14 apart, so 360 - 1e-14 rounds to 360 itself. Merely adding
    // a turn to a negative angle would therefore leave the range.
    EXPECT_GE(Clamped, 0.0);
    EXPECT_LT(Clamped, 360.0);

    // 190 - 360 = -170, -270 + 360 = 90, and a full turn of 360 becomes 0.
    EXPECT_EQ(FRotator(190.0, -270.0, 360.0).GetNormalized(), FRotator(-170.0, 90.0, 0.0));
    EXPECT_EQ(FRotator(-10.0, 370.0, -360.0).Clamp(), FRotator(350.0, 10.0, 0.0));
}

TEST(FRotatorTest, EqualsComparesAcrossTheWrap)
{
    EXPECT_TRUE(FRotator(0.0, 359.99999, 0.0).Equals(FRotator(0.0, -0.00001, 0.0)));
    EXPECT_TRUE(FRotator(180.0, -180.0, 540.0).Equals(FRotator(-180.0, 180.0, 180.0)));
    // Each component differs by exactly one full turn: 10 and 370, 20 and -340, 30 and 390.
    EXPECT_TRUE(FRotator(10.0, 20.0, 30.0).Equals(FRotator(370.0, -340.0, 390.0)));
    EXPECT_FALSE(FRotator(0.0, 0.0, 0.0).Equals(FRotator(0.0, 0.001, 0.0)));
    EXPECT_TRUE(FRotator(0.0, 0.0, 0.0).Equals(FRotator(0.0, 0.001, 0.0), 0.01));
    // Unlike Equals, the plain operators compare the raw components, so a full turn apart counts
    // as different.
    EXPECT_NE(FRotator(0.0, 360.0, 0.0), FRotator(0.0, 0.0, 0.0));

    EXPECT_EQ(FRotator(1.0, 2.0, 3.0) + FRotator(10.0, 20.0, 30.0), FRotator(11.0, 22.0, 33.0));
    EXPECT_EQ(FRotator(1.0, 2.0, 3.0) - FRotator(10.0, 20.0, 30.0), FRotator(-9.0, -18.0, -27.0));
}

TEST(FQuatTest, AxisAngleMatchesYawSense)
{
    // A positive quarter turn about up carries forward onto right, the same sense as positive yaw.
    EXPECT_TRUE(Near(FQuat(FVector::UpVector, UE_HALF_PI).RotateVector(FVector::ForwardVector), FVector::RightVector, 1e-15));
    for (const double Degrees : {30.0, -120.0, 180.0})
    {
        // The axis has length 5 on purpose: the constructor has to normalise it, or the result
        // would not match the yaw quaternion.
        const FQuat FromAxis(FVector(0.0, 0.0, 5.0), FMath::DegreesToRadians(Degrees));
        EXPECT_TRUE(Near(FromAxis, FRotator(0.0, Degrees, 0.0).Quaternion(), 1e-15)) << Degrees;
    }
    // Lifting the nose is a negative turn about +Y.
    EXPECT_TRUE(Near(FQuat(FVector::RightVector, -UE_HALF_PI / 2.0), FRotator(45.0, 0.0, 0.0).Quaternion(), 1e-15));
    // A zero axis gives no direction to turn about, so the result is the identity whatever the
    // angle.
    EXPECT_EQ(FQuat(FVector::ZeroVector, 1.0), FQuat::Identity);
    EXPECT_EQ(FQuat(), FQuat::Identity);
}

TEST(FQuatTest, RotatorRoundTrip)
{
    // Pitch stays within 90 degrees either way here, because a quaternion gives back only that
    // spelling. MixedRotators would not do: its pitch of 120 returns as 60 with yaw and roll
    // turned by 180.
    const FRotator Cases[] = {
        {0.0, 0.0, 0.0},      {30.0, -60.0, 45.0},   {-75.0, 135.0, -120.0}, {10.0, 179.0, 170.0},
        {89.0, -10.0, 20.0},  {-89.5, 45.0, -179.0}, {0.0, 180.0, 0.0},      {45.0, 90.0, 90.0},
        {-20.0, -90.0, 180.0}, {60.0, 0.0, -90.0},
    };
    for (const FRotator& R : Cases)
    {
        const FRotator Back = R.Quaternion().Rotator();
        EXPECT_TRUE(Near(Back, R, 1e-9)) << "from " << R;
        // The converting constructor and Quaternion() must give the same values, hence the zero
        // tolerance.
        EXPECT_TRUE(FQuat(R).Equals(R.Quaternion(), 0.0));
    }

    // The result comes back normalised.
    const FRotator Back = FRotator(10.0, 370.0, -190.0).Quaternion().Rotator();
    // The components are compared one by one, since Near would also accept a yaw of 370. 370 has
    // to return as 10, and -190 as 170.
    EXPECT_NEAR(Back.Pitch, 10.0, 1e-9);
    EXPECT_NEAR(Back.Yaw, 10.0, 1e-9);
    EXPECT_NEAR(Back.Roll, 170.0, 1e-9);

    // Beyond straight up the same orientation is spelled with pitch under 90.
    const FQuat Over = FRotator(120.0, 0.0, 0.0).Quaternion();
    // A pitch of 120 goes past straight up and points 60 degrees above the horizon on the far
    // side, upside down, so yaw and roll are both 180.
    EXPECT_TRUE(Near(Over.Rotator(), FRotator(60.0, 180.0, 180.0), 1e-9));
}

TEST(FQuatTest, RotatorAtThePolesKeepsTheRotation)
{
    // At a pitch of 90 or -90, yaw and roll turn about the same line, so their split is not
    // unique. The test therefore compares pitch and the rebuilt quaternion, not yaw and roll.
    for (const FRotator& R : {FRotator(90.0, 30.0, 0.0), FRotator(-90.0, -45.0, 60.0), FRotator(89.9999999, 10.0, 20.0)})
    {
        const FQuat Quat = R.Quaternion();
        const FRotator Back = Quat.Rotator();
        // The sine of 89.9999999 degrees rounds to 1 in a double, so that pitch may return as 90,
        // which is 1e-7 off. The tolerance of 1e-6 leaves room for this.
        EXPECT_NEAR(Back.Pitch, R.Pitch, 1e-6) << R;
        EXPECT_TRUE(Near(Back.Quaternion(), Quat, 1e-9)) << "from " << R << " got " << Back;
    }
}

TEST(FQuatTest, CompositionInverseAndNormalisation)
{
    const FQuat A = FRotator(20.0, 30.0, 40.0).Quaternion();
    const FQuat B = FRotator(-50.0, 100.0, 10.0).Quaternion();

    for (const FVector& V : SampleVectors)
    {
        // In A * B the right-hand rotation acts first. FTransform multiplies the other way round,
        // with the child on the left.
        EXPECT_TRUE(Near((A * B).RotateVector(V), A.RotateVector(B.RotateVector(V)), 1e-9)) << V;
        EXPECT_TRUE(Near(A.Inverse().RotateVector(V), A.UnrotateVector(V), 1e-12)) << V;
    }
    EXPECT_FALSE((A * B).Equals(B * A));
    // Turns about one axis simply add up: 0.5 + 0.25 = 0.75 radians.
    EXPECT_TRUE(Near(FQuat(FVector::UpVector, 0.5) * FQuat(FVector::UpVector, 0.25), FQuat(FVector::UpVector, 0.75), 1e-15));

    EXPECT_TRUE(Near(A * A.Inverse(), FQuat::Identity, 1e-15));
    // With length 2, flipping the signs of X, Y and Z is not enough for an inverse: the product
    // would have W = 4. Inverse also has to divide by the squared length.
    const FQuat Doubled(A.X * 2.0, A.Y * 2.0, A.Z * 2.0, A.W * 2.0);
    EXPECT_TRUE(Near(Doubled * Doubled.Inverse(), FQuat::Identity, 1e-15));
    EXPECT_TRUE(Near(Doubled.GetNormalized(), A, 1e-15));
    EXPECT_FALSE(Doubled.IsNormalized());

    EXPECT_TRUE(Near(FQuat(0.0, 0.0, 3.0, 4.0).GetNormalized(), FQuat(0.0, 0.0, 0.6, 0.8), 1e-15));
    // A zero quaternion has no direction to normalise and falls back to the identity.
    EXPECT_EQ(FQuat(0.0, 0.0, 0.0, 0.0).GetNormalized(), FQuat::Identity);

    // Q and -Q turn every vector alike.
    EXPECT_TRUE(A.Equals(FQuat(-A.X, -A.Y, -A.Z, -A.W)));
    // An arccosine near 1 magnifies rounding: an error of 1e-16 in its input becomes about 1e-8
    // radians. That calls for a looser tolerance than the checks around it.
    EXPECT_NEAR(A.AngularDistance(FQuat(-A.X, -A.Y, -A.Z, -A.W)), 0.0, 1e-7);
    EXPECT_NEAR(FQuat::Identity.AngularDistance(FQuat(FVector::UpVector, 1.25)), 1.25, 1e-12);
}

TEST(FTransformTest, ScalesThenRotatesThenTranslates)
{
    // The point (1, 0, 0) is scaled to (2, 0, 0), turned by the yaw to (0, 2, 0) and moved to (10,
    // 2, 0). TransformVector leaves out the move, and TransformVectorNoScale leaves out the scale
    // as well.
    const FTransform T(FRotator(0.0, 90.0, 0.0), FVector(10.0, 0.0, 0.0), FVector(2.0, 1.0, 1.0));
    EXPECT_TRUE(Near(T.TransformPosition(FVector(1.0, 0.0, 0.0)), FVector(10.0, 2.0, 0.0), 1e-12));
    EXPECT_TRUE(Near(T.TransformVector(FVector(1.0, 0.0, 0.0)), FVector(0.0, 2.0, 0.0), 1e-12));
    EXPECT_TRUE(Near(T.TransformVectorNoScale(FVector(1.0, 0.0, 0.0)), FVector(0.0, 1.0, 0.0), 1e-12));

    EXPECT_TRUE(Near(T.GetUnitAxis(EAxis::X), FVector(0.0, 1.0, 0.0), 1e-12));
    EXPECT_TRUE(Near(T.GetScaledAxis(EAxis::X), FVector(0.0, 2.0, 0.0), 1e-12));
    EXPECT_TRUE(Near(T.GetUnitAxis(EAxis::Y), FVector(-1.0, 0.0, 0.0), 1e-12));
    EXPECT_TRUE(Near(T.Rotator(), FRotator(0.0, 90.0, 0.0), 1e-9));
    EXPECT_EQ(T.GetLocation(), FVector(10.0, 0.0, 0.0));
    EXPECT_EQ(T.GetScale3D(), FVector(2.0, 1.0, 1.0));

    const FVector P(3.0, -4.0, 5.0);
    EXPECT_EQ(FTransform().TransformPosition(P), P);
    EXPECT_EQ(FTransform::Identity.TransformPosition(P), P);
    EXPECT_EQ(FTransform(FVector(1.0, 2.0, 3.0)).TransformPosition(P), FVector(4.0, -2.0, 8.0));
}

TEST(FTransformTest, ParentChainComposition)
{
    const FTransform ChildRelative(FRotator::ZeroRotator, FVector(-10.0, 0.0, 60.0));
    const FTransform ParentWorld(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0));
    // The child stands on the left and the parent on the right. The parent's yaw turns the offset
    // (-10, 0, 60) into (0, -10, 60), and its location then adds 100 to X.
    const FTransform ChildWorld = ChildRelative * ParentWorld;
    EXPECT_TRUE(Near(ChildWorld.GetLocation(), FVector(100.0, -10.0, 60.0), 1e-9));
    EXPECT_TRUE(Near(ChildWorld.Rotator(), FRotator(0.0, 90.0, 0.0), 1e-9));

    // Rotations stack with the child's own turn taken in the parent's frame.
    const FTransform Yawed = FTransform(FRotator(0.0, 30.0, 0.0)) * ParentWorld;
    EXPECT_TRUE(Near(Yawed.Rotator(), FRotator(0.0, 120.0, 0.0), 1e-9));
    const FTransform Pitched = FTransform(FRotator(20.0, 0.0, 0.0)) * ParentWorld;
    const double Rad = FMath::DegreesToRadians(20.0);
    // The child's pitch tilts its X axis to (cos 20, 0, sin 20), and the parent's yaw then carries
    // X onto Y.
    EXPECT_TRUE(Near(Pitched.GetUnitAxis(EAxis::X), FVector(0.0, std::cos(Rad), std::sin(Rad)), 1e-12));

    const FTransform Child(FRotator(10.0, -35.0, 5.0), FVector(-10.0, 4.0, 60.0), FVector(1.0, 2.0, 0.5));
    // Both outer scales are uniform. An uneven scale applied after a rotation can shear, which a
    // location, rotation and scale cannot hold, so composed and chained points would part ways.
    // The child's uneven scale acts first and does no harm.
    const FTransform Parent(FRotator(-15.0, 90.0, 30.0), FVector(100.0, 0.0, 0.0), FVector(3.0));
    const FTransform Grandparent(FRotator(5.0, -120.0, 0.0), FVector(0.0, 0.0, 250.0), FVector(0.5));
    const FTransform World = Child * Parent * Grandparent;
    EXPECT_TRUE(World.Equals(Child * (Parent * Grandparent), 1e-9));
    for (const FVector& V : SampleVectors)
    {
        // The chain runs from the child outwards, matching the left-to-right order of the product.
        const FVector ThroughChain = Grandparent.TransformPosition(Parent.TransformPosition(Child.TransformPosition(V)));
        EXPECT_TRUE(Near(World.TransformPosition(V), ThroughChain, 1e-9)) << V;
    }
}

TEST(FTransformTest, Inverses)
{
    // The uneven transform is used for undoing its own points and vectors, while Inverse() is
    // tested on the uniform one: undoing a rotated uneven scale can need a shear that a single
    // transform cannot store.
    const FTransform NonUniform(FRotator(25.0, -140.0, 70.0), FVector(5.0, -6.0, 7.0), FVector(2.0, 0.5, 3.0));
    const FTransform Uniform(FRotator(-40.0, 15.0, 100.0), FVector(-30.0, 12.0, 8.0), FVector(1.5));
    for (const FVector& V : SampleVectors)
    {
        SCOPED_TRACE(::testing::Message() << "vector " << V);
        EXPECT_TRUE(Near(NonUniform.InverseTransformPosition(NonUniform.TransformPosition(V)), V, 1e-9));
        EXPECT_TRUE(Near(NonUniform.InverseTransformVector(NonUniform.TransformVector(V)), V, 1e-9));
        EXPECT_TRUE(Near(Uniform.Inverse().TransformPosition(Uniform.TransformPosition(V)), V, 1e-9));
        EXPECT_TRUE(Near(Uniform.Inverse().TransformPosition(V), Uniform.InverseTransformPosition(V), 1e-9));
    }
    EXPECT_TRUE((Uniform * Uniform.Inverse()).Equals(FTransform::Identity, 1e-9));

    // A world transform taken relative to the parent gives back the child's own.
    const FTransform ChildRelative(FRotator(10.0, 20.0, -30.0), FVector(-10.0, 0.0, 60.0), FVector(1.0, 2.0, 0.5));
    const FTransform ChildWorld = ChildRelative * Uniform;
    EXPECT_TRUE(ChildWorld.GetRelativeTransform(Uniform).Equals(ChildRelative, 1e-9));
    // With an uneven parent the check is that going back through the same parent restores the
    // stored location, rotation and scale; no points are compared.
    EXPECT_TRUE((ChildWorld.GetRelativeTransform(NonUniform) * NonUniform).Equals(ChildWorld, 1e-9));

    // A flattened axis cannot be undone; it reads as zero rather than NaN.
    const FTransform Flat(FQuat::Identity, FVector(1.0, 1.0, 1.0), FVector(2.0, 2.0, 0.0));
    // X is (5 - 1) / 2 = 2 and Y is (3 - 1) / 2 = 1. Z would be 8 / 0, and gives 0 instead.
    EXPECT_EQ(Flat.InverseTransformPosition(FVector(5.0, 3.0, 9.0)), FVector(2.0, 1.0, 0.0));
}
