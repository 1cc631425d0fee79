/*
 * Turns an action's modified value into a trigger state, and two states in a row into the events
 * of a frame. Each UpdateState tests the value through IsActuated; the ones that react to a change
 * also test LastValue, which they read but never update. No state is remembered here, so
 * GetTriggerEventsFromTransition has to be given both.
 */
#include "EnhancedInput/InputTriggers.h"

IMPLEMENT_CLASS(UInputTrigger, "/Script/EnhancedInput", "Input", CLASS_Abstract)
IMPLEMENT_CLASS(UInputTriggerDown, "/Script/EnhancedInput", "Input", CLASS_None)
IMPLEMENT_CLASS(UInputTriggerPressed, "/Script/EnhancedInput", "Input", CLASS_None)
IMPLEMENT_CLASS(UInputTriggerReleased, "/Script/EnhancedInput", "Input", CLASS_None)

ETriggerEvent GetTriggerEventsFromTransition(ETriggerState LastState, ETriggerState NewState)
{
    using S = ETriggerState;
    using E = ETriggerEvent;
    switch (LastState)
    {
    // Going straight from None to Triggered gives both flags, so Started is not lost when the
    // Ongoing stage is skipped.
    case S::None:
        return NewState == S::Triggered ? E::Started | E::Triggered : NewState == S::Ongoing ? E::Started : E::None;
    // Falling back to None is Canceled from here but Completed from Triggered, so the events tell
    // whether the action had fired.
    case S::Ongoing:
        return NewState == S::Triggered ? E::Triggered : NewState == S::Ongoing ? E::Ongoing : E::Canceled;
    case S::Triggered:
        return NewState == S::Triggered ? E::Triggered : NewState == S::Ongoing ? E::Ongoing : E::Completed;
    }
    return E::None;
}

const TCHAR* LexToString(ETriggerEvent Event)
{
    switch (Event)
    {
    case ETriggerEvent::None:
        return TEXT("None");
    case ETriggerEvent::Triggered:
        return TEXT("Triggered");
    case ETriggerEvent::Started:
        return TEXT("Started");
    case ETriggerEvent::Ongoing:
        return TEXT("Ongoing");
    case ETriggerEvent::Canceled:
        return TEXT("Canceled");
    case ETriggerEvent::Completed:
        return TEXT("Completed");
    // Combined flags match no single label: Started with Triggered is 2 | 1 = 3 and ends here.
    default:
        return TEXT("Several");
    }
}

const TCHAR* LexToString(ETriggerState State)
{
    switch (State)
    {
    case ETriggerState::None:
        return TEXT("None");
    case ETriggerState::Ongoing:
        return TEXT("Ongoing");
    case ETriggerState::Triggered:
        return TEXT("Triggered");
    }
    return TEXT("Unknown");
}

ETriggerState UInputTrigger::UpdateState(const UEnhancedPlayerInput*, FInputActionValue ModifiedValue, float)
{
    return IsActuated(ModifiedValue) ? ETriggerState::Triggered : ETriggerState::None;
}

ETriggerState UInputTriggerDown::UpdateState(const UEnhancedPlayerInput*, FInputActionValue ModifiedValue, float)
{
    return IsActuated(ModifiedValue) ? ETriggerState::Triggered : ETriggerState::None;
}

ETriggerState UInputTriggerPressed::UpdateState(const UEnhancedPlayerInput*, FInputActionValue ModifiedValue, float)
{
    // With the threshold 0.5, going from 0.2 to 0.6 fires, as 0.04 < 0.25 <= 0.36. Staying at 0.6
    // then answers None, so a held key is Completed one frame later.
    return IsActuated(ModifiedValue) && !IsActuated(LastValue) ? ETriggerState::Triggered : ETriggerState::None;
}

ETriggerState UInputTriggerReleased::UpdateState(const UEnhancedPlayerInput*, FInputActionValue ModifiedValue, float)
{
    if (IsActuated(ModifiedValue))
    {
        return ETriggerState::Ongoing;
    }
    // LastValue tells the frame of letting go from plain rest, where both values are below the
    // threshold.
    return IsActuated(LastValue) ? ETriggerState::Triggered : ETriggerState::None;
}
