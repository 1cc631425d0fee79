#include "TP_PickUpComponent.h"

#include "CoreUObject/ScriptDelegates.h"
#include "CoreUObject/SparseDelegate.h"
#include "KorvanthCharacter.h"

namespace
{
// A function-local static: made once per process, even when two threads ask first together.
FName OnComponentBeginOverlapEventName()
{
    static const FName EventName(TEXT("OnComponentBeginOverlap"));
    return EventName;
}
} // namespace

UTP_PickUpComponent::UTP_PickUpComponent()
    : USphereComponent(FObjectInitializer::Get())
{
    // The sphere's own default too; everything else of the sphere is left to it and to content.
    SphereRadius = 32.f;
}

UTP_PickUpComponent::~UTP_PickUpComponent() = default;

void UTP_PickUpComponent::BeginPlay()
{
    // Content's begin-play runs here, before the handler is bound.
    Super::BeginPlay();

    // No check for a binding already there: every begin-play adds one.
    FSparseEvent::AddDynamicByName(OnComponentBeginOverlap, this, OnComponentBeginOverlapEventName(), this,
                                   HandlerNameFromLiteral(TEXT("&UTP_PickUpComponent::OnSphereBeginOverlap")));
}

void UTP_PickUpComponent::OnSphereBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                               int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;

    AKorvanthCharacter* Character = Cast<AKorvanthCharacter>(OtherActor);
    if (Character == nullptr)
    {
        return;
    }
    OnPickUp.Broadcast(Character);

    // Every binding whose target is this component goes, however many begin-plays made;
    // other objects' handlers on the event stay.
    FSparseEvent::RemoveAllFor(OnComponentBeginOverlap, this, OnComponentBeginOverlapEventName(), this);
}
