/*
 * Exercises the world as a whole: garbage collection, clocks, ticking, timers, line traces,
 * spawning, damage and sound records, montages and projectiles. Nearly all of it hangs on
 * World->Tick, which takes real seconds and turns them into game time by dilation and pause;
 * component ticks, life spans and timers run on the result. Tests either tick once with a chosen
 * delta or step frames of a sixtieth of a second, and compare with totals worked out in advance.
 * BeginPlay is called just where the behaviour depends on being in play.
 */
#include "EngineFixture.h"
#include "EngineTestClasses.h"

#include "Engine/Character.h"
#include "Engine/Controller.h"
#include "Engine/GameplayStatics.h"
#include "Engine/KismetSystemLibrary.h"
#include "Engine/ProjectileMovementComponent.h"
#include "Engine/SkeletalMeshComponent.h"

#include <algorithm>

using FWorldTest = FEngineFixture;

TEST_F(FWorldTest, TheCollectorFreesDestroyedActorsAndKeepsWhatTheWorldReaches)
{
    ACharacter* Doomed = World->SpawnActor<ACharacter>();
    ACharacter* Kept = World->SpawnActor<ACharacter>();
    // Paths are taken while the objects still exist; after the collection the pointers may no
    // longer be read, and the freed list is compared by path.
    const FString DoomedPath = Doomed->GetPathName();
    const FString DoomedMeshPath = Doomed->GetMesh()->GetPathName();
    // Held only by native fields: the actor's component list, the mesh's instance, the world's sound record.
    USceneComponent* Extra = NewObject<USceneComponent>(Kept);
    Extra->RegisterComponent();
    UAnimInstance* Anim = NewObject<UAnimInstance>(Kept->GetMesh());
    Kept->GetMesh()->SetAnimInstance(Anim);
    USoundBase* Sound = NewObject<USoundBase>();
    UGameplayStatics::PlaySoundAtLocation(Kept, Sound, FVector::ZeroVector);
    // Weak pointers watch the three objects without keeping them alive, so they are still valid
    // later only if the collector found them through their holders.
    const TWeakObjectPtr<USceneComponent> WeakExtra(Extra);
    const TWeakObjectPtr<UAnimInstance> WeakAnim(Anim);
    const TWeakObjectPtr<USoundBase> WeakSound(Sound);

    Doomed->Destroy();
    // Destroying is enough to make weak pointers invalid; the memory itself is freed by the
    // collection that follows.
    EXPECT_FALSE(TWeakObjectPtr<ACharacter>(Doomed).IsValid());
    CollectGarbage();

    const std::vector<FString> Freed = GetRecentlyFreedObjects();
    auto WasFreed = [&](const FString& Path) { return std::find(Freed.begin(), Freed.end(), Path) != Freed.end(); };
    EXPECT_TRUE(WasFreed(DoomedPath));
    // The mesh was never destroyed by name; it goes because the actor that held it does.
    EXPECT_TRUE(WasFreed(DoomedMeshPath));
    EXPECT_FALSE(WasFreed(Kept->GetPathName()));
    EXPECT_TRUE(WeakExtra.IsValid());
    EXPECT_TRUE(WeakAnim.IsValid());
    EXPECT_TRUE(WeakSound.IsValid());
    ASSERT_EQ(World->GetActors().size(), 1u);
    EXPECT_EQ(World->GetActors()[0], Kept);
}

TEST_F(FWorldTest, GameUnpausedRealAndAudioTimesAdvanceEachByItsOwnRule)
{
    struct FStep
    {
        float Dilation;
        bool bPaused;
        float Delta;
        // Running totals after each step. Game and audio time are dilated and stop when paused,
        // unpaused time is dilated but goes on, and real time takes the plain delta.
        double Game, Unpaused, Real, Audio;
    };
    // The steps share one world, so they add up. The paused second step adds 1.0 to unpaused and
    // 0.5 to real time and leaves the other two alone; the third adds 1.0 x 0.5 to the dilated
    // clocks and 1.0 to real time.
    const FStep Steps[] = {
        {2.f, false, 0.5f, 1.0, 1.0, 0.5, 1.0},
        {2.f, true, 0.5f, 1.0, 2.0, 1.0, 1.0},
        {0.5f, false, 1.0f, 1.5, 2.5, 2.0, 1.5},
    };
    for (const FStep& Step : Steps)
    {
        World->SetTimeDilation(Step.Dilation);
        World->SetPaused(Step.bPaused);
        World->Tick(Step.Delta);
        EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), Step.Game);
        EXPECT_DOUBLE_EQ(World->GetUnpausedTimeSeconds(), Step.Unpaused);
        EXPECT_DOUBLE_EQ(World->GetRealTimeSeconds(), Step.Real);
        EXPECT_DOUBLE_EQ(World->GetAudioTimeSeconds(), Step.Audio);
        // The frame's delta is dilated but not zeroed by a pause, as the second step shows with
        // 0.5 x 2 = 1.0.
        EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), Step.Delta * Step.Dilation);
    }
}

TEST_F(FWorldTest, ComponentsTickOnlyInPlayAndAnOverrideWithoutSuperSkipsTheInheritedTick)
{
    AActor* Actor = World->SpawnActor<AActor>();
    UTestOwnTickComponent* Own = NewObject<UTestOwnTickComponent>(Actor);
    UTestSuperTickComponent* Inherited = NewObject<UTestSuperTickComponent>(Actor);
    USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>(Actor);
    Actor->RegisterAllComponents();

    TickFrames(2);
    EXPECT_EQ(Own->OwnTicks, 0) << "no tick before play begins";

    World->BeginPlay();
    TickFrames(3);
    EXPECT_EQ(Own->OwnTicks, 3);
    // The override never calls the inherited tick, so the base counter stays at 0 although the
    // component ticked three times.
    EXPECT_EQ(Own->GetBaseTickCount(), 0);
    EXPECT_EQ(Inherited->GetBaseTickCount(), 3);
    EXPECT_EQ(Mesh->GetSkeletalMeshTickCount(), 3);
    // The mesh counts in its own tick and passes the call on, so both counters move together.
    EXPECT_EQ(Mesh->GetBaseTickCount(), 3);

    // Two different reasons to stand still are set up at once: this component is switched off, the
    // mesh is held by the pause, and only the one marked tickable when paused goes on.
    Inherited->SetComponentTickEnabled(false);
    World->SetPaused(true);
    Own->SetTickableWhenPaused(true);
    TickFrames(2);
    EXPECT_EQ(Inherited->GetBaseTickCount(), 3);
    EXPECT_EQ(Mesh->GetSkeletalMeshTickCount(), 3) << "paused";
    EXPECT_EQ(Own->OwnTicks, 5) << "ticks even when paused";

    World->SetPaused(false);
    Own->PrimaryComponentTick.TickInterval = 0.05f;
    TickFrames(6);
    // An interval of 0.05 s is three frames, so six frames bring two more ticks, 5 + 2.
    EXPECT_EQ(Own->OwnTicks, 7);
    // The tick receives all the time since the last one, three frames' worth, not the length of a
    // single frame.
    EXPECT_NEAR(Own->LastDelta, 0.05f, 1e-5);
}

TEST_F(FWorldTest, LifeSpanRunsOutInGameTime)
{
    AActor* Actor = World->SpawnActor<AActor>();
    // Set before BeginPlay, so it is in place when the actor begins play.
    Actor->InitialLifeSpan = 0.5f;
    World->BeginPlay();
    // 29 frames are about 0.483 s, just short of 0.5. The hundred paused frames must add nothing,
    // and the next running frame completes the half second.
    TickFrames(29);
    World->SetPaused(true);
    TickFrames(100);
    EXPECT_FALSE(Actor->IsActorBeingDestroyed());
    World->SetPaused(false);
    TickFrames(1);
    EXPECT_TRUE(Actor->IsActorBeingDestroyed());
    // A destroyed actor leaves the world's list at once, without waiting for a collection.
    EXPECT_TRUE(World->GetActorsOfClass<AActor>().empty());
}

TEST_F(FWorldTest, LineTracesFindTheNearestBlockingHitOfTheChannel)
{
    UBoxComponent* Near = SpawnWithRoot<UBoxComponent>(FVector(300.0, 0.0, 0.0), FRotator::ZeroRotator, FName(TEXT("BlockAll")));
    Near->SetBoxExtent(FVector(50.0));
    UBoxComponent* Far = SpawnWithRoot<UBoxComponent>(FVector(600.0, 0.0, 0.0), FRotator::ZeroRotator, FName(TEXT("BlockAll")));
    Far->SetBoxExtent(FVector(50.0));
    USphereComponent* Ball = SpawnWithRoot<USphereComponent>(FVector(150.0, 0.0, 0.0), FRotator::ZeroRotator, FName(TEXT("BlockAll")));
    Ball->SetSphereRadius(20.f);
    // The ball stands first in line but lets visibility traces through, so the two channels give
    // different answers along the same line.
    Ball->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);

    const FVector Start = FVector::ZeroVector;
    const FVector End(1000.0, 0.0, 0.0);
    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Camera));
    EXPECT_EQ(Hit.GetComponent(), Ball);
    EXPECT_EQ(Hit.GetActor(), Ball->GetOwner());
    // The sphere's surface is at 150 - 20 = 130. Time is the share of the whole line, 130 of 1000.
    EXPECT_NEAR(Hit.Distance, 130.0, 1e-4);
    EXPECT_NEAR(Hit.Time, 0.13, 1e-6);
    EXPECT_TRUE(Hit.ImpactPoint.Equals(FVector(130.0, 0.0, 0.0)));
    EXPECT_TRUE(Hit.ImpactNormal.Equals(FVector(-1.0, 0.0, 0.0)));

    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
    EXPECT_EQ(Hit.GetComponent(), Near) << "the ball ignores visibility";
    // The face of the near box, 300 - 50. The far one starts at 550 in the same way.
    EXPECT_NEAR(Hit.Distance, 250.0, 1e-4);

    // Ignoring goes by actor, so the owner is passed, not the component.
    FCollisionQueryParams IgnoreNear(NAME_None, false, Near->GetOwner());
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, IgnoreNear));
    EXPECT_EQ(Hit.GetComponent(), Far);
    EXPECT_NEAR(Hit.Distance, 550.0, 1e-4);

    FCollisionResponseParams IgnoreStatic;
    IgnoreStatic.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Ignore);
    // The trace can also bring its own responses. All three shapes count as WorldStatic here, so
    // ignoring that type leaves nothing to hit, though each of them blocks the camera channel.
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Camera, FCollisionQueryParams(NAME_None), IgnoreStatic));
    // The line ends at 200, before the near box begins at 250, and the ball is no obstacle on this
    // channel.
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, FVector(200.0, 0.0, 0.0), ECC_Visibility));

    std::vector<FHitResult> Hits;
    ASSERT_TRUE(World->LineTraceMultiByChannel(Hits, Start, End, ECC_Camera));
    // The multi trace goes on past the first blocking hit and lists all three in order of
    // distance.
    ASSERT_EQ(Hits.size(), 3u);
    EXPECT_EQ(Hits[0].GetComponent(), Ball);
    EXPECT_EQ(Hits[1].GetComponent(), Near);
    EXPECT_EQ(Hits[2].GetComponent(), Far);

    // Switching collision off takes the box out of traces whatever its channel responses say.
    Near->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
    EXPECT_EQ(Hit.GetComponent(), Far);
}

TEST_F(FWorldTest, LineTracesMeetEachShapeWhereItsSurfaceIs)
{
    struct FCase
    {
        const char* Name;
        // A factory rather than a component: each shape is created only when its case runs,
        // because they all stand at the origin and would hide one another.
        std::function<UPrimitiveComponent*()> Make;
        FVector Start, End;
        double Distance;
        FVector Normal;
    };
    auto Sphere = [this] {
        USphereComponent* S = SpawnWithRoot<USphereComponent>(FVector::ZeroVector, FRotator::ZeroRotator, FName(TEXT("BlockAll")));
        S->SetSphereRadius(50.f);
        return S;
    };
    auto Capsule = [this] {
        UCapsuleComponent* C = SpawnWithRoot<UCapsuleComponent>(FVector::ZeroVector, FRotator::ZeroRotator, FName(TEXT("BlockAll")));
        // Half height 100 includes the round ends of radius 30, so the straight side runs from -70
        // to 70.
        C->SetCapsuleSize(30.f, 100.f);
        return C;
    };
    auto TurnedBox = [this] {
        // The box is thin along its own X and turned by 90, so a line along world X has to meet
        // the extent of 50. Ignoring the turn would give a distance of 190 instead of 150.
        UBoxComponent* B = SpawnWithRoot<UBoxComponent>(FVector::ZeroVector, FRotator(0.0, 90.0, 0.0), FName(TEXT("BlockAll")));
        B->SetBoxExtent(FVector(10.0, 50.0, 50.0));
        return B;
    };
    // At height 90 the line passes 20 above the cap's centre at 70, where the cap is still
    // sqrt(900 - 400), about 22.4, wide; the hit is about 177.6 from the start.
    const double CapRim = 200.0 - std::sqrt(30.0 * 30.0 - 20.0 * 20.0);
    // Normals point from the shape's inner centre to the hit. Off centre, the line at Y = 30 meets
    // the radius of 50 at X = -40: distance 160, normal (-40, 30) / 50. For the cap rim it is
    // (-22.4, 20) / 30.
    const FCase Cases[] = {
        {"sphere, centre on", Sphere, FVector(-200, 0, 0), FVector(200, 0, 0), 150.0, FVector(-1, 0, 0)},
        {"sphere, off centre", Sphere, FVector(-200, 30, 0), FVector(200, 30, 0), 160.0, FVector(-0.8, 0.6, 0)},
        {"capsule side", Capsule, FVector(-200, 0, 50), FVector(200, 0, 50), 170.0, FVector(-1, 0, 0)},
        {"capsule top", Capsule, FVector(0, 0, 300), FVector(0, 0, -300), 200.0, FVector(0, 0, 1)},
        {"capsule cap rim", Capsule, FVector(-200, 0, 90), FVector(200, 0, 90), CapRim,
         FVector(-std::sqrt(500.0) / 30.0, 0, 20.0 / 30.0)},
        {"turned box", TurnedBox, FVector(-200, 0, 0), FVector(200, 0, 0), 150.0, FVector(-1, 0, 0)},
    };
    for (const FCase& Case : Cases)
    {
        UPrimitiveComponent* Target = Case.Make();
        FHitResult Hit;
        ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Case.Start, Case.End, ECC_Visibility)) << Case.Name;
        EXPECT_EQ(Hit.GetComponent(), Target) << Case.Name;
        EXPECT_NEAR(Hit.Distance, Case.Distance, 1e-3) << Case.Name;
        EXPECT_TRUE(Hit.ImpactNormal.Equals(Case.Normal, 1e-6)) << Case.Name << " " << Hit.ImpactNormal.ToString();
        EXPECT_FALSE(Hit.bStartPenetrating) << Case.Name;
        // Clears the origin for the next case; a destroyed actor is out of the way of traces
        // before any collection.
        Target->GetOwner()->Destroy();
    }
    USphereComponent* Around = Sphere();
    FHitResult Inside;
    // Starting inside a shape counts as a hit at distance 0 with the penetration flag set, not as
    // a miss or a hit on the far side.
    ASSERT_TRUE(World->LineTraceSingleByChannel(Inside, FVector(10, 0, 0), FVector(500, 0, 0), ECC_Visibility));
    EXPECT_TRUE(Inside.bStartPenetrating);
    EXPECT_EQ(Inside.Distance, 0.f);
    EXPECT_EQ(Inside.GetComponent(), Around);
}

TEST_F(FWorldTest, SpawnCollisionHandlingRefusesOrAdjustsAsAsked)
{
    using EMethod = ESpawnActorCollisionHandlingMethod;
    SpawnFloor(0.0);
    struct FCase
    {
        EMethod Method;
        double Z;
        bool bSpawned;
        // Read only if the actor is spawned; the zeros of refused rows are fillers.
        double ExpectedZ;
    };
    const FCase Cases[] = {
        {EMethod::AdjustIfPossibleButDontSpawnIfColliding, -5.0, true, 10.0},   // sunk 15: pushed up to rest on the floor
        {EMethod::AdjustIfPossibleButDontSpawnIfColliding, -50.0, false, 0.0},  // deep inside: no free spot near enough
        {EMethod::AdjustIfPossibleButAlwaysSpawn, -50.0, true, -50.0},
        {EMethod::DontSpawnIfColliding, -5.0, false, 0.0},
        {EMethod::DontSpawnIfColliding, 50.0, true, 50.0},
        {EMethod::AlwaysSpawn, -50.0, true, -50.0},
        {EMethod::Undefined, -50.0, true, -50.0},  // the class default: always spawn
    };
    for (const FCase& Case : Cases)
    {
        const size_t ActorsBefore = World->GetActors().size();
        FActorSpawnParameters Params;
        // The override decides before the class's own setting; Undefined hands the choice back to
        // the class.
        Params.SpawnCollisionHandlingOverride = Case.Method;
        ATestBallActor* Ball = World->SpawnActor<ATestBallActor>(ATestBallActor::StaticClass(), FVector(0.0, 0.0, Case.Z),
                                                                 FRotator::ZeroRotator, Params);
        const int32 Method = int32(Case.Method);
        EXPECT_EQ(Ball != nullptr, Case.bSpawned) << "method " << Method << " at " << Case.Z;
        // A refused spawn has to leave no half-made actor in the list.
        EXPECT_EQ(World->GetActors().size(), ActorsBefore + (Case.bSpawned ? 1 : 0));
        if (Ball)
        {
            EXPECT_NEAR(Ball->GetActorLocation().Z, Case.ExpectedZ, 0.05) << "method " << Method;
            EXPECT_NEAR(Ball->GetActorLocation().X, 0.0, 1e-9);
            // All cases use the same X and Y, so a ball left behind could block the next one.
            Ball->Destroy();
        }
    }
}

TEST_F(FWorldTest, ContentBeginPlayRunsOnceWhenTheClassHasIt)
{
    // Static so that the handler, which captures nothing, can reach it. It is set to 0 again
    // because a static keeps its value if the test is run repeatedly.
    static int32 Calls = 0;
    Calls = 0;
    // Added to the class, not to one actor, so the second actor spawned below has it too.
    AddContentFunction(ATestContentActor::StaticClass(), FName(TEXT("ReceiveBeginPlay")), [](UObject*, void*) { ++Calls; });
    ATestContentActor* Actor = World->SpawnActor<ATestContentActor>();
    World->BeginPlay();
    // A second dispatch on an actor that has already begun play must do nothing, so the count
    // stays at 1.
    Actor->DispatchBeginPlay();
    EXPECT_EQ(Calls, 1);
    EXPECT_TRUE(Actor->HasActorBegunPlay());
    World->SpawnActor<ATestContentActor>();
    EXPECT_EQ(Calls, 2) << "an actor spawned into a world in play begins at once";
}

TEST_F(FWorldTest, ApplyDamageAndPlaySoundLeaveTheirRecords)
{
    AActor* Victim = World->SpawnActor<AActor>();
    AAIController* Instigator = World->SpawnActor<AAIController>();
    AActor* Causer = World->SpawnActor<AActor>();

    // Zero damage and a missing victim both end early: the answer is 0 and no event is counted.
    EXPECT_EQ(UGameplayStatics::ApplyDamage(Victim, 0.f, Instigator, Causer, nullptr), 0.f);
    EXPECT_EQ(UGameplayStatics::ApplyDamage(nullptr, 10.f, Instigator, Causer, nullptr), 0.f);
    EXPECT_EQ(Victim->DamageEventCount, 0);

    EXPECT_EQ(UGameplayStatics::ApplyDamage(Victim, 10.f, Instigator, Causer, nullptr), 10.f);
    EXPECT_EQ(UGameplayStatics::ApplyDamage(Victim, 2.5f, nullptr, nullptr, UDamageType::StaticClass()), 2.5f);
    EXPECT_EQ(Victim->DamageEventCount, 2);
    EXPECT_EQ(Victim->LastDamageTaken, 2.5f);
    // 10 + 2.5; both values are exact in binary, so the floats can be compared for equality.
    EXPECT_EQ(Victim->TotalDamageTaken, 12.5f);
    // The second hit came without an instigator, and that null replaces the one from the first
    // hit: the fields describe the last hit only.
    EXPECT_EQ(Victim->LastDamageInstigator, nullptr);
    EXPECT_EQ(Victim->LastDamageTypeClass.Get(), UDamageType::StaticClass());
    UGameplayStatics::ApplyDamage(Victim, 1.f, Instigator, Causer, nullptr);
    EXPECT_EQ(Victim->LastDamageInstigator, Instigator);
    EXPECT_EQ(Victim->LastDamageCauser, Causer);
    EXPECT_EQ(Victim->LastDamageTypeClass.Get(), UDamageType::StaticClass()) << "no type means the base damage type";

    USoundBase* Sound = NewObject<USoundBase>();
    // Moves audio time off zero so that the time stored with the sound can be told from an unset
    // field.
    World->Tick(0.25f);
    UGameplayStatics::PlaySoundAtLocation(Causer, Sound, FVector(1.0, 2.0, 3.0), FRotator::ZeroRotator, 0.5f, 1.5f, 0.25f);
    // Neither this call nor the next leaves a record: one has no sound, the other has a class
    // default object for context, which belongs to no world.
    UGameplayStatics::PlaySoundAtLocation(Causer, nullptr, FVector::ZeroVector);
    UGameplayStatics::PlaySoundAtLocation(AActor::StaticClass()->GetDefaultObject(), Sound, FVector::ZeroVector);
    ASSERT_EQ(World->GetPlayedSounds().size(), 1u);
    const FPlayedSound& Played = World->GetPlayedSounds()[0];
    EXPECT_EQ(Played.Sound, Sound);
    EXPECT_EQ(Played.Location, FVector(1.0, 2.0, 3.0));
    EXPECT_EQ(Played.VolumeMultiplier, 0.5f);
    EXPECT_EQ(Played.PitchMultiplier, 1.5f);
    EXPECT_EQ(Played.StartTime, 0.25f);
    EXPECT_DOUBLE_EQ(Played.AudioTime, 0.25);
}

TEST_F(FWorldTest, MontagePlayStartsRecordsAndAnswersLengthOrDuration)
{
    AActor* Actor = World->SpawnActor<AActor>();
    USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>(Actor);
    UAnimInstance* Anim = NewObject<UAnimInstance>(Mesh);
    Mesh->SetAnimInstance(Anim);
    ASSERT_EQ(Mesh->GetAnimInstance(), Anim);
    UAnimMontage* Fire = NewObject<UAnimMontage>();
    Fire->SequenceLength = 2.f;
    UAnimMontage* Reload = NewObject<UAnimMontage>();
    Reload->SequenceLength = 1.5f;

    EXPECT_EQ(Anim->Montage_Play(Fire), 2.f);
    // Duration is length over play rate, 1.5 / 2 = 0.75. The final false lets the first montage go
    // on, so both play and the newer one counts as current.
    EXPECT_EQ(Anim->Montage_Play(Reload, 2.f, EMontagePlayReturnType::Duration, 0.f, false), 0.75f);
    EXPECT_TRUE(Anim->Montage_IsPlaying(Fire));
    EXPECT_EQ(Anim->GetCurrentActiveMontage(), Reload);
    // Asked for the length, the answer is the full 2.0, whatever the start position of 0.5.
    EXPECT_EQ(Anim->Montage_Play(Fire, 1.f, EMontagePlayReturnType::MontageLength, 0.5f, true), 2.f);
    EXPECT_FALSE(Anim->Montage_IsPlaying(Reload)) << "stopped by bStopAllMontages";
    EXPECT_EQ(Anim->Montage_GetPosition(Fire), 0.5f);
    EXPECT_EQ(Anim->Montage_Play(nullptr), 0.f);

    const auto& Calls = Anim->GetMontagePlayCalls();
    // The call with no montage returned 0 but is recorded as well, which makes four.
    ASSERT_EQ(Calls.size(), 4u);
    EXPECT_EQ(Calls[1].Montage, Reload);
    EXPECT_EQ(Calls[1].PlayRate, 2.f);
    EXPECT_EQ(Calls[1].ReturnValueType, EMontagePlayReturnType::Duration);
    EXPECT_FALSE(Calls[1].bStopAllMontages);
    EXPECT_EQ(Calls[2].TimeToStartMontageAt, 0.5f);
    EXPECT_EQ(Calls[3].Montage, nullptr);

    // Started at 0.5, the montage reaches 2.1 and passes its length of 2. From a start at 0 it
    // would still be playing.
    Anim->UpdateAnimation(1.6f);
    EXPECT_EQ(Anim->GetCurrentActiveMontage(), nullptr) << "ran past its end";
}

TEST_F(FWorldTest, TimersRunOnGameTime)
{
    World->BeginPlay();
    FTimerManager& Timers = World->GetTimerManager();
    // The timer functions hold these counters by reference. One timer is gone after firing and the
    // other is cleared below, so neither can run once the counters are out of scope.
    int32 Once = 0;
    int32 Looping = 0;
    FTimerHandle OnceHandle;
    FTimerHandle LoopHandle;
    Timers.SetTimer(OnceHandle, [&] { ++Once; }, 0.5f, false);
    Timers.SetTimer(LoopHandle, [&] { ++Looping; }, 0.25f, true);
    ASSERT_TRUE(OnceHandle.IsValid());

    // The looping timer fires once in here, at 0.25; the single one has 0.1 left.
    World->Tick(0.4f);
    EXPECT_EQ(Once, 0);
    EXPECT_NEAR(Timers.GetTimerRemaining(OnceHandle), 0.1f, 1e-6);
    World->SetPaused(true);
    // Ten seconds of pause would set off both timers many times over if they ran on real time.
    World->Tick(10.f);
    EXPECT_EQ(Once, 0) << "paused";
    World->SetPaused(false);
    // Game time reaches 0.5, where the single timer fires and is removed, and the loop fires for
    // the second time.
    World->Tick(0.1f);
    EXPECT_EQ(Once, 1);
    EXPECT_FALSE(Timers.TimerExists(OnceHandle));
    EXPECT_EQ(Looping, 2);

    UKismetSystemLibrary::K2_ClearAndInvalidateTimerHandle(World, LoopHandle);
    EXPECT_FALSE(LoopHandle.IsValid());
    // Long enough for four more loops, had the timer not been cleared.
    World->Tick(1.f);
    EXPECT_EQ(Looping, 2);
}

TEST_F(FWorldTest, AProjectileFliesAlongItsSpawnRotationAndStopsAtABlockingHit)
{
    UBoxComponent* Wall = SpawnWithRoot<UBoxComponent>(FVector(0.0, 500.0, 0.0), FRotator::ZeroRotator, FName(TEXT("BlockAll")));
    Wall->SetBoxExtent(FVector(500.0, 50.0, 500.0));
    World->BeginPlay();
    ATestProjectile* Projectile = World->SpawnActor<ATestProjectile>(ATestProjectile::StaticClass(), FVector::ZeroVector,
                                                                     FRotator(0.0, 90.0, 0.0));
    ASSERT_NE(Projectile, nullptr);
    // The launch speed is given in the projectile's own frame, so a spawn yaw of 90 turns 1000
    // forward into world Y.
    EXPECT_TRUE(Projectile->Movement->Velocity.Equals(FVector(0.0, 1000.0, 0.0), 1e-6));
    EXPECT_TRUE(Projectile->GetVelocity().Equals(FVector(0.0, 1000.0, 0.0), 1e-6));

    World->Tick(0.2f);
    EXPECT_NEAR(Projectile->GetActorLocation().Y, 200.0, 1e-3);
    EXPECT_TRUE(Projectile->GetActorRotation().Equals(FRotator(0.0, 90.0, 0.0)));
    // Unhindered, half a second would carry it from 200 to 700, past the front of the wall at 450
    // and out beyond its back at 550. Checking only the end position would miss the wall; the path
    // between has to be swept.
    World->Tick(0.5f);
    EXPECT_TRUE(Projectile->Movement->HasStoppedSimulation());
    EXPECT_EQ(Projectile->Movement->GetStopHit().GetComponent(), Wall);
    // The location is the centre, which comes to rest 5 short of the face at 450.
    EXPECT_NEAR(Projectile->GetActorLocation().Y, 445.0, 0.05);
    EXPECT_TRUE(Projectile->Movement->Velocity.IsZero());
}
