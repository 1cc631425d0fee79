#pragma once

// Math value types. The world is left-handed: X forward, Y right, Z up, lengths
// in centimetres, rotator angles in degrees. Positive yaw turns X toward Y,
// positive pitch lifts X toward Z, positive roll tips Y toward -Z.

#include "Core/CoreString.h"

#include <cmath>
#include <iosfwd>
#include <type_traits>

inline constexpr double UE_PI = 3.141592653589793238462643383279502884;
inline constexpr double UE_HALF_PI = UE_PI / 2.0;
inline constexpr double UE_TWO_PI = UE_PI * 2.0;
inline constexpr double UE_SMALL_NUMBER = 1e-8;
inline constexpr double UE_KINDA_SMALL_NUMBER = 1e-4;

struct FMath
{
    template <typename T>
    static constexpr T Abs(T A)
    {
        return A < T(0) ? -A : A;
    }

    // Mixed argument types resolve to their common type so that Max(0, Speed)
    // never truncates a double to an int.
    template <typename A, typename B>
    static constexpr std::common_type_t<A, B> Max(A X, B Y)
    {
        using T = std::common_type_t<A, B>;
        return T(X) < T(Y) ? T(Y) : T(X);
    }

    template <typename A, typename B>
    static constexpr std::common_type_t<A, B> Min(A X, B Y)
    {
        using T = std::common_type_t<A, B>;
        return T(Y) < T(X) ? T(Y) : T(X);
    }

    // The value decides the type; the bounds convert to it.
    template <typename T>
    static constexpr T Clamp(T X, std::type_identity_t<T> Lo, std::type_identity_t<T> Hi)
    {
        return X < Lo ? Lo : (Hi < X ? Hi : X);
    }

    template <typename T>
    static constexpr T Square(T A)
    {
        return A * A;
    }

    template <typename T>
    static constexpr T Sign(T A)
    {
        return A > T(0) ? T(1) : (A < T(0) ? T(-1) : T(0));
    }

    static constexpr double Lerp(double A, double B, double Alpha) { return A + (B - A) * Alpha; }

    static constexpr bool IsNearlyEqual(double A, double B, double Tolerance = UE_SMALL_NUMBER)
    {
        return Abs(A - B) <= Tolerance;
    }

    static constexpr bool IsNearlyZero(double A, double Tolerance = UE_SMALL_NUMBER) { return Abs(A) <= Tolerance; }

    static constexpr double DegreesToRadians(double Degrees) { return Degrees * (UE_PI / 180.0); }
    static constexpr double RadiansToDegrees(double Radians) { return Radians * (180.0 / UE_PI); }

    static double Sqrt(double A) { return std::sqrt(A); }
    static double Sin(double A) { return std::sin(A); }
    static double Cos(double A) { return std::cos(A); }
    static double Tan(double A) { return std::tan(A); }
    static double Asin(double A) { return std::asin(Clamp(A, -1.0, 1.0)); }
    static double Acos(double A) { return std::acos(Clamp(A, -1.0, 1.0)); }
    static double Atan(double A) { return std::atan(A); }
    static double Atan2(double Y, double X) { return std::atan2(Y, X); }
    static double Fmod(double A, double B) { return std::fmod(A, B); }
    static double Floor(double A) { return std::floor(A); }

    static void SinCos(double* OutSin, double* OutCos, double Radians)
    {
        *OutSin = std::sin(Radians);
        *OutCos = std::cos(Radians);
    }

    // Exact at whole quarter turns, so that a yaw of 90 maps X onto Y with no
    // residue in the other components.
    static void SinCosDegrees(double* OutSin, double* OutCos, double Degrees);
};

enum class EAxis : uint8
{
    X,
    Y,
    Z,
};

struct FVector2D
{
    double X = 0.0;
    double Y = 0.0;

    static const FVector2D ZeroVector;
    static const FVector2D UnitVector;

    constexpr FVector2D() = default;
    constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
    constexpr explicit FVector2D(double InF) : X(InF), Y(InF) {}

    constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
    constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
    constexpr FVector2D operator*(const FVector2D& V) const { return {X * V.X, Y * V.Y}; }
    constexpr FVector2D operator/(const FVector2D& V) const { return {X / V.X, Y / V.Y}; }
    constexpr FVector2D operator*(double S) const { return {X * S, Y * S}; }
    constexpr FVector2D operator/(double S) const { return {X / S, Y / S}; }
    constexpr FVector2D operator-() const { return {-X, -Y}; }
    constexpr FVector2D& operator+=(const FVector2D& V) { X += V.X; Y += V.Y; return *this; }
    constexpr FVector2D& operator-=(const FVector2D& V) { X -= V.X; Y -= V.Y; return *this; }
    constexpr FVector2D& operator*=(double S) { X *= S; Y *= S; return *this; }
    constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
    constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }

    constexpr double operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
    static constexpr double Dot(const FVector2D& A, const FVector2D& B) { return A | B; }

    constexpr double SizeSquared() const { return X * X + Y * Y; }
    double Size() const { return std::sqrt(SizeSquared()); }
    // Tolerance bounds the squared length.
    FVector2D GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const;
    constexpr bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance;
    }
    constexpr bool IsZero() const { return X == 0.0 && Y == 0.0; }
    constexpr bool Equals(const FVector2D& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
    }

    FString ToString() const;
};

constexpr FVector2D operator*(double S, const FVector2D& V) { return V * S; }

inline constexpr FVector2D FVector2D::ZeroVector{0.0, 0.0};
inline constexpr FVector2D FVector2D::UnitVector{1.0, 1.0};

struct FRotator;

struct FVector
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    static const FVector ZeroVector;
    static const FVector OneVector;
    static const FVector UpVector;
    static const FVector ForwardVector;
    static const FVector RightVector;

    constexpr FVector() = default;
    constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
    constexpr explicit FVector(double InF) : X(InF), Y(InF), Z(InF) {}
    constexpr explicit FVector(const FVector2D& V, double InZ = 0.0) : X(V.X), Y(V.Y), Z(InZ) {}

    constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
    constexpr FVector operator/(const FVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
    constexpr FVector operator+(double S) const { return {X + S, Y + S, Z + S}; }
    constexpr FVector operator-(double S) const { return {X - S, Y - S, Z - S}; }
    constexpr FVector operator*(double S) const { return {X * S, Y * S, Z * S}; }
    constexpr FVector operator/(double S) const { return {X / S, Y / S, Z / S}; }
    constexpr FVector operator-() const { return {-X, -Y, -Z}; }

    constexpr FVector& operator+=(const FVector& V) { X += V.X; Y += V.Y; Z += V.Z; return *this; }
    constexpr FVector& operator-=(const FVector& V) { X -= V.X; Y -= V.Y; Z -= V.Z; return *this; }
    constexpr FVector& operator*=(const FVector& V) { X *= V.X; Y *= V.Y; Z *= V.Z; return *this; }
    constexpr FVector& operator*=(double S) { X *= S; Y *= S; Z *= S; return *this; }
    constexpr FVector& operator/=(double S) { X /= S; Y /= S; Z /= S; return *this; }

    constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
    constexpr bool operator!=(const FVector& V) const { return !(*this == V); }

    // Dot product. Mind the precedence: write (A | B) == C.
    constexpr double operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    // Cross product: Forward ^ Right == Up.
    constexpr FVector operator^(const FVector& V) const
    {
        return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X};
    }
    static constexpr double Dot(const FVector& A, const FVector& B) { return A | B; }
    static constexpr FVector Cross(const FVector& A, const FVector& B) { return A ^ B; }

    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
    constexpr double SizeSquared2D() const { return X * X + Y * Y; }
    double Size() const { return std::sqrt(SizeSquared()); }
    double Size2D() const { return std::sqrt(SizeSquared2D()); }

    // Tolerance bounds the squared length; anything shorter yields the zero vector.
    FVector GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const;
    // The horizontal direction, Z dropped.
    FVector GetSafeNormal2D(double Tolerance = UE_SMALL_NUMBER) const;
    // Normalises in place; false (and unchanged) when too short.
    bool Normalize(double Tolerance = UE_SMALL_NUMBER);

    constexpr bool IsZero() const { return X == 0.0 && Y == 0.0 && Z == 0.0; }
    constexpr bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
    }
    constexpr bool Equals(const FVector& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
    }

    static double Dist(const FVector& A, const FVector& B) { return (B - A).Size(); }
    static constexpr double DistSquared(const FVector& A, const FVector& B) { return (B - A).SizeSquared(); }
    static double Dist2D(const FVector& A, const FVector& B) { return (B - A).Size2D(); }

    // The rotator whose forward vector points along this one; roll is zero.
    FRotator Rotation() const;

    // "X=1.000 Y=2.000 Z=3.000"
    FString ToString() const;
};

constexpr FVector operator*(double S, const FVector& V) { return V * S; }

inline constexpr FVector FVector::ZeroVector{0.0, 0.0, 0.0};
inline constexpr FVector FVector::OneVector{1.0, 1.0, 1.0};
inline constexpr FVector FVector::UpVector{0.0, 0.0, 1.0};
inline constexpr FVector FVector::ForwardVector{1.0, 0.0, 0.0};
inline constexpr FVector FVector::RightVector{0.0, 1.0, 0.0};

struct FQuat;

struct FRotator
{
    double Pitch = 0.0;
    double Yaw = 0.0;
    double Roll = 0.0;

    static const FRotator ZeroRotator;

    constexpr FRotator() = default;
    constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}

    constexpr FRotator operator+(const FRotator& R) const { return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll}; }
    constexpr FRotator operator-(const FRotator& R) const { return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll}; }
    constexpr FRotator operator*(double S) const { return {Pitch * S, Yaw * S, Roll * S}; }
    constexpr FRotator& operator+=(const FRotator& R) { Pitch += R.Pitch; Yaw += R.Yaw; Roll += R.Roll; return *this; }
    constexpr FRotator& operator-=(const FRotator& R) { Pitch -= R.Pitch; Yaw -= R.Yaw; Roll -= R.Roll; return *this; }
    // Exact, axis by axis: 360 and 0 differ here; use Equals for the same orientation.
    constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
    constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }

    // The forward unit vector.
    FVector Vector() const;
    FQuat Quaternion() const;
    // Applies roll, then pitch, then yaw.
    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;

    // Each axis into (-180, 180].
    FRotator GetNormalized() const;
    void Normalize();
    // Each axis into [0, 360).
    FRotator Clamp() const;

    static double NormalizeAxis(double Angle);
    static double ClampAxis(double Angle);

    // Axis by axis after normalising, so 359.99999 and -0.00001 agree.
    bool Equals(const FRotator& R, double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const;

    // "P=10.000 Y=20.000 R=30.000"
    FString ToString() const;
};

inline constexpr FRotator FRotator::ZeroRotator{0.0, 0.0, 0.0};

struct FQuat
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double W = 1.0;

    static const FQuat Identity;

    // The identity rotation.
    constexpr FQuat() = default;
    constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    // Rotation about Axis by AngleRad radians, with the sense of yaw about +Z
    // (X toward Y). The axis need not be unit length; a zero axis gives Identity.
    FQuat(const FVector& Axis, double AngleRad);
    explicit FQuat(const FRotator& R);

    // Composition: (A * B) rotates by B first, then by A.
    constexpr FQuat operator*(const FQuat& Q) const
    {
        return {
            W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y,
            W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
            W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W,
            W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z,
        };
    }
    FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
    // Component by component; Q and -Q are the same rotation but compare unequal here.
    constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
    constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }

    FRotator Rotator() const;
    // Both assume a unit quaternion.
    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;

    FQuat Inverse() const;
    // A quaternion too short to normalise becomes Identity.
    FQuat GetNormalized(double Tolerance = UE_SMALL_NUMBER) const;
    void Normalize(double Tolerance = UE_SMALL_NUMBER);
    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
    double Size() const { return std::sqrt(SizeSquared()); }
    bool IsNormalized() const;

    // True when both describe the same rotation, which includes Q against -Q.
    bool Equals(const FQuat& Q, double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    // Angle in radians of the rotation between the two, in [0, pi].
    double AngularDistance(const FQuat& Q) const;

    FVector GetForwardVector() const;
    FVector GetRightVector() const;
    FVector GetUpVector() const;
    FVector GetAxis(EAxis Axis) const;

    FString ToString() const;
};

inline constexpr FQuat FQuat::Identity{0.0, 0.0, 0.0, 1.0};

// Row I is the image of basis axis I: forward, right, up.
struct FRotationMatrix
{
    double M[3][3];

    explicit FRotationMatrix(const FRotator& R);

    FVector TransformVector(const FVector& V) const;
    FVector InverseTransformVector(const FVector& V) const;
    FVector GetScaledAxis(EAxis Axis) const;
    // A pure rotation has unit axes, so this equals GetScaledAxis.
    FVector GetUnitAxis(EAxis Axis) const { return GetScaledAxis(Axis); }
};

struct FTransform
{
    FQuat Rotation = FQuat::Identity;
    FVector Translation = FVector::ZeroVector;
    FVector Scale3D = FVector::OneVector;

    static const FTransform Identity;

    constexpr FTransform() = default;
    explicit constexpr FTransform(const FQuat& InRotation, const FVector& InTranslation = FVector::ZeroVector,
                                  const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
    {
    }
    explicit FTransform(const FRotator& InRotation, const FVector& InTranslation = FVector::ZeroVector,
                        const FVector& InScale3D = FVector::OneVector);
    explicit constexpr FTransform(const FVector& InTranslation) : Translation(InTranslation) {}

    const FVector& GetLocation() const { return Translation; }
    const FVector& GetTranslation() const { return Translation; }
    const FQuat& GetRotation() const { return Rotation; }
    const FVector& GetScale3D() const { return Scale3D; }
    FRotator Rotator() const { return Rotation.Rotator(); }
    void SetLocation(const FVector& V) { Translation = V; }
    void SetTranslation(const FVector& V) { Translation = V; }
    void SetRotation(const FQuat& Q) { Rotation = Q; }
    void SetScale3D(const FVector& S) { Scale3D = S; }

    // Scale, then rotate, then translate.
    FVector TransformPosition(const FVector& P) const;
    // Scale, then rotate.
    FVector TransformVector(const FVector& V) const;
    FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
    // Exact inverses of the two above, even for non-uniform scale; a zero scale
    // component maps to zero.
    FVector InverseTransformPosition(const FVector& P) const;
    FVector InverseTransformVector(const FVector& V) const;

    FVector GetUnitAxis(EAxis Axis) const { return Rotation.GetAxis(Axis); }
    FVector GetScaledAxis(EAxis Axis) const;

    // Exact for uniform scale; with non-uniform scale and rotation the result is
    // the usual approximation, since scale-then-rotate cannot express it.
    FTransform Inverse() const;
    // The transform X for which X * Other == *this: this one expressed relative to Other.
    FTransform GetRelativeTransform(const FTransform& Other) const;

    bool Equals(const FTransform& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const;

    FString ToString() const;
};

// A relative to B: a child's relative transform times its parent's world
// transform is the child's world transform, so that
// (A * B).TransformPosition(P) == B.TransformPosition(A.TransformPosition(P)).
FTransform operator*(const FTransform& A, const FTransform& B);

inline constexpr FTransform FTransform::Identity{};

// Full precision, unlike ToString.
std::ostream& operator<<(std::ostream& Out, const FVector2D& V);
std::ostream& operator<<(std::ostream& Out, const FVector& V);
std::ostream& operator<<(std::ostream& Out, const FRotator& R);
std::ostream& operator<<(std::ostream& Out, const FQuat& Q);
std::ostream& operator<<(std::ostream& Out, const FTransform& T);
