// Whether a primitive simulates physics is asked through the component, so a
// component made of several bodies can answer for each one.
#include "EngineFixture.h"

#include "Engine/PrimitiveComponent.h"

namespace
{
// One simulating bone, and the body as a whole that does not simulate.
class UTestOneBoneSimulatingComponent : public USphereComponent
{
    DECLARE_CLASS(UTestOneBoneSimulatingComponent, USphereComponent)

public:
    explicit UTestOneBoneSimulatingComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get())
        : Super(ObjectInitializer)
    {
    }
    bool IsSimulatingPhysics(FName BoneName) const override { return BoneName == FName(TEXT("hand_r")); }
};
} // namespace

IMPLEMENT_CLASS(UTestOneBoneSimulatingComponent, "/Script/EngineTests", "Engine", CLASS_Config)

TEST_F(FEngineFixture, SimulatingPhysicsIsAnsweredByTheComponentsOwnClass)
{
    UTestOneBoneSimulatingComponent* Limb = SpawnWithRoot<UTestOneBoneSimulatingComponent>(FVector::ZeroVector);
    const UPrimitiveComponent* AsPrimitive = Limb;
    EXPECT_FALSE(Limb->BodyInstance.bSimulatePhysics);
    EXPECT_TRUE(AsPrimitive->IsSimulatingPhysics(FName(TEXT("hand_r"))));
    EXPECT_FALSE(AsPrimitive->IsSimulatingPhysics());

    // The engine's own callers take the component's answer too: no impulse for the whole body.
    Limb->AddImpulse(FVector(100.0, 0.0, 0.0), NAME_None, true);
    EXPECT_TRUE(Limb->GetRecordedImpulses().empty());
    EXPECT_EQ(Limb->GetPhysicsLinearVelocity(), FVector::ZeroVector);

    UBoxComponent* Crate = SpawnWithRoot<UBoxComponent>(FVector(500.0, 0.0, 0.0));
    const UPrimitiveComponent* CrateAsPrimitive = Crate;
    EXPECT_FALSE(CrateAsPrimitive->IsSimulatingPhysics());
    Crate->SetSimulatePhysics(true);
    EXPECT_TRUE(CrateAsPrimitive->IsSimulatingPhysics());
    EXPECT_TRUE(CrateAsPrimitive->IsSimulatingPhysics(FName(TEXT("hand_r"))));
}
