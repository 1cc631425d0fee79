/*
 * Turns action values and their types into text. ToString shows just the components the type uses,
 * while the stream operator writes the type's name and the whole vector.
 */
#include "EnhancedInput/InputActionValue.h"

#include <ostream>

const TCHAR* LexToString(EInputActionValueType Type)
{
    switch (Type)
    {
    case EInputActionValueType::Boolean:
        return TEXT("Boolean");
    case EInputActionValueType::Axis1D:
        return TEXT("Axis1D");
    case EInputActionValueType::Axis2D:
        return TEXT("Axis2D");
    case EInputActionValueType::Axis3D:
        return TEXT("Axis3D");
    }
    // Reached only by a number outside the enumerators, such as one made by a cast.
    return TEXT("Unknown");
}

FString FInputActionValue::ToString() const
{
    switch (ValueType)
    {
    case EInputActionValueType::Boolean:
        // Get<bool> compares the magnitude with a small tolerance, so a tiny non-zero value still
        // prints as false.
        return Get<bool>() ? FString(TEXT("true")) : FString(TEXT("false"));
    case EInputActionValueType::Axis1D:
        return FString::FromUtf8(std::to_string(Value.X));
    case EInputActionValueType::Axis2D:
        return FVector2D(Value.X, Value.Y).ToString();
    case EInputActionValueType::Axis3D:
        return Value.ToString();
    }
    return FString();
}

std::ostream& operator<<(std::ostream& Out, const FInputActionValue& Value)
{
    return Out << FString(LexToString(Value.ValueType)) << "(" << Value.Value << ")";
}
