#pragma once

#include "CoreUObject/UObjectGlobals.h"
#include "EnhancedInput/InputActionValue.h"

class UEnhancedPlayerInput;

// What happened to an action this frame; several can happen at once.
enum class ETriggerEvent : uint8
{
    None = 0,
    Triggered = 1 << 0,
    Started = 1 << 1,
    Ongoing = 1 << 2,
    Canceled = 1 << 3,
    Completed = 1 << 4,
};
ENUM_CLASS_FLAGS(ETriggerEvent)

enum class ETriggerState : uint8
{
    None,
    Ongoing,
    Triggered,
};

// The events of one frame, from the state of the frame before and this one.
ETriggerEvent GetTriggerEventsFromTransition(ETriggerState LastState, ETriggerState NewState);

const TCHAR* LexToString(ETriggerEvent Event);
const TCHAR* LexToString(ETriggerState State);

// Decides from a modified value whether its action fires. A trigger asset is
// shared by every player, so the engine hands each use of it the value it saw
// the frame before in LastValue, and keeps that per player and per mapping.
class UInputTrigger : public UObject
{
    DECLARE_CLASS(UInputTrigger, UObject)

public:
    UInputTrigger() {}

    // On the value's magnitude.
    float ActuationThreshold = 0.5f;
    FInputActionValue LastValue;

    bool IsActuated(const FInputActionValue& Value) const
    {
        return Value.GetMagnitudeSq() >= double(ActuationThreshold) * double(ActuationThreshold);
    }

    virtual ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime);
};

// Triggered on every frame the value is actuated.
class UInputTriggerDown : public UInputTrigger
{
    DECLARE_CLASS(UInputTriggerDown, UInputTrigger)

public:
    UInputTriggerDown() {}

    ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime) override;
};

// Triggered once, on the frame actuation begins.
class UInputTriggerPressed : public UInputTrigger
{
    DECLARE_CLASS(UInputTriggerPressed, UInputTrigger)

public:
    UInputTriggerPressed() {}

    ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime) override;
};

// Ongoing while actuated, Triggered on the frame actuation ends.
class UInputTriggerReleased : public UInputTrigger
{
    DECLARE_CLASS(UInputTriggerReleased, UInputTrigger)

public:
    UInputTriggerReleased() {}

    ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime) override;
};
