/*
 * Declares static timer helpers that take a context object to name the world and a handle to name
 * the timer, and keep no state themselves.
 */
#pragma once

#include "Engine/EngineTypes.h"
#include "Engine/TimerManager.h"

class UKismetSystemLibrary : public UObject
{
    DECLARE_CLASS(UKismetSystemLibrary, UObject)

public:
    explicit UKismetSystemLibrary(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // Clears the timer in the context's world, when there is one, then empties the handle.
    static void K2_ClearAndInvalidateTimerHandle(const UObject* WorldContextObject, FTimerHandle& Handle);
    // The handle comes by value, so the caller's copy keeps its old value;
    // K2_ClearAndInvalidateTimerHandle takes a reference and can empty it.
    static void K2_ClearTimerHandle(const UObject* WorldContextObject, FTimerHandle Handle);
    static bool K2_IsTimerActiveHandle(const UObject* WorldContextObject, FTimerHandle Handle);
    static bool K2_TimerExistsHandle(const UObject* WorldContextObject, FTimerHandle Handle);
    static float K2_GetTimerRemainingTimeHandle(const UObject* WorldContextObject, FTimerHandle Handle);
};
