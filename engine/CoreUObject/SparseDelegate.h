#pragma once

#include "CoreUObject/ScriptDelegates.h"

// A multicast event whose bindings live outside the owner, in the engine's
// storage keyed by owner and event name; the owner keeps only whether any are bound.
struct FSparseDelegate
{
    bool bIsBound = false;
    bool IsBound() const { return bIsBound; }
};

// The engine's storage of sparse-event bindings, guarded by its own lock.
// An owner's bindings go when the owner is destroyed.
struct FSparseDelegateStorage
{
    // Appends the binding, with no check for an equal one; false (and nothing
    // added) when its target is gone or has no reflected function of its name.
    static bool Add(const UObject* Owner, FName EventName, const FScriptDelegate& Delegate);
    // Removes every binding of that event whose target is the object; answers
    // whether any binding of the event remains.
    static bool RemoveAll(const UObject* Owner, FName EventName, const UObject* UserObject);
    static void Clear(const UObject* Owner, FName EventName);
    // Calls the event's bindings with its parameter block, over a snapshot.
    static void Broadcast(const UObject* Owner, FName EventName, void* Parms);
    static std::vector<FScriptDelegate> GetBindings(const UObject* Owner, FName EventName);
    static bool IsBound(const UObject* Owner, FName EventName);
};
