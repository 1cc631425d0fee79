#pragma once

#include "Engine/LocalPlayer.h"
#include "EnhancedInput/EnhancedPlayerInput.h"
#include "EnhancedInput/InputMappingContext.h"

#include <cstring>
#include <unordered_map>
#include <vector>

// How a change to a player's mapping contexts takes effect.
struct FModifyContextOptions
{
    // The unused bits are cleared too, so that equal options are equal bytes.
    FModifyContextOptions()
    {
        std::memset(static_cast<void*>(this), 0, sizeof(*this));
        bIgnoreAllPressedKeysUntilRelease = 1;
    }

    // Keys held when the mappings are rebuilt read zero until they are released.
    uint8 bIgnoreAllPressedKeysUntilRelease : 1;
    // Rebuild within the call rather than as the next frame's input begins.
    uint8 bForceImmediately : 1;
    uint8 bNotifyUserSettings : 1;
};
static_assert(sizeof(FModifyContextOptions) == 1, "the options are one byte");

// The input of one local player: its player input and the mapping contexts it
// has applied, from which the player input's key mappings are rebuilt.
class UEnhancedInputLocalPlayerSubsystem : public ULocalPlayerSubsystem
{
    DECLARE_CLASS(UEnhancedInputLocalPlayerSubsystem, ULocalPlayerSubsystem)

public:
    explicit UEnhancedInputLocalPlayerSubsystem(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    // Makes the player input.
    void Initialize() override;
    UEnhancedPlayerInput* GetPlayerInput() const { return PlayerInput; }

    // A null context is ignored. A context already applied takes the new priority.
    void AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority,
                           const FModifyContextOptions& Options = FModifyContextOptions());
    void RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions& Options = FModifyContextOptions());
    void ClearAllMappings(const FModifyContextOptions& Options = FModifyContextOptions());
    bool HasMappingContext(const UInputMappingContext* MappingContext, int32* OutFoundPriority = nullptr) const;
    // Context to priority.
    std::unordered_map<const UInputMappingContext*, int32> GetAppliedContexts() const;

    // Requests made before the rebuild runs are merged: keys are ignored only
    // if every request asked for it.
    void RequestRebuildControlMappings(const FModifyContextOptions& Options = FModifyContextOptions());
    // Called as the player input begins a frame.
    void RebuildControlMappingsIfPending();

    bool IsRebuildPending() const { return bRebuildPending; }
    int32 GetRebuildCount() const { return RebuildCount; }
    const FModifyContextOptions& GetLastRequestOptions() const { return LastRequestOptions; }
    // What the last rebuild ran with, after merging.
    const FModifyContextOptions& GetLastRebuildOptions() const { return LastRebuildOptions; }

private:
    struct FAppliedContext
    {
        const UInputMappingContext* Context = nullptr;
        int32 Priority = 0;
    };

    void RebuildControlMappings(const FModifyContextOptions& Options);

    UEnhancedPlayerInput* PlayerInput = nullptr;
    // In the order they were first added, which breaks ties of priority.
    std::vector<FAppliedContext> AppliedContexts;
    bool bRebuildPending = false;
    FModifyContextOptions PendingOptions;
    FModifyContextOptions LastRequestOptions;
    FModifyContextOptions LastRebuildOptions;
    int32 RebuildCount = 0;
};
