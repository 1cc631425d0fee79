#pragma once

#include "Engine/ActorComponent.h"

// The engine's input component: a place for the input layer's bindings. The
// engine makes one for each pawn a local player possesses (of the class
// FEngineConfig names) and puts it on the player controller's input stack.
class UInputComponent : public UActorComponent
{
    DECLARE_CLASS(UInputComponent, UActorComponent)

public:
    explicit UInputComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // Set, the components below this one on the stack get no input.
    uint8 bBlockInput = 0;
};
