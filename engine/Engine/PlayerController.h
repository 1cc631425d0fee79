#pragma once

#include "Engine/CameraComponent.h"
#include "Engine/Controller.h"

class AHUD;
class APlayerController;
class UInputComponent;
class ULocalPlayer;
class UPlayer;

// What a player sees through: the point of view of the view target (the
// controller's pawn), refreshed by UpdateCamera.
class APlayerCameraManager : public AActor
{
    DECLARE_CLASS(APlayerCameraManager, AActor)

public:
    explicit APlayerCameraManager(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    APlayerController* PCOwner = nullptr;
    float ViewPitchMin = -89.9f;
    float ViewPitchMax = 89.9f;
    float DefaultFOV = 90.f;

    virtual void InitializeFor(APlayerController* PC);
    void SetViewTarget(AActor* NewViewTarget);
    // The explicit view target, else the owner's pawn, else the owner.
    AActor* GetViewTarget() const;

    // The view target's first active camera component, else its eye (location
    // plus BaseEyeHeight) and view rotation.
    virtual void UpdateCamera(float DeltaTime);
    FRotator GetCameraRotation() const { return CameraCachePOV.Rotation; }
    FVector GetCameraLocation() const { return CameraCachePOV.Location; }
    float GetFOVAngle() const { return CameraCachePOV.FOV; }
    void GetCameraViewPoint(FVector& OutCamLoc, FRotator& OutCamRot) const;
    const FMinimalViewInfo& GetCameraCachePOV() const { return CameraCachePOV; }

    // Adds the delta to the view rotation and limits its pitch; the delta is used up.
    virtual void ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot);
    void LimitViewPitch(FRotator& ViewRotation, float InViewPitchMin, float InViewPitchMax) const;

private:
    AActor* ViewTarget = nullptr;
    FMinimalViewInfo CameraCachePOV;
};

enum class ERotationInputAxis : uint8
{
    Pitch,
    Yaw,
    Roll,
};

// One rotation input call, as made.
struct FRotationInputCall
{
    ERotationInputAxis Axis;
    float Value;
};

// The controller of a player. Each tick: input processing (a hook the input
// layer fills), then the control rotation takes the rotation input, then the
// camera updates.
class APlayerController : public AController
{
    DECLARE_CLASS(APlayerController, AController)

public:
    explicit APlayerController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    UPlayer* Player = nullptr;
    APlayerCameraManager* PlayerCameraManager = nullptr;
    TSubclassOf<APlayerCameraManager> PlayerCameraManagerClass;
    AHUD* MyHUD = nullptr;
    FRotator RotationInput = FRotator::ZeroRotator;
    bool bShowMouseCursor = false;
    // Input components, the last on top; the input layer walks it from the top.
    std::vector<TWeakObjectPtr<UInputComponent>> CurrentInputStack;

    void AddYawInput(float Val);
    void AddPitchInput(float Val);
    void AddRollInput(float Val);
    // The calls since the last UpdateRotation.
    const std::vector<FRotationInputCall>& GetRotationInputCalls() const { return RotationInputCalls; }

    bool IsLocalPlayerController() const override;
    ULocalPlayer* GetLocalPlayer() const;
    // Makes the controller the player's, with its camera manager and input component.
    virtual void SetPlayer(UPlayer* InPlayer);

    virtual void PlayerTick(float DeltaTime);
    virtual void TickPlayerInput(float DeltaSeconds, bool bGamePaused);
    virtual void UpdateRotation(float DeltaTime);

    virtual void SpawnPlayerCameraManager();
    APlayerCameraManager* GetPlayerCameraManager() const { return PlayerCameraManager; }
    AHUD* GetHUD() const { return MyHUD; }
    virtual void SpawnDefaultHUD(UClass* HUDClass);
    // Makes the controller's own input component, when it has none.
    virtual void SetupInputComponent();

    void PushInputComponent(UInputComponent* Input);
    bool PopInputComponent(UInputComponent* Input);
    // The live components of the input stack, bottom first.
    std::vector<UInputComponent*> GetInputStack() const;

    void Possess(APawn* InPawn) override;
    void UnPossess() override;
    void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;
    void BeginPlay() override;

private:
    std::vector<FRotationInputCall> RotationInputCalls;
};
