#pragma once

#include "CoreUObject/UObjectGlobals.h"
#include "EnhancedInput/InputActionValue.h"

class UEnhancedPlayerInput;

// Reshapes a value on its way from a key to an action. Modifiers are shared
// assets: they keep no state of their own between frames.
class UInputModifier : public UObject
{
    DECLARE_CLASS(UInputModifier, UObject)

public:
    UInputModifier() {}

    virtual FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime);
};

class UInputModifierNegate : public UInputModifier
{
    DECLARE_CLASS(UInputModifierNegate, UInputModifier)

public:
    UInputModifierNegate() {}

    bool bX = true;
    bool bY = true;
    bool bZ = true;

    FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime) override;
};

// Each order names which input component lands in X, Y and Z: YXZ moves the
// input's Y into X and its X into Y, which puts a 1-D key on the Y axis.
enum class EInputAxisSwizzle : uint8
{
    YXZ,
    ZYX,
    XZY,
    YZX,
    ZXY,
};

class UInputModifierSwizzleAxis : public UInputModifier
{
    DECLARE_CLASS(UInputModifierSwizzleAxis, UInputModifier)

public:
    UInputModifierSwizzleAxis() {}

    EInputAxisSwizzle Order = EInputAxisSwizzle::YXZ;

    FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime) override;
};

// Multiplies component by component.
class UInputModifierScalar : public UInputModifier
{
    DECLARE_CLASS(UInputModifierScalar, UInputModifier)

public:
    UInputModifierScalar() {}

    FVector Scalar = FVector::OneVector;

    FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime) override;
};
