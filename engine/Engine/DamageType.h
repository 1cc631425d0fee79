#pragma once

#include "Engine/EngineTypes.h"

// The kind of damage; a class, not an instance, describes it.
class UDamageType : public UObject
{
    DECLARE_CLASS(UDamageType, UObject)

public:
    explicit UDamageType(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    bool bCausedByWorld = false;
    bool bScaleMomentumByMass = true;
    float DamageImpulse = 800.f;
};

struct FDamageEvent
{
    TSubclassOf<UDamageType> DamageTypeClass;

    FDamageEvent() = default;
    explicit FDamageEvent(TSubclassOf<UDamageType> InDamageTypeClass) : DamageTypeClass(InDamageTypeClass) {}
};
