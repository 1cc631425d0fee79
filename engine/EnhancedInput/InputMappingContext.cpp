/*
 * Edits a context's list of key mappings and reports what the list refers to for garbage
 * collection. The collector enters through the context, which has each mapping report its own
 * action, triggers and modifiers with the context as the referencing object.
 */
#include "EnhancedInput/InputMappingContext.h"

#include "CoreUObject/GarbageCollection.h"

#include <algorithm>

IMPLEMENT_CLASS(UInputMappingContext, "/Script/EnhancedInput", "Input", CLASS_None)

void FEnhancedActionKeyMapping::AddReferencedObjects(FReferenceCollector& Collector, const UObject* ReferencingObject)
{
    // Actions are shared assets that the mapping only reads, but it is what keeps them alive.
    UInputAction* MutableAction = const_cast<UInputAction*>(Action);
    // The local copy supplies the non-const pointer, and writing it back afterwards keeps any
    // change made to it during the call.
    Collector.AddReferencedObject(MutableAction, ReferencingObject);
    Action = MutableAction;
    for (UInputTrigger*& Trigger : Triggers)
    {
        Collector.AddReferencedObject(Trigger, ReferencingObject);
    }
    for (UInputModifier*& Modifier : Modifiers)
    {
        Collector.AddReferencedObject(Modifier, ReferencingObject);
    }
}

void UInputMappingContext::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    for (FEnhancedActionKeyMapping& Mapping : static_cast<UInputMappingContext*>(This)->Mappings)
    {
        Mapping.AddReferencedObjects(Collector, This);
    }
}

FEnhancedActionKeyMapping& UInputMappingContext::MapKey(const UInputAction* Action, FKey ToKey)
{
    // Appends without looking for duplicates: mapping the same key to the same action twice gives
    // two entries, which UnmapKey removes together.
    return Mappings.emplace_back(Action, ToKey);
}

void UInputMappingContext::UnmapKey(const UInputAction* Action, FKey Key)
{
    // Both must match, so the action's other keys and the key's other actions stay mapped. Without
    // a match the list is unchanged.
    std::erase_if(Mappings, [&](const FEnhancedActionKeyMapping& M) { return M.Action == Action && M.Key == Key; });
}

void UInputMappingContext::UnmapAllKeysFromAction(const UInputAction* Action)
{
    std::erase_if(Mappings, [&](const FEnhancedActionKeyMapping& M) { return M.Action == Action; });
}
