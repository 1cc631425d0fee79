/*
 * Tests a sphere component that announces the first AKorvanthCharacter to overlap it through
 * OnPickUp and then stops listening. The fixture puts pick-ups into a world in play, and handlers
 * built the way content builds them record their calls in static lists that the tests compare.
 * Arrivals are made by walking, by teleporting, by a raw parameter block and by script code. How
 * many of the component's own bindings remain on the overlap event tells whether it still listens.
 * The last tests hold the reflection data against the C++ parameter struct and the class layout.
 */
#include "TP_PickUpComponent.h"

#include "KorvanthCharacter.h"

#include "CoreUObject/ContentClass.h"
#include "CoreUObject/ContentLoader.h"
#include "CoreUObject/Package.h"
#include "CoreUObject/SparseDelegate.h"
#include "CoreUObject/Stack.h"
#include "CoreUObject/UObjectRegistration.h"
#include "Engine/Character.h"
#include "Engine/CharacterMovementComponent.h"
#include "Engine/LevelActors.h"
#include "Engine/Pawn.h"
#include "Engine/ShapeComponent.h"
#include "GameplayFixture.h"
#include "content/FirstPersonContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

UClass* Z_Construct_UClass_UTP_PickUpComponent();
UFunction* Z_Construct_UDelegateFunction_Korvanth_OnPickUp__DelegateSignature();

namespace
{
// What content's handlers saw: who handled, and the actor handed to it.
struct FCall
{
    UObject* Handler;
    UObject* Actor;
    // Defaulted comparison lets one EXPECT_EQ on a whole list check the number of calls, their
    // order, the handler and the actor. A list of {Listener, First} fails if a second call was
    // recorded, even one with the same values.
    friend bool operator==(const FCall&, const FCall&) = default;
};
using FCalls = std::vector<FCall>;

FCalls& PickUpCalls()
{
    // A function-local static is built on first use and lasts until the program ends, so entries
    // outlive the test that made them. SetUp empties this list, and tests that loop over cases
    // empty it again for each case.
    static FCalls Calls;
    return Calls;
}
FCalls& OverlapCalls()
{
    static FCalls Calls;
    return Calls;
}
// How many bindings of the pick-up's own handler stood when content's begin-play ran.
std::vector<size_t>& ContentBeginPlaySaw()
{
    static std::vector<size_t> Seen;
    return Seen;
}

// Bindings are matched against this text. If the handler were renamed and this were not,
// HandlerBindings would give 0, and the checks that expect 0 would pass for the wrong reason.
const FName HandlerName(TEXT("OnSphereBeginOverlap"));

FName BeginOverlapEvent()
{
    return UPrimitiveComponent::OnComponentBeginOverlapName();
}

// Both target and function must match, because the content subclass binds a second function of the
// same component to the same event; with that subclass in play there are two bindings on the
// component and this gives 1. Each match adds true as 1, so duplicates count: after begin-play has
// run twice the result is 2.
size_t HandlerBindings(const UTP_PickUpComponent* PickUp)
{
    size_t Count = 0;
    for (const FScriptDelegate& Binding : FSparseDelegateStorage::GetBindings(PickUp, BeginOverlapEvent()))
    {
        Count += Binding.GetUObject() == PickUp && Binding.GetFunctionName() == HandlerName;
    }
    return Count;
}

// The pick-up whose handler bindings a pick-up handler counts as it runs.
const UTP_PickUpComponent*& PickUpWatched()
{
    // Null means that nobody is counting. The accessor returns a reference to the pointer so that
    // a test can set it, and the test must set it back to null, or later broadcasts would read
    // through a pointer to a pick-up of an earlier test.
    static const UTP_PickUpComponent* Watched = nullptr;
    return Watched;
}

std::vector<size_t>& BindingsSeenByPickUpHandler()
{
    // SetUp neither empties this list nor resets the watched pointer; the one test that uses them
    // does both itself.
    static std::vector<size_t> Seen;
    return Seen;
}

// The parameters of a begin-overlap handler, as content declares them.
std::vector<FContentClassBuilder::FParam> BeginOverlapParams()
{
    // Order and types have to mirror FComponentBeginOverlapParms, because RecordOverlap casts the
    // raw block to that struct and reads OtherActor out of it.
    return {
        {TEXT("OverlappedComponent"), EPropertyKind::Object, nullptr, CPF_Parm, UPrimitiveComponent::StaticClass()},
        {TEXT("OtherActor"), EPropertyKind::Object, nullptr, CPF_Parm, AActor::StaticClass()},
        {TEXT("OtherComp"), EPropertyKind::Object, nullptr, CPF_Parm, UPrimitiveComponent::StaticClass()},
        {TEXT("OtherBodyIndex"), EPropertyKind::Int},
        {TEXT("bFromSweep"), EPropertyKind::Bool},
        {TEXT("SweepResult"), EPropertyKind::Struct, TBaseStructure<FHitResult>::Get(),
         CPF_ConstParm | CPF_Parm | CPF_OutParm | CPF_ReferenceParm},
    };
}

void RecordOverlap(UObject* Self, void* Parms)
{
    OverlapCalls().push_back({Self, static_cast<FComponentBeginOverlapParms*>(Parms)->OtherActor});
}

// Content of the tests' own, made once: an object whose handlers content binds,
// and a pick-up subclass whose begin-play binds one of its own functions.
struct FTestContent
{
    UClass* Listener;
    UClass* PickUp;
};

const FTestContent& TestContent()
{
    // The static initialiser makes the package and both classes once, at the first call, however
    // many tests ask for them. Running it for each test would create the same names in the same
    // package again.
    static const FTestContent Content = [] {
        UPackage* Package = CreatePackage(TEXT("/Game/Tests/PickUp"));
        FContentClassBuilder Listener(Package, TEXT("BP_PickUpListener_C"), UObject::StaticClass());
        Listener.AddFunction(TEXT("HandlePickUp"),
                             {{TEXT("PickUpCharacter"), EPropertyKind::Object, nullptr, CPF_Parm, AKorvanthCharacter::StaticClass()}},
                             [](UObject* Self, void* Parms) {
                                 // The signature has a single parameter at offset 0, so the start
                                 // of the block is the character pointer itself.
                                 PickUpCalls().push_back({Self, *static_cast<UObject**>(Parms)});
                                 // Counting in the middle of the broadcast shows the bindings as
                                 // they stand at that moment. A count taken afterwards could not
                                 // tell whether the component unbinds before or after it
                                 // announces.
                                 if (PickUpWatched())
                                 {
                                     BindingsSeenByPickUpHandler().push_back(HandlerBindings(PickUpWatched()));
                                 }
                             });
        Listener.AddFunction(TEXT("HandleOverlap"), BeginOverlapParams(), &RecordOverlap);

        FContentClassBuilder PickUp(Package, TEXT("BP_PickUpSphere_C"), UTP_PickUpComponent::StaticClass());
        PickUp.AddFunction(TEXT("ReceiveBeginPlay"), {}, [](UObject* Self, void*) {
            auto* Component = static_cast<UTP_PickUpComponent*>(Self);
            // The count comes before the line that binds HandleOverlap and looks for the native
            // handler alone, so it records whether the component had already bound itself when
            // content's begin-play ran.
            ContentBeginPlaySaw().push_back(HandlerBindings(Component));
            FSparseEvent::AddDynamicByName(Component->OnComponentBeginOverlap, Component, BeginOverlapEvent(), Component,
                                           FName(TEXT("HandleOverlap")));
        });
        PickUp.AddFunction(TEXT("HandleOverlap"), BeginOverlapParams(), &RecordOverlap);

        FTestContent Made{Listener.Finish(), PickUp.Finish()};
        // A static C++ struct is the holder of these classes, and the garbage collector does not
        // search it. Rooting them keeps them alive for the tests that come after the first.
        Made.Listener->AddToRoot();
        Made.PickUp->AddToRoot();
        return Made;
    }();
    return Content;
}

UClass* ContentCharacterClass()
{
    return StaticLoadClass(AKorvanthCharacter::StaticClass(), nullptr, FirstPersonContent::CharacterClassPath);
}

// A world in play with a floor whose top is at z = 0.
class FPickUpTest : public FGameplayTest
{
protected:
    static constexpr double StandingZ = 96.0 + UCharacterMovementComponent::FloorGap;
    // Sphere centres: well clear of the floor, at a standing capsule's middle.
    static constexpr double PickUpZ = 100.0;

    void SetUp() override
    {
        FGameplayTest::SetUp();
        PickUpCalls().clear();
        OverlapCalls().clear();
        ContentBeginPlaySaw().clear();
        AFloorActor* Floor = World->SpawnActor<AFloorActor>();
        // Extents are half sizes: a box of half height 50 centred on z = -50 spans -100 to 0,
        // which puts its top at the level StandingZ is measured from.
        Floor->GetBox()->SetBoxExtent(FVector(5000, 5000, 50));
        Floor->SetActorLocation(FVector(0, 0, -50));
        // Play has to be running before items are added; otherwise registering a pick-up would not
        // begin its play, and the tests would find no handler bound.
        World->BeginPlay();
    }

    // Added to an item in play, as content adds it: registering begins its play.
    UTP_PickUpComponent* SpawnPickUp(double X, double Y, UClass* Class = UTP_PickUpComponent::StaticClass())
    {
        AActor* Item = World->SpawnActor<AActor>();
        auto* PickUp = NewObject<UTP_PickUpComponent>(Item, Class, FName(TEXT("PickUp")));
        Item->SetRootComponent(PickUp);
        // Root and location come before registration. Registering binds the overlap handler, so a
        // component registered first would start listening somewhere other than its intended
        // place.
        PickUp->SetWorldLocation(FVector(X, Y, PickUpZ));
        PickUp->RegisterComponent();
        return PickUp;
    }

    // The returned object is what tests expect as the Handler of a recorded call. The delegate
    // holds a function name, so HandlePickUp has to exist on the listener class made in
    // TestContent.
    UObject* BoundListener(UTP_PickUpComponent* PickUp)
    {
        UObject* Listener = NewObject<UObject>(World, TestContent().Listener);
        FScriptDelegate Delegate;
        Delegate.BindUFunction(Listener, FName(TEXT("HandlePickUp")));
        PickUp->OnPickUp.Add(Delegate);
        return Listener;
    }

    // Standing on the floor, at rest.
    ACharacter* SpawnCharacter(UClass* Class, double X, double Y)
    {
        // Spawned 10 units above standing height, the character settles during the 30 frames. X
        // and Y must be clear of the pick-up, or the arrival would be announced here instead of at
        // the step under test.
        ACharacter* Character = World->SpawnActor<ACharacter>(Class, FVector(X, Y, StandingZ + 10.0), FRotator::ZeroRotator);
        Tick(30);
        return Character;
    }

    // Keeping the actor's own Z leaves a standing character at floor height. The move is a single
    // jump without a tick, and the tests read the overlaps straight after it, so they rely on
    // overlap events being raised within SetActorLocation.
    void MoveTo(AActor* Actor, double X, double Y) { Actor->SetActorLocation(FVector(X, Y, Actor->GetActorLocation().Z)); }

    // Walks along X, a frame at a time, for at most Frames frames or until Until holds.
    void Walk(ACharacter* Character, double DirectionX, int32 Frames, const std::function<bool()>& Until = [] { return false; })
    {
        // Until is asked before each frame, so a condition that already holds costs no step, and
        // the walk ends with the frame that made it true.
        for (int32 Frame = 0; Frame < Frames && !Until(); ++Frame)
        {
            Character->AddMovementInput(FVector(DirectionX, 0, 0), 1.f);
            Tick(1);
        }
    }

    static void BeginPlayAgain(UTP_PickUpComponent* PickUp)
    {
        AActor* Item = PickUp->GetOwner();
        // Ending play does not take the overlap binding away. A restart with no arrival in between
        // therefore leaves 2 handler bindings, while a restart after an arrival, which removed the
        // first, leaves 1.
        Item->EndPlay();
        Item->DispatchBeginPlay();
    }
};
} // namespace

TEST_F(FPickUpTest, ConstructionKeepsTheSphereDefaultsAndBindsNothing)
{
    // The class default object is checked besides a new one, since a binding made in the
    // constructor would show on both. Binding belongs to begin-play.
    for (UTP_PickUpComponent* PickUp : {GetDefault<UTP_PickUpComponent>(), NewObject<UTP_PickUpComponent>()})
    {
        SCOPED_TRACE(PickUp->GetName().ToUtf8());
        EXPECT_EQ(PickUp->SphereRadius, 32.0f);
        EXPECT_EQ(PickUp->GetCollisionProfileName(), FName(TEXT("OverlapAllDynamic")));
        EXPECT_TRUE(PickUp->GetGenerateOverlapEvents());
        EXPECT_FALSE(PickUp->OnPickUp.IsBound());
        EXPECT_TRUE(PickUp->OnPickUp.GetInvocationList().empty());
        EXPECT_FALSE(PickUp->OnComponentBeginOverlap.IsBound());
        EXPECT_TRUE(FSparseDelegateStorage::GetBindings(PickUp, BeginOverlapEvent()).empty());
    }
}

TEST_F(FPickUpTest, BeginPlayBindsTheHandlerAfterContentsBeginPlay)
{
    UTP_PickUpComponent* PickUp = SpawnPickUp(0, 0, TestContent().PickUp);
    EXPECT_TRUE(PickUp->HasBegunPlay());
    EXPECT_EQ(ContentBeginPlaySaw(), std::vector<size_t>{0});
    const std::vector<FScriptDelegate> Bindings = FSparseDelegateStorage::GetBindings(PickUp, BeginOverlapEvent());
    // The assertion also guards the two uses of index 1 below. Slot 0 is content's HandleOverlap,
    // bound while the native handler was still absent.
    ASSERT_EQ(Bindings.size(), 2u);
    EXPECT_EQ(Bindings[1].GetUObject(), PickUp);
    EXPECT_EQ(Bindings[1].GetFunctionName(), HandlerName);
    EXPECT_TRUE(PickUp->OnComponentBeginOverlap.IsBound());
}

TEST_F(FPickUpTest, ACharacterWalkingInIsAnnouncedOnceAndLaterOverlapsAreNot)
{
    const struct
    {
        const char* Name;
        UClass* Class;
    } Cases[] = {{"the native character", AKorvanthCharacter::StaticClass()}, {"content's character", ContentCharacterClass()}};
    double Y = 0;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ASSERT_TRUE(Case.Class);
        PickUpCalls().clear();
        // Each case gets its own lane, y = 1000 and then y = 2000, so what the first case leaves
        // in the world cannot touch the pick-up of the second.
        Y += 1000;
        UTP_PickUpComponent* PickUp = SpawnPickUp(300, Y);
        UObject* Listener = BoundListener(PickUp);
        ACharacter* Character = SpawnCharacter(Case.Class, 0, Y);
        ASSERT_TRUE(Character->GetCharacterMovement()->IsMovingOnGround());
        ASSERT_TRUE(PickUpCalls().empty());

        // Starting at x = 0 and heading for the sphere at x = 300, the walk stops in the frame
        // that announced something, so the character is still inside for the overlap check below.
        Walk(Character, 1, 120, [&] { return !PickUpCalls().empty(); });
        EXPECT_EQ(PickUpCalls(), (FCalls{{Listener, Character}}));
        EXPECT_TRUE(PickUp->IsOverlappingActor(Character));
        EXPECT_EQ(HandlerBindings(PickUp), 0u);
        EXPECT_FALSE(PickUp->OnComponentBeginOverlap.IsBound());

        // Through and out the far side, then back in; then a second character.
        Walk(Character, 1, 60);
        ASSERT_FALSE(PickUp->IsOverlappingActor(Character));
        Walk(Character, -1, 240, [&] { return PickUp->IsOverlappingActor(Character); });
        // These assertions prove that the overlap ended and began again. Without them, a single
        // recorded call could simply mean that nobody came back.
        ASSERT_TRUE(PickUp->IsOverlappingActor(Character));
        ACharacter* Second = SpawnCharacter(Case.Class, 0, Y + 300);
        MoveTo(Second, 300, Y);
        EXPECT_TRUE(PickUp->IsOverlappingActor(Second));
        EXPECT_EQ(PickUpCalls().size(), 1u);
    }
}

TEST_F(FPickUpTest, OtherActorsGoUnannouncedAndTheCharacterAfterThemIsAnnounced)
{
    const struct
    {
        const char* Name;
        // Make returns the overlapping component rather than an actor, which lets a body without
        // an owner take part.
        std::function<UPrimitiveComponent*(UWorld*)> Make;
    } Cases[] = {
        {"an engine character", [](UWorld* W) { return W->SpawnActor<ACharacter>(FVector(0, 0, 200), FRotator())->GetCapsuleComponent(); }},
        {"a pawn",
         [](UWorld* W) {
             APawn* Pawn = W->SpawnActor<APawn>();
             auto* Body = NewObject<USphereComponent>(Pawn);
             Pawn->SetRootComponent(Body);
             Body->RegisterComponent();
             return Body;
         }},
        {"a component of no actor",
         [](UWorld* W) {
             // The outer is the world, so there is no owning actor and the overlap arrives with
             // none. For the same reason the world has to be passed at registration.
             auto* Loose = NewObject<USphereComponent>(W);
             Loose->RegisterComponentWithWorld(W);
             return Loose;
         }},
    };
    double Y = 0;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        PickUpCalls().clear();
        Y += 1000;
        UTP_PickUpComponent* PickUp = SpawnPickUp(0, Y);
        UObject* Listener = BoundListener(PickUp);
        UPrimitiveComponent* Other = Case.Make(World);
        Other->SetWorldLocation(FVector(0, Y, PickUpZ));
        // Asserted first, because with no overlap the next two checks would pass without testing
        // anything. The count of 1 shows that a refused arrival leaves the pick-up listening.
        ASSERT_TRUE(PickUp->IsOverlappingComponent(Other));
        EXPECT_TRUE(PickUpCalls().empty());
        EXPECT_EQ(HandlerBindings(PickUp), 1u);

        ACharacter* Character = SpawnCharacter(AKorvanthCharacter::StaticClass(), 300, Y);
        MoveTo(Character, 0, Y);
        EXPECT_EQ(PickUpCalls(), (FCalls{{Listener, Character}}));
        EXPECT_EQ(HandlerBindings(PickUp), 0u);
    }
}

TEST_F(FPickUpTest, OfTwoCharactersOnlyTheFirstIsAnnounced)
{
    UTP_PickUpComponent* PickUp = SpawnPickUp(0, 0);
    UObject* Listener = BoundListener(PickUp);
    ACharacter* First = SpawnCharacter(AKorvanthCharacter::StaticClass(), 300, 0);
    ACharacter* Second = SpawnCharacter(ContentCharacterClass(), -300, 0);
    // Both characters stop 40 units from the centre, on opposite sides. That is 8 more than the
    // sphere's radius of 32, so the width of the capsule makes the overlap and the two need not
    // share one spot.
    MoveTo(First, 0, 40);
    MoveTo(Second, 0, -40);
    ASSERT_TRUE(PickUp->IsOverlappingActor(Second));
    EXPECT_EQ(PickUpCalls(), (FCalls{{Listener, First}}));
}

TEST_F(FPickUpTest, WithNoBindingsTheFirstCharacterStillEndsTheListening)
{
    UTP_PickUpComponent* PickUp = SpawnPickUp(0, 0);
    ACharacter* Character = SpawnCharacter(AKorvanthCharacter::StaticClass(), 300, 0);
    MoveTo(Character, 0, 0);
    // The broadcast reached nobody, yet the component unbound itself: the first character uses up
    // the pick-up whether or not anyone hears it. The listener bound below has missed it, and
    // going out and in again brings no second announcement.
    EXPECT_EQ(HandlerBindings(PickUp), 0u);
    EXPECT_FALSE(PickUp->OnComponentBeginOverlap.IsBound());

    BoundListener(PickUp);
    MoveTo(Character, 300, 0);
    MoveTo(Character, 0, 0);
    EXPECT_TRUE(PickUpCalls().empty());
}

TEST_F(FPickUpTest, ThePickUpTakesAwayOnlyTheBindingsWhoseTargetIsTheComponent)
{
    // Content's begin-play binds the component's own content handler; another object binds after.
    UTP_PickUpComponent* PickUp = SpawnPickUp(0, 0, TestContent().PickUp);
    UObject* Listener = BoundListener(PickUp);
    FSparseEvent::AddDynamicByName(PickUp->OnComponentBeginOverlap, PickUp, BeginOverlapEvent(), Listener, FName(TEXT("HandleOverlap")));
    // In order, the three are content's HandleOverlap on the component, the component's own
    // handler, and HandleOverlap on the listener.
    ASSERT_EQ(FSparseDelegateStorage::GetBindings(PickUp, BeginOverlapEvent()).size(), 3u);

    ACharacter* Character = SpawnCharacter(AKorvanthCharacter::StaticClass(), 300, 0);
    MoveTo(Character, 0, 0);
    EXPECT_EQ(PickUpCalls(), (FCalls{{Listener, Character}}));
    // The component's handler runs second and drops both bindings aimed at the component. It goes
    // by target and not by function name, so the listener's binding, also called HandleOverlap, is
    // still run in this broadcast and stays afterwards.
    EXPECT_EQ(OverlapCalls(), (FCalls{{PickUp, Character}, {Listener, Character}}));
    const std::vector<FScriptDelegate> Left = FSparseDelegateStorage::GetBindings(PickUp, BeginOverlapEvent());
    ASSERT_EQ(Left.size(), 1u);
    EXPECT_EQ(Left[0].GetUObject(), Listener);
    EXPECT_TRUE(PickUp->OnComponentBeginOverlap.IsBound());

    OverlapCalls().clear();
    ACharacter* Stranger = World->SpawnActor<ACharacter>(FVector(0, 300, StandingZ), FRotator());
    MoveTo(Stranger, 0, 0);
    MoveTo(Character, 300, 0);
    MoveTo(Character, 0, 0);
    EXPECT_EQ(OverlapCalls(), (FCalls{{Listener, Stranger}, {Listener, Character}}));
    EXPECT_EQ(PickUpCalls().size(), 1u);
}

TEST_F(FPickUpTest, BeginPlayTwiceMakesOneArrivalBroadcastTwiceAndLeavesNoHandlerBinding)
{
    UTP_PickUpComponent* PickUp = SpawnPickUp(0, 0);
    UObject* Listener = BoundListener(PickUp);
    BeginPlayAgain(PickUp);
    EXPECT_EQ(HandlerBindings(PickUp), 2u);

    // Both bindings stood when the overlap began: the second runs although the first removed it.
    // The removal follows each broadcast: the first broadcast still sees both bindings.
    PickUpWatched() = PickUp;
    BindingsSeenByPickUpHandler().clear();
    ACharacter* Character = SpawnCharacter(AKorvanthCharacter::StaticClass(), 300, 0);
    MoveTo(Character, 0, 0);
    // Reset ahead of the checks, so the pointer is null again whatever they find.
    PickUpWatched() = nullptr;
    EXPECT_EQ(PickUpCalls(), (FCalls{{Listener, Character}, {Listener, Character}}));
    // The first handler call broadcasts while 2 bindings stand and then removes by target, which
    // takes both. The second call still runs and broadcasts with 0 left.
    EXPECT_EQ(BindingsSeenByPickUpHandler(), (std::vector<size_t>{2, 0}));
    EXPECT_EQ(HandlerBindings(PickUp), 0u);
    EXPECT_FALSE(PickUp->OnComponentBeginOverlap.IsBound());

    MoveTo(Character, 300, 0);
    MoveTo(Character, 0, 0);
    EXPECT_EQ(PickUpCalls().size(), 2u);
}

TEST_F(FPickUpTest, BeginPlayAfterAPickUpListensForTheNextArrival)
{
    UTP_PickUpComponent* PickUp = SpawnPickUp(0, 0);
    UObject* Listener = BoundListener(PickUp);
    ACharacter* Character = SpawnCharacter(AKorvanthCharacter::StaticClass(), 300, 0);
    MoveTo(Character, 0, 0);
    ASSERT_EQ(PickUpCalls().size(), 1u);

    // Still inside when play begins again: no overlap begins, so nothing is announced yet.
    BeginPlayAgain(PickUp);
    // One and not two: the arrival had removed the earlier binding, so the restart adds to none.
    EXPECT_EQ(HandlerBindings(PickUp), 1u);
    Tick(5);
    EXPECT_EQ(PickUpCalls().size(), 1u);

    MoveTo(Character, 300, 0);
    MoveTo(Character, 0, 0);
    EXPECT_EQ(PickUpCalls(), (FCalls{{Listener, Character}, {Listener, Character}}));
    EXPECT_EQ(HandlerBindings(PickUp), 0u);
}

TEST_F(FPickUpTest, TheHandlerReadsItsParametersFromScriptCodeAndFromABlock)
{
    UTP_PickUpComponent* PickUp = SpawnPickUp(0, 0);
    UObject* Listener = BoundListener(PickUp);
    ACharacter* Character = SpawnCharacter(AKorvanthCharacter::StaticClass(), 300, 0);
    UFunction* Handler = PickUp->FindFunctionChecked(HandlerName);

    // The actor is null while the other component is the character's capsule. The handler has to
    // judge by the actor it is handed and not look for an owner through the component.
    FComponentBeginOverlapParms NoActor{PickUp, nullptr, Character->GetCapsuleComponent(), 2, true, FHitResult()};
    PickUp->ProcessEvent(Handler, &NoActor);
    EXPECT_TRUE(PickUpCalls().empty());
    EXPECT_EQ(HandlerBindings(PickUp), 1u);

    FHitResult Sweep;
    // Script arguments are read one after another, so they are written in declared order and
    // closed by End. The hit result goes as a reference to the local Sweep, which must outlive the
    // call. Body index and sweep flag have no say in whether the character is announced.
    CallFunctionWithScript(PickUp, Handler,
                           FScriptCodeWriter()
                               .Object(PickUp)
                               .Object(Character)
                               .Object(Character->GetCapsuleComponent())
                               .Int(7)
                               .Bool(0x7F)
                               .VariableRef(EPropertyKind::Struct, TBaseStructure<FHitResult>::Get(), &Sweep)
                               .End()
                               .Code(),
                           nullptr);
    EXPECT_EQ(PickUpCalls(), (FCalls{{Listener, Character}}));
    EXPECT_EQ(HandlerBindings(PickUp), 0u);
}

namespace
{
// Offset counts bytes from the start of the parameter block. TypeName is compared for object rows
// alone and is null in the others.
struct FParamRow
{
    const char* Name;
    EPropertyKind Kind;
    EPropertyFlags Flags;
    const TCHAR* TypeName;
    int32 Offset;
};

// Rows must follow declaration order, because the property list is walked in step with them. A row
// too many stops at the assertion, and a property too many fails the last check. ASSERT_TRUE
// returns from this helper only; the calling test carries on.
void ExpectParams(const UFunction* Function, const std::vector<FParamRow>& Rows)
{
    FProperty* Property = Function->ChildProperties;
    for (const FParamRow& Row : Rows)
    {
        ASSERT_TRUE(Property) << Row.Name;
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(Property->GetFName(), FName(Row.Name));
        EXPECT_EQ(Property->GetKind(), Row.Kind);
        EXPECT_EQ(uint64(Property->GetPropertyFlags()), uint64(Row.Flags));
        EXPECT_EQ(Property->ObjectFlags, RF_Public | RF_Transient | RF_MarkAsNative);
        EXPECT_EQ(Property->GetOffset(), Row.Offset);
        if (Row.Kind == EPropertyKind::Object)
        {
            EXPECT_EQ(static_cast<FObjectPropertyBase*>(Property)->PropertyClass->GetName(), FString(Row.TypeName));
        }
        if (Row.Kind == EPropertyKind::Struct)
        {
            // The expected struct is fixed here, so a row for a parameter of another struct type
            // would fail.
            EXPECT_EQ(static_cast<FStructProperty*>(Property)->Struct, TBaseStructure<FHitResult>::Get());
        }
        if (Row.Kind == EPropertyKind::Bool)
        {
            EXPECT_TRUE(static_cast<FBoolProperty*>(Property)->IsNativeBool());
            EXPECT_EQ(Property->GetElementSize(), 1);
        }
        Property = Property->Next;
    }
    EXPECT_EQ(Property, nullptr);
}

template <class T>
int32 OffsetIn(const FComponentBeginOverlapParms& Parms, const T& Field)
{
    // Field has to be a member of the very Parms passed in, since the result is the distance in
    // bytes between the two addresses.
    return int32(reinterpret_cast<const uint8*>(&Field) - reinterpret_cast<const uint8*>(&Parms));
}
} // namespace

TEST(KorvanthPickUpReflection, ClassTable)
{
    UClass* Class = Z_Construct_UClass_UTP_PickUpComponent();
    EXPECT_EQ(Class, UTP_PickUpComponent::StaticClass());
    EXPECT_EQ(Class->GetName(), FString(TEXT("TP_PickUpComponent")));
    EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/Korvanth")));
    EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Engine")));
    // CLASS_Constructed tells that the class object has been built, not how it was declared, so it
    // is masked out of the comparison.
    EXPECT_EQ(Class->ClassFlags & ~CLASS_Constructed,
              CLASS_Config | CLASS_MatchedSerializers | CLASS_Native | CLASS_EditInlineNew | CLASS_RequiredAPI | CLASS_DefaultToInstanced |
                  CLASS_HasInstancedReference | CLASS_Intrinsic);
    EXPECT_EQ(Class->GetSuperClass(), USphereComponent::StaticClass());
    EXPECT_EQ(Class->ClassWithin, UObject::StaticClass());
    EXPECT_EQ(Class->GetDefaultObject()->GetName(), FString(TEXT("Default__TP_PickUpComponent")));

    FProperty* OnPickUp = Class->ChildProperties;
    ASSERT_TRUE(OnPickUp);
    EXPECT_EQ(OnPickUp->Next, nullptr);
    EXPECT_EQ(OnPickUp->GetFName(), FName(TEXT("OnPickUp")));
    EXPECT_EQ(OnPickUp->GetKind(), EPropertyKind::MulticastInlineDelegate);
    EXPECT_EQ(uint64(OnPickUp->GetPropertyFlags()), uint64(CPF_BlueprintAssignable | CPF_InstancedReference | CPF_NativeAccessSpecifierPublic));
    EXPECT_EQ(OnPickUp->ObjectFlags, RF_Public | RF_Transient | RF_MarkAsNative);
    EXPECT_EQ(OnPickUp->GetElementSize(), int32(sizeof(FMulticastScriptDelegate)));
    UTP_PickUpComponent* Defaults = GetDefault<UTP_PickUpComponent>();
    // Equal addresses tie the reflected offset to the real C++ layout. With a wrong offset,
    // content that binds through reflection would write into some other part of the component.
    EXPECT_EQ(OnPickUp->ContainerPtrToValuePtr(Defaults), static_cast<void*>(&Defaults->OnPickUp));
    EXPECT_EQ(static_cast<FMulticastDelegateProperty*>(OnPickUp)->SignatureFunction,
              Z_Construct_UDelegateFunction_Korvanth_OnPickUp__DelegateSignature());

    ASSERT_TRUE(Class->Children);
    EXPECT_EQ(Class->Children->Next, nullptr);
    UFunction* Handler = Class->FindFunctionByName(HandlerName, false);
    ASSERT_TRUE(Handler);
    EXPECT_EQ(static_cast<UField*>(Handler), Class->Children);
    EXPECT_EQ(Handler->GetOuter(), Class);
    EXPECT_EQ(Handler->GetSuperStruct(), nullptr);
    EXPECT_EQ(Handler->FunctionFlags, FUNC_Final | FUNC_Native | FUNC_Protected | FUNC_HasOutParms);
    // Callers hand the handler a raw FComponentBeginOverlapParms, so the reflected size, and below
    // it each offset, must agree with that struct.
    EXPECT_EQ(size_t(Handler->ParmsSize), sizeof(FComponentBeginOverlapParms));
    EXPECT_EQ(Handler->NumParms, 6);
    EXPECT_TRUE(Handler->Func);
    ASSERT_EQ(Class->NativeFunctionLookupTable.size(), 1u);
    EXPECT_EQ(Class->NativeFunctionLookupTable.count(HandlerName), 1u);

    const FComponentBeginOverlapParms P{};
    constexpr EPropertyFlags Public = CPF_NativeAccessSpecifierPublic;
    // SweepResult is a const reference and is marked out and reference as well as const; that out
    // mark goes with FUNC_HasOutParms among the function's flags.
    ExpectParams(Handler, {
                              {"OverlappedComponent", EPropertyKind::Object, CPF_Parm | CPF_InstancedReference | Public, TEXT("PrimitiveComponent"),
                               OffsetIn(P, P.OverlappedComponent)},
                              {"OtherActor", EPropertyKind::Object, CPF_Parm | Public, TEXT("Actor"), OffsetIn(P, P.OtherActor)},
                              {"OtherComp", EPropertyKind::Object, CPF_Parm | CPF_InstancedReference | Public, TEXT("PrimitiveComponent"),
                               OffsetIn(P, P.OtherComp)},
                              {"OtherBodyIndex", EPropertyKind::Int, CPF_Parm | Public, nullptr, OffsetIn(P, P.OtherBodyIndex)},
                              {"bFromSweep", EPropertyKind::Bool, CPF_Parm | Public, nullptr, OffsetIn(P, P.bFromSweep)},
                              {"SweepResult", EPropertyKind::Struct,
                               CPF_ConstParm | CPF_Parm | CPF_OutParm | CPF_ReferenceParm | CPF_ContainsInstancedReference | Public, nullptr,
                               OffsetIn(P, P.SweepResult)},
                          });
}

TEST(KorvanthPickUpReflection, SignatureFunctionOfFOnPickUp)
{
    UFunction* Signature = Z_Construct_UDelegateFunction_Korvanth_OnPickUp__DelegateSignature();
    ASSERT_TRUE(Signature);
    // A second call must return the function the first one built. The OnPickUp property stores
    // this pointer, and a rebuilt signature would no longer be equal to it.
    EXPECT_EQ(Z_Construct_UDelegateFunction_Korvanth_OnPickUp__DelegateSignature(), Signature);
    EXPECT_TRUE(Signature->IsA(UDelegateFunction::StaticClass()));
    EXPECT_EQ(Signature->GetName(), FString(TEXT("OnPickUp__DelegateSignature")));
    EXPECT_EQ(Signature->GetOuter()->GetName(), FString(TEXT("/Script/Korvanth")));
    EXPECT_EQ(Signature->GetOuter(), UTP_PickUpComponent::StaticClass()->GetOuter());
    EXPECT_EQ(Signature->FunctionFlags, FUNC_Delegate | FUNC_MulticastDelegate | FUNC_Public);
    EXPECT_EQ(size_t(Signature->ParmsSize), sizeof(FOnPickUp::FParms));
    // The signature describes parameters and has no body, so there is no native routine behind it.
    EXPECT_EQ(Signature->Func, nullptr);
    ExpectParams(Signature, {{"PickUpCharacter", EPropertyKind::Object, CPF_Parm | CPF_NativeAccessSpecifierPublic, TEXT("KorvanthCharacter"), 0}});

    const auto Notices = GetRegistrationNotices();
    auto Noticed = [&](const TCHAR* Name, const TCHAR* DefaultObjectName) {
        return std::any_of(Notices.begin(), Notices.end(), [&](const FRegistrationNotice& N) {
            return N.PackageName == TEXT("/Script/Korvanth") && N.Name == Name && N.DefaultObjectName == DefaultObjectName;
        });
    };
    EXPECT_TRUE(Noticed(TEXT("TP_PickUpComponent"), TEXT("Default__TP_PickUpComponent")));
    EXPECT_TRUE(Noticed(TEXT("OnPickUp__DelegateSignature"), TEXT("")));
}
