/*
 * Exercises delegates that call a function by name on a target object: single ones, multicast
 * ones, and sparse ones whose bindings sit in a shared storage under their owner and event name.
 * The usual path is to make named objects, bind them, broadcast a number and compare the call log,
 * where "A:1" means that A's handler received 1. The log keeps growing until it is cleared, so a
 * test that broadcasts again clears it first or expects both rounds. The aliases give one fixture
 * several suite names. The inline and the sparse member event also run through the same table of
 * cases, so both must behave alike.
 */
#include "LifetimeTestTypes.h"

#include <thread>

namespace
{
using FStringList = std::vector<std::string>;
using FScriptDelegateTest = FLifetimeTest;
using FMulticastDelegateTest = FLifetimeTest;
using FSparseDelegateTest = FLifetimeTest;

// Checks nothing itself, so tests can also build delegates with the name None or with a function
// the target lacks. What becomes of those is decided later, by IsBound, ProcessDelegate or the
// sparse storage.
FScriptDelegate Binding(UObject* Target, const char* Function = "OnEvent")
{
    FScriptDelegate Delegate;
    Delegate.BindUFunction(Target, FName(Function));
    return Delegate;
}

void Broadcast(const FMulticastScriptDelegate& Delegate, int32 Value)
{
    // The delegate gets only the address of this block, so its layout has to match the parameters
    // of the bound handler.
    FLifetimeTestEvent::FParms Parms{Value};
    Delegate.ProcessMulticastDelegate(&Parms);
}

TEST(HandlerNameFromLiteral, TakesTheTextAfterTheLastScopeSeparator)
{
    // Text without a separator is taken whole. In "&AOdd:::OnHit" the pairs start at positions 5
    // and 6; the name follows the second pair, at position 8. Resuming after the whole first match
    // would leave ":OnHit".
    const std::pair<const TCHAR*, const TCHAR*> Cases[] = {
        {TEXT("&AKorsvanthExplosiveProjectile::OnHit"), TEXT("OnHit")},
        {TEXT("&Outer::Inner::OnPickUp"), TEXT("OnPickUp")},
        {TEXT("OnHit"), TEXT("OnHit")},
        {TEXT("::OnHit"), TEXT("OnHit")},
        // The search resumes one character past each match, so the last pair of ":::" counts.
        {TEXT("&AOdd:::OnHit"), TEXT("OnHit")},
    };
    for (const auto& [Literal, Expected] : Cases)
    {
        EXPECT_EQ(HandlerNameFromLiteral(Literal), FName(Expected)) << FString(Literal);
    }
}

TEST_F(FScriptDelegateTest, CallsItsTargetByNameWhileTheTargetLives)
{
    ULifetimeTestObject* Target = Make("Target");
    const FScriptDelegate Delegate = Binding(Target);
    EXPECT_TRUE(Delegate.IsBound());
    EXPECT_TRUE(Delegate.IsBoundToObject(Target));
    // The name None counts as unbound even though the target is alive.
    EXPECT_FALSE(Binding(Target, "None").IsBound());

    FLifetimeTestEvent::FParms Parms{7};
    Delegate.ProcessDelegate(&Parms);
    EXPECT_EQ(CallLog(), FStringList{"Target:7"});

    DestroyObjectNow(Target);
    EXPECT_FALSE(Delegate.IsBound());
    // Calling through a delegate whose target is gone does nothing, so the log keeps its single
    // entry.
    Delegate.ProcessDelegate(&Parms);
    EXPECT_EQ(CallLog().size(), 1u);
}

TEST_F(FScriptDelegateTest, StopsWhenTheBoundNameIsNoFunctionOfTheTarget)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ULifetimeTestObject* Target = Make("Target");
    FLifetimeTestEvent::FParms Parms{1};
    // A live target without the function stops the program, while a dead target is silently
    // skipped. The pattern also requires the message to name the missing function.
    EXPECT_DEATH(Binding(Target, "NoSuchHandler").ProcessDelegate(&Parms), "NoSuchHandler.*no function of that name");
}

TEST_F(FMulticastDelegateTest, KeepsEveryAddedBindingUntilRemoved)
{
    ULifetimeTestObject* A = Make("A");
    ULifetimeTestObject* B = Make("B");
    FMulticastScriptDelegate Delegate;
    EXPECT_FALSE(Delegate.IsBound());

    // Add keeps duplicates, whereas AddUnique finds A already there and adds nothing. The list
    // becomes A, A, B, which is also the order of the calls.
    Delegate.Add(Binding(A));
    Delegate.Add(Binding(A));
    Delegate.AddUnique(Binding(A));
    Delegate.AddUnique(Binding(B));
    Broadcast(Delegate, 1);
    EXPECT_EQ(CallLog(), (FStringList{"A:1", "A:1", "B:1"}));
    EXPECT_TRUE(Delegate.Contains(A, FName("OnEvent")));
    EXPECT_FALSE(Delegate.Contains(A, FName("OnPickUp")));

    // Remove takes off a single binding, so one of A's two is still there until RemoveAll.
    Delegate.Remove(A, FName("OnEvent"));
    EXPECT_TRUE(Delegate.Contains(A, FName("OnEvent")));
    Delegate.RemoveAll(A);
    EXPECT_FALSE(Delegate.Contains(A, FName("OnEvent")));
    CallLog().clear();
    Broadcast(Delegate, 2);
    EXPECT_EQ(CallLog(), FStringList{"B:2"});

    // A binding whose target is gone counts for nothing and is dropped on the next add.
    DestroyObjectNow(B);
    // B's binding is still in the list but no longer counts. The next Add drops it and appends A,
    // which makes one entry instead of two.
    EXPECT_FALSE(Delegate.IsBound());
    Delegate.Add(Binding(A));
    EXPECT_EQ(Delegate.GetInvocationList().size(), 1u);
}

TEST_F(FMulticastDelegateTest, ACopyHoldsBindingsOfItsOwn)
{
    ULifetimeTestObject* A = Make("A");
    ULifetimeTestObject* B = Make("B");
    FMulticastScriptDelegate Original;
    Original.Add(Binding(A));
    FMulticastScriptDelegate Copy = Original;
    Copy.Add(Binding(B));
    // Made after the copy, so Copy still calls A. Original never received B and now has nothing to
    // call, which is why no entry with the value 2 is expected.
    Original.RemoveAll(A);

    Broadcast(Copy, 1);
    Broadcast(Original, 2);
    EXPECT_EQ(CallLog(), (FStringList{"A:1", "B:1"}));
}

TEST_F(FMulticastDelegateTest, DeclaredTypesBindHandlersByTheirName)
{
    ULifetimeTestObject* Listener = Make("Listener");
    // Derived from the class that declares the handler: binds through the base's member.
    ULifetimeTestOwner* Other = Make<ULifetimeTestOwner>("Other");
    ULifetimeTestObject* Picker = Make("Picker");
    FLifetimeTestPickUp OnPickUp;

    OnPickUp.AddDynamic(Listener, &ULifetimeTestObject::OnPickUp);
    // Listener is bound already, so this adds nothing and its handler is logged once below.
    OnPickUp.AddUniqueDynamic(Listener, &ULifetimeTestObject::OnPickUp);
    OnPickUp.AddDynamic(Other, &ULifetimeTestObject::OnPickUp);
    EXPECT_TRUE(OnPickUp.IsAlreadyBound(Listener, &ULifetimeTestObject::OnPickUp));
    // Picker is only ever the argument of the event, never a listener, so it must not be reported
    // as bound.
    EXPECT_FALSE(OnPickUp.IsAlreadyBound(Picker, &ULifetimeTestObject::OnPickUp));
    OnPickUp.Broadcast(Picker);
    EXPECT_EQ(CallLog(), (FStringList{"Listener:Picker", "Other:Picker"}));

    OnPickUp.RemoveDynamic(Listener, &ULifetimeTestObject::OnPickUp);
    EXPECT_FALSE(OnPickUp.IsAlreadyBound(Listener, &ULifetimeTestObject::OnPickUp));
    CallLog().clear();
    // A null argument is passed through to the handler, which logs it as "none".
    OnPickUp.Broadcast(nullptr);
    EXPECT_EQ(CallLog(), FStringList{"Other:none"});
}

// The same broadcast over an object's inline event and over its sparse one.
struct FEventKind
{
    const char* Name;
    // These are plain function pointers, so the lambdas in the two tables can capture nothing and
    // receive their objects as parameters.
    void (*Bind)(ULifetimeTestObject* Owner, ULifetimeTestObject* Target);
    void (*Unbind)(ULifetimeTestObject* Owner, ULifetimeTestObject* Target);
    void (*Broadcast)(ULifetimeTestObject* Owner, int32 Value);
};

const FEventKind InlineKind{
    "inline",
    [](ULifetimeTestObject* Owner, ULifetimeTestObject* Target) { Owner->Event.AddDynamic(Target, &ULifetimeTestObject::OnEvent); },
    [](ULifetimeTestObject* Owner, ULifetimeTestObject* Target) { Owner->Event.RemoveDynamic(Target, &ULifetimeTestObject::OnEvent); },
    [](ULifetimeTestObject* Owner, int32 Value) { Owner->Event.Broadcast(Value); },
};

const FEventKind SparseKind{
    "sparse",
    [](ULifetimeTestObject* Owner, ULifetimeTestObject* Target) { Owner->OnSparseEvent.AddDynamic(Target, &ULifetimeTestObject::OnEvent); },
    [](ULifetimeTestObject* Owner, ULifetimeTestObject* Target) {
        Owner->OnSparseEvent.RemoveDynamic(Target, &ULifetimeTestObject::OnEvent);
    },
    [](ULifetimeTestObject* Owner, int32 Value) { Owner->OnSparseEvent.Broadcast(Value); },
};

// Lets a test ask the storage about the typed member event directly, even after the owner that
// held the event is gone.
FName TypedSparseEventName()
{
    return FLifetimeTestSparseEventInfoGetter::GetEventName();
}

// Holds raw pointers that a case may leave dangling by destroying the object, so survival is
// checked through a weak pointer and not through this structure.
struct FScene
{
    const FEventKind& Kind;
    ULifetimeTestObject* Owner;
    ULifetimeTestObject* A;
    ULifetimeTestObject* B;
    ULifetimeTestObject* C;
    ULifetimeTestObject* D;
};

// A broadcast keeps to the bindings it had at its start: additions and removals made by a handler
// show only in the next one. Targets that die or become garbage in the meantime are skipped, and
// the remaining ones are still called when the owner itself is destroyed.
TEST_F(FMulticastDelegateTest, HandlersMayChangeTheEventOrDestroyWhileItBroadcasts)
{
    struct FCase
    {
        const char* Name;
        // Whose handler acts, during the first broadcast: 0, 1, 2 for A, B, C.
        int32 Actor;
        void (*Act)(FScene& Scene);
        FStringList First;
        // The second broadcast, when the owner is still there to make it.
        FStringList Second;
        bool bOwnerSurvives = true;
    };
    // In the second row, A's handler unbinds C during the first broadcast. C is still called,
    // giving A:1, B:1, C:1, and is missing from the second, giving A:2, B:2.
    const FCase Cases[] = {
        {"removes its own binding", 1, [](FScene& S) { S.Kind.Unbind(S.Owner, S.B); }, {"A:1", "B:1", "C:1"}, {"A:2", "C:2"}},
        {"removes a later binding", 0, [](FScene& S) { S.Kind.Unbind(S.Owner, S.C); }, {"A:1", "B:1", "C:1"}, {"A:2", "B:2"}},
        {"removes an earlier binding", 2, [](FScene& S) { S.Kind.Unbind(S.Owner, S.A); }, {"A:1", "B:1", "C:1"}, {"B:2", "C:2"}},
        {"adds a binding", 0, [](FScene& S) { S.Kind.Bind(S.Owner, S.D); }, {"A:1", "B:1", "C:1"}, {"A:2", "B:2", "C:2", "D:2"}},
        {"destroys a later target", 0, [](FScene& S) { DestroyObjectNow(S.C); }, {"A:1", "B:1"}, {"A:2", "B:2"}},
        {"marks a later target as garbage", 0, [](FScene& S) { S.C->MarkAsGarbage(); }, {"A:1", "B:1"}, {"A:2", "B:2"}},
        {"destroys its own target", 1, [](FScene& S) { DestroyObjectNow(S.B); }, {"A:1", "B:1", "C:1"}, {"A:2", "C:2"}},
        {"destroys the owner", 1, [](FScene& S) { DestroyObjectNow(S.Owner); }, {"A:1", "B:1", "C:1"}, {}, false},
    };
    for (const FEventKind* Kind : {&InlineKind, &SparseKind})
    {
        for (const FCase& Case : Cases)
        {
            SCOPED_TRACE(std::string(Kind->Name) + ": a handler " + Case.Name);
            FScene Scene{*Kind, Make("Owner"), Make("A"), Make("B"), Make("C"), Make("D")};
            for (ULifetimeTestObject* Target : {Scene.A, Scene.B, Scene.C})
            {
                Kind->Bind(Scene.Owner, Target);
            }
            ULifetimeTestObject* const Actors[] = {Scene.A, Scene.B, Scene.C};
            ULifetimeTestObject* Actor = Actors[Case.Actor];
            // Act is copied, but Scene is held by reference, so the action must not run after this
            // iteration ends.
            Actor->Action = [&Scene, Act = Case.Act] { Act(Scene); };
            // Taken before the broadcast, because afterwards Scene.Owner may point to freed
            // memory.
            const FWeakObjectPtr Owner(Scene.Owner);

            Kind->Broadcast(Scene.Owner, 1);
            EXPECT_EQ(CallLog(), Case.First);
            // Has to stop the test on a mismatch, since the code below would otherwise broadcast
            // through a destroyed owner.
            ASSERT_EQ(IsAlive(Owner), Case.bOwnerSurvives);
            if (Case.bOwnerSurvives)
            {
                CallLog().clear();
                Kind->Broadcast(Scene.Owner, 2);
                EXPECT_EQ(CallLog(), Case.Second);
            }
            else
            {
                // The owner is gone, so its address serves only to look up the storage. This
                // matters for the sparse kind; the inline kind puts nothing there.
                EXPECT_TRUE(FSparseDelegateStorage::GetBindings(Scene.Owner, TypedSparseEventName()).empty());
            }
            // The next case makes objects of the same names and compares the whole log, so neither
            // objects nor log entries may be left over.
            ReleaseAll();
        }
    }
}

TEST_F(FSparseDelegateTest, AMemberEventKeepsItsFlagInStepWithTheStorage)
{
    ULifetimeTestObject* Owner = Make("Owner");
    ULifetimeTestObject* Listener = Make("Listener");
    FLifetimeTestSparseEvent& Event = Owner->OnSparseEvent;
    EXPECT_EQ(Event.GetOwner(), Owner);

    // The repeated unique add changes nothing and the plain add appends a duplicate, which gives
    // the two stored bindings expected below.
    Event.AddUniqueDynamic(Listener, &ULifetimeTestObject::OnEvent);
    Event.AddUniqueDynamic(Listener, &ULifetimeTestObject::OnEvent);
    Event.AddDynamic(Listener, &ULifetimeTestObject::OnEvent);
    EXPECT_TRUE(Event.IsBound());
    EXPECT_TRUE(Event.IsAlreadyBound(Listener, &ULifetimeTestObject::OnEvent));
    EXPECT_EQ(FSparseDelegateStorage::GetBindings(Owner, TypedSparseEventName()).size(), 2u);

    // Takes off one of the two bindings, so the flag must stay set. Only the second removal
    // empties the storage and clears the flag.
    Event.RemoveDynamic(Listener, &ULifetimeTestObject::OnEvent);
    EXPECT_TRUE(Event.IsBound());
    Event.Broadcast(3);
    EXPECT_EQ(CallLog(), FStringList{"Listener:3"});
    Event.RemoveDynamic(Listener, &ULifetimeTestObject::OnEvent);
    EXPECT_FALSE(Event.IsBound());
    EXPECT_FALSE(FSparseDelegateStorage::IsBound(Owner, TypedSparseEventName()));
}

TEST_F(FSparseDelegateTest, BindingsAreKeptPerOwnerAndEventAndRemovedPerTarget)
{
    ULifetimeTestObject* Owner = Make("Owner");
    ULifetimeTestObject* Neighbour = Make("Neighbour");
    ULifetimeTestObject* A = Make("A");
    ULifetimeTestObject* B = Make("B");
    const FName Event = SparseTestEventName();
    const FName OtherEvent(TEXT("OnOtherSparseTestEvent"));

    // The same target is put under two events and two owners, so a removal that ignored part of
    // the key would show in the last checks.
    EXPECT_TRUE(FSparseDelegateStorage::Add(Owner, Event, Binding(A)));
    EXPECT_TRUE(FSparseDelegateStorage::Add(Owner, Event, Binding(A)));
    EXPECT_TRUE(FSparseDelegateStorage::Add(Owner, Event, Binding(B)));
    EXPECT_TRUE(FSparseDelegateStorage::Add(Owner, OtherEvent, Binding(A)));
    EXPECT_TRUE(FSparseDelegateStorage::Add(Neighbour, Event, Binding(A)));

    FLifetimeTestEvent::FParms Parms{1};
    FSparseDelegateStorage::Broadcast(Owner, Event, &Parms);
    EXPECT_EQ(CallLog(), (FStringList{"A:1", "A:1", "B:1"}));

    struct FStep
    {
        ULifetimeTestObject* Target;
        bool bAnyLeft;
        size_t Left;
    };
    // The result tells whether bindings are left, not whether some were removed. The first step
    // removes both of A's and leaves B's; the second finds nothing and still returns true; the
    // third removes B's, leaving 0 and returning false.
    for (const FStep& Step : {FStep{A, true, 1}, FStep{A, true, 1}, FStep{B, false, 0}})
    {
        EXPECT_EQ(FSparseDelegateStorage::RemoveAll(Owner, Event, Step.Target), Step.bAnyLeft);
        EXPECT_EQ(FSparseDelegateStorage::GetBindings(Owner, Event).size(), Step.Left);
    }
    EXPECT_FALSE(FSparseDelegateStorage::IsBound(Owner, Event));
    EXPECT_TRUE(FSparseDelegateStorage::IsBound(Owner, OtherEvent));
    EXPECT_TRUE(FSparseDelegateStorage::IsBound(Neighbour, Event));
}

TEST_F(FSparseDelegateTest, RefusesABindingThatCouldNeverBeCalled)
{
    ULifetimeTestObject* Owner = Make("Owner");
    struct FCase
    {
        const char* Name;
        // std::function, because the builders capture the fixture to make their objects, which a
        // plain function pointer could not do.
        std::function<FScriptDelegate()> Build;
        bool bAdded;
    };
    const FCase Cases[] = {
        {"a live target and one of its functions", [&] { return Binding(Make("Target")); }, true},
        {"a destroyed target",
         [&] {
             ULifetimeTestObject* Target = Make("Target");
             FScriptDelegate Delegate = Binding(Target);
             // Destroyed only after the binding was made, so the delegate refers to an object that
             // once existed.
             DestroyObjectNow(Target);
             return Delegate;
         },
         false},
        {"a target marked as garbage",
         [&] {
             ULifetimeTestObject* Target = Make("Target");
             Target->MarkAsGarbage();
             return Binding(Target);
         },
         false},
        {"a name its class has no function of", [&] { return Binding(Make("Target"), "NoSuchHandler"); }, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FSparseDelegate Flag;
        const FScriptDelegate Delegate = Case.Build();
        // The same binding is offered by two routes: here by name together with a flag, then
        // directly to the storage. An accepted one is therefore stored twice, and a refused one
        // must leave both the flag and the storage untouched.
        FSparseEvent::AddDynamicByName(Flag, Owner, SparseTestEventName(), Delegate.GetUObject(), Delegate.GetFunctionName());
        EXPECT_EQ(FSparseDelegateStorage::Add(Owner, SparseTestEventName(), Delegate), Case.bAdded);
        EXPECT_EQ(Flag.IsBound(), Case.bAdded);
        EXPECT_EQ(FSparseDelegateStorage::GetBindings(Owner, SparseTestEventName()).size(), Case.bAdded ? 2u : 0u);
        FSparseDelegateStorage::Clear(Owner, SparseTestEventName());
        CollectGarbage();
    }
}

TEST_F(FSparseDelegateTest, AnOwnersBindingsGoWithIt)
{
    struct FCase
    {
        const char* Name;
        void (*End)(ULifetimeTestObject* Owner);
    };
    const FCase Cases[] = {
        {"destroyed at once", [](ULifetimeTestObject* Owner) { DestroyObjectNow(Owner); }},
        {"collected", [](ULifetimeTestObject*) { CollectGarbage(); }},
    };
    // Rooted, so that the target survives the collection. The bindings then vanish because of
    // their owner and not because of a dead target.
    ULifetimeTestObject* Target = Make("Target", true);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ULifetimeTestObject* Owner = Make("Owner");
        SparseKind.Bind(Owner, Target);
        ASSERT_TRUE(Owner->OnSparseEvent.IsBound());
        // Taken while the owner still lives, since the raw pointer cannot tell afterwards whether
        // it is gone.
        const FWeakObjectPtr Weak(Owner);

        Case.End(Owner);

        ASSERT_FALSE(IsAlive(Weak));
        // The freed address is only a key here; a new object could be given it next.
        EXPECT_TRUE(FSparseDelegateStorage::GetBindings(Owner, TypedSparseEventName()).empty());
    }
}

TEST_F(FSparseDelegateTest, StorageTakesBindingsFromSeveralThreadsAtOnce)
{
    constexpr int32 ThreadCount = 4;
    constexpr int32 AddsPerThread = 250;
    // The owner and the targets are made before a thread starts, so the threads create no objects
    // and compete only over bindings.
    ULifetimeTestObject* Owner = Make("Owner");
    std::vector<ULifetimeTestObject*> Targets;
    for (int32 Index = 0; Index < ThreadCount; ++Index)
    {
        Targets.push_back(Make(("Target" + std::to_string(Index)).c_str()));
    }
    auto RunOnEveryThread = [&](void (*Work)(ULifetimeTestObject* Owner, ULifetimeTestObject* Target)) {
        std::vector<std::thread> Threads;
        for (ULifetimeTestObject* Target : Targets)
        {
            Threads.emplace_back(Work, Owner, Target);
        }
        // The threads must be joined before the vector goes, as destroying a joinable std::thread
        // ends the program. Joining also makes their changes visible to the checks that follow.
        for (std::thread& Thread : Threads)
        {
            Thread.join();
        }
    };

    RunOnEveryThread([](ULifetimeTestObject* Owner, ULifetimeTestObject* Target) {
        // The lambda becomes a plain function pointer and so captures nothing; AddsPerThread can
        // still be used because it is a compile-time constant.
        for (int32 Round = 0; Round < AddsPerThread; ++Round)
        {
            FSparseDelegateStorage::Add(Owner, SparseTestEventName(), Binding(Target));
        }
    });
    // 4 threads with 250 adds each make 1000 bindings, so a single lost update would show.
    EXPECT_EQ(FSparseDelegateStorage::GetBindings(Owner, SparseTestEventName()).size(), size_t(ThreadCount * AddsPerThread));

    // Each thread removes only its own target's bindings, so the storage ends up empty whatever
    // the order.
    RunOnEveryThread([](ULifetimeTestObject* Owner, ULifetimeTestObject* Target) {
        FSparseDelegateStorage::RemoveAll(Owner, SparseTestEventName(), Target);
    });
    EXPECT_FALSE(FSparseDelegateStorage::IsBound(Owner, SparseTestEventName()));
}
} // namespace
