#pragma once

#include "Engine/Actor.h"

class AController;
class UInputComponent;
class UPawnMovementComponent;

// One AddMovementInput call, as made.
struct FMovementInputCall
{
    FVector WorldDirection;
    float ScaleValue;
    bool bForce;
};

// An actor a controller can possess.
class APawn : public AActor
{
    DECLARE_CLASS(APawn, AActor)

public:
    explicit APawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    bool bUseControllerRotationPitch = false;
    bool bUseControllerRotationYaw = true;
    bool bUseControllerRotationRoll = false;
    // The eye above the actor's location, for views without a camera.
    float BaseEyeHeight = 64.f;
    AController* Controller = nullptr;

    AController* GetController() const { return Controller; }
    template <class T>
    T* GetController() const
    {
        return Cast<T>(Controller);
    }
    // The first pawn movement component among the pawn's components.
    virtual UPawnMovementComponent* GetMovementComponent() const;

    // Adds WorldDirection * ScaleValue to the pending input, unless movement
    // input is ignored and bForce is not set. Every call is recorded.
    virtual void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
    FVector GetPendingMovementInputVector() const { return ControlInputVector; }
    FVector GetLastMovementInputVector() const { return LastControlInputVector; }
    // Answers the pending input and clears it, with the record of calls.
    virtual FVector ConsumeMovementInputVector();
    const std::vector<FMovementInputCall>& GetMovementInputCalls() const { return MovementInputCalls; }
    virtual bool IsMoveInputIgnored() const;

    // Non-zero values go to the rotation input of a local player controller.
    virtual void AddControllerYawInput(float Val);
    virtual void AddControllerPitchInput(float Val);
    virtual void AddControllerRollInput(float Val);

    // Given the input component made for the pawn when a local player possesses it.
    virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent);
    // Makes the pawn's input component when it has none; answers it.
    virtual UInputComponent* CreatePlayerInputComponent();
    virtual void DestroyPlayerInputComponent();

    virtual void PossessedBy(AController* NewController);
    virtual void UnPossessed();
    virtual void Restart() {}

    // The controller's control rotation, else the actor's rotation.
    virtual FRotator GetControlRotation() const;
    virtual FRotator GetViewRotation() const;
    virtual FVector GetPawnViewLocation() const;
    virtual FRotator GetBaseAimRotation() const { return GetViewRotation(); }
    // Turns the pawn to the axes of the control rotation that it follows.
    virtual void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.f);

    bool IsLocallyControlled() const;
    bool IsPlayerControlled() const;
    bool IsControlled() const { return Controller != nullptr; }

    void Destroyed() override;

protected:
    FVector ControlInputVector = FVector::ZeroVector;
    FVector LastControlInputVector = FVector::ZeroVector;

private:
    std::vector<FMovementInputCall> MovementInputCalls;
};

class ADefaultPawn : public APawn
{
    DECLARE_CLASS(ADefaultPawn, APawn)

public:
    explicit ADefaultPawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

class ASpectatorPawn : public ADefaultPawn
{
    DECLARE_CLASS(ASpectatorPawn, ADefaultPawn)

public:
    explicit ASpectatorPawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
