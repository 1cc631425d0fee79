#pragma once

#include "Engine/Actor.h"

class ACharacter;
class APawn;
class APlayerState;

// Possesses a pawn and holds the rotation the pawn is controlled with.
class AController : public AActor
{
    DECLARE_CLASS(AController, AActor)

public:
    explicit AController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    FRotator ControlRotation = FRotator::ZeroRotator;
    APlayerState* PlayerState = nullptr;

    APawn* GetPawn() const { return Pawn; }
    template <class T>
    T* GetPawn() const
    {
        return Cast<T>(Pawn);
    }
    ACharacter* GetCharacter() const;
    virtual void SetPawn(APawn* InPawn);

    FRotator GetControlRotation() const { return ControlRotation; }
    virtual void SetControlRotation(const FRotator& NewRotation);
    virtual FRotator GetViewRotation() const { return ControlRotation; }
    virtual void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const;

    // Takes the pawn over: the pawn's controller becomes this one, the control
    // rotation takes the pawn's rotation, and the pawn hears PossessedBy.
    virtual void Possess(APawn* InPawn);
    virtual void UnPossess();
    // Hooks of Possess and UnPossess for derived controllers.
    virtual void OnPossess(APawn* InPawn);
    virtual void OnUnPossess() {}

    virtual bool IsLocalPlayerController() const { return false; }
    bool IsLocalController() const;
    bool IsPlayerController() const;

    void SetIgnoreMoveInput(bool bNewMoveInput);
    void ResetIgnoreMoveInput() { IgnoreMoveInput = 0; }
    bool IsMoveInputIgnored() const { return IgnoreMoveInput > 0; }
    void SetIgnoreLookInput(bool bNewLookInput);
    void ResetIgnoreLookInput() { IgnoreLookInput = 0; }
    bool IsLookInputIgnored() const { return IgnoreLookInput > 0; }

    void Destroyed() override;

private:
    APawn* Pawn = nullptr;
    uint8 IgnoreMoveInput = 0;
    uint8 IgnoreLookInput = 0;
};

// A controller that no player drives.
class AAIController : public AController
{
    DECLARE_CLASS(AAIController, AController)

public:
    explicit AAIController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
