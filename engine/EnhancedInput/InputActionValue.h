#pragma once

#include "Core/MathTypes.h"

#include <iosfwd>

enum class EInputActionValueType : uint8
{
    Boolean,
    Axis1D,
    Axis2D,
    Axis3D,
};

// The value of an action or of a key: three doubles, of which the value type
// uses the first one (Boolean, Axis1D), two or all three.
struct FInputActionValue
{
    FVector Value = FVector::ZeroVector;
    EInputActionValueType ValueType = EInputActionValueType::Boolean;

    FInputActionValue() = default;
    explicit FInputActionValue(bool bValue) : Value(bValue ? 1.0 : 0.0, 0.0, 0.0), ValueType(EInputActionValueType::Boolean) {}
    explicit FInputActionValue(double X) : Value(X, 0.0, 0.0), ValueType(EInputActionValueType::Axis1D) {}
    explicit FInputActionValue(float X) : FInputActionValue(double(X)) {}
    explicit FInputActionValue(const FVector2D& V) : Value(V.X, V.Y, 0.0), ValueType(EInputActionValueType::Axis2D) {}
    explicit FInputActionValue(const FVector& V) : Value(V), ValueType(EInputActionValueType::Axis3D) {}
    // Components the type does not use are dropped.
    FInputActionValue(EInputActionValueType InType, const FVector& InValue) : Value(InValue), ValueType(InType)
    {
        ClearUnusedComponents();
    }

    // The value as another type: components the new type does not use are dropped.
    FInputActionValue ConvertTo(EInputActionValueType InType) const { return FInputActionValue(InType, Value); }
    // Zero, keeping the type.
    void Reset() { Value = FVector::ZeroVector; }

    EInputActionValueType GetValueType() const { return ValueType; }

    template <class T>
    T Get() const;

    double GetMagnitudeSq() const { return Value.SizeSquared(); }
    double GetMagnitude() const { return Value.Size(); }
    bool IsNonZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const { return GetMagnitudeSq() >= Tolerance * Tolerance; }

    // The sum takes the wider of the two types.
    FInputActionValue& operator+=(const FInputActionValue& Rhs)
    {
        Value += Rhs.Value;
        ValueType = ValueType < Rhs.ValueType ? Rhs.ValueType : ValueType;
        return *this;
    }
    friend FInputActionValue operator+(FInputActionValue A, const FInputActionValue& B) { return A += B; }
    friend bool operator==(const FInputActionValue& A, const FInputActionValue& B)
    {
        return A.ValueType == B.ValueType && A.Value == B.Value;
    }

    FString ToString() const;

private:
    void ClearUnusedComponents()
    {
        if (ValueType == EInputActionValueType::Boolean || ValueType == EInputActionValueType::Axis1D)
        {
            Value.Y = 0.0;
        }
        if (ValueType != EInputActionValueType::Axis3D)
        {
            Value.Z = 0.0;
        }
    }
};

template <>
inline bool FInputActionValue::Get<bool>() const
{
    return IsNonZero();
}
template <>
inline double FInputActionValue::Get<double>() const
{
    return Value.X;
}
template <>
inline float FInputActionValue::Get<float>() const
{
    return float(Value.X);
}
template <>
inline FVector2D FInputActionValue::Get<FVector2D>() const
{
    return FVector2D(Value.X, Value.Y);
}
template <>
inline FVector FInputActionValue::Get<FVector>() const
{
    return Value;
}

const TCHAR* LexToString(EInputActionValueType Type);
std::ostream& operator<<(std::ostream& Out, const FInputActionValue& Value);
