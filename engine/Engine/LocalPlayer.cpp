/*
 * Links a player to its controller and runs the subsystems that belong to a local player. Create
 * makes the player inside a world, numbers it and hands it to that world. InitializeSubsystems
 * then builds one object per configured class, and DeinitializeSubsystems takes them down in
 * reverse. The subsystem list is shared by these two, by lookup and by garbage collection, so a
 * null entry is tolerated wherever the list is walked.
 */
#include "Engine/LocalPlayer.h"

#include "CoreUObject/GarbageCollection.h"
#include "Engine/EngineConfig.h"
#include "Engine/PlayerController.h"
#include "Engine/World.h"

IMPLEMENT_CLASS(UPlayer, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(ULocalPlayer, "/Script/Engine", "Engine", CLASS_Config)
IMPLEMENT_CLASS(ULocalPlayerSubsystem, "/Script/Engine", "Engine", CLASS_Config | CLASS_Abstract)

UPlayer::UPlayer(const FObjectInitializer& ObjectInitializer) : Super()
{
    (void)ObjectInitializer;
}

void UPlayer::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    Collector.AddReferencedObject(static_cast<UPlayer*>(This)->PlayerController, This);
}

// Keeps both ends of the link in step: the old controller forgets this player before the new one
// learns of it. Null only detaches.
void UPlayer::SwitchController(APlayerController* PC)
{
    if (PlayerController && PlayerController != PC)
    {
        PlayerController->Player = nullptr;
    }
    PlayerController = PC;
    if (PC)
    {
        PC->Player = this;
    }
}

ULocalPlayerSubsystem::ULocalPlayerSubsystem(const FObjectInitializer& ObjectInitializer) : Super()
{
    (void)ObjectInitializer;
}

bool ULocalPlayerSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    (void)Outer;
    return true;
}

ULocalPlayer* ULocalPlayerSubsystem::GetLocalPlayer() const
{
    return Cast<ULocalPlayer>(GetOuter());
}

ULocalPlayer::ULocalPlayer(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void ULocalPlayer::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    ULocalPlayer* LocalPlayer = static_cast<ULocalPlayer*>(This);
    Collector.AddReferencedObject(LocalPlayer->World, This);
    for (ULocalPlayerSubsystem*& Subsystem : LocalPlayer->Subsystems)
    {
        Collector.AddReferencedObject(Subsystem, This);
    }
    // Drops the entries that are null after the collector has seen them, so the list does not
    // gather empty slots.
    std::erase(LocalPlayer->Subsystems, nullptr);
}

ULocalPlayer* ULocalPlayer::Create(UWorld* World)
{
    checkf(World, FString(TEXT("A local player needs a world")));
    ULocalPlayer* LocalPlayer =
        NewObject<ULocalPlayer>(World, StaticClass(), MakeUniqueObjectName(World, StaticClass(), FName(TEXT("LocalPlayer"))));
    // Counted before the player is added, so the first player gets 0 and the second 1.
    LocalPlayer->ControllerId = int32(World->GetLocalPlayers().size());
    World->AddLocalPlayer(LocalPlayer);
    return LocalPlayer;
}

UWorld* ULocalPlayer::GetWorld() const
{
    // Create makes the world the outer, so this answers even while the World field is still null.
    return World ? World : GetTypedOuter<UWorld>();
}

APlayerController* ULocalPlayer::GetPlayerController(const UWorld* InWorld) const
{
    (void)InWorld;
    return PlayerController;
}

void ULocalPlayer::InitializeSubsystems()
{
    if (bSubsystemsInitialized || IsTemplate())
    {
        return;
    }
    // Set before the loop, so that a subsystem calling back into this method from Initialize
    // returns at the check above instead of building a second set.
    bSubsystemsInitialized = true;
    // A copy, because the loop runs subsystem code, and a change to the configured list would
    // otherwise invalidate the iteration.
    const std::vector<UClass*> Classes = FEngineConfig::Get().LocalPlayerSubsystemClasses;
    for (UClass* Class : Classes)
    {
        if (!Class || !Class->IsChildOf(ULocalPlayerSubsystem::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
        {
            continue;
        }
        bool bAlreadyMade = false;
        for (ULocalPlayerSubsystem* Existing : Subsystems)
        {
            bAlreadyMade |= Existing && Existing->GetClass() == Class;
        }
        // No instance exists yet, so the class default object is asked. An override must judge by
        // the Outer it is given, not by GetLocalPlayer.
        if (bAlreadyMade || !Class->GetDefaultObject<ULocalPlayerSubsystem>()->ShouldCreateSubsystem(this))
        {
            continue;
        }
        ULocalPlayerSubsystem* Subsystem = NewObject<ULocalPlayerSubsystem>(this, Class);
        // Listed before Initialize, so the subsystem can already be found through its player, as
        // can those made earlier; later classes cannot yet.
        Subsystems.push_back(Subsystem);
        Subsystem->Initialize();
    }
}

void ULocalPlayer::DeinitializeSubsystems()
{
    // Last made goes first, so a subsystem can still use the earlier ones while it shuts down. The
    // list is emptied only after the loop for the same reason.
    for (auto It = Subsystems.rbegin(); It != Subsystems.rend(); ++It)
    {
        if (*It)
        {
            (*It)->Deinitialize();
        }
    }
    Subsystems.clear();
    bSubsystemsInitialized = false;
}

ULocalPlayerSubsystem* ULocalPlayer::GetSubsystemBase(UClass* SubsystemClass) const
{
    for (ULocalPlayerSubsystem* Subsystem : Subsystems)
    {
        // A derived class matches too, and the first match in creation order wins.
        if (Subsystem && Subsystem->IsA(SubsystemClass))
        {
            return Subsystem;
        }
    }
    return nullptr;
}
