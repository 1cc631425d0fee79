#include "Engine/ActorComponent.h"

#include "Core/Logging.h"
#include "CoreUObject/GarbageCollection.h"
#include "Engine/Actor.h"
#include "Engine/World.h"

#include <cstring>

IMPLEMENT_CLASS(UActorComponent, "/Script/Engine", "Engine", CLASS_Config)

namespace
{
// Runs a content event that takes the frame's time, when the class has one.
void CallContentTick(UObject* Object, FName EventName, float DeltaSeconds)
{
    if (UFunction* Function = Object->FindFunction(EventName))
    {
        // Sized by the function but at least one float long, with the rest zeroed; the time goes
        // in at the start as the first parameter.
        std::vector<uint8> Parms(std::max<size_t>(Function->ParmsSize, sizeof(float)), 0);
        std::memcpy(Parms.data(), &DeltaSeconds, sizeof(float));
        Object->ProcessEvent(Function, Parms.data());
    }
}
} // namespace

UActorComponent::UActorComponent(const FObjectInitializer& ObjectInitializer) : Super()
{
    (void)ObjectInitializer;
    // Only a direct actor outer adds the component to a list. GetOwner searches further up, so a
    // component nested in another object can have an owner that does not list it.
    if (AActor* OwnerActor = Cast<AActor>(GetOuter()))
    {
        OwnerActor->AddOwnedComponent(this);
    }
}

void UActorComponent::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    UActorComponent* Component = static_cast<UActorComponent*>(This);
    Collector.AddReferencedObject(Component->WorldPrivate, This);
}

AActor* UActorComponent::GetOwner() const
{
    return GetTypedOuter<AActor>();
}

UWorld* UActorComponent::GetWorld() const
{
    if (WorldPrivate)
    {
        return WorldPrivate;
    }
    AActor* OwnerActor = GetOwner();
    // A component of a class default object has no world through its owner and falls through to
    // the last test.
    if (OwnerActor && !OwnerActor->HasAnyFlags(RF_ClassDefaultObject))
    {
        return OwnerActor->GetWorld();
    }
    return Cast<UWorld>(GetOuter());
}

// Finds the world for the caller and warns if there is none. The other refusals, such as a
// template or a component being destroyed, are silent in RegisterComponentWithWorld.
void UActorComponent::RegisterComponent()
{
    if (bRegistered)
    {
        return;
    }
    AActor* OwnerActor = GetOwner();
    UWorld* World = OwnerActor ? OwnerActor->GetWorld() : Cast<UWorld>(GetOuter());
    if (!World)
    {
        UE_LOG(LogActorComponent, Warning,
               FString::Printf(TEXT("%s cannot be registered: it has no world"), {GetPathName()}));
        return;
    }
    RegisterComponentWithWorld(World);
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
    if (bRegistered || !InWorld || IsTemplate() || bIsBeingDestroyed || IsGarbage())
    {
        return;
    }
    WorldPrivate = InWorld;
    bRegistered = true;
    InWorld->RegisterComponent(this);
    PrimaryComponentTick.RegisterTickFunction();
    // It ticks with the actor whose list holds it, in that actor's world.
    if (UWorld* OwnerWorld = ListedOwner ? ListedOwner->GetWorld() : nullptr)
    {
        OwnerWorld->AddComponentToTickLists(this);
    }
    OnRegister();
    if (bAutoActivate && !bIsActive)
    {
        Activate();
    }
    // A component that joins an actor already in play catches up with it.
    AActor* OwnerActor = GetOwner();
    if (OwnerActor && OwnerActor->HasActorBegunPlay() && !bHasBegunPlay)
    {
        if (bWantsInitializeComponent && !bHasBeenInitialized)
        {
            InitializeComponent();
        }
        BeginPlay();
    }
}

void UActorComponent::UnregisterComponent()
{
    if (!bRegistered)
    {
        return;
    }
    OnUnregister();
    PrimaryComponentTick.UnRegisterTickFunction();
    if (UWorld* OwnerWorld = ListedOwner ? ListedOwner->GetWorld() : nullptr)
    {
        OwnerWorld->RemoveComponentFromTickLists(this);
    }
    if (WorldPrivate)
    {
        WorldPrivate->UnregisterComponent(this);
    }
    bRegistered = false;
    WorldPrivate = nullptr;
}

void UActorComponent::OnRegister() {}

void UActorComponent::OnUnregister() {}

void UActorComponent::InitializeComponent()
{
    // The flag is set here, so an override that skips Super may be initialized again.
    bHasBeenInitialized = true;
}

void UActorComponent::BeginPlay()
{
    bHasBegunPlay = true;
    static const FName ReceiveBeginPlayName(TEXT("ReceiveBeginPlay"));
    if (UFunction* Function = FindFunction(ReceiveBeginPlayName))
    {
        ProcessEvent(Function, nullptr);
    }
}

void UActorComponent::EndPlay()
{
    bHasBegunPlay = false;
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    (void)TickType;
    (void)ThisTickFunction;
    ++BaseTickCount;
    static const FName ReceiveTickName(TEXT("ReceiveTick"));
    CallContentTick(this, ReceiveTickName, DeltaTime);
}

// Ignored for templates and for components that cannot tick at all.
void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
    if (PrimaryComponentTick.bCanEverTick && !IsTemplate())
    {
        PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
    }
}

bool UActorComponent::IsComponentTickEnabled() const
{
    return PrimaryComponentTick.IsTickFunctionEnabled();
}

void UActorComponent::Activate(bool bReset)
{
    (void)bReset;
    bIsActive = true;
}

void UActorComponent::Deactivate()
{
    bIsActive = false;
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
    if (bNewActive)
    {
        Activate(bReset);
    }
    else
    {
        Deactivate();
    }
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
    (void)bPromoteChildren;
    if (bIsBeingDestroyed)
    {
        return;
    }
    // Set before EndPlay, so a callback can neither start a second destruction nor register the
    // component again.
    bIsBeingDestroyed = true;
    if (bHasBegunPlay)
    {
        EndPlay();
    }
    UnregisterComponent();
    // Leaving the owner's list keeps the actor's later loops from reaching a component that awaits
    // collection.
    if (AActor* OwnerActor = GetOwner())
    {
        OwnerActor->RemoveOwnedComponent(this);
    }
    MarkAsGarbage();
}

bool UActorComponent::ComponentHasTag(FName Tag) const
{
    for (FName Existing : ComponentTags)
    {
        if (Existing == Tag)
        {
            return true;
        }
    }
    return false;
}
