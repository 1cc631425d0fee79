/*
 * Turns key events into action values, trigger states and delegate calls for one player. InputKey
 * and InputAxis only record into KeyStates; nothing is evaluated until ProcessInputStack runs a
 * frame. A frame first lets the owning subsystem rebuild the mappings, then computes each action
 * from its mapped keys, calls the matching bindings, and finally clears what counts for one frame
 * only. Trigger memory is held here per mapping and per action, and it is carried across rebuilds
 * along with the action instances.
 */
#include "EnhancedInput/EnhancedPlayerInput.h"

#include "CoreUObject/GarbageCollection.h"
#include "Engine/PlayerController.h"
#include "EnhancedInput/EnhancedInputComponent.h"
#include "EnhancedInput/EnhancedInputSubsystems.h"

#include <algorithm>
#include <utility>

IMPLEMENT_CLASS(UEnhancedPlayerInput, "/Script/EnhancedInput", "Input", CLASS_Transient)

namespace
{
// Null entries do not count, so an action whose triggers are all null is treated as having none,
// in step with UpdateTriggers, which skips them.
bool HasLiveEntry(const auto& Objects)
{
    return std::any_of(Objects.begin(), Objects.end(), [](const auto* Object) { return Object != nullptr; });
}

void CombineState(ETriggerState& Combined, ETriggerState State)
{
    // The strongest state wins by the numeric order of ETriggerState, so this depends on the order
    // in which its values are declared.
    Combined = std::max(Combined, State);
}

// A component takes input unless it, or the actor it belongs to, is on its way out.
bool CanTakeInput(const UInputComponent* Component)
{
    if (!Component || Component->IsGarbage())
    {
        return false;
    }
    const AActor* Owner = Component->GetOwner();
    // A component without an owner still takes input.
    return !Owner || (!Owner->IsGarbage() && !Owner->IsActorBeingDestroyed());
}
} // namespace

void UEnhancedPlayerInput::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    UEnhancedPlayerInput* Input = static_cast<UEnhancedPlayerInput*>(This);
    for (FEnhancedActionKeyMapping& Mapping : Input->AppliedMappings)
    {
        Mapping.AddReferencedObjects(Collector, This);
    }
    for (FInputActionInstance& Instance : Input->ActionInstances)
    {
        // Written back because the collector may clear the pointer; the next EvaluateKeyMapState
        // drops instances whose action has become null.
        UInputAction* Action = const_cast<UInputAction*>(Instance.SourceAction);
        Collector.AddReferencedObject(Action, This);
        Instance.SourceAction = Action;
    }
}

bool UEnhancedPlayerInput::InputKey(const FKey& Key, EInputEvent Event)
{
    if (!Key.IsButton())
    {
        return false;
    }
    FKeyState& State = KeyStates[Key.KeyName];
    switch (Event)
    {
    case IE_Pressed:
    case IE_DoubleClick:
        State.bDown = true;
        // Not cleared by a release, so a tap that falls between two frames is still seen. Press
        // and release before a frame leave bDown false and this true: the key reads 1 in that
        // frame and, once EndFrame has cleared it, 0 in the next.
        State.bDownThisFrame = true;
        return true;
    case IE_Released:
        State.bDown = false;
        IgnoredUntilRelease.erase(Key.KeyName);
        return true;
    case IE_Repeat:
        // A repeat changes no state and counts as handled only while the key is known to be down.
        return State.bDown;
    case IE_Axis:
        break;
    }
    return false;
}

bool UEnhancedPlayerInput::InputAxis(const FKey& Key, float Delta)
{
    if (!Key.IsAxis1D())
    {
        return false;
    }
    FKeyState& State = KeyStates[Key.KeyName];
    // Relative deltas of 3 and -1 within a frame leave 2, and EndFrame sets that back to zero. For
    // other axes 0.5 and then 0.2 leave 0.2, which stays until the next event.
    State.AxisValue = Key.IsRelativeAxis() ? State.AxisValue + double(Delta) : double(Delta);
    return true;
}

bool UEnhancedPlayerInput::IsPressed(const FKey& Key) const
{
    const auto It = KeyStates.find(Key.KeyName);
    // Tells whether the key is down now. A key tapped and already up answers false here although
    // GetRawVectorKeyValue still gives 1 for the frame.
    return It != KeyStates.end() && It->second.bDown;
}

double UEnhancedPlayerInput::GetAxisValue(FName Key) const
{
    const auto It = KeyStates.find(Key);
    return It == KeyStates.end() ? 0.0 : It->second.AxisValue;
}

float UEnhancedPlayerInput::GetRawKeyValue(const FKey& Key) const
{
    return float(GetRawVectorKeyValue(Key).X);
}

FVector UEnhancedPlayerInput::GetRawVectorKeyValue(const FKey& Key) const
{
    switch (Key.GetKind())
    {
    case EKeyKind::Button:
    {
        const auto It = KeyStates.find(Key.KeyName);
        const bool bActive = It != KeyStates.end() && (It->second.bDown || It->second.bDownThisFrame);
        return FVector(bActive ? 1.0 : 0.0, 0.0, 0.0);
    }
    case EKeyKind::Axis1D:
        return FVector(GetAxisValue(Key.KeyName), 0.0, 0.0);
    case EKeyKind::Axis2D:
    {
        FKey AxisX;
        FKey AxisY;
        // InputAxis refuses keys that are not 1-D, so a 2-D key has no axis value of its own and
        // is put together from the two stored under its pair.
        EKeys::GetAxisPair(Key, AxisX, AxisY);
        return FVector(GetAxisValue(AxisX.KeyName), GetAxisValue(AxisY.KeyName), 0.0);
    }
    case EKeyKind::Unknown:
        break;
    }
    return FVector::ZeroVector;
}

void UEnhancedPlayerInput::IgnorePressedKeysUntilRelease()
{
    for (const auto& [Name, State] : KeyStates)
    {
        // Axes are never marked down, so they are not ignored. Names already in the set stay
        // there, since only a release takes them out.
        if (State.bDown)
        {
            IgnoredUntilRelease.insert(Name);
        }
    }
}

void UEnhancedPlayerInput::SetAppliedMappings(std::vector<FEnhancedActionKeyMapping> InMappings)
{
    // A mapping that survives the rebuild keeps what its triggers saw, so that a
    // held key does not read as a fresh press.
    std::vector<FMappingTriggerMemory> NewMemory(InMappings.size());
    // Each old mapping may hand its memory to one new mapping only. With two identical mappings,
    // the second then finds the second old entry instead of memory that has already been moved
    // away.
    std::vector<bool> bTaken(AppliedMappings.size(), false);
    for (size_t New = 0; New < InMappings.size(); ++New)
    {
        const FEnhancedActionKeyMapping& Mapping = InMappings[New];
        for (size_t Old = 0; Old < AppliedMappings.size(); ++Old)
        {
            const FEnhancedActionKeyMapping& Previous = AppliedMappings[Old];
            // Triggers are compared as pointers, so the same trigger objects in the same order are
            // needed to match. Modifiers are not compared: a mapping that differs only in those
            // keeps its memory.
            if (!bTaken[Old] && Previous.Action == Mapping.Action && Previous.Key == Mapping.Key && Previous.Triggers == Mapping.Triggers)
            {
                bTaken[Old] = true;
                NewMemory[New] = std::move(MappingTriggerMemory[Old]);
                break;
            }
        }
        NewMemory[New].LastValues.resize(Mapping.Triggers.size());
    }
    // Replaced only after the matching above, which reads the old mappings. Both vectors change
    // together because they share indices.
    AppliedMappings = std::move(InMappings);
    MappingTriggerMemory = std::move(NewMemory);

    // Mapped actions come first, in the order of their first mapping; actions no
    // longer mapped stay after them, to finish what they were doing.
    std::vector<FInputActionInstance> Ordered;
    Ordered.reserve(ActionInstances.size());
    auto TakeInstance = [&](const UInputAction* Action)
    {
        // Checked first because an instance already taken has been moved out of ActionInstances
        // and must not be moved again. With instances A, B, C and mappings for C, A, C, the result
        // is C, A, B.
        if (std::any_of(Ordered.begin(), Ordered.end(), [Action](const FInputActionInstance& I) { return I.SourceAction == Action; }))
        {
            return;
        }
        auto It = std::find_if(ActionInstances.begin(), ActionInstances.end(),
                               [Action](const FInputActionInstance& I) { return I.SourceAction == Action; });
        Ordered.push_back(It != ActionInstances.end() ? std::move(*It) : FInputActionInstance(Action));
    };
    for (const FEnhancedActionKeyMapping& Mapping : AppliedMappings)
    {
        if (Mapping.Action)
        {
            TakeInstance(Mapping.Action);
        }
    }
    for (FInputActionInstance& Instance : ActionInstances)
    {
        if (Instance.SourceAction)
        {
            TakeInstance(Instance.SourceAction);
        }
    }
    ActionInstances = std::move(Ordered);
}

FInputActionInstance& UEnhancedPlayerInput::FindOrAddInstance(const UInputAction* Action)
{
    // Adding may reallocate ActionInstances, so the returned reference holds only until the next
    // instance is added.
    auto It = std::find_if(ActionInstances.begin(), ActionInstances.end(),
                           [Action](const FInputActionInstance& I) { return I.SourceAction == Action; });
    return It != ActionInstances.end() ? *It : ActionInstances.emplace_back(Action);
}

ETriggerState UEnhancedPlayerInput::UpdateTriggers(const std::vector<UInputTrigger*>& Triggers,
                                                   std::vector<FInputActionValue>& LastValues, const FInputActionValue& Value,
                                                   float DeltaTime, bool& bOutAnyTrigger) const
{
    LastValues.resize(Triggers.size());
    ETriggerState Combined = ETriggerState::None;
    // Tells the caller that there was no trigger to ask, which differs from triggers that all
    // answered None: only the first case may fall back to judging the bare value.
    bOutAnyTrigger = false;
    for (size_t Index = 0; Index < Triggers.size(); ++Index)
    {
        UInputTrigger* Trigger = Triggers[Index];
        if (!Trigger)
        {
            continue;
        }
        bOutAnyTrigger = true;
        // A trigger object has a single LastValue but can serve several mappings or players.
        // Loading the caller's memory before the update keeps one user's previous value from being
        // read as another's; the value just seen is then stored for the next frame.
        Trigger->LastValue = LastValues[Index];
        CombineState(Combined, Trigger->UpdateState(this, Value, DeltaTime));
        LastValues[Index] = Value;
        Trigger->LastValue = Value;
    }
    return Combined;
}

void UEnhancedPlayerInput::EvaluateKeyMapState(float DeltaTime)
{
    // The collector clears references to actions that were destroyed.
    std::erase_if(ActionInstances, [](const FInputActionInstance& I) { return I.SourceAction == nullptr; });
    MappingTriggerMemory.resize(AppliedMappings.size());

    struct FActionFrame
    {
        FInputActionValue Value;
        ETriggerState State = ETriggerState::None;
        bool bAnyState = false;
    };
    std::unordered_map<const UInputAction*, FActionFrame> Frames;
    // References to elements of an unordered_map survive later insertions, so a frame stays valid
    // while others are added. Adding the instance here makes sure the second loop visits the
    // action.
    auto FrameOf = [&](const UInputAction* Action) -> FActionFrame&
    {
        auto [It, bAdded] = Frames.try_emplace(Action);
        if (bAdded)
        {
            It->second.Value = FInputActionValue(Action->ValueType, FVector::ZeroVector);
            FindOrAddInstance(Action);
        }
        return It->second;
    };

    for (size_t Index = 0; Index < AppliedMappings.size(); ++Index)
    {
        const FEnhancedActionKeyMapping& Mapping = AppliedMappings[Index];
        const UInputAction* Action = Mapping.Action;
        if (!Action)
        {
            continue;
        }
        FActionFrame& Frame = FrameOf(Action);
        std::vector<FInputActionValue>& Memory = MappingTriggerMemory[Index].LastValues;
        if (IsKeyIgnoredUntilRelease(Mapping.Key))
        {
            // Forgotten rather than kept, so that the release that ends the
            // ignoring does not read as the end of a press.
            Memory.assign(Mapping.Triggers.size(), FInputActionValue(Action->ValueType, FVector::ZeroVector));
            continue;
        }

        FInputActionValue Value(Action->ValueType, GetRawVectorKeyValue(Mapping.Key));
        // The mapping's modifiers run before the action's, and both run on each key's value before
        // the sum. On a 1-D action, a key reading 1 and another negated to -1 therefore cancel to
        // 0 when both are held.
        for (UInputModifier* Modifier : Mapping.Modifiers)
        {
            if (Modifier)
            {
                Value = Modifier->ModifyRaw(this, Value, DeltaTime);
            }
        }
        for (UInputModifier* Modifier : Action->Modifiers)
        {
            if (Modifier)
            {
                Value = Modifier->ModifyRaw(this, Value, DeltaTime);
            }
        }
        // A modifier may return another type, so the value is brought back to the action's type
        // before it is summed and shown to triggers.
        Value = Value.ConvertTo(Action->ValueType);
        Frame.Value += Value;

        bool bAnyTrigger = false;
        const ETriggerState MappingState = UpdateTriggers(Mapping.Triggers, Memory, Value, DeltaTime, bAnyTrigger);
        // Triggers on the mapping decide its state. Without them, a nonzero value counts as
        // Triggered, but only if the action has no triggers either; if it has, the mapping adds
        // just its value and the second loop asks the action's triggers.
        if (bAnyTrigger)
        {
            CombineState(Frame.State, MappingState);
            Frame.bAnyState = true;
        }
        else if (!HasLiveEntry(Action->Triggers))
        {
            CombineState(Frame.State, Value.IsNonZero() ? ETriggerState::Triggered : ETriggerState::None);
            Frame.bAnyState = true;
        }
    }

    // Runs after all mappings are summed, so an action's own triggers see the total once per frame
    // and not each key separately.
    for (FInputActionInstance& Instance : ActionInstances)
    {
        const UInputAction* Action = Instance.SourceAction;
        // An action no longer mapped reads zero, which ends whatever it was doing.
        auto [FrameIt, bUnmapped] = Frames.try_emplace(Action);
        FActionFrame& Frame = FrameIt->second;
        if (bUnmapped)
        {
            Frame.Value = FInputActionValue(Action->ValueType, FVector::ZeroVector);
        }
        bool bAnyTrigger = false;
        const ETriggerState ActionState = UpdateTriggers(Action->Triggers, Instance.TriggerLastValues, Frame.Value, DeltaTime, bAnyTrigger);
        if (bAnyTrigger)
        {
            CombineState(Frame.State, ActionState);
            Frame.bAnyState = true;
        }
        // No state was reported if the action has no live triggers and its keys are all ignored or
        // no longer mapped. Its value is then zero, so the state becomes None.
        const ETriggerState NewState =
            Frame.bAnyState ? Frame.State : (Frame.Value.IsNonZero() ? ETriggerState::Triggered : ETriggerState::None);

        const ETriggerState LastState = Instance.TriggerState;
        // The times are reset when a new run may begin, not when one ends, so the ending event
        // still carries them. With frames of 0.25 s, two triggered frames give 0.25 and 0.5, the
        // frame that falls to None keeps 0.5, and the one after starts from 0.
        if (LastState == ETriggerState::None)
        {
            Instance.ElapsedProcessedTime = 0.f;
            Instance.ElapsedTriggeredTime = 0.f;
        }
        if (NewState != ETriggerState::None)
        {
            Instance.ElapsedProcessedTime += DeltaTime;
        }
        if (NewState == ETriggerState::Triggered)
        {
            Instance.ElapsedTriggeredTime += DeltaTime;
        }
        Instance.Value = Frame.Value.ConvertTo(Action->ValueType);
        Instance.TriggerState = NewState;
        // The event depends on the old and new state together, which is why LastState was copied
        // before TriggerState was overwritten.
        Instance.TriggerEvent = GetTriggerEventsFromTransition(LastState, NewState);
    }
}

void UEnhancedPlayerInput::EvaluateInputDelegates(const std::vector<UInputComponent*>& InputComponentStack)
{
    // Gathered before any runs: a handler may bind, unbind or destroy what the
    // walk is looking at. Clones share the delegates, so they see the objects die.
    struct FPendingCall
    {
        std::unique_ptr<FEnhancedInputActionEventBinding> Binding;
        FInputActionInstance Data;
    };
    std::vector<FPendingCall> Calls;
    for (const FInputActionInstance& Instance : ActionInstances)
    {
        if (Instance.TriggerEvent == ETriggerEvent::None)
        {
            continue;
        }
        // The last component is on top, so the walk goes backwards. It starts again from the top
        // for each action.
        for (auto It = InputComponentStack.rbegin(); It != InputComponentStack.rend(); ++It)
        {
            const UInputComponent* Component = *It;
            if (!CanTakeInput(Component))
            {
                continue;
            }
            if (const UEnhancedInputComponent* Enhanced = Cast<UEnhancedInputComponent>(Component))
            {
                for (const auto& Binding : Enhanced->GetActionEventBindings())
                {
                    // The event is tested as a set of flags, so an instance may match bindings
                    // made for different events within the same frame.
                    if (Binding->GetAction() != Instance.SourceAction ||
                        !EnumHasAnyFlags(Instance.TriggerEvent, Binding->GetTriggerEvent()))
                    {
                        continue;
                    }
                    FPendingCall& Call = Calls.emplace_back(FPendingCall{Binding->Clone(), Instance});
                    // Bindings for anything but exactly Triggered receive a reset value. Only this
                    // call's copy is changed; the instance and the other calls keep theirs.
                    if (Binding->GetTriggerEvent() != ETriggerEvent::Triggered)
                    {
                        Call.Data.Value.Reset();
                    }
                }
            }
            // Blocking applies to plain input components too, and comes after the component's own
            // bindings were gathered. Components that cannot take input were skipped earlier, so
            // one being destroyed no longer blocks those below it.
            if (Component->bBlockInput)
            {
                break;
            }
        }
    }
    // Each call owns its copy of the instance data, so a handler that forces a rebuild, and with
    // it a new ActionInstances, does not disturb the calls still to run.
    for (const FPendingCall& Call : Calls)
    {
        Call.Binding->Execute(Call.Data);
    }
}

void UEnhancedPlayerInput::EndFrame()
{
    for (auto& [Name, State] : KeyStates)
    {
        State.bDownThisFrame = false;
        // Other axes report positions, so they keep their value for frames in which no event
        // arrives.
        if (FKey(Name).IsRelativeAxis())
        {
            State.AxisValue = 0.0;
        }
    }
}

void UEnhancedPlayerInput::ProcessInputStack(const std::vector<UInputComponent*>& InputComponentStack, float DeltaTime)
{
    // With any other outer there is nothing to rebuild from, and the mappings last given to
    // SetAppliedMappings stay in force.
    if (UEnhancedInputLocalPlayerSubsystem* Subsystem = Cast<UEnhancedInputLocalPlayerSubsystem>(GetOuter()))
    {
        Subsystem->RebuildControlMappingsIfPending();
    }
    EvaluateKeyMapState(DeltaTime);
    EvaluateInputDelegates(InputComponentStack);
    // Must come last: evaluation reads the tap flags and relative axes cleared here, and handlers
    // asking for raw key values still see this frame's.
    EndFrame();
    ++ProcessedFrames;
}

void UEnhancedPlayerInput::ProcessInputStack(APlayerController* PlayerController, float DeltaTime)
{
    // Without a controller the stack is empty: actions are still evaluated and mouse movement is
    // spent, but no binding runs.
    ProcessInputStack(PlayerController ? PlayerController->GetInputStack() : std::vector<UInputComponent*>(), DeltaTime);
}

const FInputActionInstance* UEnhancedPlayerInput::FindActionInstanceData(const UInputAction* Action) const
{
    auto It = std::find_if(ActionInstances.begin(), ActionInstances.end(),
                           [Action](const FInputActionInstance& I) { return I.SourceAction == Action; });
    // Points into ActionInstances, so it should not be kept across a rebuild or an evaluation,
    // either of which may move or drop instances.
    return It != ActionInstances.end() ? &*It : nullptr;
}

FInputActionValue UEnhancedPlayerInput::GetActionValue(const UInputAction* Action) const
{
    if (const FInputActionInstance* Instance = FindActionInstanceData(Action))
    {
        return Instance->Value;
    }
    // With no action to give a type, the answer is a zero of Boolean type.
    return FInputActionValue(Action ? Action->ValueType : EInputActionValueType::Boolean, FVector::ZeroVector);
}
