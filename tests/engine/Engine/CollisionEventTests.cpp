#include "EngineFixture.h"
#include "EngineTestClasses.h"

#include "CoreUObject/SparseDelegate.h"

namespace
{
struct FEventLog
{
    std::vector<FComponentBeginOverlapParms> Overlaps;
    std::vector<FComponentHitParms> Hits;
};
// Cannot be a fixture member: AddContentFunction keeps the first body it was given, so a lambda
// capturing a fixture would point at a destroyed one by the second test.
FEventLog GEvents;

} // namespace

class FCollisionEventTest : public FEngineFixture
{
protected:
    void SetUp() override
    {
        // Has to run first, since it registers the classes and creates the World used as the
        // target's outer.
        FEngineFixture::SetUp();
        GEvents = FEventLog();
        AddContentFunction(UTestEventTarget::StaticClass(), FName(TEXT("RecordOverlap")),
                           [](UObject*, void* Parms) { GEvents.Overlaps.push_back(*static_cast<FComponentBeginOverlapParms*>(Parms)); });
        AddContentFunction(UTestEventTarget::StaticClass(), FName(TEXT("RecordHit")),
                           [](UObject*, void* Parms) { GEvents.Hits.push_back(*static_cast<FComponentHitParms*>(Parms)); });
        Target = NewObject<UTestEventTarget>(World);
    }
    UTestEventTarget* Target = nullptr;
};

TEST_F(FCollisionEventTest, BeginOverlapIsBroadcastOnceEachTimeAnOverlapBegins)
{
    USphereComponent* Trigger = SpawnWithRoot<USphereComponent>(FVector::ZeroVector);
    Trigger->SetSphereRadius(50.f);
    UCapsuleComponent* Walker = SpawnWithRoot<UCapsuleComponent>(FVector(300.0, 0.0, 0.0), FRotator::ZeroRotator, FName(TEXT("Pawn")));
    BindComponentEvent(Trigger, UPrimitiveComponent::OnComponentBeginOverlapName(), Target, FName(TEXT("RecordOverlap")));
    World->BeginPlay();

    Walker->GetOwner()->SetActorLocation(FVector(60.0, 0.0, 0.0));
    ASSERT_EQ(GEvents.Overlaps.size(), 1u);
    const FComponentBeginOverlapParms& Parms = GEvents.Overlaps[0];
    EXPECT_EQ(Parms.OverlappedComponent, Trigger);
    EXPECT_EQ(Parms.OtherActor, Walker->GetOwner());
    EXPECT_EQ(Parms.OtherComp, Walker);
    EXPECT_FALSE(Parms.bFromSweep);
    EXPECT_TRUE(Trigger->IsOverlappingComponent(Walker));

    Walker->GetOwner()->SetActorLocation(FVector(40.0, 0.0, 0.0));
    TickFrames(2);
    EXPECT_EQ(GEvents.Overlaps.size(), 1u) << "still the same overlap";

    Walker->GetOwner()->SetActorLocation(FVector(300.0, 0.0, 0.0));
    EXPECT_FALSE(Trigger->IsOverlappingComponent(Walker));
    Walker->GetOwner()->SetActorLocation(FVector(0.0, 0.0, 0.0));
    EXPECT_EQ(GEvents.Overlaps.size(), 2u);

    // A blocking response does not overlap; neither does one that stopped generating overlap events.
    Walker->GetOwner()->SetActorLocation(FVector(300.0, 0.0, 0.0));
    Trigger->SetGenerateOverlapEvents(false);
    Walker->GetOwner()->SetActorLocation(FVector(0.0, 0.0, 0.0));
    EXPECT_EQ(GEvents.Overlaps.size(), 2u);
}

TEST_F(FCollisionEventTest, ASweepStopsAtTheFirstBlockingHitAndBothSidesHearOfIt)
{
    UBoxComponent* Wall = SpawnWithRoot<UBoxComponent>(FVector(300.0, 0.0, 0.0), FRotator::ZeroRotator, FName(TEXT("BlockAll")));
    Wall->SetBoxExtent(FVector(50.0, 500.0, 500.0));
    USphereComponent* Ball = SpawnWithRoot<USphereComponent>(FVector::ZeroVector, FRotator::ZeroRotator, FName(TEXT("BlockAllDynamic")));
    Ball->SetSphereRadius(10.f);
    BindComponentEvent(Ball, UPrimitiveComponent::OnComponentHitName(), Target, FName(TEXT("RecordHit")));
    BindComponentEvent(Wall, UPrimitiveComponent::OnComponentHitName(), Target, FName(TEXT("RecordHit")));
    World->BeginPlay();

    FHitResult Hit;
    Ball->GetOwner()->SetActorLocation(FVector(1000.0, 0.0, 0.0), true, &Hit);
    ASSERT_TRUE(Hit.bBlockingHit);
    EXPECT_EQ(Hit.GetComponent(), Wall);
    EXPECT_NEAR(Ball->GetComponentLocation().X, 240.0, 0.05);
    EXPECT_TRUE(Hit.ImpactNormal.Equals(FVector(-1.0, 0.0, 0.0), 1e-6));
    EXPECT_NEAR(Hit.ImpactPoint.X, 250.0, 1e-6);
    EXPECT_NEAR(Hit.Time, 0.24, 1e-4);

    ASSERT_EQ(GEvents.Hits.size(), 2u);
    EXPECT_EQ(GEvents.Hits[0].HitComponent, Ball);
    EXPECT_EQ(GEvents.Hits[0].OtherComp, Wall);
    EXPECT_EQ(GEvents.Hits[0].OtherActor, Wall->GetOwner());
    EXPECT_EQ(GEvents.Hits[1].HitComponent, Wall);
    EXPECT_EQ(GEvents.Hits[1].OtherComp, Ball);
    EXPECT_TRUE(GEvents.Hits[1].Hit.ImpactNormal.Equals(FVector(1.0, 0.0, 0.0), 1e-6));

    // Without a sweep it goes where it is told, into the wall, and nothing is hit.
    Ball->GetOwner()->SetActorLocation(FVector(300.0, 0.0, 0.0));
    EXPECT_EQ(Ball->GetComponentLocation(), FVector(300.0, 0.0, 0.0));
    EXPECT_EQ(GEvents.Hits.size(), 2u);
}
