/*
 * Computes the change each modifier makes to a value. Every ModifyRaw here takes its own copy,
 * keeps the value's type and ignores the player input and the frame time.
 */
#include "EnhancedInput/InputModifiers.h"

IMPLEMENT_CLASS(UInputModifier, "/Script/EnhancedInput", "Input", CLASS_Abstract)
IMPLEMENT_CLASS(UInputModifierNegate, "/Script/EnhancedInput", "Input", CLASS_None)
IMPLEMENT_CLASS(UInputModifierSwizzleAxis, "/Script/EnhancedInput", "Input", CLASS_None)
IMPLEMENT_CLASS(UInputModifierScalar, "/Script/EnhancedInput", "Input", CLASS_None)

FInputActionValue UInputModifier::ModifyRaw(const UEnhancedPlayerInput*, FInputActionValue CurrentValue, float)
{
    // A modifier class that does not override this has no effect on the value.
    return CurrentValue;
}

FInputActionValue UInputModifierNegate::ModifyRaw(const UEnhancedPlayerInput*, FInputActionValue CurrentValue, float)
{
    // Each set flag flips one axis: with only bX set, (2, 3, 0) becomes (-2, 3, 0).
    const FVector Sign(bX ? -1.0 : 1.0, bY ? -1.0 : 1.0, bZ ? -1.0 : 1.0);
    return FInputActionValue(CurrentValue.GetValueType(), CurrentValue.Value * Sign);
}

FInputActionValue UInputModifierSwizzleAxis::ModifyRaw(const UEnhancedPlayerInput*, FInputActionValue CurrentValue, float)
{
    const FVector& In = CurrentValue.Value;
    // Starting from the input leaves the value unchanged if Order matches none of the cases.
    FVector Out = In;
    switch (Order)
    {
    case EInputAxisSwizzle::YXZ:
        Out = FVector(In.Y, In.X, In.Z);
        break;
    case EInputAxisSwizzle::ZYX:
        Out = FVector(In.Z, In.Y, In.X);
        break;
    case EInputAxisSwizzle::XZY:
        Out = FVector(In.X, In.Z, In.Y);
        break;
    case EInputAxisSwizzle::YZX:
        // Takes (1, 2, 3) to (2, 3, 1), whereas ZXY below takes it to (3, 1, 2).
        Out = FVector(In.Y, In.Z, In.X);
        break;
    case EInputAxisSwizzle::ZXY:
        Out = FVector(In.Z, In.X, In.Y);
        break;
    }
    // Components the type does not use are dropped here, so the value must already be 2-D or wider
    // for X to survive a move to Y: as Axis2D, (1, 0, 0) becomes (0, 1, 0).
    return FInputActionValue(CurrentValue.GetValueType(), Out);
}

FInputActionValue UInputModifierScalar::ModifyRaw(const UEnhancedPlayerInput*, FInputActionValue CurrentValue, float)
{
    // A zero in Scalar silences that axis, and the default of ones changes nothing.
    return FInputActionValue(CurrentValue.GetValueType(), CurrentValue.Value * Scalar);
}
