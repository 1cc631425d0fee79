#include "EngineFixture.h"
#include "EngineTestClasses.h"

#include "Engine/Controller.h"
#include "Engine/ShapeComponent.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// Runs Body on its first call only.
std::function<void()> Once(std::function<void()> Body)
{
    return [Body = std::move(Body), bDone = false]() mutable {
        if (!bDone)
        {
            bDone = true;
            Body();
        }
    };
}
} // namespace

class FTickListTest : public FEngineFixture
{
public:
    // Public: the cases' lambdas call them through a reference to the fixture.
    ATestScriptedTickActor* SpawnTicker(const std::string& Label, FActorSpawnParameters Params = FActorSpawnParameters())
    {
        ATestScriptedTickActor* Actor = World->SpawnActor<ATestScriptedTickActor>(Params);
        Actor->Label = Label;
        Actor->Log = &Log;
        return Actor;
    }

    UTestScriptedTickComponent* AddTicker(AActor* Actor, const std::string& Label, bool bRegister = true)
    {
        UTestScriptedTickComponent* Component = NewObject<UTestScriptedTickComponent>(Actor);
        Component->Label = Label;
        Component->Log = &Log;
        if (bRegister)
        {
            Component->RegisterComponent();
        }
        return Component;
    }

protected:
    // The labels logged by one frame.
    std::vector<std::string> Frame()
    {
        Log.clear();
        World->Tick(FrameTime);
        return Log;
    }

    std::vector<std::string> Log;
};

TEST_F(FTickListTest, ControllersFirstThenSpawnOrderEachActorBeforeItsComponentsInTheOrderTheyWereMade)
{
    ATestScriptedTickActor* A = SpawnTicker("A");
    UTestScriptedTickComponent* A1 = AddTicker(A, "A1", false);
    AddTicker(A, "A2");
    A1->RegisterComponent();
    AActor* Plain = World->SpawnActor<AActor>();
    AddTicker(Plain, "P1");
    AAIController* Controller = World->SpawnActor<AAIController>();
    AddTicker(Controller, "C1");
    World->BeginPlay();
    ATestScriptedTickActor* B = SpawnTicker("B");
    AddTicker(B, "B1");

    using FLabels = std::vector<std::string>;
    EXPECT_EQ(Frame(), (FLabels{"C1", "A", "A1", "A2", "P1", "B", "B1"}));
    AddTicker(A, "A3");
    EXPECT_EQ(Frame(), (FLabels{"C1", "A", "A1", "A2", "A3", "P1", "B", "B1"})) << "a component joining in play takes its actor's place";
}

TEST_F(FTickListTest, ATickThatChangesWhatTicksTakesEffectAsTheOrderReachesIt)
{
    struct FScene
    {
        ATestScriptedTickActor* X;
        UTestScriptedTickComponent* X1;
        UTestScriptedTickComponent* X2;
        // Made before play, never registered unless a case does.
        UTestScriptedTickComponent* X3;
        ATestScriptedTickActor* Y;
        UTestScriptedTickComponent* Y1;
        // Spawned deferred, so in the world but not in play until a case finishes it.
        ATestScriptedTickActor* D;
    };
    using FLabels = std::vector<std::string>;
    struct FCase
    {
        const char* Name;
        std::function<void(FScene&, FTickListTest&)> Arm;
        FLabels First;
        FLabels Second;
    };
    const FCase Cases[] = {
        {"a component's tick spawns a ticking actor: it waits for the next frame",
         [](FScene& S, FTickListTest& T) {
             S.X1->OnTick = Once([&T] { T.AddTicker(T.SpawnTicker("Z"), "Z1"); });
         },
         {"X", "X1", "X2", "Y", "Y1"},
         {"X", "X1", "X2", "Y", "Y1", "Z", "Z1"}},
        {"a component's tick destroys a later actor",
         [](FScene& S, FTickListTest&) { S.X1->OnTick = Once([&S] { S.Y->Destroy(); }); },
         {"X", "X1", "Y ends", "X2"},
         {"X", "X1", "X2"}},
        {"a component's tick destroys its own actor: the actor's other components stop at once",
         [](FScene& S, FTickListTest&) { S.X1->OnTick = Once([&S] { S.X->Destroy(); }); },
         {"X", "X1", "X ends", "Y", "Y1"},
         {"Y", "Y1"}},
        {"a component's tick disables later ticks",
         [](FScene& S, FTickListTest&) {
             S.X1->OnTick = Once([&S] {
                 S.X2->SetComponentTickEnabled(false);
                 S.Y1->SetComponentTickEnabled(false);
             });
         },
         {"X", "X1", "Y"},
         {"X", "X1", "Y"}},
        {"a component's tick unregisters itself and its sibling",
         [](FScene& S, FTickListTest&) {
             S.X1->OnTick = Once([&S] {
                 S.X1->UnregisterComponent();
                 S.X2->UnregisterComponent();
             });
         },
         {"X", "X1", "Y", "Y1"},
         {"X", "Y", "Y1"}},
        {"a component's tick destroys its sibling",
         [](FScene& S, FTickListTest&) { S.X1->OnTick = Once([&S] { S.X2->DestroyComponent(); }); },
         {"X", "X1", "Y", "Y1"},
         {"X", "X1", "Y", "Y1"}},
        {"a component's tick registers a sibling made before the frame: it ticks in its place",
         [](FScene& S, FTickListTest&) { S.X1->OnTick = Once([&S] { S.X3->RegisterComponent(); }); },
         {"X", "X1", "X2", "X3", "Y", "Y1"},
         {"X", "X1", "X2", "X3", "Y", "Y1"}},
        {"a component's tick makes a sibling: it waits for the next frame",
         [](FScene& S, FTickListTest& T) { S.X1->OnTick = Once([&S, &T] { T.AddTicker(S.X, "X4"); }); },
         {"X", "X1", "X2", "Y", "Y1"},
         {"X", "X1", "X2", "X4", "Y", "Y1"}},
        {"a later actor's tick gives an earlier actor a component",
         [](FScene& S, FTickListTest& T) { S.Y1->OnTick = Once([&S, &T] { T.AddTicker(S.X, "X4"); }); },
         {"X", "X1", "X2", "Y", "Y1"},
         {"X", "X1", "X2", "X4", "Y", "Y1"}},
        {"an actor's own tick makes a component: it ticks right after, this frame",
         [](FScene& S, FTickListTest& T) { S.X->OnTick = Once([&S, &T] { T.AddTicker(S.X, "X4"); }); },
         {"X", "X1", "X2", "X4", "Y", "Y1"},
         {"X", "X1", "X2", "X4", "Y", "Y1"}},
        {"a tick brings a deferred actor spawned earlier into play: it ticks in its place, this frame",
         [](FScene& S, FTickListTest&) { S.X1->OnTick = Once([&S] { S.D->FinishSpawning(FTransform::Identity); }); },
         {"X", "X1", "X2", "Y", "Y1", "D", "D1"},
         {"X", "X1", "X2", "Y", "Y1", "D", "D1"}},
        {"an actor leaves play and comes back: it ticks once a frame",
         [](FScene& S, FTickListTest&) {
             S.X->EndPlay();
             S.X->DispatchBeginPlay();
         },
         {"X", "X1", "X2", "Y", "Y1"},
         {"X", "X1", "X2", "Y", "Y1"}},
    };
    for (const FCase& Case : Cases)
    {
        FScene Scene{};
        Scene.X = SpawnTicker("X");
        Scene.X1 = AddTicker(Scene.X, "X1");
        Scene.X2 = AddTicker(Scene.X, "X2");
        Scene.X3 = AddTicker(Scene.X, "X3", false);
        Scene.Y = SpawnTicker("Y");
        Scene.Y1 = AddTicker(Scene.Y, "Y1");
        FActorSpawnParameters Deferred;
        Deferred.bDeferConstruction = true;
        Scene.D = SpawnTicker("D", Deferred);
        AddTicker(Scene.D, "D1", false);
        World->BeginPlay();
        Case.Arm(Scene, *this);

        EXPECT_EQ(Frame(), Case.First) << Case.Name;
        EXPECT_EQ(Frame(), Case.Second) << Case.Name;

        World->DestroyWorld();
        World = UWorld::CreateWorld(FName(TEXT("EngineTestWorld")));
        CollectGarbage();
    }
}

TEST_F(FTickListTest, LifeSpansRunningOutTogetherEndPlayInSpawnOrderAndADestroyedActorIsForgotten)
{
    ATestScriptedTickActor* A = SpawnTicker("A");
    ATestScriptedTickActor* B = SpawnTicker("B");
    ATestScriptedTickActor* C = SpawnTicker("C");
    ATestScriptedTickActor* Early = SpawnTicker("Early");
    World->BeginPlay();
    C->SetLifeSpan(0.1f);
    A->SetLifeSpan(0.1f);
    B->SetLifeSpan(0.1f);
    Early->SetLifeSpan(0.1f);
    Early->Destroy();
    // The destroyed actor is freed before its life span would have run out.
    CollectGarbage();

    std::vector<std::string> Ends;
    for (int32 FrameIndex = 0; FrameIndex < 12; ++FrameIndex)
    {
        for (const std::string& Entry : Frame())
        {
            if (Entry.ends_with(" ends"))
            {
                Ends.push_back(Entry);
            }
        }
    }
    EXPECT_EQ(Ends, (std::vector<std::string>{"A ends", "B ends", "C ends"}));
    EXPECT_TRUE(World->GetActors().empty());
}

TEST_F(FTickListTest, ObjectsMarkedAsGarbageWithoutBeingDestroyedAreDroppedByTheCollector)
{
    ATestScriptedTickActor* Doomed = SpawnTicker("Doomed");
    AddTicker(Doomed, "Doomed1");
    ATestScriptedTickActor* Kept = SpawnTicker("Kept");
    UTestScriptedTickComponent* Stray = AddTicker(Kept, "Stray");
    AddTicker(Kept, "Kept1");
    World->BeginPlay();
    Doomed->MarkAsGarbage();
    Stray->MarkAsGarbage();
    CollectGarbage();

    EXPECT_EQ(Frame(), (std::vector<std::string>{"Kept", "Kept1"}));
}

TEST_F(FTickListTest, TeardownEndsPlayInReverseSpawnOrderAndLeavesNoActors)
{
    SpawnTicker("A");
    AddTicker(SpawnTicker("B"), "B1");
    SpawnTicker("C");
    World->BeginPlay();
    Frame();
    Log.clear();
    World->DestroyWorld();
    EXPECT_EQ(Log, (std::vector<std::string>{"C ends", "B ends", "A ends"}));
    EXPECT_TRUE(World->GetActors().empty());
    EXPECT_TRUE(World->GetRegisteredPrimitives().empty());
}

// Components leave the world's lists by their slots: what stays keeps its
// registration order through the compaction that follows many removals, one
// that registers again goes to the end, and teardown destroys exactly the
// unowned components still registered.
TEST_F(FTickListTest, ComponentsLeavingTheWorldKeepTheRestInRegistrationOrder)
{
    std::vector<UBoxComponent*> Boxes;
    for (int32 Index = 0; Index < 6; ++Index)
    {
        UBoxComponent* Box = NewObject<UBoxComponent>(World);
        Box->RegisterComponent();
        Boxes.push_back(Box);
    }
    World->BeginPlay();
    for (int32 Index : {1, 3, 4})
    {
        Boxes[size_t(Index)]->UnregisterComponent();
    }
    Boxes[1]->RegisterComponent();
    EXPECT_EQ(World->GetRegisteredPrimitives(),
              (std::vector<UPrimitiveComponent*>{Boxes[0], Boxes[2], Boxes[5], Boxes[1]}));
    Boxes[2]->UnregisterComponent();
    EXPECT_EQ(World->GetRegisteredPrimitives(), (std::vector<UPrimitiveComponent*>{Boxes[0], Boxes[5], Boxes[1]}));

    World->DestroyWorld();
    for (int32 Index = 0; Index < 6; ++Index)
    {
        const bool bStillRegisteredAtTeardown = Index == 0 || Index == 1 || Index == 5;
        EXPECT_EQ(Boxes[size_t(Index)]->IsBeingDestroyed(), bStillRegisteredAtTeardown) << Index;
    }
    EXPECT_TRUE(World->GetRegisteredPrimitives().empty());
}
