#pragma once

#include "Engine/Character.h"

#include "KorvanthCharacter.generated.h"

class UCameraComponent;
class USkeletalMeshComponent;
class UInputAction;
class UInputComponent;
class UInputMappingContext;
struct FInputActionValue;

// The player's character, seen from the first person: a camera on the
// capsule and, under it, arms that only the owning player sees.
UCLASS(config = Game)
class AKorvanthCharacter : public ACharacter
{
    GENERATED_BODY()

    // Arms, seen only by the owning player.
    UPROPERTY(VisibleDefaultsOnly, Category = Mesh)
    USkeletalMeshComponent* Mesh1P;

    UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Camera, meta = (AllowPrivateAccess = "true"))
    UCameraComponent* FirstPersonCameraComponent;

    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input, meta = (AllowPrivateAccess = "true"))
    UInputMappingContext* DefaultMappingContext;

    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input, meta = (AllowPrivateAccess = "true"))
    UInputAction* JumpAction;

    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input, meta = (AllowPrivateAccess = "true"))
    UInputAction* MoveAction;

public:
    AKorvanthCharacter();
    ~AKorvanthCharacter() override;

protected:
    void BeginPlay() override;

public:
    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input, meta = (AllowPrivateAccess = "true"))
    UInputAction* LookAction;

    // Set by content when it hands the character a weapon; native code never reads it.
    UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Weapon)
    bool bHasRifle;

    UFUNCTION(BlueprintCallable, Category = Weapon)
    void SetHasRifle(bool bNewHasRifle);

    UFUNCTION(BlueprintCallable, Category = Weapon)
    bool GetHasRifle();

protected:
    void Move(const FInputActionValue& Value);
    void Look(const FInputActionValue& Value);

    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

public:
    // The weapons aim from the camera and play their montages on the arms;
    // both stay private fields, read through these.
    USkeletalMeshComponent* GetMesh1P() const { return Mesh1P; }
    UCameraComponent* GetFirstPersonCameraComponent() const { return FirstPersonCameraComponent; }
};
