// The world's queries and overlap updates against the plain reading of what
// they answer: every registered primitive tested in registration order, with
// the component's world transform computed afresh from its chain.
#include "EngineFixture.h"
#include "EngineTestClasses.h"

#include "CoreUObject/SparseDelegate.h"
#include "Engine/CameraComponent.h"
#include "Engine/Character.h"
#include "Engine/LocalPlayer.h"
#include "Engine/PlayerController.h"
#include "Engine/SkeletalMeshComponent.h"
#include "Engine/CollisionGeometry.h"

#include <random>

// A sphere that counts how often anything asks for its shape.
class UCountingSphereComponent : public USphereComponent
{
    DECLARE_CLASS(UCountingSphereComponent, USphereComponent)

public:
    explicit UCountingSphereComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer) {}
    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override
    {
        ++ShapeRequests;
        return Super::GetCollisionShape(Inflation);
    }
    mutable int32 ShapeRequests = 0;
};
IMPLEMENT_CLASS(UCountingSphereComponent, "/Script/EngineTests", "Engine", CLASS_Config)

namespace
{
bool IsReferenceCandidate(const UPrimitiveComponent* Component, const FCollisionQueryParams& Params)
{
    if (!Component->IsRegistered() || Component->IsBeingDestroyed() || !Component->IsQueryCollisionEnabled() || Params.IsIgnored(Component))
    {
        return false;
    }
    const AActor* Owner = Component->GetOwner();
    return !Owner || (!Owner->IsActorBeingDestroyed() && Owner->GetActorEnableCollision());
}

bool Blocks(const UPrimitiveComponent* Component, ECollisionChannel Channel, const FCollisionResponseParams& Response)
{
    return std::min(Component->GetCollisionResponseToChannel(Channel), Response.CollisionResponse.GetResponse(Component->GetCollisionObjectType())) ==
           ECR_Block;
}

// The world transform the chain yields, computed from nothing cached.
FTransform FreshWorldTransform(const USceneComponent* Component)
{
    FTransform World(Component->GetRelativeRotation().Quaternion(), Component->GetRelativeLocation(), Component->GetRelativeScale3D());
    if (const USceneComponent* Parent = Component->GetAttachParent())
    {
        World = World * (Parent->DoesSocketExist(Component->GetAttachSocketName()) ? Parent->GetSocketTransform(Component->GetAttachSocketName())
                                                                                    : FreshWorldTransform(Parent));
    }
    return World;
}

void ExpectSameHit(const FHitResult& Actual, const FHitResult& Expected)
{
    EXPECT_EQ(Actual.Time, Expected.Time);
    EXPECT_EQ(Actual.Distance, Expected.Distance);
    EXPECT_EQ(Actual.Location, Expected.Location);
    EXPECT_EQ(Actual.ImpactPoint, Expected.ImpactPoint);
    EXPECT_EQ(Actual.Normal, Expected.Normal);
    EXPECT_EQ(Actual.ImpactNormal, Expected.ImpactNormal);
    EXPECT_EQ(Actual.bBlockingHit, Expected.bBlockingHit);
    EXPECT_EQ(Actual.bStartPenetrating, Expected.bStartPenetrating);
    EXPECT_EQ(Actual.PenetrationDepth, Expected.PenetrationDepth);
    EXPECT_EQ(Actual.GetComponent(), Expected.GetComponent());
    EXPECT_EQ(Actual.TraceStart, Expected.TraceStart);
    EXPECT_EQ(Actual.TraceEnd, Expected.TraceEnd);
}

struct FOverlapEvent
{
    UPrimitiveComponent* Overlapped;
    UPrimitiveComponent* Other;
    bool bBegin;
    bool operator==(const FOverlapEvent&) const = default;
};
std::vector<FOverlapEvent> GOverlapEvents;

} // namespace

class FCollisionQueryTest : public FEngineFixture
{
protected:
    void SetUp() override
    {
        FEngineFixture::SetUp();
        GOverlapEvents.clear();
        AddContentFunction(UTestEventTarget::StaticClass(), FName(TEXT("RecordBeginOverlap")), [](UObject*, void* Parms) {
            const auto* Begin = static_cast<FComponentBeginOverlapParms*>(Parms);
            GOverlapEvents.push_back({Begin->OverlappedComponent, Begin->OtherComp, true});
        });
        AddContentFunction(UTestEventTarget::StaticClass(), FName(TEXT("RecordEndOverlap")), [](UObject*, void* Parms) {
            const auto* End = static_cast<FComponentEndOverlapParms*>(Parms);
            GOverlapEvents.push_back({End->OverlappedComponent, End->OtherComp, false});
        });
        Target = NewObject<UTestEventTarget>(World);
    }

    void RecordOverlapsOf(UPrimitiveComponent* Component)
    {
        BindComponentEvent(Component, UPrimitiveComponent::OnComponentBeginOverlapName(), Target, FName(TEXT("RecordBeginOverlap")));
        BindComponentEvent(Component, UPrimitiveComponent::OnComponentEndOverlapName(), Target, FName(TEXT("RecordEndOverlap")));
    }

    FVector RandomPoint(double Side) { return FVector(Unit(Random) * Side, Unit(Random) * Side, Unit(Random) * Side); }
    FRotator RandomRotator() { return FRotator(Unit(Random) * 180.0 - 90.0, Unit(Random) * 360.0, Unit(Random) * 360.0 - 180.0); }

    // Boxes, spheres and capsules turned every way; some hang from a moving
    // parent, some share a place (ties), some ignore the channels, some
    // belong to an actor whose collision is off.
    void BuildMixedScene(int32 Count, FName Profile, double Side = 1000.0)
    {
        for (int32 Index = 0; Index < Count; ++Index)
        {
            AActor* Actor = World->SpawnActor<AActor>();
            UPrimitiveComponent* Shape = nullptr;
            switch (Index % 3)
            {
            case 0:
            {
                UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
                Box->InitBoxExtent(FVector(10.0 + Unit(Random) * 60.0, 10.0 + Unit(Random) * 60.0, 10.0 + Unit(Random) * 60.0));
                Shape = Box;
                break;
            }
            case 1:
            {
                USphereComponent* Sphere = NewObject<USphereComponent>(Actor);
                Sphere->InitSphereRadius(float(10.0 + Unit(Random) * 50.0));
                Shape = Sphere;
                break;
            }
            default:
            {
                UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>(Actor);
                Capsule->InitCapsuleSize(float(10.0 + Unit(Random) * 30.0), float(30.0 + Unit(Random) * 60.0));
                Shape = Capsule;
                break;
            }
            }
            Shape->SetCollisionProfileName(Index % 11 == 5 ? FCollisionProfiles::NoCollision_ProfileName : Profile);
            if (Index % 4 == 3 && !Parents.empty())
            {
                Shape->SetupAttachment(Parents[size_t(Index) % Parents.size()]);
                Shape->SetRelativeLocationAndRotation(RandomPoint(200.0) - FVector(100.0), RandomRotator());
            }
            else
            {
                Actor->SetRootComponent(Shape);
                const FVector Place = Index % 9 == 8 && !Shapes.empty() ? Shapes.back()->GetComponentLocation() : RandomPoint(Side);
                Shape->SetWorldLocationAndRotation(Place, RandomRotator());
            }
            Shape->RegisterComponent();
            if (Index % 13 == 7)
            {
                Actor->SetActorEnableCollision(false);
            }
            if (Index % 10 == 0)
            {
                USceneComponent* Parent = SpawnWithRoot<USceneComponent>(RandomPoint(Side), RandomRotator());
                Parents.push_back(Parent);
            }
            Shapes.push_back(Shape);
        }
    }

    // Moves parents and shapes, resizes some without an overlap update, and
    // re-registers one so that registration order changes.
    void StirScene()
    {
        for (USceneComponent* Parent : Parents)
        {
            Parent->SetWorldLocationAndRotation(RandomPoint(1000.0), RandomRotator());
        }
        for (size_t Index = 0; Index < Shapes.size(); Index += 3)
        {
            UPrimitiveComponent* Shape = Shapes[Index];
            if (!Shape->GetAttachParent())
            {
                Shape->AddWorldOffset(RandomPoint(100.0) - FVector(50.0));
            }
            if (USphereComponent* Sphere = Cast<USphereComponent>(Shape))
            {
                Sphere->SetSphereRadius(float(10.0 + Unit(Random) * 50.0), false);
            }
            if (UBoxComponent* Box = Cast<UBoxComponent>(Shape))
            {
                Box->InitBoxExtent(Box->GetUnscaledBoxExtent() * 1.1);
            }
        }
        UPrimitiveComponent* Again = Shapes[Random() % Shapes.size()];
        Again->UnregisterComponent();
        Again->RegisterComponent();
    }

    std::vector<UPrimitiveComponent*> Shapes;
    std::vector<USceneComponent*> Parents;
    UTestEventTarget* Target = nullptr;
    std::mt19937_64 Random{7};
    std::uniform_real_distribution<double> Unit{0.0, 1.0};
};

TEST_F(FCollisionQueryTest, TracesAndSweepsAnswerAsTestingEveryPrimitiveInTurnWould)
{
    BuildMixedScene(240, FCollisionProfiles::BlockAll_ProfileName);
    const FCollisionShape Shapes[] = {FCollisionShape::MakeSphere(15.f), FCollisionShape::MakeCapsule(20.f, 50.f),
                                      FCollisionShape::MakeSphere(0.f)};
    int32 Hits = 0;
    for (int32 Round = 0; Round < 3; ++Round)
    {
        for (int32 Query = 0; Query < 150; ++Query)
        {
            const FVector Start = Query % 10 == 0 ? this->Shapes[size_t(Query) % this->Shapes.size()]->GetComponentLocation() : RandomPoint(1000.0);
            const FVector End = Query % 17 == 0 ? Start : RandomPoint(1000.0);
            const ECollisionChannel Channel = Query % 2 ? ECC_Visibility : ECC_Pawn;
            FCollisionQueryParams Params;
            if (Query % 5 == 0)
            {
                Params.AddIgnoredComponent(this->Shapes[size_t(Query) % this->Shapes.size()]);
            }

            std::vector<FHitResult> Expected;
            for (UPrimitiveComponent* Primitive : World->GetRegisteredPrimitives())
            {
                FHitResult Hit;
                if (IsReferenceCandidate(Primitive, Params) && Blocks(Primitive, Channel, FCollisionResponseParams()) &&
                    Primitive->LineTraceComponent(Hit, Start, End))
                {
                    Expected.push_back(Hit);
                }
            }
            std::stable_sort(Expected.begin(), Expected.end(), [](const FHitResult& A, const FHitResult& B) { return A.Time < B.Time; });

            std::vector<FHitResult> Multi;
            EXPECT_EQ(World->LineTraceMultiByChannel(Multi, Start, End, Channel, Params), !Expected.empty());
            ASSERT_EQ(Multi.size(), Expected.size());
            for (size_t Index = 0; Index < Multi.size(); ++Index)
            {
                ExpectSameHit(Multi[Index], Expected[Index]);
            }
            FHitResult Single;
            ASSERT_EQ(World->LineTraceSingleByChannel(Single, Start, End, Channel, Params), !Expected.empty());
            if (!Expected.empty())
            {
                ExpectSameHit(Single, Expected.front());
                ++Hits;
            }

            const FCollisionShape& Shape = Shapes[size_t(Query) % 3];
            const FQuat Rotation = RandomRotator().Quaternion();
            FHitResult ExpectedSweep;
            bool bExpectedSweep = false;
            for (UPrimitiveComponent* Primitive : World->GetRegisteredPrimitives())
            {
                FHitResult Hit;
                if (IsReferenceCandidate(Primitive, Params) && Blocks(Primitive, Channel, FCollisionResponseParams()) &&
                    Primitive->SweepComponent(Hit, Start, End, Rotation, Shape) && (!bExpectedSweep || Hit.Time < ExpectedSweep.Time))
                {
                    ExpectedSweep = Hit;
                    bExpectedSweep = true;
                }
            }
            FHitResult Sweep;
            ASSERT_EQ(World->SweepSingleByChannel(Sweep, Start, End, Rotation, Channel, Shape, Params), bExpectedSweep);
            if (bExpectedSweep)
            {
                ExpectSameHit(Sweep, ExpectedSweep);
            }

            bool bExpectedBlocked = false;
            for (UPrimitiveComponent* Primitive : World->GetRegisteredPrimitives())
            {
                bExpectedBlocked = bExpectedBlocked || (IsReferenceCandidate(Primitive, Params) && Blocks(Primitive, Channel, FCollisionResponseParams()) &&
                                                        Primitive->OverlapComponent(Start, Rotation, Shape));
            }
            EXPECT_EQ(World->OverlapBlockingTestByChannel(Start, Rotation, Channel, Shape, Params), bExpectedBlocked);
        }
        StirScene();
    }
    // The scene is dense enough that most of the checks above saw real hits.
    EXPECT_GT(Hits, 200);
}

TEST_F(FCollisionQueryTest, HitsAtTheSameTimeKeepRegistrationOrder)
{
    UBoxComponent* First = SpawnWithRoot<UBoxComponent>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator, FCollisionProfiles::BlockAll_ProfileName);
    UBoxComponent* Second = SpawnWithRoot<UBoxComponent>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator, FCollisionProfiles::BlockAll_ProfileName);
    UBoxComponent* Third = SpawnWithRoot<UBoxComponent>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator, FCollisionProfiles::BlockAll_ProfileName);
    const FVector Start(0.0, 0.0, 0.0);
    const FVector End(1000.0, 0.0, 0.0);
    auto ExpectOrder = [&](const std::vector<UPrimitiveComponent*>& Order) {
        std::vector<FHitResult> Hits;
        ASSERT_TRUE(World->LineTraceMultiByChannel(Hits, Start, End, ECC_Visibility));
        ASSERT_EQ(Hits.size(), Order.size());
        for (size_t Index = 0; Index < Order.size(); ++Index)
        {
            EXPECT_EQ(Hits[Index].GetComponent(), Order[Index]) << Index;
        }
        FHitResult Single;
        ASSERT_TRUE(World->LineTraceSingleByChannel(Single, Start, End, ECC_Visibility));
        EXPECT_EQ(Single.GetComponent(), Order.front());
        FHitResult Sweep;
        ASSERT_TRUE(World->SweepSingleByChannel(Sweep, Start, End, FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(10.f)));
        EXPECT_EQ(Sweep.GetComponent(), Order.front());
    };
    ExpectOrder({First, Second, Third});
    First->UnregisterComponent();
    First->RegisterComponent();
    ExpectOrder({Second, Third, First});
    // Moving does not change the order; the nearer box wins regardless of it.
    Second->SetWorldLocation(FVector(500.0, 0.0, 0.0));
    ExpectOrder({Second, Third, First});
    Third->SetWorldLocation(FVector(400.0, 0.0, 0.0));
    ExpectOrder({Third, Second, First});
}

TEST_F(FCollisionQueryTest, AttachedShapesAreFoundWhereTheirParentsTakeThem)
{
    USceneComponent* Root = SpawnWithRoot<USceneComponent>(FVector::ZeroVector);
    UBoxComponent* Child = NewObject<UBoxComponent>(Root->GetOwner());
    Child->SetCollisionProfileName(FCollisionProfiles::BlockAll_ProfileName);
    Child->SetupAttachment(Root);
    Child->SetRelativeLocation(FVector(0.0, 0.0, 300.0));
    Child->RegisterComponent();
    USphereComponent* GrandChild = NewObject<USphereComponent>(Root->GetOwner());
    GrandChild->SetCollisionProfileName(FCollisionProfiles::BlockAll_ProfileName);
    GrandChild->SetupAttachment(Child);
    GrandChild->SetRelativeLocation(FVector(0.0, 500.0, 0.0));
    GrandChild->RegisterComponent();

    auto HitAt = [&](const FVector& Place, const FVector& Along = FVector(1000.0, 0.0, 0.0)) {
        FHitResult Hit;
        World->LineTraceSingleByChannel(Hit, Place - Along, Place + Along, ECC_Visibility);
        return Hit.GetComponent();
    };
    const FVector AlongY(0.0, 1000.0, 0.0);
    EXPECT_EQ(HitAt(FVector(0.0, 0.0, 300.0)), Child);
    EXPECT_EQ(HitAt(FVector(0.0, 500.0, 300.0)), GrandChild);

    // Far beyond the tree's margins, and turned: both follow.
    Root->SetWorldLocationAndRotation(FVector(0.0, 0.0, 5000.0), FRotator(0.0, 90.0, 0.0));
    EXPECT_EQ(HitAt(FVector(0.0, 0.0, 300.0)), nullptr);
    EXPECT_EQ(HitAt(FVector(0.0, 500.0, 300.0)), nullptr);
    EXPECT_EQ(HitAt(FVector(0.0, 0.0, 5300.0), AlongY), Child);
    EXPECT_TRUE(GrandChild->GetComponentLocation().Equals(FVector(-500.0, 0.0, 5300.0), 1e-6));
    EXPECT_EQ(HitAt(GrandChild->GetComponentLocation()), GrandChild);

    // A parent scaled up grows the shapes below it.
    Root->SetRelativeScale3D(FVector(4.0));
    EXPECT_EQ(HitAt(FVector(0.0, 0.0, 5000.0 + 1200.0 + 120.0), AlongY), Child);
}

TEST_F(FCollisionQueryTest, TheCachedWorldTransformIsAlwaysTheOneTheChainGives)
{
    USceneComponent* Root = SpawnWithRoot<USceneComponent>(FVector(10.0, 20.0, 30.0), FRotator(10.0, 20.0, 30.0));
    USceneComponent* Child = NewObject<USceneComponent>(Root->GetOwner());
    Child->SetupAttachment(Root);
    Child->RegisterComponent();
    USceneComponent* GrandChild = NewObject<USceneComponent>(Root->GetOwner());
    GrandChild->SetupAttachment(Child);
    GrandChild->RegisterComponent();

    auto ExpectFresh = [&](const char* After) {
        for (const USceneComponent* Component : {Root, Child, GrandChild})
        {
            const FTransform Cached = Component->GetComponentTransform();
            const FTransform Fresh = FreshWorldTransform(Component);
            EXPECT_EQ(Cached.GetLocation(), Fresh.GetLocation()) << After;
            EXPECT_EQ(Cached.GetRotation(), Fresh.GetRotation()) << After;
            EXPECT_EQ(Cached.GetScale3D(), Fresh.GetScale3D()) << After;
        }
    };
    ExpectFresh("registration");
    // Fields written directly, with no setter to say so.
    Child->RelativeLocation = FVector(1.0, 2.0, 3.0);
    Child->RelativeRotation = FRotator(0.0, 45.0, 0.0);
    ExpectFresh("direct writes");
    GrandChild->RelativeScale3D = FVector(2.0, 3.0, 4.0);
    Root->RelativeLocation = FVector(-5.0, 0.0, 0.0);
    ExpectFresh("a root written directly");
    Root->SetWorldRotation(FRotator(0.0, -30.0, 5.0));
    ExpectFresh("a root turned");
    // A signed zero makes the same rotation, yet the cache takes nothing for granted.
    Child->RelativeRotation = FRotator(-0.0, 45.0, 0.0);
    ExpectFresh("a signed zero");
    GrandChild->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
    ExpectFresh("a detach");
    GrandChild->AttachToComponent(Root, FAttachmentTransformRules::KeepRelativeTransform);
    ExpectFresh("an attach");
}

TEST_F(FCollisionQueryTest, OverlapEventsComeAsAFullPassOverEveryPrimitiveWouldGiveThem)
{
    BuildMixedScene(90, FCollisionProfiles::OverlapAllDynamic_ProfileName, 500.0);
    for (size_t Index = 0; Index < Shapes.size(); ++Index)
    {
        RecordOverlapsOf(Shapes[Index]);
        if (Index % 7 == 6)
        {
            Shapes[Index]->SetGenerateOverlapEvents(false);
        }
    }

    // The pass the world used to make: every pair of candidates in
    // registration order; ended pairs in the old list's order, then begun ones.
    using FPair = std::pair<UPrimitiveComponent*, UPrimitiveComponent*>;
    std::vector<FPair> Pairs;
    auto ExpectedPass = [&]() {
        std::vector<UPrimitiveComponent*> Candidates;
        for (UPrimitiveComponent* Primitive : World->GetRegisteredPrimitives())
        {
            if (IsReferenceCandidate(Primitive, FCollisionQueryParams::DefaultQueryParam) && Primitive->GetGenerateOverlapEvents() &&
                Primitive->HasCollisionShape())
            {
                Candidates.push_back(Primitive);
            }
        }
        std::vector<FPair> Current;
        for (size_t I = 0; I < Candidates.size(); ++I)
        {
            for (size_t J = I + 1; J < Candidates.size(); ++J)
            {
                UPrimitiveComponent* A = Candidates[I];
                UPrimitiveComponent* B = Candidates[J];
                if (A->GetOwner() && A->GetOwner() == B->GetOwner())
                {
                    continue;
                }
                if (std::min(A->GetCollisionResponseToChannel(B->GetCollisionObjectType()),
                             B->GetCollisionResponseToChannel(A->GetCollisionObjectType())) == ECR_Overlap &&
                    A->OverlapComponent(B->GetComponentLocation(), B->GetComponentQuat(), B->GetCollisionShape()))
                {
                    Current.emplace_back(A, B);
                }
            }
        }
        std::vector<FOverlapEvent> Events;
        for (const FPair& Pair : Pairs)
        {
            if (std::find(Current.begin(), Current.end(), Pair) == Current.end())
            {
                Events.push_back({Pair.first, Pair.second, false});
                Events.push_back({Pair.second, Pair.first, false});
            }
        }
        for (const FPair& Pair : Current)
        {
            if (std::find(Pairs.begin(), Pairs.end(), Pair) == Pairs.end())
            {
                Events.push_back({Pair.first, Pair.second, true});
                Events.push_back({Pair.second, Pair.first, true});
            }
        }
        Pairs = Current;
        return Events;
    };

    World->BeginPlay();
    EXPECT_EQ(GOverlapEvents, ExpectedPass());
    EXPECT_FALSE(GOverlapEvents.empty());
    size_t Events = 0;
    for (int32 Step = 0; Step < 150; ++Step)
    {
        GOverlapEvents.clear();
        UPrimitiveComponent* Moved = Shapes[Random() % Shapes.size()];
        switch (Step % 5)
        {
        case 0:
            Parents[Random() % Parents.size()]->SetWorldLocation(RandomPoint(500.0));
            break;
        case 1:
            Moved->SetCollisionResponseToChannel(ECC_WorldDynamic, Step % 2 ? ECR_Overlap : ECR_Ignore);
            break;
        case 2:
            Moved->GetOwner()->SetActorEnableCollision(!Moved->GetOwner()->GetActorEnableCollision());
            break;
        default:
            Moved->SetWorldLocation(Moved->GetComponentLocation() + RandomPoint(300.0) - FVector(150.0));
            break;
        }
        const std::vector<FOverlapEvent> Expected = ExpectedPass();
        ASSERT_EQ(GOverlapEvents, Expected) << "step " << Step;
        Events += Expected.size();
        for (UPrimitiveComponent* Shape : Shapes)
        {
            std::vector<UPrimitiveComponent*> Others;
            for (const FPair& Pair : Pairs)
            {
                if (Pair.first == Shape || Pair.second == Shape)
                {
                    Others.push_back(Pair.first == Shape ? Pair.second : Pair.first);
                }
            }
            ASSERT_EQ(Shape->GetOverlappingComponents(), Others);
        }
    }
    EXPECT_GT(Events, 100u);

    // Registration and a resize without an update wait for the next tick, as before.
    GOverlapEvents.clear();
    USphereComponent* Late = NewObject<USphereComponent>(World);
    Late->SetWorldLocation(Shapes.front()->GetComponentLocation());
    Late->InitSphereRadius(80.f);
    Late->RegisterComponent();
    EXPECT_TRUE(GOverlapEvents.empty());
    TickFrames(1);
    EXPECT_EQ(GOverlapEvents, ExpectedPass());
}

TEST_F(FCollisionQueryTest, AStillWorldSpendsNothingOnOverlaps)
{
    std::vector<UCountingSphereComponent*> Spheres;
    for (int32 Index = 0; Index < 20; ++Index)
    {
        UCountingSphereComponent* Sphere = SpawnWithRoot<UCountingSphereComponent>(FVector(40.0 * Index, 0.0, 0.0));
        Sphere->SetSphereRadius(30.f);
        Spheres.push_back(Sphere);
    }
    World->BeginPlay();
    EXPECT_TRUE(Spheres[0]->IsOverlappingComponent(Spheres[1]));
    auto Requests = [&] {
        int32 Sum = 0;
        for (const UCountingSphereComponent* Sphere : Spheres)
        {
            Sum += Sphere->ShapeRequests;
        }
        return Sum;
    };
    const int32 Before = Requests();
    TickFrames(10);
    EXPECT_EQ(Requests(), Before);

    // One move re-tests the mover against its neighbours, not every pair.
    Spheres[10]->SetWorldLocation(FVector(405.0, 0.0, 0.0));
    EXPECT_GT(Requests(), Before);
    EXPECT_LT(Requests() - Before, 40);
    EXPECT_TRUE(Spheres[10]->IsOverlappingComponent(Spheres[9]));
    EXPECT_TRUE(Spheres[10]->IsOverlappingComponent(Spheres[11]));
}

TEST_F(FCollisionQueryTest, ShapesFollowACameraTurnedByTheControllerAndASocketThatMoves)
{
    World->BeginPlay();
    // As a picked-up weapon's sphere does: under a socket of the arms, under
    // the camera that takes the control rotation.
    ACharacter* Character = World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FVector(0.0, 0.0, 500.0), FRotator::ZeroRotator);
    UCameraComponent* Camera = NewObject<UCameraComponent>(Character);
    Camera->SetupAttachment(Character->GetCapsuleComponent());
    Camera->bUsePawnControlRotation = true;
    USkeletalMeshComponent* Arms = NewObject<USkeletalMeshComponent>(Character);
    Arms->SetupAttachment(Camera);
    Arms->SetSocketRelativeTransform(FName(TEXT("Grip")), FTransform(FVector(300.0, 0.0, 0.0)));
    USphereComponent* Held = NewObject<USphereComponent>(Character);
    Held->SetupAttachment(Arms, FName(TEXT("Grip")));
    Held->InitSphereRadius(20.f);
    Held->SetCollisionProfileName(FCollisionProfiles::BlockAll_ProfileName);
    Camera->RegisterComponent();
    Arms->RegisterComponent();
    Held->RegisterComponent();
    USphereComponent* Trigger = SpawnWithRoot<USphereComponent>(FVector(0.0, 300.0, 500.0));
    Trigger->SetSphereRadius(30.f);
    RecordOverlapsOf(Trigger);

    auto Hits = [&](const FVector& Place) {
        FHitResult Hit;
        FCollisionQueryParams Params;
        Params.AddIgnoredComponent(Trigger);
        return World->LineTraceSingleByChannel(Hit, Place + FVector(0.0, 0.0, 100.0), Place - FVector(0.0, 0.0, 100.0), ECC_Visibility, Params) &&
               Hit.GetComponent() == Held;
    };
    EXPECT_TRUE(Hits(FVector(300.0, 0.0, 500.0)));

    APlayerController* PC = World->SpawnActor<APlayerController>();
    PC->SetPlayer(ULocalPlayer::Create(World));
    PC->Possess(Character);
    PC->SetControlRotation(FRotator(0.0, 90.0, 0.0));
    EXPECT_TRUE(Held->GetComponentLocation().Equals(FVector(0.0, 300.0, 500.0), 1e-6));
    EXPECT_TRUE(Hits(FVector(0.0, 300.0, 500.0))) << "nothing moved, yet the camera turned";
    EXPECT_FALSE(Hits(FVector(300.0, 0.0, 500.0)));
    // The overlap begins at the next update, as it did when every tick tested every pair.
    EXPECT_TRUE(GOverlapEvents.empty());
    TickFrames(1);
    ASSERT_EQ(GOverlapEvents.size(), 1u);
    EXPECT_EQ(GOverlapEvents[0], (FOverlapEvent{Trigger, Held, true}));

    Arms->SetSocketRelativeTransform(FName(TEXT("Grip")), FTransform(FVector(600.0, 0.0, 0.0)));
    EXPECT_TRUE(Hits(FVector(0.0, 600.0, 500.0)));
    TickFrames(1);
    ASSERT_EQ(GOverlapEvents.size(), 2u);
    EXPECT_EQ(GOverlapEvents[1], (FOverlapEvent{Trigger, Held, false}));
}

TEST_F(FCollisionQueryTest, APrimitiveCollectedWhileRegisteredLeavesNothingBehind)
{
    USphereComponent* Kept = SpawnWithRoot<USphereComponent>(FVector::ZeroVector, FRotator::ZeroRotator, FCollisionProfiles::BlockAll_ProfileName);
    USphereComponent* Doomed = NewObject<USphereComponent>(World);
    Doomed->InitSphereRadius(50.f);
    Doomed->SetWorldLocation(FVector(10.0, 0.0, 0.0));
    Doomed->RegisterComponent();
    World->BeginPlay();
    ASSERT_TRUE(Kept->IsOverlappingComponent(Doomed));

    Doomed->MarkAsGarbage();
    CollectGarbage();
    ASSERT_EQ(World->GetRegisteredPrimitives().size(), 1u);
    EXPECT_TRUE(Kept->GetOverlappingComponents().empty());
    // Neither the broad phase nor the overlap update reaches the freed component.
    FHitResult Hit;
    EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(-200.0, 0.0, 0.0), FVector(200.0, 0.0, 0.0), ECC_Visibility));
    EXPECT_EQ(Hit.GetComponent(), Kept);
    World->UpdateOverlaps();
    Kept->SetWorldLocation(FVector(5.0, 0.0, 0.0));
    TickFrames(1);
}
