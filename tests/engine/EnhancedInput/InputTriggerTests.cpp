/*
 * Tests how triggers turn key and axis input into action events over successive frames. A trigger
 * yields a state for the frame, and the change from the last frame's state decides the events, so
 * most tests run several frames and compare the events after each. Triggers can sit on a mapping
 * or on the action, and both places are covered. Elapsed times, thresholds, lost mappings and
 * shared trigger assets are tested on the same pattern of input, Frame and check.
 */
#include "EnhancedInputTestTypes.h"

#include <functional>

namespace
{
using FInputTriggerTest = FEnhancedInputTest;

TEST(FTriggerTransitionTest, EachChangeOfStateHasItsEvents)
{
    using S = ETriggerState;
    struct FCase
    {
        S Last;
        S New;
        const char* Expected;
    };
    // All nine pairs of three states. Going from None straight to Triggered reports both events,
    // since the action starts and fires in one frame. Falling back to None reports Canceled from
    // Ongoing but Completed from Triggered.
    const FCase Cases[] = {
        {S::None, S::None, "None"},           {S::None, S::Ongoing, "Started"},       {S::None, S::Triggered, "Triggered|Started"},
        {S::Ongoing, S::None, "Canceled"},    {S::Ongoing, S::Ongoing, "Ongoing"},    {S::Ongoing, S::Triggered, "Triggered"},
        {S::Triggered, S::None, "Completed"}, {S::Triggered, S::Ongoing, "Ongoing"}, {S::Triggered, S::Triggered, "Triggered"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Describe(GetTriggerEventsFromTransition(Case.Last, Case.New)), Case.Expected)
            << FString(LexToString(Case.Last)) << " to " << FString(LexToString(Case.New));
    }
}

// Press on the first frame, hold through the second, release before the third, nothing on the fourth.
TEST_F(FInputTriggerTest, PressHoldReleaseGivesTheEventsOfEachTrigger)
{
    struct FCase
    {
        const char* Name;
        std::function<void(UInputAction*, FEnhancedActionKeyMapping&)> Setup;
        const char* Expected[4];
    };
    // Returns a setup function that creates its trigger when the case runs. Keep roots the trigger
    // until TearDown, so it outlives the case that uses it.
    auto OnMapping = [this](UClass* Class)
    { return [this, Class](UInputAction*, FEnhancedActionKeyMapping& M) { M.Triggers = {Keep(NewObject<UInputTrigger>(nullptr, Class))}; }; };
    auto OnAction = [this](UClass* Class)
    { return [this, Class](UInputAction* A, FEnhancedActionKeyMapping&) { A->Triggers = {Keep(NewObject<UInputTrigger>(nullptr, Class))}; }; };
    // "pressed" fires for one frame, so it completes on the second although the key is still down.
    // "released" is the reverse: it is Ongoing while held, fires on the frame of the release and
    // completes one frame later, which is why each case needs a fourth frame.
    const FCase Cases[] = {
        {"no trigger", [](UInputAction*, FEnhancedActionKeyMapping&) {}, {"Triggered|Started", "Triggered", "Completed", "None"}},
        {"down", OnMapping(UInputTriggerDown::StaticClass()), {"Triggered|Started", "Triggered", "Completed", "None"}},
        {"pressed", OnMapping(UInputTriggerPressed::StaticClass()), {"Triggered|Started", "Completed", "None", "None"}},
        {"released", OnMapping(UInputTriggerReleased::StaticClass()), {"Started", "Ongoing", "Triggered", "Completed"}},
        {"released on the action", OnAction(UInputTriggerReleased::StaticClass()), {"Started", "Ongoing", "Triggered", "Completed"}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A new action for each case carries over no state from the last one, and UnmapAll drops
        // the mapping of the previous action from the shared context.
        UInputAction* Jump = MakeAction(EInputActionValueType::Boolean);
        Context->UnmapAll();
        // The trigger is put in place before ApplyContext rebuilds the mappings, so the first
        // frame already runs with it.
        Case.Setup(Jump, Context->MapKey(Jump, EKeys::SpaceBar));
        ApplyContext();

        Press(EKeys::SpaceBar);
        Frame();
        EXPECT_EQ(Describe(EventsOf(Jump)), Case.Expected[0]);
        // No key event is fed here: a key stays down from frame to frame until it is released.
        Frame();
        EXPECT_EQ(Describe(EventsOf(Jump)), Case.Expected[1]);
        Release(EKeys::SpaceBar);
        Frame();
        EXPECT_EQ(Describe(EventsOf(Jump)), Case.Expected[2]);
        Frame();
        EXPECT_EQ(Describe(EventsOf(Jump)), Case.Expected[3]);
    }
}

TEST_F(FInputTriggerTest, ElapsedTimesRunWhileTheActionIsActiveAndStayReadableOnItsLastFrame)
{
    UInputAction* Fire = MakeAction(EInputActionValueType::Boolean);
    // A release trigger gives separate Ongoing and Triggered phases, so the two times can be told
    // apart.
    Context->MapKey(Fire, EKeys::LeftMouseButton).Triggers = {Make<UInputTriggerReleased>()};
    ApplyContext();

    Press(EKeys::LeftMouseButton);
    Frame();
    Frame();
    const FInputActionInstance* Instance = Input->FindActionInstanceData(Fire);
    ASSERT_NE(Instance, nullptr);
    EXPECT_FLOAT_EQ(Instance->GetElapsedTime(), 2 * Dt);
    EXPECT_FLOAT_EQ(Instance->GetTriggeredTime(), 0.f) << "Ongoing is not Triggered";
    Release(EKeys::LeftMouseButton);
    Frame();
    // The release frame is the third active one and the first triggered one, hence 3 * Dt elapsed
    // and Dt triggered.
    EXPECT_FLOAT_EQ(Instance->GetElapsedTime(), 3 * Dt);
    EXPECT_FLOAT_EQ(Instance->GetTriggeredTime(), Dt);
    Frame();
    EXPECT_EQ(Describe(Instance->GetTriggerEvent()), "Completed");
    EXPECT_FLOAT_EQ(Instance->GetElapsedTime(), 3 * Dt) << "the frame that completes keeps the times of the run it ends";
    // One frame after Completed the action is idle and its time is back to zero.
    Frame();
    EXPECT_FLOAT_EQ(Instance->GetElapsedTime(), 0.f);
}

TEST_F(FInputTriggerTest, AnActionThatLosesItsMappingWhileOngoingIsCanceled)
{
    UInputAction* Fire = MakeAction(EInputActionValueType::Boolean);
    Context->MapKey(Fire, EKeys::LeftMouseButton).Triggers = {Make<UInputTriggerReleased>()};
    ApplyContext();
    Press(EKeys::LeftMouseButton);
    Frame();
    Frame();
    ASSERT_EQ(Describe(EventsOf(Fire)), "Ongoing");

    FModifyContextOptions Now;
    Now.bForceImmediately = 1;
    // The key is still down, so it is the loss of the mapping that ends the action. Its last state
    // was Ongoing, which makes the event Canceled and not Completed.
    Subsystem->RemoveMappingContext(Context, Now);
    Frame();
    EXPECT_EQ(Describe(EventsOf(Fire)), "Canceled");
    Frame();
    EXPECT_EQ(Describe(EventsOf(Fire)), "None");
}

// With no trigger any movement at all counts; a trigger's threshold applies to the value's size.
TEST_F(FInputTriggerTest, SmallMouseMovementTriggersOnlyWithoutAThreshold)
{
    UInputAction* Look = MakeAction(EInputActionValueType::Axis2D);
    UInputAction* Gated = MakeAction(EInputActionValueType::Axis2D, {Make<UInputTriggerDown>()});
    Context->MapKey(Look, EKeys::Mouse2D);
    Context->MapKey(Gated, EKeys::Mouse2D);
    ApplyContext();

    // A movement of 0.1 is not zero, which is enough for the action without a trigger, but it lies
    // below the down trigger's threshold.
    Input->InputAxis(EKeys::MouseY, 0.1f);
    Frame();
    EXPECT_EQ(Describe(EventsOf(Look)), "Triggered|Started");
    EXPECT_EQ(Describe(EventsOf(Gated)), "None");
    // No movement is fed, so the mouse value is back to zero and the action completes.
    Frame();
    EXPECT_EQ(Describe(EventsOf(Look)), "Completed");

    // The length is sqrt(0.09 + 0.16) = 0.5. Neither axis gets there alone, so the threshold must
    // be compared with the length of the value and not with its components.
    Input->InputAxis(EKeys::MouseX, 0.3f);
    Input->InputAxis(EKeys::MouseY, 0.4f);
    Frame();
    EXPECT_EQ(Describe(EventsOf(Gated)), "Triggered|Started") << "a length of 0.5 reaches the threshold";
}

// A trigger asset serves many mappings; what it saw last frame is kept for each use.
TEST_F(FInputTriggerTest, OneTriggerAssetRemembersEachMappingApart)
{
    UInputTrigger* Pressed = Make<UInputTriggerPressed>();
    UInputAction* Jump = MakeAction(EInputActionValueType::Boolean);
    UInputAction* Use = MakeAction(EInputActionValueType::Boolean);
    Context->MapKey(Jump, EKeys::SpaceBar).Triggers = {Pressed};
    Context->MapKey(Use, EKeys::E).Triggers = {Pressed};
    ApplyContext();

    // In the second frame SpaceBar was already down, so Jump completes, while E is newly down, so
    // Use starts. If the asset held one shared memory, the E mapping's "up" from the first frame
    // could make the held SpaceBar look newly pressed.
    Press(EKeys::SpaceBar);
    Frame();
    Press(EKeys::E);
    Frame();
    EXPECT_EQ(Describe(EventsOf(Jump)), "Completed");
    EXPECT_EQ(Describe(EventsOf(Use)), "Triggered|Started");
}
} // namespace
