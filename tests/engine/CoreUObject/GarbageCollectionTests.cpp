#include "LifetimeTestTypes.h"

#include "CoreUObject/ContentClass.h"
#include "CoreUObject/ObjectArray.h"

#include <atomic>
#include <unordered_set>
#include <thread>

namespace
{
using FWeakObjectPtrTest = FLifetimeTest;
using FGarbageCollectionTest = FLifetimeTest;

// As a set, so that comparisons do not depend on the order in which objects were freed.
std::unordered_set<FString> FreedSet()
{
    const std::vector<FString> Freed = GetRecentlyFreedObjects();
    return std::unordered_set<FString>(Freed.begin(), Freed.end());
}

TEST_F(FWeakObjectPtrTest, YieldsNoneOnceTheObjectIsGoneEvenWhenItsSlotIsReused)
{
    ULifetimeTestObject* First = Make("First");
    const FWeakObjectPtr ToFirst(First);
    const int32 Slot = First->GetUniqueID();
    ASSERT_EQ(ToFirst.Get(), First);

    DestroyObjectNow(First);
    EXPECT_EQ(ToFirst.Get(), nullptr);

    ULifetimeTestObject* Second = Make("Second");
    // Without reuse of the slot the next check would prove nothing. With it, the old pointer and
    // the new object share an index, so the index alone cannot tell them apart.
    ASSERT_EQ(Second->GetUniqueID(), Slot) << "the test needs the freed slot to be given out again";
    EXPECT_EQ(ToFirst.Get(), nullptr);
    const FWeakObjectPtr ToSecond(Second);
    EXPECT_EQ(ToSecond.Get(), Second);

    // Marking frees nothing yet, but the weak pointer stops yielding the object at once.
    Second->MarkAsGarbage();
    EXPECT_EQ(ToSecond.Get(), nullptr);
}

TEST_F(FGarbageCollectionTest, AStartedEngineLosesNothingToACollection)
{
    // An equal count together with an empty freed list shows that whatever exists after startup is
    // reached from somewhere.
    const int32 Before = FUObjectArray::Get().GetObjectCount();
    CollectGarbage();
    EXPECT_TRUE(GetRecentlyFreedObjects().empty());
    EXPECT_EQ(FUObjectArray::Get().GetObjectCount(), Before);
    EXPECT_NE(ULifetimeTestObject::StaticClass()->FindFunctionByName(FName("OnEvent")), nullptr);
    // Kept by the event property that names it, though nothing roots it.
    EXPECT_NE(FindObject<UDelegateFunction>(nullptr, TEXT("/Script/Tests.LifetimeTestEvent__DelegateSignature")), nullptr);
}

TEST_F(FGarbageCollectionTest, KeepsExactlyWhatIsReached)
{
    struct FCase
    {
        const char* Name;
        // Builds the references of the case; returns the object whose fate it decides.
        std::function<UObject*()> Build;
        bool bKept;
    };
    // An assignment yields the object assigned, so the one-line rows return the target and not its
    // holder.
    const FCase Cases[] = {
        {"nothing refers to it", [&] { return Make("Target"); }, false},
        {"rooted", [&] { return Make("Target", true); }, true},
        {"a reflected property of a rooted object", [&] { return Make("Holder", true)->Ref = Make("Target"); }, true},
        {"the last element of a reflected fixed array", [&] { return Make("Holder", true)->Pair[1] = Make("Target"); }, true},
        {"a reflected structure property", [&] { return Make("Holder", true)->Held.Inner = Make("Target"); }, true},
        {"a reflected class property",
         [&] { return Make("Holder", true)->ClassRef = NewObject<UClass>(nullptr, UClass::StaticClass(), FName("LifetimeTempClass")); },
         true},
        {"a class made at run time that nothing names",
         [&] { return NewObject<UClass>(nullptr, UClass::StaticClass(), FName("LifetimeTempClass")); }, false},
        {"a content class, a loaded asset, stays though nothing names it",
         [&] {
             FContentClassBuilder Builder(CreatePackage(TEXT("/Game/LifetimeTests")), TEXT("LifetimeContentClass"),
                                          ULifetimeTestObject::StaticClass());
             UClass* Class = Builder.Finish();
             NewObject<ULifetimeTestObject>(nullptr, Class, FName("Instance"));
             return Class;
         },
         true},
        {"a native reference its class reports", [&] { return Make("Holder", true)->NativeRef = Make("Target"); }, true},
        {"a native reference nothing reports", [&] { return Make("Holder", true)->Unreported = Make("Target"); }, false},
        {"a registered holder", [&] { return Holder.Held = Make("Target"); }, true},
        {"a default subobject of a rooted object", [&] { return Make<ULifetimeTestOwner>("Owner", true)->Sub; }, true},
        {"the outer of a rooted object",
         [&] {
             ULifetimeTestObject* Outer = Make("Target");
             // Only the inner object is rooted; the outer is kept because an object holds on to
             // its outer.
             Make("Inner", true, Outer);
             return Outer;
         },
         true},
        {"a chain of every kind of reference from a root",
         [&] {
             // The rooted Holder leads to Middle through Ref, to Last through Held.Inner and to
             // Target through NativeRef. The collector must therefore follow references of objects
             // it has just reached, not only those of roots.
             ULifetimeTestObject* Middle = Make("Middle");
             ULifetimeTestObject* Last = Make("Last");
             Make("Holder", true)->Ref = Middle;
             Middle->Held.Inner = Last;
             return Last->NativeRef = Make("Target");
         },
         true},
        {"a cycle nothing else reaches",
         [&] {
             // Each of the two is referenced by the other, so counting references would keep both.
             // Only being reached from outside counts.
             ULifetimeTestObject* Other = Make("Other");
             ULifetimeTestObject* Target = Make("Target");
             Other->Ref = Target;
             Target->NativeRef = Other;
             return Target;
         },
         false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const FWeakObjectPtr Target(Case.Build());
        // Read before the collection, when the object is certain to exist.
        const FString Path = Target.Get()->GetPathName();
        CollectGarbage();
        EXPECT_EQ(IsAlive(Target), Case.bKept);
        EXPECT_EQ(WasFreed(Path), !Case.bKept);
        if (UObject* Kept = Target.Get())
        {
            // The content class stays because of this flag. Clearing it lets ReleaseAll free that
            // class too, so the next case starts without it.
            Kept->ClearFlags(RF_Standalone);
        }
        ReleaseAll();
        EXPECT_FALSE(IsAlive(Target));
    }
}

TEST_F(FGarbageCollectionTest, ClearsEveryReferenceToGarbageAndFreesIt)
{
    ULifetimeTestObject* Root = Make("Root", true);
    // Rooted too: marking as garbage overrides the root set.
    ULifetimeTestObject* Garbage = Make("Garbage", true);
    Root->Ref = Garbage;
    Root->Pair[1] = Garbage;
    Root->Held.Inner = Garbage;
    Root->NativeRef = Garbage;
    Holder.Held = Garbage;
    const FWeakObjectPtr Weak(Garbage);
    const FString Path = Garbage->GetPathName();

    Garbage->MarkAsGarbage();
    CollectGarbage();

    EXPECT_EQ(Root->Ref, nullptr);
    EXPECT_EQ(Root->Pair[1], nullptr);
    EXPECT_EQ(Root->Held.Inner, nullptr);
    EXPECT_EQ(Root->NativeRef, nullptr);
    EXPECT_EQ(Holder.Held, nullptr);
    EXPECT_FALSE(IsAlive(Weak));
    // Exactly one path is expected: Root stays, and its references to the garbage are cleared
    // instead of keeping it.
    EXPECT_EQ(FreedSet(), std::unordered_set<FString>{Path});
}

TEST_F(FGarbageCollectionTest, DefaultSubobjectsAndInnerObjectsGoWithTheirOwner)
{
    struct FCase
    {
        const char* Name;
        bool bOwnerIsGarbage;
    };
    for (const FCase& Case : {FCase{"the owner is unreached", false}, FCase{"the owner is garbage, its subobject referenced", true}})
    {
        SCOPED_TRACE(Case.Name);
        ULifetimeTestOwner* Owner = Make<ULifetimeTestOwner>("Owner");
        // Inner has Sub as its outer, so it sits two levels below Owner and goes only if the rule
        // applies down the whole chain.
        ULifetimeTestObject* Inner = Make("Inner", false, Owner->Sub);
        ULifetimeTestObject* Root = Make("Root", true);
        if (Case.bOwnerIsGarbage)
        {
            // A rooted object now refers to the subobject, the inner object and the owner. None of
            // this may save them once the owner is garbage, and the three references must be
            // cleared.
            Root->Ref = Owner->Sub;
            Root->NativeRef = Inner;
            Root->Pair[0] = Owner;
            Owner->MarkAsGarbage();
        }
        // The paths and the weak pointer are taken now because the three objects are freed by the
        // collection.
        const std::unordered_set<FString> Expected{Owner->GetPathName(), Owner->Sub->GetPathName(), Inner->GetPathName()};
        const FWeakObjectPtr Sub(Owner->Sub);

        CollectGarbage();

        EXPECT_FALSE(IsAlive(Sub));
        EXPECT_EQ(FreedSet(), Expected);
        EXPECT_EQ(Root->Ref, nullptr);
        EXPECT_EQ(Root->NativeRef, nullptr);
        EXPECT_EQ(Root->Pair[0], nullptr);
        ReleaseAll();
    }
}

TEST_F(FGarbageCollectionTest, EveryDoomedObjectBeginsDestructionBeforeAnyIsFreed)
{
    ULifetimeTestObject* A = Make("A");
    ULifetimeTestObject* B = Make("B");
    A->Ref = B;
    B->Ref = A;
    const FWeakObjectPtr WeakA(A);
    const FWeakObjectPtr WeakB(B);
    bool bASawB = false;
    bool bBSawA = false;
    // A and B each look for the other through a weak pointer. Whichever begins first, both must
    // still find the other alive, which fails if an object is freed before the other's turn.
    A->OnBeginDestroy = [&] {
        // Ignored while the collection runs: were it not, it would free B before its turn.
        CollectGarbage();
        bASawB = IsAlive(WeakB);
    };
    B->OnBeginDestroy = [&] { bBSawA = IsAlive(WeakA); };

    CollectGarbage();

    EXPECT_TRUE(bASawB);
    EXPECT_TRUE(bBSawA);
    EXPECT_FALSE(IsAlive(WeakA));
    EXPECT_FALSE(IsAlive(WeakB));
    EXPECT_EQ(FreedSet(), (std::unordered_set<FString>{TEXT("/Engine/Transient.A"), TEXT("/Engine/Transient.B")}));
}

TEST_F(FGarbageCollectionTest, StopsWhenAskedToCollectDuringConstruction)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(NewObject<ULifetimeCollectsWhileBuilt>(), "under construction");
}

// A holder made once by whichever thread first asks for it.
FLifetimeTestHolder& SharedHolder(ULifetimeTestObject* Held)
{
    static FLifetimeTestHolder Instance(Held);
    return Instance;
}
// Set once the first run's threads are done: a repeated run finds the holder made and points it at its own target.
FLifetimeTestHolder* GSharedHolderOfAnEarlierRun = nullptr;

TEST_F(FGarbageCollectionTest, HoldersMayComeAndGoOnSeveralThreadsWhileTheGameThreadCollects)
{
    // Rooted until the threads are done: the shared holder may not exist before then.
    ULifetimeTestObject* Target = Make("Target", true);
    const FWeakObjectPtr Weak(Target);
    if (GSharedHolderOfAnEarlierRun)
    {
        GSharedHolderOfAnEarlierRun->Held = Target;
    }
    std::atomic<int32> Waiting{4};
    std::atomic<int32> Running{4};
    std::vector<std::thread> Threads;
    for (int32 Index = 0; Index < 4; ++Index)
    {
        Threads.emplace_back([&] {
            // Released together, so that the static and the registry are contended.
            --Waiting;
            while (Waiting > 0)
            {
            }
            {
                FGCScopeGuard Guard;
                SharedHolder(Target);
            }
            // On the heap: a holder the registry failed to forget would be read after its free.
            for (int32 Round = 0; Round < 2000; ++Round)
            {
                FGCScopeGuard Guard;
                auto* Local = new FLifetimeTestHolder(Target);
                auto* Copy = new FLifetimeTestHolder(*Local);
                delete Local;
                delete Copy;
            }
            --Running;
        });
    }
    int32 Collections = 0;
    while (Running > 0)
    {
        CollectGarbage();
        ++Collections;
    }
    for (std::thread& Thread : Threads)
    {
        Thread.join();
    }
    GSharedHolderOfAnEarlierRun = &SharedHolder(nullptr);
    EXPECT_GT(Collections, 0);

    Target->RemoveFromRoot();
    CollectGarbage();
    EXPECT_TRUE(IsAlive(Weak));
    SharedHolder(nullptr).Held = nullptr;
    CollectGarbage();
    EXPECT_FALSE(IsAlive(Weak));
}

TEST_F(FGarbageCollectionTest, ACollectionAskedForInsideAGuardIsIgnored)
{
    const FWeakObjectPtr Weak(Make("Target"));
    {
        FGCScopeGuard Guard;
        // Must return at once: waiting for the guard would never end, since this same thread holds
        // it.
        CollectGarbage();
        EXPECT_TRUE(IsAlive(Weak));
    }
    CollectGarbage();
    EXPECT_FALSE(IsAlive(Weak));
}
} // namespace

namespace
{
TEST_F(FGarbageCollectionTest, AStandaloneFlagSetOrClearedAfterConstructionDecides)
{
    ULifetimeTestObject* Asset = Make("LateAsset");
    const FWeakObjectPtr Weak(Asset);
    Asset->SetFlags(RF_Standalone);
    CollectGarbage();
    ASSERT_TRUE(IsAlive(Weak)) << "a standalone object stays though nothing refers to it";
    Asset->ClearFlags(RF_Standalone);
    CollectGarbage();
    EXPECT_FALSE(IsAlive(Weak));
}

// Slots freed here and there and given out again: the collector must still see
// every live object once, and weak references to the freed must stay none.
TEST_F(FGarbageCollectionTest, KeepsExactlyTheHeldAmongObjectsMadeAndFreedInAnyOrder)
{
    std::vector<ULifetimeTestObject*> Made;
    std::vector<FWeakObjectPtr> Weak;
    for (int32 Index = 0; Index < 600; ++Index)
    {
        Made.push_back(Make(("Churn" + std::to_string(Index)).c_str()));
        Weak.emplace_back(Made.back());
    }
    for (int32 Index = 0; Index < 600; Index += 3)
    {
        DestroyObjectNow(Made[size_t(Index)]);
    }
    std::vector<FWeakObjectPtr> Refill;
    for (int32 Index = 0; Index < 150; ++Index)
    {
        Refill.emplace_back(Make(("Refill" + std::to_string(Index)).c_str(), true));
    }
    std::vector<std::unique_ptr<FLifetimeTestHolder>> Holders;
    for (int32 Index = 0; Index < 600; ++Index)
    {
        if (Index % 3 != 0 && Index % 2 == 0)
        {
            Holders.push_back(std::make_unique<FLifetimeTestHolder>(Made[size_t(Index)]));
        }
    }
    CollectGarbage();
    for (int32 Index = 0; Index < 600; ++Index)
    {
        const bool bHeld = Index % 3 != 0 && Index % 2 == 0;
        EXPECT_EQ(IsAlive(Weak[size_t(Index)]), bHeld) << Index;
    }
    for (const FWeakObjectPtr& Rooted : Refill)
    {
        EXPECT_TRUE(IsAlive(Rooted));
    }
    Holders.clear();
    CollectGarbage();
    for (const FWeakObjectPtr& Each : Weak)
    {
        EXPECT_FALSE(IsAlive(Each));
    }
}
} // namespace
