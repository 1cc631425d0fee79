#pragma once

#include "EnhancedInput/InputModifiers.h"
#include "EnhancedInput/InputTriggers.h"

#include <vector>

// Something a player can do, whatever keys do it: content makes these and
// sets their triggers and modifiers.
class UInputAction : public UObject
{
    DECLARE_CLASS(UInputAction, UObject)

public:
    UInputAction() {}

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    EInputActionValueType ValueType = EInputActionValueType::Boolean;
    // Evaluated on the action's summed value, after each mapping's own.
    std::vector<UInputTrigger*> Triggers;
    // Applied to each mapping's value after the mapping's own modifiers.
    std::vector<UInputModifier*> Modifiers;
};

// The state of one action for one player, as of the last processed frame.
struct FInputActionInstance
{
    FInputActionInstance() = default;
    explicit FInputActionInstance(const UInputAction* InSourceAction)
        : SourceAction(InSourceAction),
          Value(InSourceAction ? InSourceAction->ValueType : EInputActionValueType::Boolean, FVector::ZeroVector)
    {
    }

    const UInputAction* GetSourceAction() const { return SourceAction; }
    FInputActionValue GetValue() const { return Value; }
    ETriggerEvent GetTriggerEvent() const { return TriggerEvent; }
    ETriggerState GetTriggerState() const { return TriggerState; }
    // Seconds since the action left None. The frame it returns to None still
    // reads the run it ended, so Completed and Canceled handlers can see how long it lasted.
    float GetElapsedTime() const { return ElapsedProcessedTime; }
    // Of those, the seconds it was Triggered.
    float GetTriggeredTime() const { return ElapsedTriggeredTime; }

    const UInputAction* SourceAction = nullptr;
    FInputActionValue Value;
    ETriggerState TriggerState = ETriggerState::None;
    ETriggerEvent TriggerEvent = ETriggerEvent::None;
    float ElapsedProcessedTime = 0.f;
    float ElapsedTriggeredTime = 0.f;
    // What the action's own triggers saw last frame, one per trigger.
    std::vector<FInputActionValue> TriggerLastValues;
};
