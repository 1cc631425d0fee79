#pragma once

#include "EnhancedInput/InputAction.h"
#include "EnhancedInput/InputCoreTypes.h"

#include <vector>

// One key driving one action, with the triggers and modifiers of this use of the key.
struct FEnhancedActionKeyMapping
{
    FEnhancedActionKeyMapping() = default;
    FEnhancedActionKeyMapping(const UInputAction* InAction, const FKey& InKey) : Action(InAction), Key(InKey) {}

    const UInputAction* Action = nullptr;
    FKey Key;
    std::vector<UInputTrigger*> Triggers;
    std::vector<UInputModifier*> Modifiers;

    // Reports the action, triggers and modifiers to the collector.
    void AddReferencedObjects(FReferenceCollector& Collector, const UObject* ReferencingObject);
};

// A set of key mappings that a player has in force while the context is applied.
class UInputMappingContext : public UObject
{
    DECLARE_CLASS(UInputMappingContext, UObject)

public:
    UInputMappingContext() {}

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    std::vector<FEnhancedActionKeyMapping> Mappings;

    const std::vector<FEnhancedActionKeyMapping>& GetMappings() const { return Mappings; }
    // The reference is good until the next mapping is added or removed.
    FEnhancedActionKeyMapping& MapKey(const UInputAction* Action, FKey ToKey);
    // Removes every mapping of that key to that action.
    void UnmapKey(const UInputAction* Action, FKey Key);
    void UnmapAllKeysFromAction(const UInputAction* Action);
    void UnmapAll() { Mappings.clear(); }
};
