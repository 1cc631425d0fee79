#pragma once

#include "EnhancedInput/InputCoreTypes.h"
#include "EnhancedInput/InputMappingContext.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

class APlayerController;
class UInputComponent;

// The input of one local player: the state of its keys, the key mappings in
// force, and what each mapped action did in the last processed frame.
class UEnhancedPlayerInput : public UObject
{
    DECLARE_CLASS(UEnhancedPlayerInput, UObject)

public:
    UEnhancedPlayerInput() {}

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    // A button goes down or up; false for keys that are not buttons.
    bool InputKey(const FKey& Key, EInputEvent Event);
    // A 1-D axis moves: the mouse's deltas add up over the frame, other axes
    // take the value as their position. False for keys that are not 1-D axes.
    bool InputAxis(const FKey& Key, float Delta);

    bool IsPressed(const FKey& Key) const;
    // The value of the key's X: a button is 1 or 0.
    float GetRawKeyValue(const FKey& Key) const;
    // A 2-D axis answers its two axes in X and Y.
    FVector GetRawVectorKeyValue(const FKey& Key) const;

    // Every button held now reads zero until it is released.
    void IgnorePressedKeysUntilRelease();
    bool IsKeyIgnoredUntilRelease(const FKey& Key) const { return IgnoredUntilRelease.contains(Key.KeyName); }

    // The mappings in force, highest priority first; the subsystem sets them.
    void SetAppliedMappings(std::vector<FEnhancedActionKeyMapping> InMappings);
    const std::vector<FEnhancedActionKeyMapping>& GetEnhancedActionMappings() const { return AppliedMappings; }

    // One frame: a pending rebuild of the mappings runs first; then the actions
    // are evaluated, their events go to the bindings of the stack (the last
    // component on top), and the frame's mouse movement is spent.
    void ProcessInputStack(const std::vector<UInputComponent*>& InputComponentStack, float DeltaTime);
    // The same, with the controller's input stack.
    void ProcessInputStack(APlayerController* PlayerController, float DeltaTime);

    // Values, trigger states and events of every action, from the keys as they are now.
    void EvaluateKeyMapState(float DeltaTime);
    // Runs the bindings of the stack for the events EvaluateKeyMapState found.
    void EvaluateInputDelegates(const std::vector<UInputComponent*>& InputComponentStack);

    const FInputActionInstance* FindActionInstanceData(const UInputAction* Action) const;
    // Zero of the action's type for an action that has not been evaluated.
    FInputActionValue GetActionValue(const UInputAction* Action) const;
    // Frames processed so far.
    uint64 GetProcessedFrameCount() const { return ProcessedFrames; }

private:
    struct FKeyState
    {
        bool bDown = false;
        // Down at some moment since the last frame, even if up again by now.
        bool bDownThisFrame = false;
        double AxisValue = 0.0;
    };

    // Per player and per mapping: what each of the mapping's triggers saw the frame before.
    struct FMappingTriggerMemory
    {
        std::vector<FInputActionValue> LastValues;
    };

    FInputActionInstance& FindOrAddInstance(const UInputAction* Action);
    double GetAxisValue(FName Key) const;
    // Runs each trigger on the value with its own memory; answers the combined state.
    ETriggerState UpdateTriggers(const std::vector<UInputTrigger*>& Triggers, std::vector<FInputActionValue>& LastValues,
                                 const FInputActionValue& Value, float DeltaTime, bool& bOutAnyTrigger) const;
    void EndFrame();

    std::unordered_map<FName, FKeyState> KeyStates;
    std::unordered_set<FName> IgnoredUntilRelease;
    std::vector<FEnhancedActionKeyMapping> AppliedMappings;
    // Parallel to AppliedMappings.
    std::vector<FMappingTriggerMemory> MappingTriggerMemory;
    // In the order their actions were first mapped.
    std::vector<FInputActionInstance> ActionInstances;
    uint64 ProcessedFrames = 0;
};
