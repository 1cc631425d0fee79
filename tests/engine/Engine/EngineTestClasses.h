#pragma once

#include "Engine/Actor.h"
#include "Engine/ActorComponent.h"
#include "Engine/GameModeBase.h"
#include "Engine/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/Pawn.h"
#include "Engine/ShapeComponent.h"

#include <functional>
#include <string>
#include <vector>

// A blocking ball of radius 10: what spawn collision handling is tried on.
class ATestBallActor : public AActor
{
    DECLARE_CLASS(ATestBallActor, AActor)

public:
    explicit ATestBallActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
    USphereComponent* Ball = nullptr;
};

class UTestInputComponent : public UInputComponent
{
    DECLARE_CLASS(UTestInputComponent, UInputComponent)

public:
    explicit UTestInputComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

// Records what the engine hands it and when.
class ATestPawn : public APawn
{
    DECLARE_CLASS(ATestPawn, APawn)

public:
    explicit ATestPawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
    void BeginPlay() override;

    int32 SetupCalls = 0;
    UInputComponent* SetupComponent = nullptr;
    bool bHadBegunPlayAtSetup = false;
    AController* ControllerAtBeginPlay = nullptr;
};

class ATestGameMode : public AGameModeBase
{
    DECLARE_CLASS(ATestGameMode, AGameModeBase)

public:
    explicit ATestGameMode(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

class UTestLocalPlayerSubsystem : public ULocalPlayerSubsystem
{
    DECLARE_CLASS(UTestLocalPlayerSubsystem, ULocalPlayerSubsystem)

public:
    explicit UTestLocalPlayerSubsystem(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
    void Initialize() override { ++InitializeCalls; }
    int32 InitializeCalls = 0;
};

// Ticks without calling the inherited tick.
class UTestOwnTickComponent : public UActorComponent
{
    DECLARE_CLASS(UTestOwnTickComponent, UActorComponent)

public:
    explicit UTestOwnTickComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    int32 OwnTicks = 0;
    float LastDelta = 0.f;
};

// Ticks through the inherited tick.
class UTestSuperTickComponent : public UActorComponent
{
    DECLARE_CLASS(UTestSuperTickComponent, UActorComponent)

public:
    explicit UTestSuperTickComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
};

// Gives the class (once) a reflected function of that name, made at run time as
// content's are; it hands its parameter block to Body.
void AddContentFunction(UClass* Class, FName FunctionName, std::function<void(UObject*, void*)> Body);

// The target of event bindings.
class UTestEventTarget : public UObject
{
    DECLARE_CLASS(UTestEventTarget, UObject)

public:
    UTestEventTarget() {}
};

// A ball flown by projectile movement at 1000 cm/s without gravity.
class ATestProjectile : public AActor
{
    DECLARE_CLASS(ATestProjectile, AActor)

public:
    explicit ATestProjectile(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
    USphereComponent* Ball = nullptr;
    class UProjectileMovementComponent* Movement = nullptr;
};

// An actor class with content's begin-play event.
class ATestContentActor : public AActor
{
    DECLARE_CLASS(ATestContentActor, AActor)

public:
    explicit ATestContentActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

// Ticks by running OnTick (when set) and writing its label to Log (when set).
class UTestScriptedTickComponent : public UActorComponent
{
    DECLARE_CLASS(UTestScriptedTickComponent, UActorComponent)

public:
    explicit UTestScriptedTickComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    std::string Label;
    std::vector<std::string>* Log = nullptr;
    std::function<void()> OnTick;
};

// An actor whose own tick does the same; its end of play is logged too.
class ATestScriptedTickActor : public AActor
{
    DECLARE_CLASS(ATestScriptedTickActor, AActor)

public:
    explicit ATestScriptedTickActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
    void Tick(float DeltaSeconds) override;
    void EndPlay() override;
    std::string Label;
    std::vector<std::string>* Log = nullptr;
    std::function<void()> OnTick;
};
