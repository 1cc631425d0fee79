/*
 * Applies and removes mapping contexts on the input subsystem and checks when the mappings held by
 * Input are rebuilt, in what order, and what happens to keys held at that moment. The set of
 * applied contexts changes at once, but the rebuild waits for the next Frame unless the options
 * force it. Tests therefore look at the rebuild count and pending flag before a frame, and at the
 * action's events after one. The last test follows object lifetime through garbage collection
 * instead of input.
 */
#include "EnhancedInputTestTypes.h"

#include <bit>

namespace
{
using FEnhancedInputSubsystemTest = FEnhancedInputTest;

FModifyContextOptions Options(bool bIgnorePressed, bool bForce)
{
    FModifyContextOptions Out;
    Out.bIgnoreAllPressedKeysUntilRelease = bIgnorePressed ? 1 : 0;
    Out.bForceImmediately = bForce ? 1 : 0;
    return Out;
}

TEST(FModifyContextOptionsTest, IsOneByteIgnoringPressedKeysByDefault)
{
    // Bit 0 is ignoring and bit 1 is forcing, so both together give 1 + 2 = 3. std::bit_cast
    // compiles only between types of equal size, which also pins the struct to one byte.
    EXPECT_EQ(std::bit_cast<uint8>(FModifyContextOptions()), 0b001);
    EXPECT_EQ(std::bit_cast<uint8>(Options(false, true)), 0b010);
    EXPECT_EQ(std::bit_cast<uint8>(Options(true, true)), 0b011);
}

TEST_F(FEnhancedInputSubsystemTest, ANullContextIsIgnored)
{
    // Forced on purpose: a real context would be rebuilt within this call, so a count of 0 with
    // nothing pending shows that the request was dropped entirely.
    Subsystem->AddMappingContext(nullptr, 3, Options(false, true));
    EXPECT_EQ(Subsystem->GetRebuildCount(), 0);
    EXPECT_FALSE(Subsystem->IsRebuildPending());
    EXPECT_TRUE(Subsystem->GetAppliedContexts().empty());
    EXPECT_FALSE(Subsystem->HasMappingContext(nullptr));
}

TEST_F(FEnhancedInputSubsystemTest, RecordsOnePriorityPerContext)
{
    // Differs from both priorities used below, so a passing check proves that the out parameter
    // was written.
    int32 Priority = -1;
    Subsystem->AddMappingContext(Context, 1);
    ASSERT_TRUE(Subsystem->HasMappingContext(Context, &Priority));
    EXPECT_EQ(Priority, 1);

    // Adding a context again replaces its priority, 1 becoming 5, and leaves a single entry.
    Subsystem->AddMappingContext(Context, 5);
    EXPECT_TRUE(Subsystem->HasMappingContext(Context, &Priority));
    EXPECT_EQ(Priority, 5);
    EXPECT_EQ(Subsystem->GetAppliedContexts().size(), 1u);
    EXPECT_EQ(Subsystem->GetAppliedContexts().at(Context), 5);

    Subsystem->RemoveMappingContext(Context);
    EXPECT_FALSE(Subsystem->HasMappingContext(Context));
}

TEST_F(FEnhancedInputSubsystemTest, RebuildsAsTheNextFrameBeginsUnlessForced)
{
    UInputAction* Jump = MakeAction(EInputActionValueType::Boolean);
    Context->MapKey(Jump, EKeys::SpaceBar);
    UInputMappingContext* Other = Make<UInputMappingContext>();
    Other->MapKey(Jump, EKeys::Gamepad_FaceButton_Bottom);

    Subsystem->AddMappingContext(Context, 0);
    Subsystem->AddMappingContext(Other, 0);
    EXPECT_TRUE(Subsystem->IsRebuildPending());
    EXPECT_EQ(Subsystem->GetRebuildCount(), 0);
    EXPECT_TRUE(Input->GetEnhancedActionMappings().empty());

    // The press and release both precede the frame, so the key is no longer held when the rebuild
    // applies the default ignoring option, yet the short press still counts.
    Press(EKeys::Gamepad_FaceButton_Bottom);
    Release(EKeys::Gamepad_FaceButton_Bottom);
    Frame();
    EXPECT_FALSE(Subsystem->IsRebuildPending());
    EXPECT_EQ(Subsystem->GetRebuildCount(), 1) << "requests before a frame make one rebuild";
    EXPECT_EQ(Input->GetEnhancedActionMappings().size(), 2u);
    EXPECT_EQ(Describe(EventsOf(Jump)), "Triggered|Started") << "the frame that rebuilds already uses the new mappings";

    Subsystem->RemoveMappingContext(Other, Options(true, true));
    // The count rises from 1 to 2 without a Frame call, as forcing rebuilds inside
    // RemoveMappingContext.
    EXPECT_EQ(Subsystem->GetRebuildCount(), 2);
    EXPECT_FALSE(Subsystem->IsRebuildPending());
    EXPECT_EQ(Input->GetEnhancedActionMappings().size(), 1u);
    EXPECT_TRUE(Subsystem->GetLastRebuildOptions().bForceImmediately);
}

TEST_F(FEnhancedInputSubsystemTest, HigherPriorityMappingsComeFirstAndTiesKeepTheirOrder)
{
    UInputAction* Action = MakeAction(EInputActionValueType::Boolean);
    UInputMappingContext* High = Make<UInputMappingContext>();
    UInputMappingContext* Tied = Make<UInputMappingContext>();
    Context->MapKey(Action, EKeys::A);
    Tied->MapKey(Action, EKeys::B);
    High->MapKey(Action, EKeys::C);
    High->MapKey(Action, EKeys::D);
    Subsystem->AddMappingContext(Context, 0);
    Subsystem->AddMappingContext(High, 10);
    // Forcing this last request also brings in the two still waiting, so the mappings can be read
    // without a frame.
    Subsystem->AddMappingContext(Tied, 0, Options(true, true));

    std::vector<std::string> Keys;
    for (const FEnhancedActionKeyMapping& Mapping : Input->GetEnhancedActionMappings())
    {
        Keys.push_back(Mapping.Key.ToString().ToUtf8());
    }
    // High comes first with its keys in the order they were mapped. Context and Tied share
    // priority 0, so the one added earlier leads, giving A before B.
    EXPECT_EQ(Keys, (std::vector<std::string>{"C", "D", "A", "B"}));
}

TEST_F(FEnhancedInputSubsystemTest, KeysHeldWhenTheMappingsAreRebuiltAreIgnoredUntilReleased)
{
    UInputAction* Jump = MakeAction(EInputActionValueType::Boolean);
    Context->MapKey(Jump, EKeys::SpaceBar);

    struct FCase
    {
        const char* Name;
        bool bIgnore;
        bool bForce;
        // The events seen after the context is added with the key held, after the key is released,
        // and after it is pressed again.
        const char* Expected[3];
    };
    const FCase Cases[] = {
        {"deferred, ignoring", true, false, {"None", "None", "Triggered|Started"}},
        {"forced, ignoring", true, true, {"None", "None", "Triggered|Started"}},
        {"not ignoring", false, false, {"Triggered|Started", "Completed", "Triggered|Started"}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Drops the previous case's mappings at once, so the press that follows is held before any
        // mapping for it exists.
        Subsystem->ClearAllMappings(Options(false, true));
        Press(EKeys::SpaceBar);
        Frame();
        // The forced case rebuilds here and the others inside the next Frame. When not ignoring,
        // the held key reads as a new press, so its release then gives Completed.
        Subsystem->AddMappingContext(Context, 0, Options(Case.bIgnore, Case.bForce));
        Frame();
        EXPECT_EQ(Describe(EventsOf(Jump)), Case.Expected[0]);
        EXPECT_EQ(Input->IsKeyIgnoredUntilRelease(EKeys::SpaceBar), Case.bIgnore);
        EXPECT_TRUE(Input->IsPressed(EKeys::SpaceBar)) << "ignoring hides the key from the mappings only";

        Release(EKeys::SpaceBar);
        Frame();
        EXPECT_EQ(Describe(EventsOf(Jump)), Case.Expected[1]);
        EXPECT_FALSE(Input->IsKeyIgnoredUntilRelease(EKeys::SpaceBar));
        Press(EKeys::SpaceBar);
        Frame();
        EXPECT_EQ(Describe(EventsOf(Jump)), Case.Expected[2]);
        // Leaves the key up, so that the next case starts from a real press.
        Release(EKeys::SpaceBar);
        Frame();
    }
}

TEST_F(FEnhancedInputSubsystemTest, ReleasingAnIgnoredKeyDoesNotReadAsTheEndOfAPress)
{
    UInputAction* Fire = MakeAction(EInputActionValueType::Boolean);
    Context->MapKey(Fire, EKeys::LeftMouseButton).Triggers = {Make<UInputTriggerReleased>()};
    ApplyContext();
    Press(EKeys::LeftMouseButton);
    Frame();
    ASSERT_EQ(Describe(EventsOf(Fire)), "Started");

    // The applied contexts stay the same; the request alone makes the held button ignored. The
    // half-done press must end as Canceled, because reading the hidden key as released would fire
    // the trigger.
    Subsystem->RequestRebuildControlMappings(Options(true, false));
    Frame();
    EXPECT_EQ(Describe(EventsOf(Fire)), "Canceled");
    Release(EKeys::LeftMouseButton);
    Frame();
    EXPECT_EQ(Describe(EventsOf(Fire)), "None");
}

TEST_F(FEnhancedInputSubsystemTest, MergedRequestsIgnoreKeysOnlyWhenEveryOneAsks)
{
    Subsystem->AddMappingContext(Context, 0, Options(false, false));
    Subsystem->RequestRebuildControlMappings(Options(true, false));
    Frame();
    // One false and one true merge to false for the rebuild, while the last request is kept
    // separately with its own true.
    EXPECT_FALSE(Subsystem->GetLastRebuildOptions().bIgnoreAllPressedKeysUntilRelease);
    EXPECT_TRUE(Subsystem->GetLastRequestOptions().bIgnoreAllPressedKeysUntilRelease);
}

TEST_F(FEnhancedInputSubsystemTest, AppliedContextsKeepTheirAssetsAlive)
{
    UInputMappingContext* Loose = NewObject<UInputMappingContext>();
    UInputAction* Action = NewObject<UInputAction>();
    Action->Triggers = {NewObject<UInputTriggerDown>()};
    FEnhancedActionKeyMapping& Mapping = Loose->MapKey(Action, EKeys::W);
    Mapping.Modifiers = {NewObject<UInputModifierNegate>()};
    Mapping.Triggers = {NewObject<UInputTriggerPressed>()};
    // Weak pointers keep nothing alive, so these survive collection only if the applied context is
    // referenced and leads to its action, triggers and modifiers.
    const std::vector<FWeakObjectPtr> Assets = {Loose, Action, Action->Triggers[0], Mapping.Modifiers[0], Mapping.Triggers[0]};
    Subsystem->AddMappingContext(Loose, 0, Options(false, true));

    CollectGarbage();
    for (const FWeakObjectPtr& Asset : Assets)
    {
        EXPECT_TRUE(Asset.IsValid());
    }

    // Taken while Loose is still alive. Once the context is removed and collected, the raw pointer
    // dangles and only the weak one may be asked.
    const FWeakObjectPtr WeakContext(Loose);
    Subsystem->RemoveMappingContext(Loose, Options(false, true));
    CollectGarbage();
    EXPECT_FALSE(WeakContext.IsValid());
}
} // namespace
