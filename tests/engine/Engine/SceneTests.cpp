/*
 * Checks how scene components are placed, attached and found in a world. A component's own values
 * are relative to its parent, and world placement is the product of the chain above it, so most
 * tests set relative values, register, and compare world positions worked out by hand. Attachment
 * has two stages: a recorded wish before registration, and a real link with the parent's child
 * list after it. The same fixture world serves as the actors' outer and as the answer when a
 * component is asked for its world.
 */
#include "EngineFixture.h"
#include "EngineTestClasses.h"

#include "Engine/Character.h"
#include "Engine/SkeletalMeshComponent.h"

#include <algorithm>

namespace
{
bool Contains(const std::vector<USceneComponent*>& Children, const USceneComponent* Child)
{
    return std::find(Children.begin(), Children.end(), Child) != Children.end();
}
} // namespace

using FSceneTest = FEngineFixture;

TEST_F(FSceneTest, SpawnPlacesTheRootAndRegistrationRealisesRecordedAttachments)
{
    // Before registration SetupAttachment only records: the default object's capsule knows no children.
    ACharacter* Default = ACharacter::StaticClass()->GetDefaultObject<ACharacter>();
    // The child already names its parent, while the parent's list does not yet name the child; the
    // spawned character below has both sides.
    EXPECT_EQ(Default->GetMesh()->GetAttachParent(), Default->GetCapsuleComponent());
    EXPECT_FALSE(Contains(Default->GetCapsuleComponent()->GetAttachChildren(), Default->GetMesh()));

    const FVector Location(100.0, -50.0, 300.0);
    const FRotator Rotation(0.0, 90.0, 0.0);
    ACharacter* Character = World->SpawnActor<ACharacter>(ACharacter::StaticClass(), Location, Rotation);
    ASSERT_NE(Character, nullptr);
    EXPECT_EQ(Character->GetOuter(), World);
    EXPECT_EQ(World->GetActors().back(), Character);
    EXPECT_TRUE(Character->GetActorLocation().Equals(Location));
    EXPECT_TRUE(Character->GetActorRotation().Equals(Rotation));
    for (UActorComponent* Component : Character->GetComponents())
    {
        // Spawning registers every component the class made, with no call from the test.
        EXPECT_TRUE(Component->IsRegistered()) << Component->GetName();
        EXPECT_EQ(Component->GetWorld(), World);
    }
    EXPECT_TRUE(Contains(Character->GetCapsuleComponent()->GetAttachChildren(), Character->GetMesh()));
    // The mesh has no offset here, so it shares the capsule's location even with the yaw of 90.
    EXPECT_TRUE(Character->GetMesh()->GetComponentLocation().Equals(Location));

    // Names: as asked, else unique; a clash is refused.
    FActorSpawnParameters Named;
    Named.Name = FName(TEXT("Hero"));
    EXPECT_EQ(World->SpawnActor<AActor>(Named)->GetFName(), FName(TEXT("Hero")));
    // The same parameters are used a second time on purpose: with the name taken, the spawn
    // returns null and does not pick another name.
    EXPECT_EQ(World->SpawnActor<AActor>(Named), nullptr);
}

TEST_F(FSceneTest, WorldTransformsFollowTheParentChain)
{
    USceneComponent* Root = SpawnWithRoot<USceneComponent>(FVector(10.0, 20.0, 30.0), FRotator(0.0, 90.0, 0.0));
    AActor* Owner = Root->GetOwner();
    USceneComponent* Child = NewObject<USceneComponent>(Owner);
    Child->SetupAttachment(Root);
    // The root's yaw of 90 turns 100 forward into (0, 100, 0), so the child stands at (10, 120,
    // 30). The two yaws add up to 180, which makes its forward (-1, 0, 0).
    Child->SetRelativeLocationAndRotation(FVector(100.0, 0.0, 0.0), FRotator(0.0, 90.0, 0.0));
    USceneComponent* GrandChild = NewObject<USceneComponent>(Owner);
    GrandChild->SetupAttachment(Child);
    GrandChild->SetRelativeLocation(FVector(50.0, 0.0, 0.0));
    Child->RegisterComponent();
    GrandChild->RegisterComponent();

    EXPECT_TRUE(Child->GetComponentLocation().Equals(FVector(10.0, 120.0, 30.0)));
    EXPECT_TRUE(Child->GetForwardVector().Equals(FVector(-1.0, 0.0, 0.0)));
    EXPECT_TRUE(Child->GetRightVector().Equals(FVector(0.0, -1.0, 0.0)));
    EXPECT_TRUE(Child->GetUpVector().Equals(FVector::UpVector));
    // 50 along the child's forward, which now points down X: 10 - 50 = -40.
    EXPECT_TRUE(GrandChild->GetComponentLocation().Equals(FVector(-40.0, 120.0, 30.0)));

    // Moving and scaling the root carries the whole chain.
    Owner->SetActorLocationAndRotation(FVector::ZeroVector, FRotator::ZeroRotator);
    Root->SetRelativeScale3D(FVector(2.0));
    // With the root at the origin, unturned and scaled by 2, the child is at (200, 0, 0). Its own
    // yaw of 90 and the inherited scale turn the grandchild's 50 into 100 along Y.
    EXPECT_TRUE(GrandChild->GetComponentLocation().Equals(FVector(200.0, 100.0, 0.0)));
    EXPECT_TRUE(Owner->GetActorForwardVector().Equals(FVector::ForwardVector));
    EXPECT_TRUE(Owner->GetActorRightVector().Equals(FVector::RightVector));

    // A world placement is turned into the relative values that give it.
    GrandChild->SetWorldLocation(FVector(0.0, 0.0, 500.0));
    EXPECT_TRUE(GrandChild->GetComponentLocation().Equals(FVector(0.0, 0.0, 500.0)));
    // The way back: from the child at (200, 0, 0) the target lies at (-200, 0, 500). Undoing the
    // yaw of 90 gives (0, 200, 500), and dividing by the scale of 2 gives (0, 100, 250).
    EXPECT_TRUE(GrandChild->GetRelativeLocation().Equals(FVector(0.0, 100.0, 250.0)));
}

TEST_F(FSceneTest, AttachToComponentAppliesItsRules)
{
    USceneComponent* Parent = SpawnWithRoot<USceneComponent>(FVector(0.0, 0.0, 100.0), FRotator(0.0, 90.0, 0.0));
    USkeletalMeshComponent* Socketed = NewObject<USkeletalMeshComponent>(Parent->GetOwner());
    // The socket sits 10 in front of the mesh. With the parent's yaw of 90 that is world (0, 10,
    // 100), away from the mesh's own origin, so using the wrong one would show.
    Socketed->SetSocketRelativeTransform(FName(TEXT("Grip")), FTransform(FVector(10.0, 0.0, 0.0)));
    Socketed->SetupAttachment(Parent);
    Socketed->RegisterComponent();

    // The attached components belong to a different actor from their parent, so the rules are
    // tried across actors.
    AActor* Other = World->SpawnActor<AActor>();
    struct FCase
    {
        FAttachmentTransformRules Rules;
        FName Socket;
        FVector ExpectedWorld;
    };
    // Each case starts from (5, 6, 7). Keeping the world transform leaves it there. Keeping the
    // relative one turns it by 90 to (-6, 5, 7) and lifts it by 100. Snapping drops it and takes
    // the socket's place.
    const FCase Cases[] = {
        {FAttachmentTransformRules::KeepWorldTransform, NAME_None, FVector(5.0, 6.0, 7.0)},
        {FAttachmentTransformRules::KeepRelativeTransform, NAME_None, FVector(-6.0, 5.0, 107.0)},
        {FAttachmentTransformRules::SnapToTargetNotIncludingScale, FName(TEXT("Grip")), FVector(0.0, 10.0, 100.0)},
    };
    for (const FCase& Case : Cases)
    {
        // A new component for each case, since attaching rewrites the relative values the next
        // case would start from.
        USceneComponent* Attached = NewObject<USceneComponent>(Other);
        Attached->SetRelativeLocation(FVector(5.0, 6.0, 7.0));
        Attached->RegisterComponent();
        ASSERT_TRUE(Attached->AttachToComponent(Socketed, Case.Rules, Case.Socket));
        EXPECT_EQ(Attached->GetAttachParent(), Socketed);
        EXPECT_EQ(Attached->GetAttachSocketName(), Case.Socket);
        EXPECT_TRUE(Attached->GetComponentLocation().Equals(Case.ExpectedWorld, 1e-6)) << Attached->GetComponentLocation().ToString();
    }
    // No loops.
    EXPECT_FALSE(Parent->AttachToComponent(Socketed, FAttachmentTransformRules::KeepRelativeTransform));
}

TEST_F(FSceneTest, TheRotationCacheKeepsAnUntouchedRotationExact)
{
    USceneComponent* Component = SpawnWithRoot<USceneComponent>(FVector::ZeroVector);
    const FRotator Odd(12.345678901, -98.7654321, 33.3333333);
    // Written straight to the field, past the setter, with digits that a trip through a quaternion
    // and back could change in the last place.
    Component->RelativeRotation = Odd;
    Component->SetRelativeLocation(FVector(1.0, 2.0, 3.0));
    Component->SetRelativeLocation(FVector(4.0, 5.0, 6.0), true);
    Component->AddRelativeLocation(FVector(1.0, 0.0, 0.0));
    // Exact comparison on purpose: the three moves change the location only, and rebuilding the
    // rotator from a quaternion on any of them could break equality.
    EXPECT_EQ(Component->GetRelativeRotation(), Odd);
    EXPECT_EQ(Component->GetRelativeLocation(), FVector(5.0, 5.0, 6.0));

    // A new quaternion does go through the conversion, and the cache answers it back unchanged.
    const FQuat Turned = FRotator(0.0, 45.0, 0.0).Quaternion();
    Component->SetRelativeRotation(Turned);
    const FRotator AfterTurn = Component->GetRelativeRotation();
    EXPECT_TRUE(AfterTurn.Equals(FRotator(0.0, 45.0, 0.0)));
    Component->SetRelativeLocation(FVector::ZeroVector);
    EXPECT_EQ(Component->GetRelativeRotation(), AfterTurn);
    // The cache works in both directions: the rotator it gave out maps back to the very quaternion
    // that was set, with no new conversion error.
    EXPECT_EQ(Component->RelativeRotationCache.RotatorToQuat(AfterTurn), Turned);
}

TEST_F(FSceneTest, AComponentFindsItsWorldByTheCachedOwnerOuterRule)
{
    UWorld* Other = UWorld::CreateWorld(FName(TEXT("OtherWorld")));
    AActor* Actor = World->SpawnActor<AActor>();

    USceneComponent* Unregistered = NewObject<USceneComponent>(Actor);
    EXPECT_EQ(Unregistered->GetWorld(), World) << "the owner's world";

    USceneComponent* Cached = NewObject<USceneComponent>(Actor);
    // Registers with a world other than the owner's, the one case where the cached world and the
    // owner's world give different answers.
    Cached->RegisterComponentWithWorld(Other);
    EXPECT_EQ(Cached->GetWorld(), Other) << "the world cached at registration comes first";
    Cached->UnregisterComponent();
    // Unregistering drops the cached world, so the lookup falls back to the owner.
    EXPECT_EQ(Cached->GetWorld(), World);

    UCapsuleComponent* OfDefault = ACharacter::StaticClass()->GetDefaultObject<ACharacter>()->GetCapsuleComponent();
    EXPECT_EQ(OfDefault->GetWorld(), nullptr) << "a class default object's components have no world";

    EXPECT_EQ(NewObject<USceneComponent>(World)->GetWorld(), World) << "an outer that is a world";
    // No owner, no outer given and not registered: there is nothing to find a world by, and the
    // answer is null.
    EXPECT_EQ(NewObject<USceneComponent>()->GetWorld(), nullptr);

    Other->DestroyWorld();
}
