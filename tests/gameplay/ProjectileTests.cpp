#include "KorsvanthExplosiveProjectile.h"

#include "CoreUObject/ScriptDelegates.h"
#include "CoreUObject/SparseDelegate.h"
#include "CoreUObject/Stack.h"
#include "CoreUObject/UObjectRegistration.h"
#include "Engine/Character.h"
#include "Engine/CharacterMovementComponent.h"
#include "Engine/EngineConfig.h"
#include "Engine/LevelActors.h"
#include "Engine/ProjectileMovementComponent.h"
#include "Engine/ShapeComponent.h"
#include "GameplayFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

UClass* Z_Construct_UClass_AKorsvanthExplosiveProjectile();

// A native subclass that keeps what reached its OnHit instead of acting on it.
class ATestRecordingProjectile : public AKorsvanthExplosiveProjectile
{
    DECLARE_CLASS(ATestRecordingProjectile, AKorsvanthExplosiveProjectile)

public:
    ATestRecordingProjectile() {}

    void OnHit(UPrimitiveComponent* HitComp, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse,
               const FHitResult& Hit) override
    {
        ++Hits;
        LastHitComp = HitComp;
        LastOtherActor = OtherActor;
        LastOtherComp = OtherComp;
        LastNormalImpulse = NormalImpulse;
        // The address is kept for comparison alone, since the hit belongs to the caller and may be
        // gone after the call. Item is copied out so that the contents can be checked later
        // without following the pointer.
        LastHitAddress = &Hit;
        LastHitItem = Hit.Item;
    }

    int32 Hits = 0;
    UPrimitiveComponent* LastHitComp = nullptr;
    AActor* LastOtherActor = nullptr;
    UPrimitiveComponent* LastOtherComp = nullptr;
    FVector LastNormalImpulse = FVector::ZeroVector;
    const FHitResult* LastHitAddress = nullptr;
    int32 LastHitItem = 0;
};

IMPLEMENT_CLASS(ATestRecordingProjectile, "/Script/KorvanthTests", "Game", CLASS_Config)

// Says it simulates without the body's flag, as a component of many bodies may.
class UTestSelfSimulatingComponent : public UBoxComponent
{
    DECLARE_CLASS(UTestSelfSimulatingComponent, UBoxComponent)

public:
    explicit UTestSelfSimulatingComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer) {}
    // A query without a bone name asks about the component as a whole and gets true; a named bone
    // gets false. The body's own flag stays unset, so a handler that read the flag instead of
    // calling this function would miss the component.
    bool IsSimulatingPhysics(FName BoneName) const override { return BoneName.IsNone(); }
};

IMPLEMENT_CLASS(UTestSelfSimulatingComponent, "/Script/KorvanthTests", "Engine", CLASS_Config)

namespace
{
const TCHAR* const ProjectileProfileName = TEXT("Projectile");

// The project's profile, as the program's configuration registers it: it has to
// be there before the default objects are built, which happens before any test.
const bool bProjectileProfileRegistered = [] {
    const FName Name(ProjectileProfileName);
    // A profile already registered under this name is left as it is. The lambda's return value
    // carries no information: it gives the constant something to be initialised with, and that
    // initialisation is what runs the code.
    if (!FCollisionProfiles::Find(Name))
    {
        FCollisionProfile Profile;
        // QueryOnly with all channels blocking means that sweeps find obstacles and stop at them,
        // while the body takes no part in the physics simulation.
        Profile.CollisionEnabled = ECollisionEnabled::QueryOnly;
        Profile.ObjectType = ECC_WorldDynamic;
        Profile.Responses.SetAllChannels(ECR_Block);
        FCollisionProfiles::Register(Name, Profile);
    }
    return true;
}();

FName HitEventName()
{
    // Sparse bindings are kept outside the component and are found by the pair of component and
    // event name; the component itself holds just a flag that tells whether any exist.
    return FName(TEXT("OnComponentHit"));
}

class FProjectileTest : public FGameplayTest
{
protected:
    AKorsvanthExplosiveProjectile* SpawnProjectile(const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = FRotator())
    {
        return World->SpawnActor<AKorsvanthExplosiveProjectile>(Location, Rotation);
    }

    // A bare actor whose root is a registered box of the given profile.
    UBoxComponent* SpawnBox(const FVector& Location, FName Profile, bool bSimulate, const FVector& Extent = FVector(50.0, 50.0, 50.0))
    {
        AActor* Actor = World->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor, UBoxComponent::StaticClass(), FName(TEXT("Box")));
        Actor->SetRootComponent(Box);
        Box->SetCollisionProfileName(Profile);
        Box->SetBoxExtent(Extent);
        // Profile, size, simulation and place are all set before registration, so the box enters
        // the world in its final state. Extent is a half size: the default of 50 gives a box 100
        // units wide.
        Box->SetSimulatePhysics(bSimulate);
        Box->SetWorldLocation(Location);
        Box->RegisterComponent();
        return Box;
    }

    bool IsInWorld(const AActor* Actor) const
    {
        const auto& Actors = World->GetActors();
        // Pointer values are compared and nothing is read through them, so the search itself does
        // not depend on the actor's state after it has been destroyed.
        return std::find(Actors.begin(), Actors.end(), Actor) != Actors.end();
    }
};

// The character movement's own floor test, the one its landing and walking use.
struct FFloorProbe : UCharacterMovementComponent
{
    static bool IsWalkableFloor(const UCharacterMovementComponent* Movement, const FHitResult& Hit)
    {
        // Naming the member through the derived struct gives access that the base may keep from
        // outside callers. The resulting member pointer is applied to the ordinary movement
        // component, so no FFloorProbe object is needed.
        return (Movement->*&FFloorProbe::IsWalkable)(Hit);
    }
};

void ExpectBoundOnceToItself(const AKorsvanthExplosiveProjectile* Projectile)
{
    const USphereComponent* Sphere = Projectile->CollisionComp;
    const std::vector<FScriptDelegate> Bindings = FSparseDelegateStorage::GetBindings(Sphere, HitEventName());
    // Exactly one binding, because a second would run OnHit twice for the same hit. The assertion
    // also guards index 0 below.
    ASSERT_EQ(Bindings.size(), 1u);
    EXPECT_EQ(Bindings[0].GetUObject(), Projectile);
    EXPECT_EQ(Bindings[0].GetFunctionName(), FName(TEXT("OnHit")));
    EXPECT_TRUE(Sphere->OnComponentHit.bIsBound);
    EXPECT_FALSE(Sphere->OnComponentBeginOverlap.bIsBound);
    EXPECT_FALSE(Sphere->OnComponentEndOverlap.bIsBound);
}

void ExpectConstructed(AKorsvanthExplosiveProjectile* Projectile)
{
    SCOPED_TRACE(Projectile->GetPathName().ToUtf8());
    USphereComponent* Sphere = Projectile->CollisionComp;
    ASSERT_TRUE(Sphere);
    EXPECT_EQ(Sphere->GetClass(), USphereComponent::StaticClass());
    EXPECT_EQ(Sphere->GetFName(), FName(TEXT("SphereComp")));
    EXPECT_EQ(Sphere->GetOuter(), Projectile);
    EXPECT_EQ(Projectile->GetRootComponent(), Sphere);
    EXPECT_EQ(Sphere->SphereRadius, 10.0f);

    // The body took the profile's settings, not merely its name.
    const FCollisionProfile* Profile = FCollisionProfiles::Find(FName(ProjectileProfileName));
    // Expected settings are read from the registered profile instead of being written out, so the
    // checks also hold when the configuration had registered its own version first.
    ASSERT_TRUE(Profile);
    EXPECT_EQ(Sphere->GetCollisionProfileName(), FName(ProjectileProfileName));
    EXPECT_EQ(Sphere->BodyInstance.GetCollisionEnabled(), Profile->CollisionEnabled);
    EXPECT_EQ(Sphere->BodyInstance.GetObjectType(), Profile->ObjectType);
    // Each channel is compared by itself, and the number streamed into the failure message tells
    // which one differs.
    for (int32 Channel = 0; Channel < ECC_MAX; ++Channel)
    {
        EXPECT_EQ(Sphere->BodyInstance.GetResponseToChannel(ECollisionChannel(Channel)), Profile->Responses.GetResponse(ECollisionChannel(Channel)))
            << Channel;
    }

    EXPECT_TRUE(Sphere->BodyInstance.bOverrideWalkableSlopeOnInstance);
    EXPECT_EQ(Sphere->GetWalkableSlopeOverride().GetWalkableSlopeBehavior(), WalkableSlope_Unwalkable);
    EXPECT_EQ(Sphere->GetWalkableSlopeOverride().GetWalkableSlopeAngle(), 0.0f);
    EXPECT_EQ(Sphere->CanCharacterStepUpOn, ECB_No);
    EXPECT_FALSE(Sphere->BodyInstance.bSimulatePhysics);

    UProjectileMovementComponent* Movement = Projectile->ProjectileMovement;
    ASSERT_TRUE(Movement);
    EXPECT_EQ(Movement->GetClass(), UProjectileMovementComponent::StaticClass());
    EXPECT_EQ(Movement->GetFName(), FName(TEXT("ProjectileComp")));
    EXPECT_EQ(Movement->GetOuter(), Projectile);
    EXPECT_EQ(Movement->UpdatedComponent, Sphere);
    // The maximum equals the initial speed, so the launch is not cut down. At 60 frames a second
    // the projectile covers 100000 / 60, about 1667 units a frame, and a crate 100 units wide
    // would fit between two positions. That is why bSweepCollision below matters: without the
    // sweep it could pass straight through.
    EXPECT_EQ(Movement->InitialSpeed, 100000.0f);
    EXPECT_EQ(Movement->MaxSpeed, 100000.0f);
    EXPECT_EQ(Movement->ProjectileGravityScale, 0.0f);
    EXPECT_EQ(Movement->GetGravityZ(), 0.0f);
    EXPECT_TRUE(Movement->bRotationFollowsVelocity);
    EXPECT_FALSE(Movement->bShouldBounce);
    // The rest of the flag byte keeps the engine's defaults.
    EXPECT_FALSE(Movement->bRotationRemainsVertical);
    // With the initial velocity in local space, the single unit along X that the default object
    // carries turns into the forward direction of the spawn rotation at launch.
    EXPECT_TRUE(Movement->bInitialVelocityInLocalSpace);
    EXPECT_FALSE(Movement->bForceSubStepping);
    EXPECT_TRUE(Movement->bSimulationEnabled);
    EXPECT_TRUE(Movement->bSweepCollision);
    EXPECT_FALSE(Movement->bIsHomingProjectile);

    EXPECT_EQ(Projectile->InitialLifeSpan, 5.0f);
    EXPECT_EQ(Projectile->GetDefaultSubobjects().size(), 2u);
    ExpectBoundOnceToItself(Projectile);
}
} // namespace

TEST_F(FProjectileTest, ConstructionValues)
{
    AKorsvanthExplosiveProjectile* Default = GetDefault<AKorsvanthExplosiveProjectile>();
    ExpectConstructed(Default);
    // Unlaunched: one unit along its own forward axis.
    EXPECT_EQ(Default->ProjectileMovement->Velocity, FVector(1.0, 0.0, 0.0));

    AKorsvanthExplosiveProjectile* First = SpawnProjectile();
    AKorsvanthExplosiveProjectile* Second = SpawnProjectile(FVector(0.0, 500.0, 0.0));
    ExpectConstructed(First);
    ExpectConstructed(Second);
    // Each construction bound its own sphere and left the others alone.
    ExpectBoundOnceToItself(Default);
}

TEST_F(FProjectileTest, CharactersCanNeitherWalkNorStepOntoIt)
{
    AKorsvanthExplosiveProjectile* Projectile = SpawnProjectile();
    ACharacter* Character = World->SpawnActor<ACharacter>(FVector(0.0, 0.0, 500.0), FRotator());
    UBoxComponent* Crate = SpawnBox(FVector(500.0, 0.0, 0.0), FName(TEXT("BlockAll")), false);

    const UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    FHitResult Top;
    // A normal pointing straight up is as level as a floor can be, so the slope of the surface
    // cannot be what fails. The crate passes with this very hit and then nothing but Component
    // changes, so the refusal comes from the sphere's own slope override.
    Top.bBlockingHit = true;
    Top.ImpactNormal = FVector(0.0, 0.0, 1.0);
    Top.Component = Crate;
    EXPECT_TRUE(FFloorProbe::IsWalkableFloor(Movement, Top));
    Top.Component = Projectile->CollisionComp;
    EXPECT_FALSE(FFloorProbe::IsWalkableFloor(Movement, Top));
    EXPECT_EQ(Projectile->CollisionComp->CanCharacterStepUpOn, ECB_No);
}

TEST_F(FProjectileTest, OnlyAPhysicsBodyOfAnotherActorDestroysIt)
{
    World->BeginPlay();
    UBoxComponent* Crate = SpawnBox(FVector(1000.0, 0.0, 0.0), FName(TEXT("PhysicsActor")), true);
    UBoxComponent* Wall = SpawnBox(FVector(2000.0, 0.0, 0.0), FName(TEXT("BlockAll")), false);
    AActor* CrateActor = Crate->GetOwner();
    // Limb gets no simulate flag; its override of IsSimulatingPhysics alone says that it
    // simulates. It is created inside the crate's actor, so its owner agrees with the actor passed
    // along with it.
    UTestSelfSimulatingComponent* Limb =
        NewObject<UTestSelfSimulatingComponent>(CrateActor, UTestSelfSimulatingComponent::StaticClass(), FName(TEXT("Limb")));
    Limb->RegisterComponent();
    UFunction* OnHit = Z_Construct_UClass_AKorsvanthExplosiveProjectile()->FindFunctionByName(FName(TEXT("OnHit")), false);
    ASSERT_TRUE(OnHit);

    enum class EOther
    {
        None,
        Itself,
        CrateActor
    };
    struct FCase
    {
        const char* What;
        EOther Actor;
        UPrimitiveComponent* Comp;
        bool bDestroyed;
    };
    // The first four rows each differ from the accepted crate row in one thing, the actor or the
    // component. The row for the projectile itself still passes the simulating crate, so the actor
    // must be the reason for the refusal. Wall has an actor of its own but is passed with
    // CrateActor, which leaves the component as the single difference.
    const FCase Cases[] = {
        {"no other actor", EOther::None, Crate, false},
        {"the projectile itself", EOther::Itself, Crate, false},
        {"no other component", EOther::CrateActor, nullptr, false},
        {"a body that does not simulate", EOther::CrateActor, Wall, false},
        {"a simulating body of another actor", EOther::CrateActor, Crate, true},
        {"a body that answers for itself that it simulates", EOther::CrateActor, Limb, true},
    };
    enum class ERoute
    {
        Native,
        HitEvent,
        ScriptCode
    };
    // Three routes over six cases make 18 hits, each on a fresh projectile because a hit may
    // destroy it. The outcome has to be the same on all routes.
    for (ERoute Route : {ERoute::Native, ERoute::HitEvent, ERoute::ScriptCode})
    {
        for (const FCase& Case : Cases)
        {
            SCOPED_TRACE(testing::Message() << Case.What << ", route " << int(Route));
            AKorsvanthExplosiveProjectile* Projectile = SpawnProjectile(FVector(0.0, 0.0, 300.0));
            // Resolved inside the loop, because the projectile itself means the one spawned a line
            // above.
            AActor* Other = Case.Actor == EOther::None ? nullptr : Case.Actor == EOther::Itself ? Projectile : CrateActor;

            // What the hit carries plays no part in the decision.
            FHitResult Hit;
            Hit.bBlockingHit = true;
            Hit.Item = 7;
            Hit.Component = Case.Comp;
            Hit.HitObjectHandle = Other;
            const FVector NormalImpulse(5000.0, -20.0, 3.0);
            switch (Route)
            {
            case ERoute::Native:
                Projectile->OnHit(Projectile->CollisionComp, Other, Case.Comp, NormalImpulse, Hit);
                break;
            case ERoute::HitEvent:
            {
                // This route reaches OnHit through the binding made in construction, so it tests
                // the binding along with the decision. The block has to be an FComponentHitParms,
                // as handlers read their arguments at its offsets.
                FComponentHitParms Parms{Projectile->CollisionComp, Other, Case.Comp, NormalImpulse, Hit};
                FSparseDelegateStorage::Broadcast(Projectile->CollisionComp, HitEventName(), &Parms);
                break;
            }
            case ERoute::ScriptCode:
                // The arguments are unpacked one by one in declared order: three objects, the
                // vector as three numbers, and the hit as a reference to the local Hit, which
                // outlives the call.
                CallFunctionWithScript(Projectile, OnHit,
                                       FScriptCodeWriter()
                                           .Object(Projectile->CollisionComp)
                                           .Object(Other)
                                           .Object(Case.Comp)
                                           .Vector(NormalImpulse.X, NormalImpulse.Y, NormalImpulse.Z)
                                           .VariableRef(EPropertyKind::Struct, TBaseStructure<FHitResult>::Get(), &Hit)
                                           .End()
                                           .Code(),
                                       nullptr);
                break;
            }
            EXPECT_EQ(Projectile->IsActorBeingDestroyed(), Case.bDestroyed);
            EXPECT_EQ(IsInWorld(Projectile), !Case.bDestroyed);
            if (!Case.bDestroyed)
            {
                // Survivors are removed by hand, since each round spawns at the same point and
                // would otherwise meet the projectiles left by earlier rounds.
                Projectile->Destroy();
            }
        }
    }
    // The struck body is left as it was: no push, no damage.
    EXPECT_TRUE(Crate->GetRecordedImpulses().empty());
    EXPECT_EQ(Crate->GetPhysicsLinearVelocity(), FVector::ZeroVector);
    EXPECT_FALSE(CrateActor->IsActorBeingDestroyed());
    EXPECT_EQ(CrateActor->DamageEventCount, 0);
    EXPECT_TRUE(World->GetPlayedSounds().empty());
}

TEST_F(FProjectileTest, FliesAlongItsSpawnRotationAndDiesOnAPhysicsBody)
{
    World->BeginPlay();
    const FVector Start(100.0, -200.0, 300.0);
    const FRotator Aim(10.0, 30.0, 0.0);
    const FVector Direction = Aim.Vector();
    AKorsvanthExplosiveProjectile* Projectile = SpawnProjectile(Start, Aim);
    UProjectileMovementComponent* Movement = Projectile->ProjectileMovement;
    EXPECT_TRUE(Movement->Velocity.Equals(Direction * 100000.0, 1e-6));
    EXPECT_TRUE(Projectile->GetActorRotation().Equals(Aim, 1e-9));

    // Straight and level with its aim: no gravity, no speed lost.
    const float Step = 1.f / 60.f;
    Tick(1, Step);
    EXPECT_TRUE(Projectile->GetActorLocation().Equals(Start + Direction * (100000.0 * double(Step)), 1e-6));
    Tick(1, Step);
    EXPECT_TRUE(Projectile->GetActorLocation().Equals(Start + Direction * (2.0 * 100000.0 * double(Step)), 1e-6));
    EXPECT_TRUE(Movement->Velocity.Equals(Direction * 100000.0, 1e-6));
    EXPECT_TRUE(Projectile->GetActorRotation().Equals(Aim, 1e-9));

    // A crate a little beyond the next frame's reach along the line of flight.
    UBoxComponent* Crate = SpawnBox(Start + Direction * 5500.0, FName(TEXT("PhysicsActor")), true, FVector(100.0, 100.0, 100.0));
    const FVector CrateLocation = Crate->GetComponentLocation();
    Tick(1, Step);
    EXPECT_FALSE(Projectile->IsActorBeingDestroyed());
    Tick(1, Step);
    EXPECT_TRUE(Projectile->IsActorBeingDestroyed());
    EXPECT_FALSE(IsInWorld(Projectile));
    // The position was noted before the contact, so a push from the projectile would show up here
    // as a difference.
    EXPECT_EQ(Crate->GetComponentLocation(), CrateLocation);
    EXPECT_TRUE(Crate->GetRecordedImpulses().empty());
    EXPECT_EQ(Crate->GetPhysicsLinearVelocity(), FVector::ZeroVector);
}

TEST_F(FProjectileTest, AWallStopsItWithoutABounceAndItsLifeSpanEndsItInGameTime)
{
    World->BeginPlay();
    AFloorActor* Wall = World->SpawnActor<AFloorActor>();
    Wall->GetBox()->SetBoxExtent(FVector(50.0, 1000.0, 1000.0));
    Wall->SetActorLocation(FVector(3000.0, 0.0, 0.0));

    AKorsvanthExplosiveProjectile* Projectile = SpawnProjectile(FVector::ZeroVector, FRotator());
    UProjectileMovementComponent* Movement = Projectile->ProjectileMovement;
    EXPECT_EQ(Projectile->GetLifeSpan(), 5.0f);

    // Sixty frames make one second; two of them reach the wall.
    Tick(2);
    EXPECT_TRUE(Movement->HasStoppedSimulation());
    EXPECT_EQ(Movement->GetBounceCount(), 0);
    EXPECT_EQ(Movement->Velocity, FVector::ZeroVector);
    // Against the wall's face, less the sweep's small pull-back.
    EXPECT_TRUE(Projectile->GetActorLocation().Equals(FVector(3000.0 - 50.0 - 10.0, 0.0, 0.0), 0.1));
    // The wall does not simulate, so the hit stops the projectile without destroying it. What is
    // left to end it is the life span.
    EXPECT_FALSE(Projectile->IsActorBeingDestroyed());

    // Paused, game time stands still and so does the life span.
    World->SetPaused(true);
    // 600 frames are ten seconds, twice the life span, so a timer that ran on during the pause
    // would have ended the projectile by now.
    Tick(600);
    World->SetPaused(false);
    EXPECT_FALSE(Projectile->IsActorBeingDestroyed());

    // Five seconds are 300 frames. Two were spent reaching the wall, and these 297 make 299, so
    // one frame of life remains; the single tick further down is frame 300.
    Tick(297);
    EXPECT_FALSE(Projectile->IsActorBeingDestroyed());
    EXPECT_GT(Projectile->GetLifeSpan(), 0.f);
    Tick(1);
    EXPECT_TRUE(Projectile->IsActorBeingDestroyed());
    EXPECT_FALSE(IsInWorld(Projectile));
    EXPECT_FALSE(Wall->IsActorBeingDestroyed());
}

TEST_F(FProjectileTest, HitsReachASubclassOverrideWithTheEventsOwnValues)
{
    ATestRecordingProjectile* Projectile = World->SpawnActor<ATestRecordingProjectile>(FVector::ZeroVector, FRotator());
    UBoxComponent* Crate = SpawnBox(FVector(1000.0, 0.0, 0.0), FName(TEXT("PhysicsActor")), true);
    // The subclass constructor adds no binding, so this is the one the base constructor made,
    // under the name OnHit and with the subclass object as its target. Calls through it still have
    // to arrive in the override.
    ExpectBoundOnceToItself(Projectile);

    FHitResult Hit;
    Hit.Item = 42;
    // Parms holds its own copy of Hit. The address the handler should see is therefore that of
    // Parms.Hit and not that of the local variable.
    FComponentHitParms Parms{Projectile->CollisionComp, Crate->GetOwner(), Crate, FVector(1.5, -2.5, 3.5), Hit};
    FSparseDelegateStorage::Broadcast(Projectile->CollisionComp, HitEventName(), &Parms);
    ASSERT_EQ(Projectile->Hits, 1);
    EXPECT_EQ(Projectile->LastHitComp, Projectile->CollisionComp);
    EXPECT_EQ(Projectile->LastOtherActor, Crate->GetOwner());
    EXPECT_EQ(Projectile->LastOtherComp, Crate);
    // Halves, like the quarters used further down, are exact in binary, so the vectors can be
    // compared without a tolerance.
    EXPECT_EQ(Projectile->LastNormalImpulse, FVector(1.5, -2.5, 3.5));
    // By reference: the event's own hit result, not a copy.
    EXPECT_EQ(Projectile->LastHitAddress, &Parms.Hit);
    EXPECT_EQ(Projectile->LastHitItem, 42);
    // The override replaced the base's handling: a qualifying hit destroyed nothing.
    EXPECT_FALSE(Projectile->IsActorBeingDestroyed());

    FHitResult CallersHit;
    CallersHit.Item = 9;
    // The values arrive unfiltered: a null HitComp comes through as null, and so does the
    // projectile as its own other actor, a case the base handler ignores. The decision sits in the
    // body of OnHit, so an override takes it over entirely.
    CallFunctionWithScript(Projectile, Projectile->FindFunctionChecked(FName(TEXT("OnHit"))),
                           FScriptCodeWriter()
                               .Object(nullptr)
                               .Object(Projectile)
                               .Object(Crate)
                               .Vector(0.25, 0.5, 0.75)
                               .VariableRef(EPropertyKind::Struct, TBaseStructure<FHitResult>::Get(), &CallersHit)
                               .End()
                               .Code(),
                           nullptr);
    ASSERT_EQ(Projectile->Hits, 2);
    EXPECT_EQ(Projectile->LastHitComp, nullptr);
    EXPECT_EQ(Projectile->LastOtherActor, Projectile);
    EXPECT_EQ(Projectile->LastOtherComp, Crate);
    EXPECT_EQ(Projectile->LastNormalImpulse, FVector(0.25, 0.5, 0.75));
    EXPECT_EQ(Projectile->LastHitAddress, &CallersHit);
    EXPECT_EQ(Projectile->LastHitItem, 9);
}

TEST(KorvanthProjectile, HandlerNameIsTheTextAfterTheLastScopeOperator)
{
    // Everything up to and including the last :: is dropped, and the ampersand and class name go
    // with it, leaving OnHit. The lookup below shows that a function of that name exists on the
    // class; a binding made by name depends on it.
    EXPECT_EQ(HandlerNameFromLiteral(TEXT("&AKorsvanthExplosiveProjectile::OnHit")), FName(TEXT("OnHit")));
    UClass* Class = Z_Construct_UClass_AKorsvanthExplosiveProjectile();
    EXPECT_TRUE(Class->FindFunctionByName(HandlerNameFromLiteral(TEXT("&AKorsvanthExplosiveProjectile::OnHit")), false));
}

namespace
{
// Types are given as functions that are called when a row is checked, and a null one means that
// the row has no such type to compare. The unnamed namespace keeps this struct apart from the one
// of the same name in the pick-up tests.
struct FParamRow
{
    const char* Name;
    EPropertyKind Kind;
    EPropertyFlags Flags;
    SIZE_T Offset;
    UClass* (*ObjectClass)();
    UScriptStruct* (*Struct)();
};

// Taking a UStruct lets one helper check the properties of a class and the parameters of a
// function. Rows are matched by position, so they must follow declaration order, and a property
// left over after the last row fails the final check.
void ExpectProperties(const UStruct* Struct, const std::vector<FParamRow>& Rows)
{
    const FProperty* Property = Struct->ChildProperties;
    for (const FParamRow& Row : Rows)
    {
        ASSERT_TRUE(Property) << Row.Name;
        EXPECT_EQ(Property->GetFName(), FName(Row.Name));
        EXPECT_EQ(Property->GetKind(), Row.Kind) << Row.Name;
        EXPECT_EQ(uint64(Property->GetPropertyFlags()), uint64(Row.Flags)) << Row.Name;
        EXPECT_EQ(Property->ObjectFlags, RF_Public | RF_Transient | RF_MarkAsNative) << Row.Name;
        EXPECT_EQ(SIZE_T(Property->GetOffset()), Row.Offset) << Row.Name;
        if (Row.ObjectClass)
        {
            EXPECT_EQ(static_cast<const FObjectPropertyBase*>(Property)->PropertyClass, Row.ObjectClass()) << Row.Name;
        }
        if (Row.Struct)
        {
            EXPECT_EQ(static_cast<const FStructProperty*>(Property)->Struct, Row.Struct()) << Row.Name;
        }
        Property = Property->Next;
    }
    EXPECT_EQ(Property, nullptr);
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
TEST(KorvanthProjectile, ReflectionTables)
{
    UClass* Class = Z_Construct_UClass_AKorsvanthExplosiveProjectile();
    EXPECT_EQ(Class, AKorsvanthExplosiveProjectile::StaticClass());
    // The registering and the non-registering accessor must lead to the same class object, and a
    // repeated call must not build another.
    EXPECT_EQ(Class, Z_Construct_UClass_AKorsvanthExplosiveProjectile_NoRegister());
    EXPECT_EQ(Z_Construct_UClass_AKorsvanthExplosiveProjectile(), Class);
    EXPECT_EQ(Class->GetName(), FString(TEXT("KorsvanthExplosiveProjectile")));
    EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/Korvanth")));
    EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Game")));
    // The masked flag is set by building the class object and is not part of its declaration.
    EXPECT_EQ(Class->ClassFlags & ~CLASS_Constructed,
              CLASS_Config | CLASS_Native | CLASS_MatchedSerializers | CLASS_HasInstancedReference | CLASS_Intrinsic);
    EXPECT_EQ(Class->GetSuperClass(), AActor::StaticClass());
    EXPECT_EQ(Class->ClassWithin, UObject::StaticClass());
    EXPECT_EQ(Class->GetDefaultObject()->GetName(), FString(TEXT("Default__KorsvanthExplosiveProjectile")));

    // Offsets are those of the real members, so reflection and C++ code reach the same pointers.
    // The components differ in exposure: ProjectileMovement can be read from Blueprint, while
    // CollisionComp lacks that mark and is closed to editing on instances.
    ExpectProperties(Class, {
                                {"CollisionComp", EPropertyKind::Object,
                                 CPF_Edit | CPF_ExportObject | CPF_DisableEditOnInstance | CPF_EditConst | CPF_InstancedReference |
                                     CPF_NativeAccessSpecifierPublic,
                                 offsetof(AKorsvanthExplosiveProjectile, CollisionComp), &USphereComponent::StaticClass, nullptr},
                                {"ProjectileMovement", EPropertyKind::Object,
                                 CPF_Edit | CPF_BlueprintVisible | CPF_ExportObject | CPF_BlueprintReadOnly | CPF_EditConst |
                                     CPF_InstancedReference | CPF_NativeAccessSpecifierPublic,
                                 offsetof(AKorsvanthExplosiveProjectile, ProjectileMovement), &UProjectileMovementComponent::StaticClass,
                                 nullptr},
                            });

    // Collecting the names and comparing the whole list catches an additional function as well as
    // a missing one.
    std::vector<FString> Functions;
    for (UField* Field = Class->Children; Field; Field = Field->Next)
    {
        Functions.push_back(Field->GetName());
    }
    EXPECT_EQ(Functions, std::vector<FString>{FString(TEXT("OnHit"))});
    ASSERT_EQ(Class->NativeFunctionLookupTable.size(), 1u);
    EXPECT_TRUE(Class->NativeFunctionLookupTable.contains(FName(TEXT("OnHit"))));

    UFunction* OnHit = Class->FindFunctionByName(FName(TEXT("OnHit")), false);
    ASSERT_TRUE(OnHit);
    EXPECT_EQ(OnHit->GetOuter(), Class);
    EXPECT_EQ(OnHit->GetSuperStruct(), nullptr);
    EXPECT_EQ(OnHit->FunctionFlags, FUNC_Native | FUNC_Public | FUNC_HasOutParms | FUNC_HasDefaults);
    // The function object must point at the routine registered under its name; otherwise a call by
    // reflection and a lookup in the table would run different code.
    EXPECT_EQ(OnHit->Func, Class->NativeFunctionLookupTable.at(FName(TEXT("OnHit"))));
    EXPECT_EQ(OnHit->GetReturnProperty(), nullptr);
    // The engine hands handlers the hit event's block as it is.
    EXPECT_EQ(SIZE_T(OnHit->ParmsSize), sizeof(FComponentHitParms));
    const EPropertyFlags Public = CPF_NativeAccessSpecifierPublic;
    // The first parameter is called HitComp while the struct's member is HitComponent. The names
    // need not agree, but the offsets must, because the block is passed as raw memory.
    ExpectProperties(OnHit, {
                                {"HitComp", EPropertyKind::Object, CPF_Parm | CPF_InstancedReference | Public,
                                 offsetof(FComponentHitParms, HitComponent), &UPrimitiveComponent::StaticClass, nullptr},
                                {"OtherActor", EPropertyKind::Object, CPF_Parm | Public, offsetof(FComponentHitParms, OtherActor),
                                 &AActor::StaticClass, nullptr},
                                {"OtherComp", EPropertyKind::Object, CPF_Parm | CPF_InstancedReference | Public,
                                 offsetof(FComponentHitParms, OtherComp), &UPrimitiveComponent::StaticClass, nullptr},
                                {"NormalImpulse", EPropertyKind::Struct, CPF_Parm | Public, offsetof(FComponentHitParms, NormalImpulse),
                                 nullptr, &TBaseStructure<FVector>::Get},
                                {"Hit", EPropertyKind::Struct,
                                 CPF_ConstParm | CPF_Parm | CPF_OutParm | CPF_ReferenceParm | CPF_ContainsInstancedReference | Public,
                                 offsetof(FComponentHitParms, Hit), nullptr, &TBaseStructure<FHitResult>::Get},
                            });

    const auto Notices = GetRegistrationNotices();
    // All three values have to be found in one and the same notice; matches spread over several
    // notices do not count.
    EXPECT_TRUE(std::any_of(Notices.begin(), Notices.end(), [](const FRegistrationNotice& Notice) {
        return Notice.PackageName == TEXT("/Script/Korvanth") && Notice.Name == TEXT("KorsvanthExplosiveProjectile") &&
               Notice.DefaultObjectName == TEXT("Default__KorsvanthExplosiveProjectile");
    }));
}
#pragma GCC diagnostic pop

using FProjectileDeathTest = FProjectileTest;

TEST_F(FProjectileDeathTest, ScriptCodeWithAnObjectOfAnotherClassStopsBeforeTheHandler)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AKorsvanthExplosiveProjectile* Projectile = SpawnProjectile(FVector(0.0, 0.0, 300.0));
    UBoxComponent* Crate = SpawnBox(FVector(1000.0, 0.0, 0.0), FName(TEXT("PhysicsActor")), true);
    UObject* Movement = Projectile->GetProjectileMovement();
    UFunction* OnHit = Projectile->FindFunctionChecked(FName(TEXT("OnHit")));
    FHitResult Hit;
    struct FCase
    {
        const char* What;
        UObject* HitComp;
        UObject* OtherActor;
        UObject* OtherComp;
        bool bOtherCompByReference;
        const char* Message;
    };
    const FCase Cases[] = {
        {"a movement component as the other component", Projectile->CollisionComp, Crate->GetOwner(), Movement, false,
         "calling OnHit: parameter OtherComp takes class PrimitiveComponent, the object constant is of class ProjectileMovementComponent"},
        {"the same, from a caller's variable", Projectile->CollisionComp, Crate->GetOwner(), Movement, true,
         "calling OnHit: parameter OtherComp takes class PrimitiveComponent, the referenced variable is of class ProjectileMovementComponent"},
        {"a component as the other actor", Projectile->CollisionComp, Crate, Crate, false,
         "calling OnHit: parameter OtherActor takes class Actor, the object constant is of class BoxComponent"},
        {"an actor as the hit component", Projectile, Crate->GetOwner(), Crate, false,
         "calling OnHit: parameter HitComp takes class PrimitiveComponent, the object constant is of class KorsvanthExplosiveProjectile"},
    };
    for (const FCase& Case : Cases)
    {
        UObject* OtherCompVariable = Case.OtherComp;
        FScriptCodeWriter Writer;
        Writer.Object(Case.HitComp).Object(Case.OtherActor);
        if (Case.bOtherCompByReference)
        {
            Writer.VariableRef(EPropertyKind::Object, nullptr, &OtherCompVariable);
        }
        else
        {
            Writer.Object(Case.OtherComp);
        }
        Writer.Vector(0, 0, 0).VariableRef(EPropertyKind::Struct, TBaseStructure<FHitResult>::Get(), &Hit).End();
        EXPECT_DEATH(CallFunctionWithScript(Projectile, OnHit, Writer.Code(), nullptr), Case.Message) << Case.What;
    }
    // Null stays a valid value for every object parameter.
    CallFunctionWithScript(Projectile, OnHit,
                           FScriptCodeWriter()
                               .Object(nullptr)
                               .Object(nullptr)
                               .Object(nullptr)
                               .Vector(0, 0, 0)
                               .VariableRef(EPropertyKind::Struct, TBaseStructure<FHitResult>::Get(), &Hit)
                               .End()
                               .Code(),
                           nullptr);
    EXPECT_FALSE(Projectile->IsActorBeingDestroyed());
}
