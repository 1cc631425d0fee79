/*
 * Builds a first-person pawn and turns Enhanced Input actions into walking, view rotation and
 * jumping. The constructor hangs the camera on the capsule and the arms on the camera, so the arms
 * follow the view. SetupPlayerInputComponent binds the actions to handlers, while BeginPlay adds
 * the mapping context that lets keys trigger those actions; player input needs both. The rifle
 * flag is only stored and returned here and changes no other behaviour.
 */
#include "KorvanthCharacter.h"

#include "EnhancedInput/EnhancedInputComponent.h"
#include "EnhancedInput/EnhancedInputSubsystems.h"
#include "EnhancedInput/InputActionValue.h"
#include "Engine/CameraComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/PlayerController.h"
#include "Engine/ShapeComponent.h"
#include "Engine/SkeletalMeshComponent.h"

AKorvanthCharacter::AKorvanthCharacter()
    : ACharacter(FObjectInitializer::Get())
{
    bHasRifle = false;

    // Written directly: neither the bounds nor the body is updated here.
    GetCapsuleComponent()->CapsuleRadius = 55.f;
    // The half-height includes the rounded cap: 96 with a radius of 55 leaves 41 of straight side
    // above and below the centre.
    GetCapsuleComponent()->CapsuleHalfHeight = 96.0f;

    FirstPersonCameraComponent = CreateDefaultSubobject<UCameraComponent>(TEXT("FirstPersonCamera"));
    FirstPersonCameraComponent->SetupAttachment(GetCapsuleComponent());
    FirstPersonCameraComponent->SetRelativeLocation(FVector(-10.0, 0.0, 60.0));
    // The camera takes the controller's rotation, so the pitch added by Look tilts the view
    // without tilting the capsule.
    FirstPersonCameraComponent->bUsePawnControlRotation = true;

    Mesh1P = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("CharacterMesh1P"));
    Mesh1P->SetOnlyOwnerSee(true);
    Mesh1P->SetupAttachment(FirstPersonCameraComponent);
    Mesh1P->bCastDynamicShadow = false;
    Mesh1P->CastShadow = false;
    // Relative to the camera, not the capsule: with a level view the arms' origin sits at 60 - 150
    // = -90, below the capsule's centre.
    Mesh1P->SetRelativeLocation(FVector(-30.0, 0.0, -150.0));
}

AKorvanthCharacter::~AKorvanthCharacter() = default;

void AKorvanthCharacter::BeginPlay()
{
    // Content's begin-play runs here, before the mapping context is added.
    Super::BeginPlay();

    // A character with no controller, or with an AI one, fails this cast and gets no mapping
    // context.
    if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
    {
        if (ULocalPlayer* LocalPlayer = Cast<ULocalPlayer>(PlayerController->Player))
        {
            if (UEnhancedInputLocalPlayerSubsystem* Subsystem = LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>())
            {
                Subsystem->AddMappingContext(DefaultMappingContext, 0);
            }
        }
    }
}

void AKorvanthCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    if (UEnhancedInputComponent* EnhancedInputComponent = Cast<UEnhancedInputComponent>(PlayerInputComponent))
    {
        // Through the base's virtuals, so that a subclass's jump is the one bound.
        EnhancedInputComponent->BindAction(JumpAction, ETriggerEvent::Triggered, this, &ACharacter::Jump);
        // Releasing the key ends the held jump.
        EnhancedInputComponent->BindAction(JumpAction, ETriggerEvent::Completed, this, &ACharacter::StopJumping);
        EnhancedInputComponent->BindAction(MoveAction, ETriggerEvent::Triggered, this, &AKorvanthCharacter::Move);
        EnhancedInputComponent->BindAction(LookAction, ETriggerEvent::Triggered, this, &AKorvanthCharacter::Look);
    }
}

void AKorvanthCharacter::Move(const FInputActionValue& Value)
{
    const double X = Value.Value.X;
    const double Y = Value.Value.Y;
    // Without a controller the input is dropped. X is sideways and Y forward, so (0, 1) walks
    // straight ahead.
    if (Controller != nullptr)
    {
        // The actor's own facing, not the controller's: forward first, then right.
        const FVector Forward = RootComponent ? RootComponent->GetForwardVector() : FVector(1.0, 0.0, 0.0);
        AddMovementInput(Forward, float(Y), false);
        const FVector Right = RootComponent ? RootComponent->GetRightVector() : FVector(0.0, 1.0, 0.0);
        AddMovementInput(Right, float(X), false);
    }
}

void AKorvanthCharacter::Look(const FInputActionValue& Value)
{
    const double X = Value.Value.X;
    const double Y = Value.Value.Y;
    if (Controller != nullptr)
    {
        AddControllerYawInput(float(X));
        AddControllerPitchInput(float(Y));
    }
}

void AKorvanthCharacter::SetHasRifle(bool bNewHasRifle)
{
    bHasRifle = bNewHasRifle;
}

bool AKorvanthCharacter::GetHasRifle()
{
    return bHasRifle;
}
