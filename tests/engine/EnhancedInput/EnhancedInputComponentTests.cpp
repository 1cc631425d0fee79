/*
 * Binds handlers to actions on an input component and checks what a binding keeps, whom it calls
 * and when it falls silent. Some tests call Execute on bindings directly with a hand-made
 * instance, while others press a key and let Frame deliver the events. Calls are recorded in the
 * handler's own Calls and in the static UInputTestHandler::Log, and the Log is what shows order
 * across several handlers. The stack tests share a fixture that binds the same three events on two
 * components, so a change in priority or blocking shows as a different Log.
 */
#include "EnhancedInputTestTypes.h"

namespace
{
using FEnhancedInputComponentTest = FEnhancedInputTest;
using FValueBinding = FEnhancedInputActionEventDelegateBinding<FEnhancedInputActionHandlerValueSignature>;
using FPlainBinding = FEnhancedInputActionEventDelegateBinding<FEnhancedInputActionHandlerSignature>;

// Lets a test call Execute without running a frame. Only the action and value are filled in, as
// calling Execute directly runs a binding whichever event it was bound to.
FInputActionInstance InstanceWith(const UInputAction* Action, const FInputActionValue& Value)
{
    FInputActionInstance Instance(Action);
    Instance.Value = Value;
    return Instance;
}

TEST_F(FEnhancedInputComponentTest, HandlesComeFromOneRunningCounterAcrossComponents)
{
    UInputAction* Jump = MakeAction(EInputActionValueType::Boolean);
    UEnhancedInputComponent* Other = Make<UEnhancedInputComponent>();
    // Read before the first bind, because the counter also advances for bindings made elsewhere in
    // the process. If it reads 7 here, the three binds must get 7, 8 and 9, with the middle one
    // going to the other component.
    const uint32 Expected = FEnhancedInputActionEventBinding::PeekNextHandle();
    EXPECT_GE(Expected, 1u);
    const uint32 First = Component->BindAction(Jump, ETriggerEvent::Started, Handler, &UInputTestHandler::OnAction).GetHandle();
    const uint32 Second = Other->BindAction(Jump, ETriggerEvent::Started, Handler, &UInputTestHandler::OnAction).GetHandle();
    const uint32 Third = Component->BindAction(Jump, ETriggerEvent::Completed, Handler, &UInputTestHandler::OnValue).GetHandle();
    EXPECT_EQ(First, Expected);
    EXPECT_EQ(Second, First + 1);
    EXPECT_EQ(Third, First + 2);

    EXPECT_FALSE(Component->RemoveBindingByHandle(Second)) << "the handle is another component's";
    EXPECT_TRUE(Component->RemoveBindingByHandle(First));
    // The failed removal of Second left First and Third in place, so taking out First moves Third
    // to index 0.
    ASSERT_EQ(Component->GetActionEventBindings().size(), 1u);
    EXPECT_EQ(Component->GetActionEventBindings()[0]->GetHandle(), Third);
    Component->ClearActionEventBindings();
    EXPECT_FALSE(Component->HasBindings());
}

TEST_F(FEnhancedInputComponentTest, EachHandlerShapeGetsItsOwnBindingTypeAndCall)
{
    UInputAction* Move = MakeAction(EInputActionValueType::Axis2D);
    // A pointer to const can only be bound to const member functions, so this drives the const
    // forms of BindAction.
    const UInputTestHandler* ConstHandler = Handler;
    FEnhancedInputActionEventBinding& Plain = Component->BindAction(Move, ETriggerEvent::Triggered, Handler, &UInputTestHandler::OnAction);
    FEnhancedInputActionEventBinding& Value = Component->BindAction(Move, ETriggerEvent::Triggered, Handler, &UInputTestHandler::OnValue);
    FEnhancedInputActionEventBinding& ConstPlain =
        Component->BindAction(Move, ETriggerEvent::Started, ConstHandler, &UInputTestHandler::OnConstAction);
    FEnhancedInputActionEventBinding& ConstValue =
        Component->BindAction(Move, ETriggerEvent::Ongoing, ConstHandler, &UInputTestHandler::OnConstValue);

    // BindAction returns the base type, so the concrete type shows only through a cast, and the
    // pointer form gives null on a mismatch instead of throwing.
    EXPECT_NE(dynamic_cast<FPlainBinding*>(&Plain), nullptr);
    EXPECT_NE(dynamic_cast<FValueBinding*>(&Value), nullptr);
    EXPECT_NE(dynamic_cast<FPlainBinding*>(&ConstPlain), nullptr);
    EXPECT_NE(dynamic_cast<FValueBinding*>(&ConstValue), nullptr);
    EXPECT_EQ(Value.GetAction(), Move);
    EXPECT_EQ(ConstValue.GetTriggerEvent(), ETriggerEvent::Ongoing);

    const FInputActionInstance Data = InstanceWith(Move, FInputActionValue(FVector2D(1.0, 2.0)));
    // The four bindings wait for three different events, yet all run on the same instance. They
    // share one Handler, so its Calls follow binding order, and entries 1 and 3 are the two
    // handlers that take a value.
    for (const auto& Binding : Component->GetActionEventBindings())
    {
        Binding->Execute(Data);
    }
    EXPECT_EQ(UInputTestHandler::Log(), (std::vector<std::string>{"OnAction", "OnValue", "OnConstAction", "OnConstValue"}));
    EXPECT_EQ(Handler->Calls[1].Value.Get<FVector2D>(), FVector2D(1.0, 2.0));
    EXPECT_EQ(Handler->Calls[3].Value.Get<FVector2D>(), FVector2D(1.0, 2.0));
}

TEST_F(FEnhancedInputComponentTest, ACloneSharesTheDelegateAndCopiesWhatNamesTheBinding)
{
    UInputAction* Fire = MakeAction(EInputActionValueType::Boolean);
    // Raised only around the bind. Since it is back to 0 when the binding is asked, a true answer
    // must come from a copy taken at bind time.
    Component->bShouldFireDelegatesInEditor = 1;
    // The cast is valid because a handler taking a value yields an FValueBinding. It is needed to
    // reach Delegate, whose type depends on the handler's signature.
    auto& Original = static_cast<FValueBinding&>(Component->BindAction(Fire, ETriggerEvent::Completed, Handler, &UInputTestHandler::OnValue));
    Component->bShouldFireDelegatesInEditor = 0;
    EXPECT_TRUE(Original.ShouldFireWithEditorScriptGuard()) << "the component's flag as it was when bound";
    EXPECT_EQ(Original.Delegate.use_count(), 1);
    {
        // The inner scope destroys the clone before the final count, taking the shared count from
        // 1 to 2 and back to 1.
        const std::unique_ptr<FEnhancedInputActionEventBinding> Clone = Original.Clone();
        const auto* Typed = dynamic_cast<const FValueBinding*>(Clone.get());
        ASSERT_NE(Typed, nullptr);
        EXPECT_EQ(Typed->Delegate, Original.Delegate);
        EXPECT_EQ(Original.Delegate.use_count(), 2);
        EXPECT_EQ(Clone->GetHandle(), Original.GetHandle());
        EXPECT_EQ(Clone->GetAction(), Fire);
        EXPECT_EQ(Clone->GetTriggerEvent(), ETriggerEvent::Completed);
        EXPECT_TRUE(Clone->ShouldFireWithEditorScriptGuard());
        Clone->Execute(InstanceWith(Fire, FInputActionValue(true)));
        EXPECT_EQ(Handler->Calls.size(), 1u);

        // Rebinding the one delegate is seen through every binding sharing it.
        UInputTestHandler* Other = Make<UInputTestHandler>();
        Original.Delegate->BindUObject(Other, &UInputTestHandler::OnValue);
        Clone->Execute(InstanceWith(Fire, FInputActionValue(true)));
        EXPECT_EQ(Other->Calls.size(), 1u);
    }
    EXPECT_EQ(Original.Delegate.use_count(), 1) << "a clone drops its share when it goes";
}

TEST_F(FEnhancedInputComponentTest, IsBoundToObjectAsksForTheLiveObjectItWasBoundTo)
{
    UInputAction* Fire = MakeAction(EInputActionValueType::Boolean);
    UInputTestHandler* Other = Make<UInputTestHandler>();
    FEnhancedInputActionEventBinding& Binding = Component->BindAction(Fire, ETriggerEvent::Triggered, Handler, &UInputTestHandler::OnAction);
    EXPECT_TRUE(Binding.IsBoundToObject(Handler));
    EXPECT_FALSE(Binding.IsBoundToObject(Other));
    EXPECT_FALSE(Binding.IsBoundToObject(nullptr));
    // Marking is enough, with no collection run. The address still equals the one bound, so a
    // match needs a live object as well as the same pointer.
    Handler->MarkAsGarbage();
    EXPECT_FALSE(Binding.IsBoundToObject(Handler));
}

TEST_F(FEnhancedInputComponentTest, BindingsOfAGoneObjectDoNothing)
{
    // Covers both ways an object can go: flagged but still in memory, and destroyed at once. In
    // the second pass Target dangles after the destroy, so nothing may dereference it.
    for (const bool bDestroyNow : {false, true})
    {
        SCOPED_TRACE(bDestroyNow ? "destroyed" : "marked as garbage");
        UInputAction* Fire = MakeAction(EInputActionValueType::Boolean);
        UInputTestHandler* Target = NewObject<UInputTestHandler>();
        // The Log is static and outlives each pass. Without this the second pass would start with
        // one entry and the size check after the first Execute would see 2.
        UInputTestHandler::Log().clear();
        FEnhancedInputActionEventBinding& Binding = Component->BindAction(Fire, ETriggerEvent::Triggered, Target, &UInputTestHandler::OnAction);
        const std::unique_ptr<FEnhancedInputActionEventBinding> Clone = Binding.Clone();
        Binding.Execute(InstanceWith(Fire, FInputActionValue(true)));
        ASSERT_EQ(UInputTestHandler::Log().size(), 1u);

        if (bDestroyNow)
        {
            DestroyObjectNow(Target);
        }
        else
        {
            Target->MarkAsGarbage();
        }
        // The clone shares the delegate, so both must notice the loss. The Log staying at 1 shows
        // that neither reached the handler.
        Binding.Execute(InstanceWith(Fire, FInputActionValue(true)));
        Clone->Execute(InstanceWith(Fire, FInputActionValue(true)));
        EXPECT_EQ(UInputTestHandler::Log().size(), 1u);
        Component->ClearActionEventBindings();
    }
}

TEST_F(FEnhancedInputComponentTest, ABindingHoldsItsActionWeakly)
{
    UInputAction* Jump = MakeAction(EInputActionValueType::Boolean);
    Context->MapKey(Jump, EKeys::SpaceBar);
    ApplyContext();
    FEnhancedInputActionEventBinding& ForNone = Component->BindAction(nullptr, ETriggerEvent::Triggered, Handler, &UInputTestHandler::OnAction);
    UInputAction* Doomed = NewObject<UInputAction>();
    FEnhancedInputActionEventBinding& ForDoomed = Component->BindAction(Doomed, ETriggerEvent::Triggered, Handler, &UInputTestHandler::OnAction);
    Doomed->MarkAsGarbage();

    EXPECT_EQ(ForNone.GetAction(), nullptr);
    EXPECT_EQ(ForDoomed.GetAction(), nullptr);
    Press(EKeys::SpaceBar);
    Frame();
    // Jump acts as the control: its events prove that the frame did process input, so the empty
    // Calls below cannot be put down to a press that never arrived.
    ASSERT_EQ(Describe(EventsOf(Jump)), "Triggered|Started");
    EXPECT_TRUE(Handler->Calls.empty());
    EXPECT_EQ(Component->GetActionEventBindings().size(), 2u) << "kept, though they never fire";
}

// Two components, the top one pushed last; each binds Started, Triggered and Completed of a move.
class FInputStackTest : public FEnhancedInputTest
{
protected:
    void SetUp() override
    {
        // Must run first, as the lines below use the Component and Context that the base fixture
        // provides.
        FEnhancedInputTest::SetUp();
        Move = MakeAction(EInputActionValueType::Axis2D);
        // A key feeds its value into X, and the swizzle moves it to Y, so holding W gives (0, 1)
        // and not (1, 0).
        Context->MapKey(Move, EKeys::W).Modifiers = {Make<UInputModifierSwizzleAxis>()};
        ApplyContext();
        Top = Make<UEnhancedInputComponent>();
        // This order fixes the indexes into Handlers: 0 to 2 are the bottom component's Started,
        // Triggered and Completed, and 3 to 5 are the top's. Tests that pick a handler by number
        // depend on it.
        for (UEnhancedInputComponent* Each : {Component, Top})
        {
            for (ETriggerEvent Event : {ETriggerEvent::Started, ETriggerEvent::Triggered, ETriggerEvent::Completed})
            {
                UInputTestHandler* EventHandler = Make<UInputTestHandler>();
                EventHandler->Tag = std::string(Each == Top ? "Top." : "Bottom.") + Describe(Event) + ".";
                Each->BindAction(Move, Event, EventHandler, &UInputTestHandler::OnValue);
                Handlers.push_back(EventHandler);
            }
        }
    }

    // The last element is the top of the stack and hears input first.
    std::vector<UInputComponent*> Stack() const { return {Component, Top}; }

    UInputAction* Move = nullptr;
    UEnhancedInputComponent* Top = nullptr;
    std::vector<UInputTestHandler*> Handlers;
};

TEST_F(FInputStackTest, RunsTheBindingsOfEachEventFromTheTopOfTheStack)
{
    Press(EKeys::W);
    Frame(Stack());
    // The whole top component runs before any of the bottom one, and within each component Started
    // comes before Triggered.
    EXPECT_EQ(UInputTestHandler::Log(), (std::vector<std::string>{"Top.Started.OnValue", "Top.Triggered.OnValue", "Bottom.Started.OnValue",
                                                                  "Bottom.Triggered.OnValue"}));
    Frame(Stack());
    Release(EKeys::W);
    Frame(Stack());
    // Four calls come from the first frame, two Triggered from the held frame and two Completed
    // from the release, which makes 8.
    EXPECT_EQ(UInputTestHandler::Log().size(), 8u);
    EXPECT_EQ(UInputTestHandler::Log().back(), "Bottom.Completed.OnValue");

    for (const UInputTestHandler* Each : Handlers)
    {
        for (const UInputTestHandler::FCall& Call : Each->Calls)
        {
            EXPECT_EQ(Call.Value.GetValueType(), EInputActionValueType::Axis2D) << Each->Tag;
            // The tag ends in a dot, so the suffix needs one too. Started and Completed get a zero
            // value that still has the action's Axis2D type.
            const FVector2D Expected = Each->Tag.ends_with("Triggered.") ? FVector2D(0.0, 1.0) : FVector2D(0.0, 0.0);
            EXPECT_EQ(Call.Value.Get<FVector2D>(), Expected) << Each->Tag << " only Triggered carries the value";
        }
    }
}

TEST_F(FInputStackTest, ABlockingComponentOrAGoneOneChangesWhoHearsIt)
{
    Top->bBlockInput = 1;
    Press(EKeys::W);
    Frame(Stack());
    EXPECT_EQ(UInputTestHandler::Log(), (std::vector<std::string>{"Top.Started.OnValue", "Top.Triggered.OnValue"}));

    UInputTestHandler::Log().clear();
    Top->MarkAsGarbage();
    // W is still held, so this frame raises only Triggered. The bottom component hears it without
    // ever having heard Started, and although bBlockInput is still set on Top.
    Frame(Stack());
    EXPECT_EQ(UInputTestHandler::Log(), (std::vector<std::string>{"Bottom.Triggered.OnValue"}))
        << "a gone component neither hears nor blocks";
}

TEST_F(FInputStackTest, BindingsGatheredForAFrameRunThoughRemovedButNotForAGoneObject)
{
    // The top Started handler empties the top component and destroys the bottom Started handler's object.
    Handlers[3]->OnCall = [this]
    {
        // Runs in the middle of delivery, from inside the first handler called.
        Top->ClearActionEventBindings();
        Handlers[0]->MarkAsGarbage();
    };
    Press(EKeys::W);
    Frame(Stack());
    // Top.Triggered was already gathered and still runs after the clear. Bottom.Started is skipped
    // because its object is gone, while Bottom.Triggered has a handler object of its own and is
    // unaffected.
    EXPECT_EQ(UInputTestHandler::Log(), (std::vector<std::string>{"Top.Started.OnValue", "Top.Triggered.OnValue", "Bottom.Triggered.OnValue"}));
    UInputTestHandler::Log().clear();
    Frame(Stack());
    // The removal takes full effect a frame later: the top component has nothing left to gather.
    EXPECT_EQ(UInputTestHandler::Log(), (std::vector<std::string>{"Bottom.Triggered.OnValue"}));
}
} // namespace
