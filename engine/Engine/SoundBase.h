/*
 * Describes a sound by its length, volume and pitch, each 1 unless set, for code that plays it.
 */
#pragma once

#include "Engine/EngineTypes.h"

class USoundBase : public UObject
{
    DECLARE_CLASS(USoundBase, UObject)

public:
    explicit USoundBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // Seconds.
    float Duration = 1.f;
    float Volume = 1.f;
    float Pitch = 1.f;

    float GetDuration() const { return Duration; }
};
