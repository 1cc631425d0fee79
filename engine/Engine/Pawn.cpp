/*
 * Gathers movement input for a pawn, passes look input to its controller and follows that
 * controller's rotation. Input adds up in ControlInputVector until something consumes it, usually
 * a movement component, which then moves the pawn. Look input is not kept here but goes straight
 * to the player controller, which later comes back through FaceRotation. PossessedBy and
 * UnPossessed set and clear the controller link on which most of the other methods depend; without
 * a controller they fall back to neutral answers.
 */
#include "Engine/Pawn.h"

#include "Core/Logging.h"
#include "CoreUObject/GarbageCollection.h"
#include "Engine/EngineConfig.h"
#include "Engine/InputComponent.h"
#include "Engine/MovementComponent.h"
#include "Engine/PlayerController.h"

IMPLEMENT_CLASS(APawn, "/Script/Engine", "Game", CLASS_Config)
IMPLEMENT_CLASS(ADefaultPawn, "/Script/Engine", "Game", CLASS_Config)
IMPLEMENT_CLASS(ASpectatorPawn, "/Script/Engine", "Game", CLASS_Config)

APawn::APawn(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
}

void APawn::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    Collector.AddReferencedObject(static_cast<APawn*>(This)->Controller, This);
}

UPawnMovementComponent* APawn::GetMovementComponent() const
{
    return FindComponentByClass<UPawnMovementComponent>();
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
    // Recorded before the check, so the record also holds calls that were ignored and added
    // nothing.
    MovementInputCalls.push_back({WorldDirection, ScaleValue, bForce});
    if (bForce || !IsMoveInputIgnored())
    {
        // Sums without normalising: forward and right at scale 1 each give a vector about 1.41
        // long. Opposite directions cancel out.
        ControlInputVector += WorldDirection * double(ScaleValue);
    }
}

FVector APawn::ConsumeMovementInputVector()
{
    // Kept for GetLastMovementInputVector. Consuming twice without new input overwrites it with
    // zero.
    LastControlInputVector = ControlInputVector;
    ControlInputVector = FVector::ZeroVector;
    MovementInputCalls.clear();
    return LastControlInputVector;
}

bool APawn::IsMoveInputIgnored() const
{
    return Controller && Controller->IsMoveInputIgnored();
}

void APawn::AddControllerYawInput(float Val)
{
    if (Val != 0.f && Controller && Controller->IsLocalPlayerController())
    {
        // The static cast relies on IsLocalPlayerController being true only for an
        // APlayerController. A controller class of another kind must not answer true.
        static_cast<APlayerController*>(Controller)->AddYawInput(Val);
    }
}

void APawn::AddControllerPitchInput(float Val)
{
    if (Val != 0.f && Controller && Controller->IsLocalPlayerController())
    {
        static_cast<APlayerController*>(Controller)->AddPitchInput(Val);
    }
}

void APawn::AddControllerRollInput(float Val)
{
    if (Val != 0.f && Controller && Controller->IsLocalPlayerController())
    {
        static_cast<APlayerController*>(Controller)->AddRollInput(Val);
    }
}

void APawn::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    (void)PlayerInputComponent;
}

UInputComponent* APawn::CreatePlayerInputComponent()
{
    if (InputComponent)
    {
        // Kept across possessions, bindings included, until DestroyPlayerInputComponent drops it.
        return InputComponent;
    }
    UClass* Class = FEngineConfig::Get().GetInputComponentClass();
    if (!Class->IsChildOf(UInputComponent::StaticClass()))
    {
        UE_LOG(LogPawn, Warning,
               FString::Printf(TEXT("The configured input component class %s is not an input component"), {Class->GetName()}));
        Class = UInputComponent::StaticClass();
    }
    FName Name(TEXT("PawnInputComponent0"));
    // The fixed name is used while it is free. An object already holding it inside this pawn, such
    // as an earlier input component, forces a unique name.
    if (StaticFindObjectFast(nullptr, this, Name))
    {
        Name = MakeUniqueObjectName(this, Class, FName(TEXT("PawnInputComponent")));
    }
    // Transient, so it is not saved with the pawn. The caller has to register it, as
    // APlayerController::Possess does.
    InputComponent = NewObject<UInputComponent>(this, Class, Name, RF_Transient);
    return InputComponent;
}

void APawn::DestroyPlayerInputComponent()
{
    if (InputComponent)
    {
        InputComponent->DestroyComponent();
        InputComponent = nullptr;
    }
}

void APawn::PossessedBy(AController* NewController)
{
    Controller = NewController;
    SetOwner(NewController);
}

void APawn::UnPossessed()
{
    Controller = nullptr;
    SetOwner(nullptr);
    // Discards input still pending, so the next controller does not start by moving the pawn with
    // it.
    ConsumeMovementInputVector();
}

// Zero without a controller; GetViewRotation is the one that falls back to the actor's own
// rotation.
FRotator APawn::GetControlRotation() const
{
    return Controller ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

FRotator APawn::GetViewRotation() const
{
    return Controller ? Controller->GetControlRotation() : GetActorRotation();
}

FVector APawn::GetPawnViewLocation() const
{
    return GetActorLocation() + FVector(0.0, 0.0, BaseEyeHeight);
}

void APawn::FaceRotation(FRotator NewControlRotation, float DeltaTime)
{
    (void)DeltaTime;
    // With no axis followed the actor's rotation would come out unchanged, so the work is skipped.
    if (!bUseControllerRotationPitch && !bUseControllerRotationYaw && !bUseControllerRotationRoll)
    {
        return;
    }
    const FRotator Current = GetActorRotation();
    if (!bUseControllerRotationPitch)
    {
        // An axis that is not followed keeps the actor's value. With only yaw followed, a control
        // rotation of pitch -30, yaw 90 and an actor at pitch 0, yaw 45 give pitch 0, yaw 90.
        NewControlRotation.Pitch = Current.Pitch;
    }
    if (!bUseControllerRotationYaw)
    {
        NewControlRotation.Yaw = Current.Yaw;
    }
    if (!bUseControllerRotationRoll)
    {
        NewControlRotation.Roll = Current.Roll;
    }
    // The player controller calls this each time it updates its rotation, so an unchanged rotation
    // is not set again.
    if (NewControlRotation != Current)
    {
        SetActorRotation(NewControlRotation);
    }
}

bool APawn::IsLocallyControlled() const
{
    return Controller && Controller->IsLocalController();
}

bool APawn::IsPlayerControlled() const
{
    return Controller && Controller->IsPlayerController();
}

void APawn::Destroyed()
{
    if (Controller)
    {
        // Done while the pawn is still linked: the player controller needs the pawn's input
        // component to take it off its stack.
        Controller->UnPossess();
    }
    Super::Destroyed();
}

ADefaultPawn::ADefaultPawn(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

ASpectatorPawn::ASpectatorPawn(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}
