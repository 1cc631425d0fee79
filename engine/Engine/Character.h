#pragma once

#include "Engine/Pawn.h"

class UCapsuleComponent;
class UCharacterMovementComponent;
class USkeletalMeshComponent;

// A walking pawn: a capsule root, a mesh hung from it and a movement component
// that moves the capsule.
class ACharacter : public APawn
{
    DECLARE_CLASS(ACharacter, APawn)

public:
    explicit ACharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    static FName CapsuleComponentName;
    static FName MeshComponentName;
    static FName CharacterMovementComponentName;

    UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
    USkeletalMeshComponent* GetMesh() const { return Mesh; }
    UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
    UPawnMovementComponent* GetMovementComponent() const override;

    bool bPressedJump = false;
    bool bWasJumping = false;
    float JumpKeyHoldTime = 0.f;
    // Seconds a held jump keeps asking to jump; 0 asks once.
    float JumpMaxHoldTime = 0.f;
    int32 JumpMaxCount = 1;
    int32 JumpCurrentCount = 0;

    virtual void Jump();
    virtual void StopJumping();
    // On the ground with a jump left, or in the air with another of several jumps left.
    bool CanJump() const;
    virtual bool CanJumpInternal() const;
    // Called by the movement each step: starts a jump when one is asked for and allowed.
    void CheckJumpInput(float DeltaTime);
    void ClearJumpInput(float DeltaTime);
    void ResetJumpState();
    void LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride);

    // Called when a jump starts and when a fall ends on a floor.
    virtual void OnJumped() {}
    virtual void Landed(const FHitResult& Hit);

    // What the movement recorded: jumps started and landings, with the game time of the last.
    int32 GetJumpCount() const { return JumpCount; }
    int32 GetLandedCount() const { return LandedCount; }
    double GetLastJumpTime() const { return LastJumpTime; }
    double GetLastLandedTime() const { return LastLandedTime; }

    void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.f) override;

protected:
    UCapsuleComponent* CapsuleComponent = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    UCharacterMovementComponent* CharacterMovement = nullptr;

private:
    friend class UCharacterMovementComponent;
    void NotifyJumped();
    void NotifyLanded(const FHitResult& Hit);

    int32 JumpCount = 0;
    int32 LandedCount = 0;
    double LastJumpTime = 0.0;
    double LastLandedTime = 0.0;
};
