#include "CoreUObject/SparseDelegate.h"

#include "CoreUObject/UObjectHooks.h"

#include <unordered_map>

namespace
{
using FEventMap = std::unordered_map<FName, std::shared_ptr<FScriptDelegateList>>;

// The methods do not lock: the caller must already hold Mutex. It is not recursive, so locking it
// again inside them would hang or worse.
struct FSparseStorage
{
    std::mutex Mutex;
    std::unordered_map<const UObject*, FEventMap> ByOwner;

    // Returns shared ownership, so the list outlives its entry if another thread erases the event
    // after the lock is released.
    std::shared_ptr<FScriptDelegateList> Find(const UObject* Owner, FName EventName)
    {
        auto OwnerIt = ByOwner.find(Owner);
        if (OwnerIt == ByOwner.end())
        {
            return nullptr;
        }
        auto EventIt = OwnerIt->second.find(EventName);
        return EventIt != OwnerIt->second.end() ? EventIt->second : nullptr;
    }

    // A broadcast already walking the event's bindings has its own copy and still
    // calls the removed ones whose targets live; later broadcasts see them gone.
    void Erase(const UObject* Owner, FName EventName)
    {
        auto OwnerIt = ByOwner.find(Owner);
        if (OwnerIt == ByOwner.end())
        {
            return;
        }
        if (auto EventIt = OwnerIt->second.find(EventName); EventIt != OwnerIt->second.end())
        {
            EventIt->second->Clear();
            OwnerIt->second.erase(EventIt);
        }
        // Drops the owner along with its last event, so the table does not collect owners with
        // empty maps.
        if (OwnerIt->second.empty())
        {
            ByOwner.erase(OwnerIt);
        }
    }

    // Runs for each destroyed object, whether or not it owns sparse events; one without an entry
    // ends at the lookup.
    void EraseOwner(const UObject* Owner)
    {
        auto OwnerIt = ByOwner.find(Owner);
        if (OwnerIt == ByOwner.end())
        {
            return;
        }
        for (auto& [Name, List] : OwnerIt->second)
        {
            List->Clear();
        }
        ByOwner.erase(OwnerIt);
    }
};

FSparseStorage& Storage()
{
    static FSparseStorage Instance;
    // Hooked with the storage's first use: no owner can hold bindings before it.
    static const bool bHooked = [] {
        // Without this, a new object allocated at a destroyed owner's address would find the old
        // owner's bindings under its own key.
        FObjectHooks::OnObjectDestroyed().push_back([](UObject* Object) {
            std::lock_guard Guard(Instance.Mutex);
            Instance.EraseOwner(Object);
        });
        return true;
    }();
    (void)bHooked;
    return Instance;
}

// Whether any binding is left once Remove is done; bindings whose target is gone count for none.
template <class FRemove>
bool RemoveAndAnswer(const UObject* Owner, FName EventName, FRemove&& Remove)
{
    FSparseStorage& Store = Storage();
    std::lock_guard Guard(Store.Mutex);
    std::shared_ptr<FScriptDelegateList> List = Store.Find(Owner, EventName);
    if (!List)
    {
        return false;
    }
    Remove(*List);
    // Makes the answer count live targets only. If X is gone and Y is removed from the list X, Y,
    // the dead X is dropped too, the entry is erased and the answer is false, which lets the owner
    // clear its bound flag.
    List->RemoveGone();
    if (List->IsEmpty())
    {
        // Goes through the storage's own Erase because FSparseDelegateStorage::Clear would lock
        // the mutex already held here.
        Store.Erase(Owner, EventName);
        return false;
    }
    return true;
}

// Hooked before main as well, so that the first use can never fall inside the
// destruction hooks' own run, where adding a hook would disturb it.
const bool GStorageReady = (Storage(), true);
} // namespace

bool FSparseDelegateStorage::Add(const UObject* Owner, FName EventName, const FScriptDelegate& Delegate)
{
    UObject* Target = Delegate.GetUObject();
    // Checked before the table is touched, since the lookup with [] below creates entries and a
    // refused binding would leave an empty one behind.
    if (!Owner || !Target || !Target->FindFunction(Delegate.GetFunctionName()))
    {
        return false;
    }
    FSparseStorage& Store = Storage();
    std::lock_guard Guard(Store.Mutex);
    // A reference to the map's own slot: the new list assigned below has to land in the table, not
    // in a local copy.
    std::shared_ptr<FScriptDelegateList>& List = Store.ByOwner[Owner][EventName];
    if (!List)
    {
        List = std::make_shared<FScriptDelegateList>();
    }
    List->Add(Delegate);
    return true;
}

bool FSparseDelegateStorage::RemoveAll(const UObject* Owner, FName EventName, const UObject* UserObject)
{
    return RemoveAndAnswer(Owner, EventName, [&](FScriptDelegateList& List) { List.RemoveAll(UserObject); });
}

bool FSparseDelegateStorage::Remove(const UObject* Owner, FName EventName, const UObject* UserObject, FName FunctionName)
{
    // Takes out one binding only, so if the same function was added twice, the first call answers
    // true and the second removes the last copy.
    return RemoveAndAnswer(Owner, EventName, [&](FScriptDelegateList& List) { List.Remove(UserObject, FunctionName); });
}

bool FSparseDelegateStorage::Contains(const UObject* Owner, FName EventName, const UObject* UserObject, FName FunctionName)
{
    FSparseStorage& Store = Storage();
    std::lock_guard Guard(Store.Mutex);
    std::shared_ptr<FScriptDelegateList> List = Store.Find(Owner, EventName);
    return List && List->Contains(UserObject, FunctionName);
}

// Does not touch the owner's bound flag; FSparseEvent::Clear resets it after this call.
void FSparseDelegateStorage::Clear(const UObject* Owner, FName EventName)
{
    FSparseStorage& Store = Storage();
    std::lock_guard Guard(Store.Mutex);
    Store.Erase(Owner, EventName);
}

void FSparseDelegateStorage::Broadcast(const UObject* Owner, FName EventName, void* Parms)
{
    FSparseStorage& Store = Storage();
    std::shared_ptr<FScriptDelegateList> List;
    {
        // Held for the lookup alone. FScriptDelegateList::Broadcast locks the same mutex for its
        // snapshot, so keeping it here would make the thread wait for itself.
        std::lock_guard Guard(Store.Mutex);
        List = Store.Find(Owner, EventName);
    }
    if (List)
    {
        FScriptDelegateList::Broadcast(std::move(List), Parms, &Store.Mutex);
    }
}

std::vector<FScriptDelegate> FSparseDelegateStorage::GetBindings(const UObject* Owner, FName EventName)
{
    FSparseStorage& Store = Storage();
    std::lock_guard Guard(Store.Mutex);
    std::shared_ptr<FScriptDelegateList> List = Store.Find(Owner, EventName);
    // Returns a copy, because a reference into the list could change under the caller once the
    // lock is released.
    return List ? List->GetBindings() : std::vector<FScriptDelegate>();
}

// Can answer false while the owner's bIsBound is still true: a target's destruction does not
// update that flag.
bool FSparseDelegateStorage::IsBound(const UObject* Owner, FName EventName)
{
    FSparseStorage& Store = Storage();
    std::lock_guard Guard(Store.Mutex);
    std::shared_ptr<FScriptDelegateList> List = Store.Find(Owner, EventName);
    return List && List->HasLiveBinding();
}
