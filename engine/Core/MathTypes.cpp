/*
 * Implements the vector, rotation and transform arithmetic, and converts between three forms of
 * rotation: angles in degrees, quaternions and a 3x3 matrix. The angle conversions share
 * SinCosDegrees and one order, roll first, then pitch, then yaw, so a sign or order changed in one
 * form must change in the others too. FTransform holds its rotation as a quaternion and applies
 * scale, rotation and translation in that order; its inverse methods run the steps backwards.
 * Lengths within the tolerance and near-zero scales yield zero, identity or false instead of being
 * divided by.
 */
#include "Core/MathTypes.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace
{
// Three decimals, and never "-0.000": a value that rounds to zero reads the
// same whichever side of zero it came from.
std::string FormatComponent(double Value)
{
    char Buffer[64];
    std::snprintf(Buffer, sizeof(Buffer), "%.3f", Value);
    std::string Text(Buffer);
    // -0.0004 prints as "-0.000" and loses its sign here; -0.0006 prints as "-0.001" and keeps it.
    if (Text == "-0.000")
    {
        Text.erase(0, 1);
    }
    return Text;
}

// Seventeen significant digits are enough to tell any two different doubles apart.
std::string FormatExact(double Value)
{
    char Buffer[64];
    std::snprintf(Buffer, sizeof(Buffer), "%.17g", Value);
    return Buffer;
}

// Divides component by component; a divisor within UE_SMALL_NUMBER of zero gives 0 rather than
// infinity or NaN. The inverse transforms rely on this for flattened scales.
FVector SafeDivide(const FVector& V, const FVector& Divisor)
{
    auto Component = [](double A, double B) { return FMath::Abs(B) <= UE_SMALL_NUMBER ? 0.0 : A / B; };
    return {Component(V.X, Divisor.X), Component(V.Y, Divisor.Y), Component(V.Z, Divisor.Z)};
}
} // namespace

void FMath::SinCosDegrees(double* OutSin, double* OutCos, double Degrees)
{
    // Reducing into (-180, 180] keeps sin odd: -30 and 30 give mirrored results.
    double Reduced = std::fmod(Degrees, 360.0);
    if (Reduced > 180.0)
    {
        Reduced -= 360.0;
    }
    else if (Reduced <= -180.0)
    {
        Reduced += 360.0;
    }

    // Exact comparison works because fmod adds no rounding: 450 reduces to exactly 90, and 270 to
    // exactly -90. Through radians, cos(90) would come out as a tiny non-zero number.
    if (Reduced == 0.0)
    {
        *OutSin = 0.0;
        *OutCos = 1.0;
    }
    else if (Reduced == 90.0)
    {
        *OutSin = 1.0;
        *OutCos = 0.0;
    }
    else if (Reduced == 180.0)
    {
        *OutSin = 0.0;
        *OutCos = -1.0;
    }
    else if (Reduced == -90.0)
    {
        *OutSin = -1.0;
        *OutCos = 0.0;
    }
    else
    {
        SinCos(OutSin, OutCos, DegreesToRadians(Reduced));
    }
}

// The tolerance is compared with the squared length, so the default 1e-8 rejects vectors up to
// 0.0001 long.
FVector2D FVector2D::GetSafeNormal(double Tolerance) const
{
    const double SquareSum = SizeSquared();
    if (SquareSum <= Tolerance)
    {
        return ZeroVector;
    }
    return *this / std::sqrt(SquareSum);
}

FString FVector2D::ToString() const
{
    return FString::FromUtf8("X=" + FormatComponent(X) + " Y=" + FormatComponent(Y));
}

FVector FVector::GetSafeNormal(double Tolerance) const
{
    const double SquareSum = SizeSquared();
    // A vector already of unit length comes back bit for bit, and this test precedes the
    // tolerance, so even a large tolerance does not zero it.
    if (SquareSum == 1.0)
    {
        return *this;
    }
    if (SquareSum <= Tolerance)
    {
        return ZeroVector;
    }
    return *this / std::sqrt(SquareSum);
}

// Z is cleared before the length is taken, so (3, 4, 100) gives (0.6, 0.8, 0), and a vertical
// vector gives zero.
FVector FVector::GetSafeNormal2D(double Tolerance) const
{
    return FVector(X, Y, 0.0).GetSafeNormal(Tolerance);
}

bool FVector::Normalize(double Tolerance)
{
    const double SquareSum = SizeSquared();
    if (SquareSum <= Tolerance)
    {
        return false;
    }
    *this /= std::sqrt(SquareSum);
    return true;
}

// Size2D is never negative, so pitch stays within [-90, 90] while yaw covers the full circle. (1,
// 1, 0) gives yaw 45; (0, 0, 5) gives pitch 90 and yaw 0.
FRotator FVector::Rotation() const
{
    return FRotator(FMath::RadiansToDegrees(std::atan2(Z, Size2D())), FMath::RadiansToDegrees(std::atan2(Y, X)), 0.0);
}

FString FVector::ToString() const
{
    return FString::FromUtf8("X=" + FormatComponent(X) + " Y=" + FormatComponent(Y) + " Z=" + FormatComponent(Z));
}

// Equals row 0 of FRotationMatrix; roll has no part in it because it turns about the forward axis
// itself.
FVector FRotator::Vector() const
{
    double SP, CP, SY, CY;
    FMath::SinCosDegrees(&SP, &CP, Pitch);
    FMath::SinCosDegrees(&SY, &CY, Yaw);
    return {CP * CY, CP * SY, SP};
}

// Builds one quaternion per axis from half angles and multiplies them so that roll acts first.
// Because of the halving, a yaw of 360 gives W = -1: the same rotation as Identity with the
// opposite sign, which FQuat::Equals accepts.
FQuat FRotator::Quaternion() const
{
    double SP, CP, SY, CY, SR, CR;
    FMath::SinCosDegrees(&SP, &CP, Pitch * 0.5);
    FMath::SinCosDegrees(&SY, &CY, Yaw * 0.5);
    FMath::SinCosDegrees(&SR, &CR, Roll * 0.5);

    // Pitch and roll turn against the sense of the quaternion's axis-angle
    // form: lifting X toward Z and tipping Y toward -Z are negative turns about
    // +Y and +X.
    const FQuat YawQuat(0.0, 0.0, SY, CY);
    const FQuat PitchQuat(0.0, -SP, 0.0, CP);
    const FQuat RollQuat(-SR, 0.0, 0.0, CR);
    return YawQuat * PitchQuat * RollQuat;
}

FVector FRotator::RotateVector(const FVector& V) const
{
    return FRotationMatrix(*this).TransformVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
    return FRotationMatrix(*this).InverseTransformVector(V);
}

// fmod keeps the sign of its argument, so negative remainders are shifted up: -90 becomes 270, and
// -450 also becomes 270.
double FRotator::ClampAxis(double Angle)
{
    double Result = std::fmod(Angle, 360.0);
    if (Result < 0.0)
    {
        Result += 360.0;
    }
    // A tiny negative angle plus 360 rounds to 360 itself.
    if (Result >= 360.0)
    {
        Result = 0.0;
    }
    return Result;
}

// The upper bound is included and the lower is not: 270 becomes -90, -180 becomes 180, and 540
// becomes 180.
double FRotator::NormalizeAxis(double Angle)
{
    double Result = std::fmod(Angle, 360.0);
    if (Result > 180.0)
    {
        Result -= 360.0;
    }
    else if (Result <= -180.0)
    {
        Result += 360.0;
    }
    return Result;
}

FRotator FRotator::GetNormalized() const
{
    return {NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)};
}

void FRotator::Normalize()
{
    *this = GetNormalized();
}

FRotator FRotator::Clamp() const
{
    return {ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)};
}

bool FRotator::Equals(const FRotator& R, double Tolerance) const
{
    // Normalising the difference, not each side, keeps 180 and -180 together.
    return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance &&
           FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
}

// Whole turns count as zero, since Equals normalises the difference: a yaw of 360 passes.
bool FRotator::IsNearlyZero(double Tolerance) const
{
    return Equals(ZeroRotator, Tolerance);
}

FString FRotator::ToString() const
{
    return FString::FromUtf8("P=" + FormatComponent(Pitch) + " Y=" + FormatComponent(Yaw) + " R=" + FormatComponent(Roll));
}

// The early return leaves the member defaults, which are the identity. The axis goes through
// GetSafeNormal, so one no longer than 0.0001 also counts as zero. A quarter turn about +Z gives
// roughly (0, 0, 0.707, 0.707).
FQuat::FQuat(const FVector& Axis, double AngleRad)
{
    const FVector Unit = Axis.GetSafeNormal();
    if (Unit.IsZero())
    {
        return;
    }
    double S, C;
    FMath::SinCos(&S, &C, AngleRad * 0.5);
    X = Unit.X * S;
    Y = Unit.Y * S;
    Z = Unit.Z * S;
    W = C;
}

FQuat::FQuat(const FRotator& R) : FQuat(R.Quaternion())
{
}

FRotator FQuat::Rotator() const
{
    // RotateVector assumes unit length, so any scale must go before directions are read.
    const FQuat Unit = GetNormalized();
    const FVector Forward = Unit.RotateVector(FVector::ForwardVector);
    const double Pitch = FMath::RadiansToDegrees(std::atan2(Forward.Z, Forward.Size2D()));
    const double Yaw = FMath::RadiansToDegrees(std::atan2(Forward.Y, Forward.X));

    // Roll is read from what remains once yaw and pitch are taken off, rather
    // than from matrix entries scaled by cos(pitch): near straight up or down
    // yaw turns noisy, and the remainder soaks up that noise so the rotator
    // still describes the same rotation.
    const FQuat Remainder = FRotator(Pitch, Yaw, 0.0).Quaternion().Inverse() * Unit;
    const FVector Up = Remainder.RotateVector(FVector::UpVector);
    // Roll alone carries up to (0, sin, cos), so a roll of 30 leaves Up near (0, 0.5, 0.866) and
    // atan2 returns 30.
    const double Roll = FMath::RadiansToDegrees(std::atan2(Up.Y, Up.Z));

    return FRotator(Pitch, FRotator::NormalizeAxis(Yaw), FRotator::NormalizeAxis(Roll));
}

// Expands Q * V * inverse(Q) into two cross products. For a yaw of 90 and V = (1, 0, 0), T is (0,
// 1.414, 0); T * W adds (0, 1, 0) and Q ^ T adds (-1, 0, 0), giving (0, 1, 0).
FVector FQuat::RotateVector(const FVector& V) const
{
    const FVector Q(X, Y, Z);
    const FVector T = (Q ^ V) * 2.0;
    return V + T * W + (Q ^ T);
}

// Same formula with the vector part negated, which for a unit quaternion is the inverse rotation.
FVector FQuat::UnrotateVector(const FVector& V) const
{
    const FVector Q(-X, -Y, -Z);
    const FVector T = (Q ^ V) * 2.0;
    return V + T * W + (Q ^ T);
}

// Dividing by the squared length makes this a true inverse for non-unit quaternions too; a
// near-zero one gives Identity.
FQuat FQuat::Inverse() const
{
    const double SquareSum = SizeSquared();
    if (SquareSum <= UE_SMALL_NUMBER)
    {
        return Identity;
    }
    return {-X / SquareSum, -Y / SquareSum, -Z / SquareSum, W / SquareSum};
}

FQuat FQuat::GetNormalized(double Tolerance) const
{
    const double SquareSum = SizeSquared();
    if (SquareSum <= Tolerance)
    {
        return Identity;
    }
    const double Length = std::sqrt(SquareSum);
    return {X / Length, Y / Length, Z / Length, W / Length};
}

void FQuat::Normalize(double Tolerance)
{
    *this = GetNormalized(Tolerance);
}

// Tests the squared length, so the length itself may be off by about 0.00005.
bool FQuat::IsNormalized() const
{
    return FMath::Abs(1.0 - SizeSquared()) <= UE_KINDA_SMALL_NUMBER;
}

bool FQuat::Equals(const FQuat& Q, double Tolerance) const
{
    const bool bSameSign = FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance &&
                           FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance;
    const bool bOppositeSign = FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance &&
                               FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance;
    return bSameSign || bOppositeSign;
}

double FQuat::AngularDistance(const FQuat& Q) const
{
    // The absolute value treats Q and -Q as one rotation and selects the shorter way round.
    // Identity against a yaw of 90 gives 0.707, hence pi / 2. Acos clamps its input, so rounding
    // just above 1 does not produce NaN.
    const double Dot = FMath::Abs(X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W);
    return 2.0 * FMath::Acos(Dot);
}

FVector FQuat::GetForwardVector() const
{
    return RotateVector(FVector::ForwardVector);
}

FVector FQuat::GetRightVector() const
{
    return RotateVector(FVector::RightVector);
}

FVector FQuat::GetUpVector() const
{
    return RotateVector(FVector::UpVector);
}

FVector FQuat::GetAxis(EAxis Axis) const
{
    switch (Axis)
    {
    case EAxis::X:
        return GetForwardVector();
    case EAxis::Y:
        return GetRightVector();
    case EAxis::Z:
        return GetUpVector();
    }
    // Reached only by a value outside the enumerators.
    return FVector::ZeroVector;
}

FString FQuat::ToString() const
{
    return FString::FromUtf8("X=" + FormatComponent(X) + " Y=" + FormatComponent(Y) + " Z=" + FormatComponent(Z) +
                             " W=" + FormatComponent(W));
}

FRotationMatrix::FRotationMatrix(const FRotator& R)
{
    double SP, CP, SY, CY, SR, CR;
    FMath::SinCosDegrees(&SP, &CP, R.Pitch);
    FMath::SinCosDegrees(&SY, &CY, R.Yaw);
    FMath::SinCosDegrees(&SR, &CR, R.Roll);

    // Rows are yaw * pitch * roll applied to X, Y and Z.
    M[0][0] = CP * CY;
    M[0][1] = CP * SY;
    M[0][2] = SP;

    M[1][0] = SR * SP * CY - CR * SY;
    M[1][1] = SR * SP * SY + CR * CY;
    M[1][2] = -SR * CP;

    M[2][0] = -(CR * SP * CY + SR * SY);
    M[2][1] = CY * SR - CR * SP * SY;
    M[2][2] = CR * CP;
}

// Treats V as a row vector: the result is the sum of the rows weighted by V's components.
FVector FRotationMatrix::TransformVector(const FVector& V) const
{
    return {
        V.X * M[0][0] + V.Y * M[1][0] + V.Z * M[2][0],
        V.X * M[0][1] + V.Y * M[1][1] + V.Z * M[2][1],
        V.X * M[0][2] + V.Y * M[1][2] + V.Z * M[2][2],
    };
}

// Multiplies by the transpose, taking the dot product of V with each row. This undoes
// TransformVector only because the rows are perpendicular unit vectors.
FVector FRotationMatrix::InverseTransformVector(const FVector& V) const
{
    return {
        V.X * M[0][0] + V.Y * M[0][1] + V.Z * M[0][2],
        V.X * M[1][0] + V.Y * M[1][1] + V.Z * M[1][2],
        V.X * M[2][0] + V.Y * M[2][1] + V.Z * M[2][2],
    };
}

FVector FRotationMatrix::GetScaledAxis(EAxis Axis) const
{
    const int32 Row = Axis == EAxis::X ? 0 : (Axis == EAxis::Y ? 1 : 2);
    return {M[Row][0], M[Row][1], M[Row][2]};
}

FTransform::FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D)
    : Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale3D)
{
}

// With scale 2, yaw 90 and translation (10, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), then (0,
// 2, 0), then (10, 2, 0).
FVector FTransform::TransformPosition(const FVector& P) const
{
    return Rotation.RotateVector(Scale3D * P) + Translation;
}

FVector FTransform::TransformVector(const FVector& V) const
{
    return Rotation.RotateVector(Scale3D * V);
}

// Undoes the steps in reverse: subtract the translation, unrotate, then divide by scale. Dividing
// before unrotating would apply non-uniform scale along the wrong axes.
FVector FTransform::InverseTransformPosition(const FVector& P) const
{
    return SafeDivide(Rotation.UnrotateVector(P - Translation), Scale3D);
}

FVector FTransform::InverseTransformVector(const FVector& V) const
{
    return SafeDivide(Rotation.UnrotateVector(V), Scale3D);
}

FVector FTransform::GetScaledAxis(EAxis Axis) const
{
    const double Scale = Axis == EAxis::X ? Scale3D.X : (Axis == EAxis::Y ? Scale3D.Y : Scale3D.Z);
    return Rotation.GetAxis(Axis) * Scale;
}

FTransform FTransform::Inverse() const
{
    const FQuat InverseRotation = Rotation.Inverse();
    const FVector InverseScale = SafeDivide(FVector::OneVector, Scale3D);
    // The new translation is the point the original sends to the origin. For scale 2, yaw 90 and
    // translation (10, 0, 0) it is (0, 5, 0).
    return FTransform(InverseRotation, InverseRotation.RotateVector(-Translation) * InverseScale, InverseScale);
}

// Undoes operator* part by part instead of multiplying by Other.Inverse(), so the translation
// stays exact when Other has non-uniform scale.
FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
    return FTransform(Other.Rotation.Inverse() * Rotation, Other.InverseTransformPosition(Translation),
                      SafeDivide(Scale3D, Other.Scale3D));
}

// One tolerance serves all three parts, so it means centimetres for translation but a plain number
// for quaternion components and scale.
bool FTransform::Equals(const FTransform& Other, double Tolerance) const
{
    return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) &&
           Scale3D.Equals(Other.Scale3D, Tolerance);
}

FString FTransform::ToString() const
{
    return Translation.ToString() + TEXT(" | ") + Rotator().ToString() + TEXT(" | ") + Scale3D.ToString();
}

// The rotation operands are swapped because a quaternion product applies its right side first,
// while a transform product applies its left side first. Scales multiply per axis without regard
// to rotation. A child at (1, 0, 0) under a parent at (10, 0, 0) with yaw 90 and unit scale lands
// at (10, 1, 0).
FTransform operator*(const FTransform& A, const FTransform& B)
{
    return FTransform(B.Rotation * A.Rotation, B.TransformPosition(A.Translation), A.Scale3D * B.Scale3D);
}

// Streams carry every digit: a test failure must show an error of 1e-12, which
// the three decimals of ToString would hide.
std::ostream& operator<<(std::ostream& Out, const FVector2D& V)
{
    return Out << "X=" << FormatExact(V.X) << " Y=" << FormatExact(V.Y);
}

std::ostream& operator<<(std::ostream& Out, const FVector& V)
{
    return Out << "X=" << FormatExact(V.X) << " Y=" << FormatExact(V.Y) << " Z=" << FormatExact(V.Z);
}

std::ostream& operator<<(std::ostream& Out, const FRotator& R)
{
    return Out << "P=" << FormatExact(R.Pitch) << " Y=" << FormatExact(R.Yaw) << " R=" << FormatExact(R.Roll);
}

std::ostream& operator<<(std::ostream& Out, const FQuat& Q)
{
    return Out << "X=" << FormatExact(Q.X) << " Y=" << FormatExact(Q.Y) << " Z=" << FormatExact(Q.Z)
               << " W=" << FormatExact(Q.W);
}

// Prints the stored quaternion, where ToString converts the rotation to angles, so conversion
// error cannot blur a comparison.
std::ostream& operator<<(std::ostream& Out, const FTransform& T)
{
    return Out << T.Translation << " | " << T.Rotation << " | " << T.Scale3D;
}
