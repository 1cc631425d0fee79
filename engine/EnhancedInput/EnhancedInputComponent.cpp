#include "EnhancedInput/EnhancedInputComponent.h"

#include <algorithm>

IMPLEMENT_CLASS(UEnhancedInputComponent, "/Script/EnhancedInput", "Input", CLASS_None)

namespace
{
// Handles are unique across every component of the program, so one handle
// names one binding wherever it was made.
std::atomic<uint32> GInputBindingHandle{0};
} // namespace

FEnhancedInputActionEventBinding::FEnhancedInputActionEventBinding(const UInputAction* InAction, ETriggerEvent InTriggerEvent)
    : Action(InAction), TriggerEvent(InTriggerEvent), Handle(GInputBindingHandle.fetch_add(1) + 1)
{
}

uint32 FEnhancedInputActionEventBinding::PeekNextHandle()
{
    return GInputBindingHandle.load() + 1;
}

UEnhancedInputComponent::UEnhancedInputComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

bool UEnhancedInputComponent::RemoveBindingByHandle(uint32 Handle)
{
    return std::erase_if(EnhancedActionEventBindings, [Handle](const auto& Binding) { return Binding->GetHandle() == Handle; }) > 0;
}
