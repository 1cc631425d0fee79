#include "EngineTestClasses.h"

#include "Engine/EngineConfig.h"
#include "Engine/ProjectileMovementComponent.h"

IMPLEMENT_CLASS(ATestBallActor, "/Script/EngineTests", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UTestInputComponent, "/Script/EngineTests", "Engine", CLASS_Config)
IMPLEMENT_CLASS(ATestPawn, "/Script/EngineTests", "Game", CLASS_Config)
IMPLEMENT_CLASS(ATestGameMode, "/Script/EngineTests", "Game", CLASS_Config | CLASS_Transient)
IMPLEMENT_CLASS(UTestLocalPlayerSubsystem, "/Script/EngineTests", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UTestOwnTickComponent, "/Script/EngineTests", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UTestSuperTickComponent, "/Script/EngineTests", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UTestEventTarget, "/Script/EngineTests", "Engine", CLASS_None)
IMPLEMENT_CLASS(ATestProjectile, "/Script/EngineTests", "Engine", CLASS_Config)
IMPLEMENT_CLASS(ATestContentActor, "/Script/EngineTests", "Engine", CLASS_Config)
IMPLEMENT_CLASS(UTestScriptedTickComponent, "/Script/EngineTests", "Engine", CLASS_Config)
IMPLEMENT_CLASS(ATestScriptedTickActor, "/Script/EngineTests", "Engine", CLASS_Config)

ATestBallActor::ATestBallActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    Ball = CreateDefaultSubobject<USphereComponent>(TEXT("Ball"));
    Ball->InitSphereRadius(10.f);
    Ball->SetCollisionProfileName(FCollisionProfiles::BlockAllDynamic_ProfileName);
    RootComponent = Ball;
}

UTestInputComponent::UTestInputComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

ATestPawn::ATestPawn(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    UCapsuleComponent* Capsule = CreateDefaultSubobject<UCapsuleComponent>(TEXT("Capsule"));
    // With no collision the pawn neither blocks nor overlaps anything.
    Capsule->SetCollisionProfileName(FCollisionProfiles::NoCollision_ProfileName);
    RootComponent = Capsule;
}

void ATestPawn::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    // Counted, not just noted, so that a second setup call can be seen.
    ++SetupCalls;
    SetupComponent = PlayerInputComponent;
    // Sampled now because the answer changes later; it tells whether setup came before or after
    // begin play.
    bHadBegunPlayAtSetup = HasActorBegunPlay();
}

void ATestPawn::BeginPlay()
{
    Super::BeginPlay();
    // Read after the inherited begin play; null means that no controller possessed the pawn by
    // then.
    ControllerAtBeginPlay = GetController();
}

ATestGameMode::ATestGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    DefaultPawnClass = ATestPawn::StaticClass();
}

UTestLocalPlayerSubsystem::UTestLocalPlayerSubsystem(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

UTestOwnTickComponent::UTestOwnTickComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    // Without this flag the component's tick is never registered and TickComponent would not be
    // called.
    PrimaryComponentTick.bCanEverTick = true;
}

void UTestOwnTickComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    (void)TickType;
    (void)ThisTickFunction;
    ++OwnTicks;
    LastDelta = DeltaTime;
}

UTestSuperTickComponent::UTestSuperTickComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UTestSuperTickComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    // Adds nothing of its own, so whatever happens in a tick comes from the inherited version.
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

void AddContentFunction(UClass* Class, FName FunctionName, std::function<void(UObject*, void*)> Body)
{
    // False limits the search to this class, so a function of the same name in a parent does not
    // stop the addition. On a repeated call the first body stays and the new one is dropped.
    if (Class->FindFunctionByName(FunctionName, false))
    {
        return;
    }
    // The class is the function's outer, which makes the function belong to it.
    UFunction* Function = NewObject<UFunction>(Class, UFunction::StaticClass(), FunctionName);
    Function->ContentBody = std::move(Body);
    // Comes after the body is stored and before the function map makes the function available by
    // name.
    Function->Bind();
    Class->AddFunctionToFunctionMap(Function, FunctionName);
}

ATestProjectile::ATestProjectile(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    Ball = CreateDefaultSubobject<USphereComponent>(TEXT("Ball"));
    Ball->InitSphereRadius(5.f);
    Ball->SetCollisionProfileName(FCollisionProfiles::BlockAllDynamic_ProfileName);
    RootComponent = Ball;
    Movement = CreateDefaultSubobject<UProjectileMovementComponent>(TEXT("Movement"));
    // Names the component that the movement moves; as the root, it carries the whole actor along.
    Movement->UpdatedComponent = Ball;
    // Starting speed and limit are equal, so the projectile flies at full speed from the start.
    // With gravity scaled to 0 below, its path stays straight.
    Movement->InitialSpeed = 1000.f;
    Movement->MaxSpeed = 1000.f;
    Movement->bRotationFollowsVelocity = true;
    Movement->ProjectileGravityScale = 0.f;
}

ATestContentActor::ATestContentActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

UTestScriptedTickComponent::UTestScriptedTickComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UTestScriptedTickComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    (void)DeltaTime, (void)TickType, (void)ThisTickFunction;
    if (Log)
    {
        Log->push_back(Label);
    }
    if (OnTick)
    {
        OnTick();
    }
}

ATestScriptedTickActor::ATestScriptedTickActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
}

void ATestScriptedTickActor::Tick(float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (Log)
    {
        Log->push_back(Label);
    }
    if (OnTick)
    {
        OnTick();
    }
}

void ATestScriptedTickActor::EndPlay()
{
    Super::EndPlay();
    if (Log)
    {
        Log->push_back(Label + " ends");
    }
}
