/*
 * Wires enhanced input into the engine configuration. Startup sets the input component class,
 * lists the local player subsystem and installs a hook, through which the engine then hands over
 * each controller's frame. The hook finds the player input by way of the controller's local player
 * and lets it process that controller's input stack.
 */
#include "EnhancedInput/EnhancedInputModule.h"

#include "Engine/EngineConfig.h"
#include "Engine/PlayerController.h"
#include "EnhancedInput/EnhancedInputComponent.h"
#include "EnhancedInput/EnhancedInputSubsystems.h"

#include <algorithm>

namespace
{
bool GStarted = false;

void ProcessPlayerInput(APlayerController* PlayerController, float DeltaTime)
{
    if (!PlayerController)
    {
        return;
    }
    UEnhancedInputLocalPlayerSubsystem* Subsystem =
        ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(PlayerController->GetLocalPlayer());
    // The player input is made in the subsystem's Initialize, so a controller whose subsystem has
    // none yet gets no input processing.
    if (Subsystem && Subsystem->GetPlayerInput())
    {
        Subsystem->GetPlayerInput()->ProcessInputStack(PlayerController, DeltaTime);
    }
}
} // namespace

void FEnhancedInputModule::Startup()
{
    // Content finds these classes by path alone; naming each here keeps its
    // object file, and so its registration, in any program that starts the module.
    for (FStaticClassFunction StaticClassOf :
         {&UInputAction::StaticClass, &UInputMappingContext::StaticClass, &UInputModifierNegate::StaticClass,
          &UInputModifierSwizzleAxis::StaticClass, &UInputModifierScalar::StaticClass, &UInputTriggerDown::StaticClass,
          &UInputTriggerPressed::StaticClass, &UInputTriggerReleased::StaticClass, &UEnhancedPlayerInput::StaticClass})
    {
        StaticClassOf();
    }

    FEngineConfig& Config = FEngineConfig::Get();
    Config.DefaultInputComponentClass = UEnhancedInputComponent::StaticClass();
    UClass* SubsystemClass = UEnhancedInputLocalPlayerSubsystem::StaticClass();
    // The settings around this one are plain assignments that can be repeated, but this is a list:
    // without the search, a second Startup would enter the subsystem class twice.
    if (std::find(Config.LocalPlayerSubsystemClasses.begin(), Config.LocalPlayerSubsystemClasses.end(), SubsystemClass) ==
        Config.LocalPlayerSubsystemClasses.end())
    {
        Config.LocalPlayerSubsystemClasses.push_back(SubsystemClass);
    }
    Config.ProcessPlayerInputHook = &ProcessPlayerInput;
    GStarted = true;
}

bool FEnhancedInputModule::IsStarted()
{
    return GStarted;
}
