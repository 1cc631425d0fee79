/*
 * Tests for UWeaponHeavy: they call Fire in small hand-built worlds and then check projectiles,
 * the canFire lock, the cooldown and the montage calls. Fire first passes a gate (a character, its
 * controller, canFire), then tries to spawn a projectile at the muzzle, and plays the montage even
 * if no spawn was possible. A spawn attempt clears canFire and starts a two second cooldown, and
 * the weapon does not set canFire again by itself. Table-driven tests start each case with
 * NewWorld and rebuild the scene, so nothing carries over from one case to the next.
 */
#include "KorsvanthExplosiveProjectile.h"
#include "WeaponHeavy.h"

#include "CoreUObject/ContentClass.h"
#include "Engine/LevelActors.h"
#include "Engine/ShapeComponent.h"
#include "WeaponTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace
{
// The character stands far off: the projectiles spawn near the origin, and
// its capsule would push them aside.
const FVector CharacterLocation(0, 5000, 200);

// The scene is not built in SetUp: the tests need different controllers, cameras and carriers, so
// each must call BuildScene or assemble its own scene before it fires.
class FWeaponHeavyTest : public FWeaponTest
{
protected:
    // The weapon rides on a carrier whose root is at (500, 0, 0), 50 units
    // above it, while the camera looks back along -X: the muzzle is at (400, 0, 60).
    void BuildScene(EControl Control = EControl::Player)
    {
        SpawnCharacter(CharacterLocation, Control);
        Aim(FRotator(0, 180, 0));
        Carrier = SpawnCarrier(true, FVector(500, 0, 0));
        Weapon = MakeWeapon<UWeaponHeavy>(Carrier);
        Weapon->SetRelativeLocation(FVector(0, 0, 50));
        // The class is null after construction, and with a null class Fire spawns nothing and does
        // not lock, so the scene has to set it.
        Weapon->ProjectileExplosiveClass = AKorsvanthExplosiveProjectile::StaticClass();
    }

    // Asks the current World on each call, so projectiles from before a NewWorld are not counted.
    // Subclasses are found too, which the content class test relies on.
    std::vector<AKorsvanthExplosiveProjectile*> Projectiles() const
    {
        return World->GetActorsOfClass<AKorsvanthExplosiveProjectile>();
    }

    // Carrier and Weapon belong to the scene built last; after NewWorld they must be reassigned
    // before use.
    AActor* Carrier = nullptr;
    UWeaponHeavy* Weapon = nullptr;
};
} // namespace

// Checks both the class default object and a fresh instance, which should agree. The tick flag is
// compared with a plain skeletal mesh rather than a fixed value, because the weapon is expected to
// keep whatever its base class sets.
TEST_F(FWeaponHeavyTest, ConstructionDefaults)
{
    BuildScene();
    const USkeletalMeshComponent* PlainMesh = GetDefault<USkeletalMeshComponent>();
    for (UWeaponHeavy* Heavy : {GetDefault<UWeaponHeavy>(), NewObject<UWeaponHeavy>(Carrier)})
    {
        SCOPED_TRACE(Heavy->GetPathName().ToUtf8());
        EXPECT_EQ(Heavy->ProjectileExplosiveClass.Get(), nullptr);
        EXPECT_TRUE(Heavy->canFire);
        EXPECT_EQ(Heavy->MuzzleOffset, FVector(100.0, 0.0, 10.0));
        EXPECT_EQ(Heavy->PrimaryComponentTick.bCanEverTick, PlainMesh->PrimaryComponentTick.bCanEverTick);
    }
}

// The expected spawn point is the carrier's root location, plus the weapon's stored relative
// location, plus MuzzleOffset turned by the camera rotation. For the camera looking back that is
// (500, 0, 0) + (0, 0, 50) + (-100, 0, 10) = (400, 0, 60).
TEST_F(FWeaponHeavyTest, WhereTheProjectileSpawns)
{
    struct FCase
    {
        const char* Name;
        bool bRoot;
        FRotator RootRotation;
        bool bAttached;
        FRotator Camera;
        FVector Expected;
    };
    // With a pitch of 30 degrees the offset's 100 forward gives 100 * cos 30 in X and 50 in Z,
    // while its 10 up gives -5 in X and 10 * cos 30 in Z.
    const double Cos30 = std::cos(std::numbers::pi / 6.0);
    const FCase Cases[] = {
        {"the camera looking back", true, FRotator(), false, FRotator(0, 180, 0), FVector(400, 0, 60)},
        {"a carrier without a root stands at the origin", false, FRotator(), false, FRotator(0, 180, 0), FVector(-100, 0, 60)},
        {"a level camera", true, FRotator(), false, FRotator(0, 0, 0), FVector(600, 0, 60)},
        {"the camera turned to +Y", true, FRotator(0, 90, 0), false, FRotator(0, 90, 0), FVector(500, 100, 60)},
        {"the camera looking up 30 degrees", true, FRotator(), false, FRotator(30, 0, 0),
         FVector(500 + 100 * Cos30 - 10 * 0.5, 0, 50 + 100 * 0.5 + 10 * Cos30)},
        // Attached to a rolled root the component stands off to the side; its
        // offset as stored is what counts.
        {"the weapon attached to a rolled root", true, FRotator(0, 0, 90), true, FRotator(0, 180, 0), FVector(400, 0, 60)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        NewWorld();
        SpawnCharacter(CharacterLocation);
        Aim(Case.Camera);
        // Confirms that the aim has reached the camera manager; otherwise a wrong spawn point
        // could come from the setup instead of from Fire.
        ASSERT_TRUE(PlayerController->PlayerCameraManager->GetCameraRotation().Equals(Case.Camera, 1e-9));
        Carrier = SpawnCarrier(Case.bRoot, FVector(500, 0, 0), Case.RootRotation);
        Weapon = MakeWeapon<UWeaponHeavy>(Carrier);
        if (Case.bAttached)
        {
            Weapon->AttachToComponent(Carrier->GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform);
        }
        Weapon->SetRelativeLocation(FVector(0, 0, 50));
        if (Case.bAttached)
        {
            // Proves that the case tells the two readings apart: if the component's world location
            // were still (500, 0, 50), using it or the stored offset would give the same muzzle.
            ASSERT_FALSE(Weapon->GetComponentLocation().Equals(FVector(500, 0, 50), 1e-3));
        }
        Weapon->ProjectileExplosiveClass = AKorsvanthExplosiveProjectile::StaticClass();
        // Firing well after time zero shows that the cooldown counts from the current time. The
        // time is not exact in binary, hence the tolerance on the remaining cooldown.
        AdvanceTo(100.3);
        // The control rotation moves on while the camera's view has not been
        // updated yet: the aim is the camera's.
        Controller->SetControlRotation(Case.Camera + FRotator(10, 45, 0));

        Weapon->Fire();

        const auto Spawned = Projectiles();
        // Must be an ASSERT, since calling front() on an empty list is undefined.
        ASSERT_EQ(Spawned.size(), 1u);
        AKorsvanthExplosiveProjectile* Projectile = Spawned.front();
        EXPECT_EQ(Projectile->GetClass(), AKorsvanthExplosiveProjectile::StaticClass());
        EXPECT_TRUE(Projectile->GetActorLocation().Equals(Case.Expected, 1e-9)) << Projectile->GetActorLocation().ToString().ToUtf8();
        EXPECT_TRUE(Projectile->GetActorRotation().Equals(Case.Camera, 1e-9)) << Projectile->GetActorRotation().ToString().ToUtf8();
        EXPECT_EQ(Projectile->GetOwner(), nullptr);
        EXPECT_EQ(Projectile->GetInstigator(), nullptr);
        EXPECT_FALSE(Weapon->canFire);
        // 100.3 s is kept as 100.30000305 s.
        EXPECT_NEAR(Weapon->GetRemainingCooldown(), 2.0f, 1.f / 256.f);
        ASSERT_EQ(MontageCalls(), 1u);
        ExpectMontageCall(0);
        EXPECT_TRUE(World->GetPlayedSounds().empty());
    }
}

TEST_F(FWeaponHeavyTest, TheGateStopsEverything)
{
    // The lambdas capture this, not the weapon, so they act on the Weapon and Controller that
    // exist when Break runs, after the scene has been rebuilt.
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"no character", [this] { Weapon->Character = nullptr; }},
        {"a character without a controller", [this] { Controller->UnPossess(); }},
        {"canFire false", [this] { Weapon->canFire = false; }},
    };
    for (const auto& [Name, Break] : Cases)
    {
        SCOPED_TRACE(Name);
        NewWorld();
        BuildScene();
        // A running cooldown with an unusual value makes any restart visible: a shot that got
        // through would leave 2.0 instead of 0.7. The cooldown itself does not block Fire.
        Weapon->CoolOff(0.7f);
        Break();
        // Read after Break, because the last case clears the flag itself; the check is that Fire
        // leaves it as it was.
        const bool bCanFire = Weapon->canFire;

        Weapon->Fire();

        EXPECT_TRUE(Projectiles().empty());
        EXPECT_EQ(Weapon->canFire, bCanFire);
        EXPECT_EQ(Weapon->GetRemainingCooldown(), 0.7f);
        EXPECT_EQ(MontageCalls(), 0u);
    }
}

// These cases pass the gate but lack something the spawn needs. No spawn is attempted, so the
// weapon neither locks nor restarts its cooldown, yet the montage plays.
TEST_F(FWeaponHeavyTest, NoSpawnYetTheMontagePlays)
{
    struct FCase
    {
        const char* Name;
        EControl Control;
        std::function<void()> Change;
    };
    const FCase Cases[] = {
        {"no projectile class", EControl::Player, [this] { Weapon->ProjectileExplosiveClass = nullptr; }},
        {"a class that is no projectile", EControl::Player, [this] { Weapon->ProjectileExplosiveClass = AActor::StaticClass(); }},
        {"a controller that is not a player's", EControl::Plain, [] {}},
        {"a player without a camera manager", EControl::Player, [this] { PlayerController->PlayerCameraManager = nullptr; }},
        {"no world",
         EControl::Player,
         [this] {
             Weapon = MakeWeapon<UWeaponHeavy>(nullptr);
             Weapon->ProjectileExplosiveClass = AKorsvanthExplosiveProjectile::StaticClass();
         }},
        {"no owner actor",
         EControl::Player,
         [this] {
             // With the world as its outer the weapon can still reach a world but has no owning
             // actor, which separates this case from the one above.
             Weapon = MakeWeapon<UWeaponHeavy>(World);
             Weapon->ProjectileExplosiveClass = AKorsvanthExplosiveProjectile::StaticClass();
         }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        NewWorld();
        BuildScene(Case.Control);
        Case.Change();
        // Comes after Change, which may have replaced the weapon. The remaining time is read back
        // below instead of being taken as 0.7, since one of the replacements has no world.
        Weapon->CoolOff(0.7f);
        const float Remaining = Weapon->GetRemainingCooldown();

        Weapon->Fire();

        EXPECT_TRUE(Projectiles().empty());
        EXPECT_TRUE(Weapon->canFire);
        EXPECT_EQ(Weapon->GetRemainingCooldown(), Remaining);
        ASSERT_EQ(MontageCalls(), 1u);
        ExpectMontageCall(0);
    }
}

TEST_F(FWeaponHeavyTest, BlockingGeometryAtTheMuzzle)
{
    struct FCase
    {
        const char* Name;
        FVector BlockCenter;
        FVector BlockExtent;
        bool bSpawned;
    };
    // In the first case the muzzle is the centre of a block reaching 500 units each way, too deep
    // to be pushed out. In the second the block's top is at 45 + 20 = 65, so a small move frees
    // the sphere around Z 60.
    const FCase Cases[] = {
        {"deep inside a block: refused", FVector(400, 0, 60), FVector(500, 500, 500), false},
        // The block's top is 5 units above the muzzle; the sphere's radius is 10.
        {"grazing a block: moved clear", FVector(400, 0, 45), FVector(50, 50, 20), true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        NewWorld();
        BuildScene();
        AFloorActor* Block = World->SpawnActor<AFloorActor>(Case.BlockCenter, FRotator());
        Block->GetBox()->SetBoxExtent(Case.BlockExtent);

        Weapon->Fire();

        const auto Spawned = Projectiles();
        ASSERT_EQ(Spawned.size(), Case.bSpawned ? 1u : 0u);
        if (Case.bSpawned)
        {
            const FVector Location = Spawned.front()->GetActorLocation();
            // Two separate checks: the projectile did not stay at the muzzle, and the place it was
            // moved to is free of blocking geometry.
            EXPECT_FALSE(Location.Equals(FVector(400, 0, 60), 1e-3));
            EXPECT_FALSE(World->EncroachingBlockingGeometry(Spawned.front()->GetCollisionComp(), Location, FQuat::Identity));
        }
        // Locked whether or not the engine let the projectile in.
        EXPECT_FALSE(Weapon->canFire);
        EXPECT_EQ(Weapon->GetRemainingCooldown(), 2.0f);
        EXPECT_EQ(MontageCalls(), 1u);
    }
}

// The lock and the cooldown are independent here. Setting canFire allows a shot with 1.5 seconds
// still to run, and letting the cooldown run out does not set canFire.
TEST_F(FWeaponHeavyTest, LockedUntilContentRearmsIt)
{
    BuildScene();
    Weapon->Fire();
    ASSERT_EQ(Projectiles().size(), 1u);

    Weapon->Fire();
    EXPECT_EQ(Projectiles().size(), 1u);
    EXPECT_EQ(MontageCalls(), 1u);

    AdvanceTo(0.5);
    EXPECT_EQ(Weapon->GetRemainingCooldown(), 1.5f);
    Weapon->canFire = true;
    Weapon->Fire();
    EXPECT_EQ(Projectiles().size(), 2u);
    EXPECT_EQ(Weapon->GetRemainingCooldown(), 2.0f);

    // Only the skeletal mesh's own tick runs, and it leaves canFire alone.
    const int32 TicksBefore = Weapon->GetSkeletalMeshTickCount();
    // 200 frames of 1/60 s are about 3.3 seconds, well past the two second cooldown, so a weapon
    // that re-armed itself would show it.
    for (int32 Frame = 0; Frame < 200; ++Frame)
    {
        World->Tick(1.f / 60.f);
    }
    EXPECT_EQ(Weapon->GetRemainingCooldown(), 0.f);
    EXPECT_FALSE(Weapon->canFire);
    EXPECT_EQ(Weapon->GetSkeletalMeshTickCount(), TicksBefore + 200);
}

// The montage comes last and is optional: without one, or without an animation instance to play
// it, the projectile, the lock and the cooldown are unchanged.
TEST_F(FWeaponHeavyTest, WithoutAMontage)
{
    for (const bool bNoMontage : {true, false})
    {
        SCOPED_TRACE(bNoMontage ? "no montage" : "arms without an animation instance");
        NewWorld();
        BuildScene();
        if (bNoMontage)
        {
            Weapon->FireAnimation = nullptr;
        }
        else
        {
            Character->GetMesh1P()->SetAnimInstance(nullptr);
        }

        Weapon->Fire();

        EXPECT_EQ(Projectiles().size(), 1u);
        EXPECT_FALSE(Weapon->canFire);
        EXPECT_EQ(Weapon->GetRemainingCooldown(), 2.0f);
        EXPECT_EQ(MontageCalls(), 0u);
    }
}

TEST_F(FWeaponHeavyTest, ContentChoosesTheProjectileOnItsWeaponClass)
{
    UPackage* Package = CreatePackage(TEXT("/Game/Tests/HeavyWeaponContent"));
    UClass* ContentProjectile =
        FContentClassBuilder(Package, TEXT("BP_TestProjectile_C"), AKorsvanthExplosiveProjectile::StaticClass()).Finish();
    UClass* ContentWeapon = FContentClassBuilder(Package, TEXT("BP_TestHeavyWeapon_C"), UWeaponHeavy::StaticClass()).Finish();
    auto* Property = CastField<FClassProperty>(ContentWeapon->FindPropertyByName(FName("ProjectileExplosiveClass")));
    ASSERT_TRUE(Property);
    // Written to the content class's default object, whose values new instances start from. It
    // must therefore happen before the weapon is created below.
    Property->SetObjectPropertyValue(Property->ContainerPtrToValuePtr(ContentWeapon->GetDefaultObject()), ContentProjectile);

    SpawnCharacter(CharacterLocation);
    Aim(FRotator(0, 180, 0));
    Carrier = SpawnCarrier(true, FVector(500, 0, 0));
    // Built by hand because the class is known only at run time. Character has to be set as well,
    // or the gate would refuse the shot.
    Weapon = NewObject<UWeaponHeavy>(Carrier, ContentWeapon);
    Weapon->Character = Character;
    Weapon->RegisterComponent();
    ASSERT_EQ(Weapon->ProjectileExplosiveClass.Get(), ContentProjectile);

    Weapon->Fire();

    const auto Spawned = Projectiles();
    ASSERT_EQ(Spawned.size(), 1u);
    EXPECT_EQ(Spawned.front()->GetClass(), ContentProjectile);
    // The relative location was left at zero here, so the muzzle is at Z 10 rather than 60.
    EXPECT_TRUE(Spawned.front()->GetActorLocation().Equals(FVector(400, 0, 10), 1e-9));
}
