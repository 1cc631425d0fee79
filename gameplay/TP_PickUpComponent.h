#pragma once

#include "CoreUObject/DelegateMacros.h"
#include "Engine/ShapeComponent.h"

#include "KorvanthApi.h"
#include "TP_PickUpComponent.generated.h"

class AKorvanthCharacter;

// Tells content which character picked the item up.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnPickUp, AKorvanthCharacter*, PickUpCharacter);

// A sphere that content puts on an actor to be picked up: the first character
// that walks into it after a begin-play is announced through OnPickUp, and the
// sphere stops listening until play begins again. What picking up means is
// left to content.
UCLASS(Blueprintable, BlueprintType, ClassGroup = (Custom), meta = (BlueprintSpawnableComponent))
class KORVANTH_API UTP_PickUpComponent : public USphereComponent
{
    GENERATED_BODY()

public:
    // Content binds here; only the component broadcasts.
    UPROPERTY(BlueprintAssignable, Category = "Interaction")
    FOnPickUp OnPickUp;

    UTP_PickUpComponent();
    ~UTP_PickUpComponent() override;

protected:
    void BeginPlay() override;

    // Bound by name to OnComponentBeginOverlap: its parameters are that event's.
    UFUNCTION()
    void OnSphereBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                              int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);
};
