/*
 * Keeps the mapping contexts applied to one local player and flattens them into the key mappings
 * its player input evaluates. Changes to the list end in a rebuild request rather than in new
 * mappings at once. Requests gather in PendingOptions until the player input begins its next
 * frame, or until one of them forces the rebuild. The rebuild sorts a copy of the list by priority
 * and hands the result to the player input.
 */
#include "EnhancedInput/EnhancedInputSubsystems.h"

#include "CoreUObject/GarbageCollection.h"

#include <algorithm>

IMPLEMENT_CLASS(UEnhancedInputLocalPlayerSubsystem, "/Script/EnhancedInput", "Input", CLASS_None)

UEnhancedInputLocalPlayerSubsystem::UEnhancedInputLocalPlayerSubsystem(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UEnhancedInputLocalPlayerSubsystem::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    UEnhancedInputLocalPlayerSubsystem* Subsystem = static_cast<UEnhancedInputLocalPlayerSubsystem*>(This);
    Collector.AddReferencedObject(Subsystem->PlayerInput, This);
    for (FAppliedContext& Applied : Subsystem->AppliedContexts)
    {
        // The collector needs a mutable pointer and may clear it, so the context goes through a
        // local and is written back. An entry cleared this way stays in the list as null until the
        // next rebuild drops it.
        UInputMappingContext* Context = const_cast<UInputMappingContext*>(Applied.Context);
        Collector.AddReferencedObject(Context, This);
        Applied.Context = Context;
    }
}

void UEnhancedInputLocalPlayerSubsystem::Initialize()
{
    Super::Initialize();
    if (!PlayerInput)
    {
        // Its outer is this subsystem, through which it finds pending rebuilds.
        PlayerInput = NewObject<UEnhancedPlayerInput>(this, nullptr, FName("EnhancedPlayerInput"));
    }
}

void UEnhancedInputLocalPlayerSubsystem::AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority,
                                                           const FModifyContextOptions& Options)
{
    if (!MappingContext)
    {
        return;
    }
    auto It = std::find_if(AppliedContexts.begin(), AppliedContexts.end(),
                           [MappingContext](const FAppliedContext& A) { return A.Context == MappingContext; });
    if (It != AppliedContexts.end())
    {
        // The entry keeps its place in the list, so applying a context again does not move it
        // behind others of equal priority.
        It->Priority = Priority;
    }
    else
    {
        AppliedContexts.push_back({MappingContext, Priority});
    }
    RequestRebuildControlMappings(Options);
}

void UEnhancedInputLocalPlayerSubsystem::RemoveMappingContext(const UInputMappingContext* MappingContext,
                                                              const FModifyContextOptions& Options)
{
    if (!MappingContext)
    {
        return;
    }
    // Removing a context that was not applied requests nothing; otherwise the default options
    // would silence held keys although no mapping had changed.
    if (std::erase_if(AppliedContexts, [MappingContext](const FAppliedContext& A) { return A.Context == MappingContext; }) > 0)
    {
        RequestRebuildControlMappings(Options);
    }
}

void UEnhancedInputLocalPlayerSubsystem::ClearAllMappings(const FModifyContextOptions& Options)
{
    AppliedContexts.clear();
    RequestRebuildControlMappings(Options);
}

bool UEnhancedInputLocalPlayerSubsystem::HasMappingContext(const UInputMappingContext* MappingContext, int32* OutFoundPriority) const
{
    auto It = std::find_if(AppliedContexts.begin(), AppliedContexts.end(),
                           [MappingContext](const FAppliedContext& A) { return MappingContext && A.Context == MappingContext; });
    if (It == AppliedContexts.end())
    {
        return false;
    }
    if (OutFoundPriority)
    {
        *OutFoundPriority = It->Priority;
    }
    return true;
}

std::unordered_map<const UInputMappingContext*, int32> UEnhancedInputLocalPlayerSubsystem::GetAppliedContexts() const
{
    std::unordered_map<const UInputMappingContext*, int32> Out;
    for (const FAppliedContext& Applied : AppliedContexts)
    {
        if (Applied.Context)
        {
            Out.emplace(Applied.Context, Applied.Priority);
        }
    }
    return Out;
}

void UEnhancedInputLocalPlayerSubsystem::RequestRebuildControlMappings(const FModifyContextOptions& Options)
{
    LastRequestOptions = Options;
    if (!bRebuildPending)
    {
        // The first request replaces whatever the last rebuild left in PendingOptions, since that
        // rebuild clears only the flag.
        PendingOptions = Options;
    }
    else
    {
        // One request that wants held keys kept is enough to keep them: 1 followed by 0 gives 0.
        // Notification goes the other way, so 0 followed by 1 gives 1.
        PendingOptions.bIgnoreAllPressedKeysUntilRelease &= Options.bIgnoreAllPressedKeysUntilRelease;
        PendingOptions.bNotifyUserSettings |= Options.bNotifyUserSettings;
    }
    PendingOptions.bForceImmediately = Options.bForceImmediately;
    bRebuildPending = true;
    // A forced request also carries out the earlier ones still waiting, with the merged options
    // and not just its own.
    if (Options.bForceImmediately)
    {
        RebuildControlMappingsIfPending();
    }
}

void UEnhancedInputLocalPlayerSubsystem::RebuildControlMappingsIfPending()
{
    if (bRebuildPending)
    {
        RebuildControlMappings(PendingOptions);
    }
}

void UEnhancedInputLocalPlayerSubsystem::RebuildControlMappings(const FModifyContextOptions& Options)
{
    bRebuildPending = false;
    LastRebuildOptions = Options;
    ++RebuildCount;

    std::erase_if(AppliedContexts, [](const FAppliedContext& A) { return A.Context == nullptr; });
    std::vector<FAppliedContext> Ordered = AppliedContexts;
    // Higher priorities come first, and the stable sort leaves ties in the order of adding: A at
    // 0, B at 5 and C at 0 become B, A, C. Sorting the copy keeps that order intact in
    // AppliedContexts for later rebuilds.
    std::stable_sort(Ordered.begin(), Ordered.end(), [](const FAppliedContext& A, const FAppliedContext& B) { return A.Priority > B.Priority; });

    std::vector<FEnhancedActionKeyMapping> Mappings;
    for (const FAppliedContext& Applied : Ordered)
    {
        for (const FEnhancedActionKeyMapping& Mapping : Applied.Context->GetMappings())
        {
            if (Mapping.Action)
            {
                Mappings.push_back(Mapping);
            }
        }
    }
    if (!PlayerInput)
    {
        return;
    }
    PlayerInput->SetAppliedMappings(std::move(Mappings));
    // This covers every button held at the moment, whether or not the new mappings use it.
    if (Options.bIgnoreAllPressedKeysUntilRelease)
    {
        PlayerInput->IgnorePressedKeysUntilRelease();
    }
}
