#include "WeaponLight.h"

#include "Engine/Character.h"
#include "Engine/DamageType.h"
#include "Engine/LevelActors.h"
#include "Engine/ShapeComponent.h"
#include "WeaponTestFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The character stands at the origin with its camera at (-10, 0, 260), looking
// along +X. The weapon's carrier is a solid block right in front of the camera,
// and the trace starts inside the character's capsule: both must be ignored.
class FWeaponLightTest : public FWeaponTest
{
protected:
    // Each test starts with a scene already built. Tests that loop over cases call NewWorld and
    // BuildScene again, which replaces this first scene.
    void SetUp() override
    {
        FWeaponTest::SetUp();
        BuildScene();
    }

    void BuildScene()
    {
        SpawnCharacter(FVector(0, 0, 200));
        Carrier = SpawnBlock(FVector(100, 0, 260), FVector(10, 10, 10));
        Weapon = MakeWeapon<UWeaponLight>(Carrier);
    }

    // Extent is the half size: the carrier at X 100 with extent 10 fills X 90 to 110, across the
    // camera's line of sight at Z 260.
    AFloorActor* SpawnBlock(const FVector& Location, const FVector& Extent)
    {
        AFloorActor* Block = World->SpawnActor<AFloorActor>(Location, FRotator());
        Block->GetBox()->SetBoxExtent(Extent);
        return Block;
    }

    // Despite its name, BallFired holds the balls left: it goes down with a shot and up with a
    // refill. The values are written directly and need not be consistent, which some cases make
    // use of.
    void SetMagazine(int32 Max, int32 Balls, bool bMagComp)
    {
        Weapon->maxBallFired = Max;
        Weapon->BallFired = Balls;
        Weapon->MagComp = bMagComp;
    }

    AFloorActor* Carrier = nullptr;
    UWeaponLight* Weapon = nullptr;
};

// What a case puts in the way of the trace: both targets count as hits, but damage is expected on
// the pawn alone.
enum class ETarget
{
    None,
    Pawn,
    Wall,
};
} // namespace

// The default capacity is zero, so tests that need a normal magazine must call SetMagazine.
// Ticking has to be enabled from the start, because the refill and the re-arming depend on it.
TEST_F(FWeaponLightTest, ConstructionDefaults)
{
    for (UWeaponLight* Light : {GetDefault<UWeaponLight>(), Weapon})
    {
        SCOPED_TRACE(Light->GetPathName().ToUtf8());
        EXPECT_EQ(Light->maxBallFired, 0);
        EXPECT_EQ(Light->BallFired, 0);
        EXPECT_FALSE(Light->MagComp);
        EXPECT_TRUE(Light->PrimaryComponentTick.bCanEverTick);
        EXPECT_TRUE(Light->PrimaryComponentTick.bStartWithTickEnabled);
        EXPECT_TRUE(Light->canFire);
        EXPECT_EQ(Light->MuzzleOffset, FVector(100.0, 0.0, 10.0));
    }
    EXPECT_TRUE(Weapon->ShouldTick());
}

TEST_F(FWeaponLightTest, TheGateStopsEverything)
{
    struct FCase
    {
        const char* Name;
        // Plain function pointers cannot capture, so the weapon and controller of the current
        // round are passed in.
        void (*Break)(UWeaponLight*, AController*);
    };
    const FCase Cases[] = {
        {"no character", [](UWeaponLight* W, AController*) { W->Character = nullptr; }},
        {"a character without a controller", [](UWeaponLight*, AController* C) { C->UnPossess(); }},
        {"canFire false", [](UWeaponLight* W, AController*) { W->canFire = false; }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        NewWorld();
        BuildScene();
        // The wall gives the trace something to hit, so a shot that slipped past the gate would
        // change the cooldown as well as the magazine.
        SpawnBlock(FVector(1000, 0, 260), FVector(10, 200, 200));
        SetMagazine(3, 3, true);
        Weapon->CoolOff(0.7f);
        Case.Break(Weapon, Controller);
        const bool bCanFire = Weapon->canFire;

        Weapon->Fire();

        EXPECT_EQ(Weapon->BallFired, 3);
        EXPECT_TRUE(Weapon->MagComp);
        EXPECT_EQ(Weapon->canFire, bCanFire);
        EXPECT_EQ(Weapon->GetRemainingCooldown(), 0.7f);
        EXPECT_TRUE(World->GetPlayedSounds().empty());
        EXPECT_EQ(MontageCalls(), 0u);
    }
}

// Whatever the trace meets, the shot costs one ball, clears MagComp, and plays the sound and the
// montage. The target decides just the cooldown and the damage.
TEST_F(FWeaponLightTest, WhatTheTraceMeets)
{
    struct FCase
    {
        const char* Name;
        FRotator Aim;
        ETarget Target;
        FVector Location;
        bool bEngine;
        bool bDamage;
        bool bCooldown;
    };
    // The trace starts at X -10 and is 3000 units long, so it ends at X 2990 and misses the pawn
    // at 3100. Without the engine object the pawn is still hit and the cooldown starts, but no
    // damage is dealt.
    const FCase Cases[] = {
        {"a pawn ahead", FRotator(0, 0, 0), ETarget::Pawn, FVector(1000, 0, 200), true, true, true},
        // The camera's facing, not the actor's, which has not turned yet.
        {"a pawn where the camera looks", FRotator(0, 90, 0), ETarget::Pawn, FVector(-10, 1000, 200), true, true, true},
        {"a pawn beyond 3000 units", FRotator(0, 0, 0), ETarget::Pawn, FVector(3100, 0, 200), true, false, false},
        {"a pawn without the engine object", FRotator(0, 0, 0), ETarget::Pawn, FVector(1000, 0, 200), false, false, true},
        {"a wall", FRotator(0, 0, 0), ETarget::Wall, FVector(1000, 0, 260), true, false, true},
        {"nothing but the carrier and the character", FRotator(0, 0, 0), ETarget::None, FVector(), true, false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        NewWorld();
        BuildScene();
        Aim(Case.Aim);
        AActor* Target = nullptr;
        if (Case.Target == ETarget::Pawn)
        {
            Target = World->SpawnActor<ACharacter>(Case.Location, FRotator());
        }
        else if (Case.Target == ETarget::Wall)
        {
            Target = SpawnBlock(Case.Location, FVector(10, 200, 200));
        }
        SetMagazine(5, 5, true);
        if (!Case.bEngine)
        {
            UEngine::DestroyEngine();
        }

        Weapon->Fire();

        // The engine is restored before any ASSERT below can leave the function, so a failure here
        // cannot leave later tests without it.
        if (!Case.bEngine)
        {
            UEngine::CreateEngine();
        }
        EXPECT_EQ(Weapon->BallFired, 4);
        EXPECT_FALSE(Weapon->MagComp);
        EXPECT_TRUE(Weapon->canFire);
        // No time has passed since the shot, so the full half second remains after a hit, and a
        // miss starts no cooldown at all.
        EXPECT_EQ(Weapon->GetRemainingCooldown(), Case.bCooldown ? 0.5f : 0.0f);
        if (Target)
        {
            EXPECT_EQ(Target->DamageEventCount, Case.bDamage ? 1 : 0);
        }
        if (Case.bDamage)
        {
            EXPECT_EQ(Target->LastDamageTaken, 10.0f);
            // The damage event carries neither an instigator nor a causer, so a target cannot tell
            // from it who fired.
            EXPECT_EQ(Target->LastDamageInstigator, nullptr);
            EXPECT_EQ(Target->LastDamageCauser, nullptr);
            EXPECT_EQ(Target->LastDamageTypeClass.Get(), UDamageType::StaticClass());
        }
        EXPECT_EQ(Character->DamageEventCount, 0);
        EXPECT_EQ(Carrier->DamageEventCount, 0);

        ASSERT_EQ(World->GetPlayedSounds().size(), 1u);
        const FPlayedSound& Played = World->GetPlayedSounds().front();
        EXPECT_EQ(Played.Sound, Sound);
        // The sound plays at the character's location, not at the weapon or the muzzle, and
        // without an owning actor.
        EXPECT_EQ(Played.Location, Character->GetActorLocation());
        EXPECT_EQ(Played.Rotation, FRotator::ZeroRotator);
        EXPECT_EQ(Played.VolumeMultiplier, 1.0f);
        EXPECT_EQ(Played.PitchMultiplier, 1.0f);
        EXPECT_EQ(Played.StartTime, 0.0f);
        EXPECT_EQ(Played.OwningActor.Get(), nullptr);
        ASSERT_EQ(MontageCalls(), 1u);
        ExpectMontageCall(0);
    }
}

// With one ball left the shot still goes off and brings the count to 0, which locks the weapon.
// The second call is then refused outright: no ball, no montage.
TEST_F(FWeaponLightTest, TheLastBallLocksTheWeapon)
{
    SpawnBlock(FVector(1000, 0, 260), FVector(10, 200, 200));
    SetMagazine(3, 1, false);

    Weapon->Fire();

    EXPECT_EQ(Weapon->BallFired, 0);
    EXPECT_FALSE(Weapon->canFire);
    // The lockout replaces the hit's half second.
    EXPECT_EQ(Weapon->GetRemainingCooldown(), 2.0f);
    EXPECT_EQ(World->GetPlayedSounds().size(), 1u);
    EXPECT_EQ(MontageCalls(), 1u);

    Weapon->Fire();
    EXPECT_EQ(Weapon->BallFired, 0);
    EXPECT_EQ(MontageCalls(), 1u);
}

namespace
{
struct FMagazineState
{
    double Time;
    int32 Balls;
    bool bMagComp;
    bool bCanFire;

    // Leaves out Time, so that frames in which nothing but the clock moved are not recorded as
    // changes.
    bool SameAs(const FMagazineState& Other) const
    {
        return Balls == Other.Balls && bMagComp == Other.bMagComp && bCanFire == Other.bCanFire;
    }
    // Compares Time as well, exactly, so a recorded change must fall on the expected frame.
    friend bool operator==(const FMagazineState&, const FMagazineState&) = default;
    friend std::ostream& operator<<(std::ostream& Out, const FMagazineState& S)
    {
        return Out << "{" << S.Time << " s: " << S.Balls << (S.bMagComp ? " complete" : "") << (S.bCanFire ? "" : " locked") << "}";
    }
};

struct FMagazineCase
{
    const char* Name;
    int32 Max;
    int32 Balls;
    bool bMagComp;
    bool bCanFire;
    bool bWall;
    // World times of content's Fire calls, each right after that frame's tick.
    std::vector<double> Shots;
    // Can be smaller than the number of Shots, as calls made while the weapon is locked do
    // nothing.
    size_t ShotsThatFired;
    // Every change of the magazine, in order.
    std::vector<FMagazineState> Changes;
};

// Frames of 1/64 s: every time here, and its float, is exact.
constexpr float Frame = 1.f / 64.f;
// World time after the first frame, the earliest moment at which a tick can change the magazine.
constexpr double F1 = 1.0 / 64.0;
} // namespace

TEST_F(FWeaponLightTest, ADrainedMagazineStaysDrainedAtTheLowestCount)
{
    // Content may drive the count anywhere; the shot at the lowest value must not wrap it to a full magazine.
    for (const int32 Balls : {std::numeric_limits<int32>::min(), std::numeric_limits<int32>::min() + 1})
    {
        SCOPED_TRACE(Balls);
        SetMagazine(3, Balls, true);
        Weapon->canFire = true;

        Weapon->Fire();

        EXPECT_EQ(Weapon->BallFired, std::numeric_limits<int32>::min());
        EXPECT_FALSE(Weapon->MagComp);
        EXPECT_FALSE(Weapon->canFire);
        EXPECT_EQ(Weapon->GetRemainingCooldown(), 2.0f);
    }
}

// Plays each case for ten seconds and compares the whole list of changes, so an extra or missing
// step fails as surely as a late one. A refill and the completion are separate ticks, half a
// second apart.
TEST_F(FWeaponLightTest, TheMagazineOverTime)
{
    // In the first case the third hit, at 1.25, locks the weapon until 3.25, so the call at 2.0 is
    // refused. Balls return at 3.25, 3.75 and 4.25, the first of them re-arming the weapon, and
    // completion follows at 4.75. In the second case a shot from an empty magazine still fires and
    // leaves -1, which locks like 0 does.
    const FMagazineCase Cases[] = {
        {"a full magazine emptied by hits, each within half a second",
         3, 3, true, true, true,
         {1.0, 1.125, 1.25, 2.0},
         3,
         {{1.0, 2, false, true},
          {1.125, 1, false, true},
          {1.25, 0, false, false},
          {3.25, 1, false, true},
          {3.75, 2, false, true},
          {4.25, 3, false, true},
          {4.75, 3, true, true}}},
        {"all defaults: one shot per lockout",
         0, 0, false, true, false,
         {1.0, 2.0, 4.0},
         2,
         {{F1, 0, true, true},
          {1.0, -1, false, false},
          {3.0, 0, false, true},
          {3.5, 0, true, true},
          {4.0, -1, false, false},
          {6.0, 0, false, true},
          {6.5, 0, true, true}}},
        {"more balls than the magazine holds",
         2, 5, false, true, false,
         {1.0},
         1,
         {{F1, 5, true, true}, {1.0, 4, false, true}, {1.0 + F1, 4, true, true}}},
        {"a miss while no cooldown runs is put back at once",
         3, 3, true, true, false,
         {1.0},
         1,
         {{1.0, 2, false, true}, {1.0 + F1, 3, false, true}, {1.5 + F1, 3, true, true}}},
        {"a hit holds the refill back",
         3, 3, true, true, true,
         {1.0},
         1,
         {{1.0, 2, false, true}, {1.5, 3, false, true}, {2.0, 3, true, true}}},
        {"the completing tick paces the next refill too",
         3, 2, false, true, false,
         {0.75},
         1,
         {{F1, 3, false, true},
          {0.5 + F1, 3, true, true},
          {0.75, 2, false, true},
          {1.0 + F1, 3, false, true},
          {1.5 + F1, 3, true, true}}},
        // Content may leave the flag set over a short magazine: no ball is added.
        {"a complete magazine is only re-armed",
         3, 1, true, false, false,
         {},
         0,
         {{F1, 1, true, true}}},
    };
    for (const FMagazineCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        NewWorld();
        BuildScene();
        if (Case.bWall)
        {
            SpawnBlock(FVector(1000, 0, 260), FVector(10, 200, 200));
        }
        SetMagazine(Case.Max, Case.Balls, Case.bMagComp);
        Weapon->canFire = Case.bCanFire;
        // Someone else's timer: completing the magazine must leave it alone.
        FTimerHandle OtherTimer;
        // Its 100 seconds outlast the ten simulated ones, so the timer can be gone at the end only
        // if something cleared it.
        World->GetTimerManager().SetTimer(OtherTimer, [] {}, 100.f, false);

        std::vector<FMagazineState> Changes;
        FMagazineState Last{0.0, Weapon->BallFired, Weapon->MagComp, Weapon->canFire};
        // Appends the state if it differs from the last one seen. It runs after the tick and again
        // after Fire, so a refill and a shot in the same frame would show up as two entries.
        const auto Record = [&] {
            const FMagazineState Now{World->GetTimeSeconds(), Weapon->BallFired, Weapon->MagComp, Weapon->canFire};
            if (!Now.SameAs(Last))
            {
                Changes.push_back(Now);
            }
            Last = Now;
        };
        // 640 frames of 1/64 s make ten seconds, past the last expected change at 6.5.
        for (int32 FrameIndex = 0; FrameIndex < 640; ++FrameIndex)
        {
            World->Tick(Frame);
            Record();
            for (double Shot : Case.Shots)
            {
                // Comparing doubles with == works because both sides are exact multiples of 1/64;
                // a shot time off that grid would never match and the shot would silently be
                // skipped.
                if (Shot == World->GetTimeSeconds())
                {
                    Weapon->Fire();
                    Record();
                }
            }
        }
        EXPECT_EQ(Changes, Case.Changes);
        EXPECT_EQ(MontageCalls(), Case.ShotsThatFired);
        EXPECT_EQ(World->GetPlayedSounds().size(), Case.ShotsThatFired);
        EXPECT_TRUE(World->GetTimerManager().TimerExists(OtherTimer));
        // The weapon's tick ran every frame, the skeletal mesh's never.
        EXPECT_EQ(Weapon->GetBaseTickCount(), 0);
        EXPECT_EQ(Weapon->GetSkeletalMeshTickCount(), 0);
    }
}

// Without a world Fire skips the ball, the sound and the cooldown, but still locks when the count
// is zero or below and still plays the montage. MagComp stays set, since no ball was taken.
TEST_F(FWeaponLightTest, WithoutAWorld)
{
    struct FCase
    {
        int32 Balls;
        bool bCanFireAfter;
    };
    for (const FCase& Case : {FCase{2, true}, FCase{0, false}, FCase{-3, false}})
    {
        SCOPED_TRACE(Case.Balls);
        UWeaponLight* Loose = MakeWeapon<UWeaponLight>(nullptr);
        ASSERT_EQ(Loose->GetWorld(), nullptr);
        Loose->maxBallFired = 3;
        Loose->BallFired = Case.Balls;
        Loose->MagComp = true;
        // The character and its montage record are shared by all rounds of this loop, so the new
        // call is found by its index instead of being expected at 0.
        const size_t CallsBefore = MontageCalls();

        Loose->Fire();

        EXPECT_EQ(Loose->BallFired, Case.Balls);
        EXPECT_TRUE(Loose->MagComp);
        EXPECT_EQ(Loose->canFire, Case.bCanFireAfter);
        EXPECT_EQ(Loose->GetRemainingCooldown(), 0.f);
        EXPECT_TRUE(World->GetPlayedSounds().empty());
        ASSERT_EQ(MontageCalls(), CallsBefore + 1);
        ExpectMontageCall(CallsBefore);
    }

    // Its tick, called directly, still refills and completes.
    UWeaponLight* Loose = MakeWeapon<UWeaponLight>(nullptr);
    Loose->maxBallFired = 1;
    Loose->TickComponent(Frame, LEVELTICK_All, &Loose->PrimaryComponentTick);
    EXPECT_EQ(Loose->BallFired, 1);
    EXPECT_FALSE(Loose->MagComp);
    // The second tick can complete the magazine straight away, because without a world no cooldown
    // holds it back; with one, half a second would have to pass.
    Loose->TickComponent(Frame, LEVELTICK_All, &Loose->PrimaryComponentTick);
    EXPECT_TRUE(Loose->MagComp);
}

// Sound and montage are independent of each other and of the shot: with either missing, the ball
// is still spent and the other still plays.
TEST_F(FWeaponLightTest, MissingSoundOrMontage)
{
    struct FCase
    {
        const char* Name;
        bool bSound;
        bool bMontage;
        bool bArms;
    };
    const FCase Cases[] = {
        {"no sound", false, true, true},
        {"no montage", true, false, true},
        {"arms without an animation instance", true, true, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        NewWorld();
        BuildScene();
        SetMagazine(3, 3, true);
        if (!Case.bSound)
        {
            Weapon->FireSound = nullptr;
        }
        if (!Case.bMontage)
        {
            Weapon->FireAnimation = nullptr;
        }
        if (!Case.bArms)
        {
            Character->GetMesh1P()->SetAnimInstance(nullptr);
        }

        Weapon->Fire();

        EXPECT_EQ(Weapon->BallFired, 2);
        EXPECT_EQ(World->GetPlayedSounds().size(), Case.bSound ? 1u : 0u);
        // The montage needs both the asset and an animation instance on the arms.
        EXPECT_EQ(MontageCalls(), Case.bMontage && Case.bArms ? 1u : 0u);
    }
}
