/*
 * Turns a player's look input into a control rotation, a pawn facing and a cached camera view, and
 * keeps the stack of input components. Each PlayerTick runs the input hook, then applies the
 * gathered RotationInput, then refreshes the camera, so a view shows the input of the same tick.
 * SetPlayer links the player and builds the camera manager and the controller's input component;
 * Possess adds the pawn's component on top. The camera manager limits the view angles and caches
 * the point of view that GetPlayerViewPoint answers.
 */
#include "Engine/PlayerController.h"

#include "Core/Logging.h"
#include "CoreUObject/GarbageCollection.h"
#include "Engine/EngineConfig.h"
#include "Engine/GameModeBase.h"
#include "Engine/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/Pawn.h"
#include "Engine/World.h"

#include <algorithm>

IMPLEMENT_CLASS(APlayerCameraManager, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(APlayerController, "/Script/Engine", "Game", CLASS_Config)

APlayerCameraManager::APlayerCameraManager(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void APlayerCameraManager::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    APlayerCameraManager* Manager = static_cast<APlayerCameraManager*>(This);
    Collector.AddReferencedObject(Manager->PCOwner, This);
    Collector.AddReferencedObject(Manager->ViewTarget, This);
}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
    // Needed before UpdateCamera below, because GetViewTarget falls back to the owner's pawn and
    // then to the owner.
    PCOwner = PC;
    SetOwner(PC);
    CameraCachePOV.FOV = DefaultFOV;
    // Fills the cache now, so a view point asked for before the first tick is already meaningful.
    UpdateCamera(0.f);
}

void APlayerCameraManager::SetViewTarget(AActor* NewViewTarget)
{
    ViewTarget = NewViewTarget;
}

AActor* APlayerCameraManager::GetViewTarget() const
{
    // An explicit target counts only while it is alive. After that the view goes to the possessed
    // pawn, then to the controller, without the field being reset.
    if (ViewTarget && !ViewTarget->IsActorBeingDestroyed())
    {
        return ViewTarget;
    }
    if (PCOwner && PCOwner->GetPawn() && !PCOwner->GetPawn()->IsActorBeingDestroyed())
    {
        return PCOwner->GetPawn();
    }
    return PCOwner;
}

void APlayerCameraManager::UpdateCamera(float DeltaTime)
{
    FMinimalViewInfo POV;
    POV.FOV = DefaultFOV;
    AActor* Target = GetViewTarget();
    if (APawn* Pawn = Cast<APawn>(Target))
    {
        UCameraComponent* Camera = nullptr;
        for (UActorComponent* Component : Pawn->GetComponents())
        {
            UCameraComponent* Candidate = Cast<UCameraComponent>(Component);
            // The first active camera in component order wins, so switching cameras means
            // deactivating the earlier one.
            if (Candidate && Candidate->IsActive())
            {
                Camera = Candidate;
                break;
            }
        }
        if (Camera)
        {
            Camera->GetCameraView(DeltaTime, POV);
        }
        else
        {
            // Without a camera the view sits at the pawn's eye height and looks along the control
            // rotation.
            POV.Location = Pawn->GetPawnViewLocation();
            POV.Rotation = Pawn->GetViewRotation();
        }
    }
    else if (Target)
    {
        POV.Location = Target->GetActorLocation();
        // A controller that is its own target looks where its control rotation points, so a player
        // without a pawn can still look around.
        POV.Rotation = Target == PCOwner ? PCOwner->GetControlRotation() : Target->GetActorRotation();
    }
    // Stored in one go at the end; until then readers see the previous view.
    CameraCachePOV = POV;
}

void APlayerCameraManager::GetCameraViewPoint(FVector& OutCamLoc, FRotator& OutCamRot) const
{
    OutCamLoc = CameraCachePOV.Location;
    OutCamRot = CameraCachePOV.Rotation;
}

void APlayerCameraManager::ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot)
{
    (void)DeltaTime;
    OutViewRotation += OutDeltaRot;
    // The delta is now part of the view. Zeroing the caller's copy keeps it from being applied
    // twice.
    OutDeltaRot = FRotator::ZeroRotator;
    LimitViewPitch(OutViewRotation, ViewPitchMin, ViewPitchMax);
    OutViewRotation.Yaw = FRotator::NormalizeAxis(OutViewRotation.Yaw);
    OutViewRotation.Roll = FRotator::NormalizeAxis(OutViewRotation.Roll);
}

void APlayerCameraManager::LimitViewPitch(FRotator& ViewRotation, float InViewPitchMin, float InViewPitchMax) const
{
    // Normalising must come before clamping. With limits of -89 and 89, a pitch of 350 becomes -10
    // and stays; clamped directly it would jump to 89.
    ViewRotation.Pitch = FMath::Clamp(FRotator::NormalizeAxis(ViewRotation.Pitch), double(InViewPitchMin), double(InViewPitchMax));
}

APlayerController::APlayerController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
    // Keeps input and camera running during a pause, so the player can still act, for instance to
    // end it.
    PrimaryActorTick.bTickEvenWhenPaused = true;
    PlayerCameraManagerClass = APlayerCameraManager::StaticClass();
}

void APlayerController::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    APlayerController* PC = static_cast<APlayerController*>(This);
    Collector.AddReferencedObject(PC->Player, This);
    Collector.AddReferencedObject(PC->PlayerCameraManager, This);
    Collector.AddReferencedObject(PC->PlayerCameraManagerClass, This);
    Collector.AddReferencedObject(PC->MyHUD, This);
}

void APlayerController::AddYawInput(float Val)
{
    RotationInputCalls.push_back({ERotationInputAxis::Yaw, Val});
    // The call is recorded even when look input is ignored; only the sum leaves it out.
    RotationInput.Yaw += IsLookInputIgnored() ? 0.0 : double(Val);
}

void APlayerController::AddPitchInput(float Val)
{
    RotationInputCalls.push_back({ERotationInputAxis::Pitch, Val});
    RotationInput.Pitch += IsLookInputIgnored() ? 0.0 : double(Val);
}

void APlayerController::AddRollInput(float Val)
{
    RotationInputCalls.push_back({ERotationInputAxis::Roll, Val});
    RotationInput.Roll += IsLookInputIgnored() ? 0.0 : double(Val);
}

bool APlayerController::IsLocalPlayerController() const
{
    return Cast<ULocalPlayer>(Player) != nullptr;
}

ULocalPlayer* APlayerController::GetLocalPlayer() const
{
    return Cast<ULocalPlayer>(Player);
}

void APlayerController::SetPlayer(UPlayer* InPlayer)
{
    if (!InPlayer)
    {
        return;
    }
    // A player drives one controller at a time, so the previous one loses its link before this one
    // takes over.
    if (InPlayer->PlayerController && InPlayer->PlayerController != this)
    {
        InPlayer->PlayerController->Player = nullptr;
    }
    Player = InPlayer;
    InPlayer->PlayerController = this;
    // Follows the linking above, so the controller already knows its player while these are built.
    // Both calls do nothing when their object exists, so SetPlayer may run again.
    SpawnPlayerCameraManager();
    SetupInputComponent();
}

void APlayerController::PlayerTick(float DeltaTime)
{
    const UWorld* World = GetWorld();
    TickPlayerInput(DeltaTime, World && World->IsPaused());
    UpdateRotation(DeltaTime);
    if (PlayerCameraManager && !PlayerCameraManager->IsActorBeingDestroyed())
    {
        PlayerCameraManager->UpdateCamera(DeltaTime);
    }
}

void APlayerController::TickPlayerInput(float DeltaSeconds, bool bGamePaused)
{
    (void)bGamePaused;
    // The hook is the input layer's entry point; with none set, the tick goes on without
    // processing input.
    if (const auto& Hook = FEngineConfig::Get().ProcessPlayerInputHook)
    {
        Hook(this, DeltaSeconds);
    }
}

void APlayerController::UpdateRotation(float DeltaTime)
{
    // A copy, since the camera manager zeroes the delta it is given.
    FRotator DeltaRotation = RotationInput;
    FRotator ViewRotation = GetControlRotation();
    if (PlayerCameraManager)
    {
        PlayerCameraManager->ProcessViewRotation(DeltaTime, ViewRotation, DeltaRotation);
    }
    else
    {
        ViewRotation += DeltaRotation;
        // The same steps without a camera manager. Stopping just short of 90 degrees keeps the
        // view from going straight up or down, where yaw and roll become the same turn.
        ViewRotation.Pitch = FMath::Clamp(FRotator::NormalizeAxis(ViewRotation.Pitch), -89.9, 89.9);
        ViewRotation.Yaw = FRotator::NormalizeAxis(ViewRotation.Yaw);
        ViewRotation.Roll = FRotator::NormalizeAxis(ViewRotation.Roll);
    }
    SetControlRotation(ViewRotation);
    if (APawn* P = GetPawn())
    {
        // Gets the limited rotation, not the raw input, so the pawn cannot turn past what the view
        // allows.
        P->FaceRotation(ViewRotation, DeltaTime);
    }
    // Input counts for one update only; left in place, it would keep the view turning.
    RotationInput = FRotator::ZeroRotator;
    RotationInputCalls.clear();
}

void APlayerController::SpawnPlayerCameraManager()
{
    UWorld* World = GetWorld();
    // SetPlayer and BeginPlay both come here, and whichever finds a world first makes the manager.
    if (PlayerCameraManager || !World)
    {
        return;
    }
    FActorSpawnParameters Params;
    Params.Owner = this;
    // The manager has to exist wherever it is placed, so a blocked spot must not stop the spawn.
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    UClass* Class = PlayerCameraManagerClass ? PlayerCameraManagerClass.Get() : APlayerCameraManager::StaticClass();
    PlayerCameraManager = Cast<APlayerCameraManager>(World->SpawnActor(Class, static_cast<const FVector*>(nullptr), nullptr, Params));
    if (PlayerCameraManager)
    {
        PlayerCameraManager->InitializeFor(this);
    }
}

void APlayerController::SpawnDefaultHUD(UClass* HUDClass)
{
    UWorld* World = GetWorld();
    if (MyHUD || !World)
    {
        return;
    }
    FActorSpawnParameters Params;
    Params.Owner = this;
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    MyHUD = Cast<AHUD>(World->SpawnActor(HUDClass ? HUDClass : AHUD::StaticClass(), static_cast<const FVector*>(nullptr), nullptr, Params));
    if (MyHUD)
    {
        MyHUD->PlayerOwner = this;
    }
}

void APlayerController::SetupInputComponent()
{
    // One component serves the controller for good, so bindings made on it survive another
    // SetPlayer.
    if (InputComponent)
    {
        return;
    }
    UClass* Class = FEngineConfig::Get().GetInputComponentClass();
    if (!Class->IsChildOf(UInputComponent::StaticClass()))
    {
        Class = UInputComponent::StaticClass();
    }
    FName Name(TEXT("PC_InputComponent0"));
    if (StaticFindObjectFast(nullptr, this, Name))
    {
        Name = MakeUniqueObjectName(this, Class, FName(TEXT("PC_InputComponent")));
    }
    InputComponent = NewObject<UInputComponent>(this, Class, Name, RF_Transient);
    InputComponent->RegisterComponent();
    PushInputComponent(InputComponent);
}

void APlayerController::PushInputComponent(UInputComponent* Input)
{
    if (!Input)
    {
        return;
    }
    // Removing the old entry first makes a repeated push move the component to the top: A, B with
    // A pushed again becomes B, A. Entries whose component is gone are dropped on the way.
    std::erase_if(CurrentInputStack, [Input](const TWeakObjectPtr<UInputComponent>& Entry) { return !Entry.IsValid() || Entry.Get() == Input; });
    CurrentInputStack.emplace_back(Input);
}

bool APlayerController::PopInputComponent(UInputComponent* Input)
{
    const size_t Before = CurrentInputStack.size();
    std::erase_if(CurrentInputStack, [Input](const TWeakObjectPtr<UInputComponent>& Entry) { return Entry.Get() == Input; });
    // The size tells whether anything was removed, so popping a component that is not on the stack
    // answers false.
    return CurrentInputStack.size() != Before;
}

std::vector<UInputComponent*> APlayerController::GetInputStack() const
{
    std::vector<UInputComponent*> Out;
    for (const TWeakObjectPtr<UInputComponent>& Entry : CurrentInputStack)
    {
        // The stack holds weak pointers and does not keep components alive, so expired ones are
        // left out. The result runs from bottom to top.
        if (UInputComponent* Input = Entry.Get())
        {
            Out.push_back(Input);
        }
    }
    return Out;
}

void APlayerController::Possess(APawn* InPawn)
{
    Super::Possess(InPawn);
    APawn* Possessed = GetPawn();
    // The base class decides whether the pawn is really taken. Without that, or without a local
    // player, no input is set up.
    if (!Possessed || Possessed != InPawn || !IsLocalPlayerController())
    {
        return;
    }
    // Read before the component is made. A pawn possessed again keeps its component, and calling
    // SetupPlayerInputComponent once more would bind everything twice.
    const bool bCreated = Possessed->InputComponent == nullptr;
    if (UInputComponent* Input = Possessed->CreatePlayerInputComponent())
    {
        Input->RegisterComponent();
        // Lands above the controller's own component, so the pawn's bindings come first and can
        // block those below.
        PushInputComponent(Input);
        if (bCreated)
        {
            Possessed->SetupPlayerInputComponent(Input);
        }
    }
    if (PlayerCameraManager)
    {
        // Refreshes the cached view now, so it does not show the old target until the next tick.
        PlayerCameraManager->UpdateCamera(0.f);
    }
}

void APlayerController::UnPossess()
{
    if (APawn* Possessed = GetPawn(); Possessed && Possessed->InputComponent)
    {
        // Has to happen before the base call, after which the pawn can no longer be reached from
        // here. The component stays on the pawn for the next possession.
        PopInputComponent(Possessed->InputComponent);
    }
    Super::UnPossess();
}

void APlayerController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    if (PlayerCameraManager)
    {
        // This is the cached view, as old as the last UpdateCamera; moving the pawn does not
        // change it until then.
        PlayerCameraManager->GetCameraViewPoint(OutLocation, OutRotation);
        return;
    }
    Super::GetPlayerViewPoint(OutLocation, OutRotation);
}

void APlayerController::BeginPlay()
{
    Super::BeginPlay();
    // Covers a controller that never got a player through SetPlayer, or got one before it had a
    // world.
    SpawnPlayerCameraManager();
}
