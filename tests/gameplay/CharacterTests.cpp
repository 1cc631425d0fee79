/*
 * Checks the character's built-in state against fixed values, then how it behaves in the fixture's
 * world. One helper examines both the default object and a spawned actor, so a value that reaches
 * only one of them is noticed. The rifle flag is driven natively and through script calls, and the
 * last test follows a control rotation from the controller through the camera to the arms.
 */
#include "KorvanthCharacter.h"

#include "CoreUObject/Stack.h"
#include "Engine/CameraComponent.h"
#include "Engine/Controller.h"
#include "Engine/ShapeComponent.h"
#include "Engine/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameplayFixture.h"

#include <gtest/gtest.h>

namespace
{
void ExpectConstructed(AKorvanthCharacter* Character)
{
    // Names the object in each failure, which tells the default object from the spawned actor, as
    // both pass through here.
    SCOPED_TRACE(Character->GetPathName().ToUtf8());
    UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    EXPECT_EQ(Capsule->CapsuleRadius, 55.0f);
    EXPECT_EQ(Capsule->CapsuleHalfHeight, 96.0f);

    UCameraComponent* Camera = Character->GetFirstPersonCameraComponent();
    ASSERT_TRUE(Camera);
    EXPECT_EQ(Camera->GetFName(), FName("FirstPersonCamera"));
    EXPECT_EQ(Camera->GetOuter(), Character);
    EXPECT_EQ(Camera->GetAttachParent(), Capsule);
    EXPECT_TRUE(Camera->GetAttachSocketName().IsNone());
    EXPECT_EQ(Camera->GetRelativeLocation(), FVector(-10.0, 0.0, 60.0));
    EXPECT_EQ(Camera->GetRelativeRotation(), FRotator(0, 0, 0));
    EXPECT_TRUE(Camera->bUsePawnControlRotation);

    USkeletalMeshComponent* Mesh = Character->GetMesh1P();
    ASSERT_TRUE(Mesh);
    EXPECT_EQ(Mesh->GetFName(), FName("CharacterMesh1P"));
    EXPECT_EQ(Mesh->GetAttachParent(), Camera);
    EXPECT_TRUE(Mesh->GetAttachSocketName().IsNone());
    EXPECT_EQ(Mesh->GetRelativeLocation(), FVector(-30.0, 0.0, -150.0));
    EXPECT_EQ(Mesh->GetRelativeRotation(), FRotator(0, 0, 0));
    EXPECT_TRUE(Mesh->bOnlyOwnerSee);
    EXPECT_FALSE(Mesh->bCastDynamicShadow);
    EXPECT_FALSE(Mesh->CastShadow);
    EXPECT_EQ(Mesh->GetAnimInstance(), nullptr);

    EXPECT_FALSE(Character->bHasRifle);
    EXPECT_EQ(Character->LookAction, nullptr);
    for (const char* Name : {"DefaultMappingContext", "JumpAction", "MoveAction"})
    {
        // Reached by name through reflection, and the pointer is then read straight from the
        // property's place inside the object.
        FProperty* Property = AKorvanthCharacter::StaticClass()->FindPropertyByName(FName(Name));
        ASSERT_TRUE(Property) << Name;
        EXPECT_EQ(*static_cast<UObject**>(Property->ContainerPtrToValuePtr(Character)), nullptr) << Name;
    }
}
} // namespace

TEST_F(FGameplayTest, CharacterConstructionValues)
{
    ExpectConstructed(GetDefault<AKorvanthCharacter>());
    ExpectConstructed(World->SpawnActor<AKorvanthCharacter>(FVector(0, 0, 200), FRotator()));
}

TEST_F(FGameplayTest, RifleFlagGetterAndSetter)
{
    AKorvanthCharacter* Character = World->SpawnActor<AKorvanthCharacter>(FVector(0, 0, 200), FRotator());
    EXPECT_FALSE(Character->GetHasRifle());
    Character->SetHasRifle(true);
    EXPECT_TRUE(Character->GetHasRifle());
    Character->SetHasRifle(false);
    EXPECT_FALSE(Character->GetHasRifle());

    // From script code, as content calls it: any non-zero encoding is true.
    UFunction* Set = Character->FindFunctionChecked(FName("SetHasRifle"));
    UFunction* Get = Character->FindFunctionChecked(FName("GetHasRifle"));
    // Both 2 and 0xFF follow a 0, so the flag has to rise again for each of them; a setter that
    // took 1 alone for true would fail there.
    for (uint8 Raw : {uint8(1), uint8(0), uint8(2), uint8(0x7F), uint8(0), uint8(0xFF)})
    {
        CallFunctionWithScript(Character, Set, FScriptCodeWriter().Bool(Raw).End().Code(), nullptr);
        // Neither 0 nor 1, so a getter that writes nothing is caught. The getter must also give a
        // plain 1 for a flag that was set with 2 or 0xFF.
        uint8 Result = 0xAA;
        CallFunctionWithScript(Character, Get, FScriptCodeWriter().End().Code(), &Result);
        EXPECT_EQ(Result, Raw != 0 ? 1 : 0) << int(Raw);
        EXPECT_EQ(Character->bHasRifle, Raw != 0) << int(Raw);
    }
}

TEST_F(FGameplayTest, ArmsFollowTheCameraAndTheController)
{
    // Spawned away from the world's origin, so a relative location mistaken for a world location
    // would show.
    AKorvanthCharacter* Character = World->SpawnActor<AKorvanthCharacter>(FVector(100, 0, 200), FRotator());
    AController* Controller = World->SpawnActor<AController>(FVector(), FRotator());
    Controller->Possess(Character);
    // No frame is ticked after this, so the camera and the arms must show the new rotation at
    // once.
    Controller->SetControlRotation(FRotator(30, 90, 0));
    UCameraComponent* Camera = Character->GetFirstPersonCameraComponent();
    USkeletalMeshComponent* Mesh = Character->GetMesh1P();
    EXPECT_TRUE(Camera->GetComponentRotation().Equals(FRotator(30, 90, 0)));
    // The arms' offset is turned by the camera's pitch and yaw before it is added to the camera's
    // place. The arms therefore swing round the camera instead of keeping a fixed offset in the
    // world.
    const FVector Expected = Camera->GetComponentTransform().TransformPosition(FVector(-30.0, 0.0, -150.0));
    EXPECT_TRUE(Mesh->GetComponentLocation().Equals(Expected, 1e-6));
    EXPECT_TRUE(Mesh->GetComponentRotation().Equals(FRotator(30, 90, 0)));
}
