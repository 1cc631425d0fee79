/*
 * Reports an action's triggers and modifiers to the garbage collector, after the base class has
 * reported its own references; the loops pass the array elements themselves, not copies.
 */
#include "EnhancedInput/InputAction.h"

#include "CoreUObject/GarbageCollection.h"

IMPLEMENT_CLASS(UInputAction, "/Script/EnhancedInput", "Input", CLASS_None)

void UInputAction::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    UInputAction* Action = static_cast<UInputAction*>(This);
    for (UInputTrigger*& Trigger : Action->Triggers)
    {
        Collector.AddReferencedObject(Trigger, This);
    }
    for (UInputModifier*& Modifier : Action->Modifiers)
    {
        Collector.AddReferencedObject(Modifier, This);
    }
}
