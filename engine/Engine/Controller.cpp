/*
 * Keeps a controller and its pawn pointing at each other. Possess first breaks old links on both
 * sides, then sets both pointers and the control rotation, and only then calls the pawn's and the
 * controller's hooks. UnPossess runs its hook while the link still stands and clears it
 * afterwards. Destruction goes through UnPossess too.
 */
#include "Engine/Controller.h"

#include "CoreUObject/GarbageCollection.h"
#include "Engine/Character.h"
#include "Engine/GameModeBase.h"
#include "Engine/Pawn.h"
#include "Engine/PlayerController.h"

IMPLEMENT_CLASS(AController, "/Script/Engine", "Game", CLASS_Config)
IMPLEMENT_CLASS(AAIController, "/Script/Engine", "Game", CLASS_Config)

AController::AController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void AController::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    AController* Controller = static_cast<AController*>(This);
    Collector.AddReferencedObject(Controller->Pawn, This);
    Collector.AddReferencedObject(Controller->PlayerState, This);
}

ACharacter* AController::GetCharacter() const
{
    return Cast<ACharacter>(Pawn);
}

void AController::SetPawn(APawn* InPawn)
{
    Pawn = InPawn;
}

void AController::SetControlRotation(const FRotator& NewRotation)
{
    ControlRotation = NewRotation;
}

void AController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    OutLocation = Pawn ? Pawn->GetPawnViewLocation() : GetActorLocation();
    OutRotation = ControlRotation;
}

void AController::Possess(APawn* InPawn)
{
    // Possessing the current pawn again is a no-op, so its hooks and Restart don't run twice.
    if (!InPawn || InPawn == Pawn || InPawn->IsActorBeingDestroyed())
    {
        return;
    }
    // The other controller must let go first, or it would keep a pointer to a pawn it no longer
    // controls.
    if (InPawn->Controller && InPawn->Controller != this)
    {
        InPawn->Controller->UnPossess();
    }
    if (Pawn)
    {
        UnPossess();
    }
    SetPawn(InPawn);
    InPawn->Controller = this;
    SetControlRotation(InPawn->GetActorRotation());
    InPawn->PossessedBy(this);
    OnPossess(InPawn);
    InPawn->Restart();
}

void AController::UnPossess()
{
    APawn* OldPawn = Pawn;
    if (!OldPawn)
    {
        return;
    }
    OnUnPossess();
    // The pawn is told only if it still names this controller; one that already answers to another
    // is left alone.
    if (OldPawn->Controller == this)
    {
        OldPawn->UnPossessed();
    }
    SetPawn(nullptr);
}

void AController::OnPossess(APawn* InPawn)
{
    (void)InPawn;
}

bool AController::IsLocalController() const
{
    // A standalone game: every controller runs here.
    return true;
}

bool AController::IsPlayerController() const
{
    return IsA<APlayerController>();
}

void AController::SetIgnoreMoveInput(bool bNewMoveInput)
{
    // Requests are counted, so they nest: two calls with true and one with false leave 1, and
    // input stays ignored. Surplus false calls stop at 0.
    IgnoreMoveInput = bNewMoveInput ? uint8(IgnoreMoveInput + 1) : uint8(IgnoreMoveInput > 0 ? IgnoreMoveInput - 1 : 0);
}

void AController::SetIgnoreLookInput(bool bNewLookInput)
{
    IgnoreLookInput = bNewLookInput ? uint8(IgnoreLookInput + 1) : uint8(IgnoreLookInput > 0 ? IgnoreLookInput - 1 : 0);
}

void AController::Destroyed()
{
    // Runs before the base class so the pawn is released while this actor's own teardown has yet
    // to start.
    UnPossess();
    Super::Destroyed();
}

AAIController::AAIController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}
