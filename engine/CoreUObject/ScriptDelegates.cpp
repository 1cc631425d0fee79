#include "CoreUObject/ScriptDelegates.h"

#include "CoreUObject/Class.h"

#include <algorithm>

// Replaces any earlier binding and does not check that the target's class has the function. A
// wrong name shows only when ProcessDelegate runs; until then IsBound still answers true.
void FScriptDelegate::BindUFunction(UObject* InObject, FName InFunctionName)
{
    Object = InObject;
    FunctionName = InFunctionName;
}

void FScriptDelegate::Unbind()
{
    Object.Reset();
    FunctionName = NAME_None;
}

bool FScriptDelegate::IsBound() const
{
    return !FunctionName.IsNone() && Object.Get() != nullptr;
}

// A null object answers false even for a delegate without a target, so RemoveAll(nullptr) on a
// list removes nothing.
bool FScriptDelegate::IsBoundToObject(const UObject* InObject) const
{
    // By slot and serial number, so that a target marked as garbage can still be unbound.
    return InObject && Object == FWeakObjectPtr(InObject);
}

// Parms is passed on untouched, so the caller must lay it out as the bound function expects.
void FScriptDelegate::ProcessDelegate(void* Parms) const
{
    UObject* Target = Object.Get();
    if (!Target)
    {
        return;
    }
    UFunction* Function = Target->FindFunction(FunctionName);
    checkf(Function, FString::Printf(TEXT("A delegate is bound to %s::%s, but the class %s has no function of that name"),
                                     {Target->GetPathName(), FunctionName.ToString(), Target->GetClass()->GetName()}));
    Target->ProcessEvent(Function, Parms);
}

void FScriptDelegateList::Add(const FScriptDelegate& Delegate)
{
    // Pruning before the append keeps a list that is only ever added to from piling up dead
    // targets.
    RemoveGone();
    Bindings.push_back(Delegate);
}

bool FScriptDelegateList::Contains(const FScriptDelegate& Delegate) const
{
    return std::find(Bindings.begin(), Bindings.end(), Delegate) != Bindings.end();
}

bool FScriptDelegateList::Contains(const UObject* InObject, FName InFunctionName) const
{
    return std::any_of(Bindings.begin(), Bindings.end(), [&](const FScriptDelegate& Binding) {
        return Binding.GetFunctionName() == InFunctionName && Binding.IsBoundToObject(InObject);
    });
}

// Takes out one binding and keeps the order of the rest: removing A from A, B, A leaves B, A. The
// erase invalidates iterators and references obtained through GetBindings.
template <class FPredicate>
void FScriptDelegateList::RemoveFirstWhere(FPredicate&& Predicate)
{
    auto It = std::find_if(Bindings.begin(), Bindings.end(), Predicate);
    if (It != Bindings.end())
    {
        Bindings.erase(It);
    }
}

void FScriptDelegateList::Remove(const FScriptDelegate& Delegate)
{
    RemoveFirstWhere([&](const FScriptDelegate& Binding) { return Binding == Delegate; });
}

void FScriptDelegateList::Remove(const UObject* InObject, FName InFunctionName)
{
    RemoveFirstWhere([&](const FScriptDelegate& Binding) {
        return Binding.GetFunctionName() == InFunctionName && Binding.IsBoundToObject(InObject);
    });
}

namespace
{
template <class FPredicate>
void EraseWhere(std::vector<FScriptDelegate>& Bindings, FPredicate&& Predicate)
{
    // remove_if moves the kept bindings forward in their order and erase cuts off the tail, so one
    // pass drops all matches and the calling order survives.
    Bindings.erase(std::remove_if(Bindings.begin(), Bindings.end(), Predicate), Bindings.end());
}
} // namespace

void FScriptDelegateList::RemoveAll(const UObject* InObject)
{
    EraseWhere(Bindings, [&](const FScriptDelegate& Binding) { return Binding.IsBoundToObject(InObject); });
}

void FScriptDelegateList::RemoveGone()
{
    EraseWhere(Bindings, [](const FScriptDelegate& Binding) { return Binding.GetUObject() == nullptr; });
}

void FScriptDelegateList::Clear()
{
    Bindings.clear();
}

bool FScriptDelegateList::HasLiveBinding() const
{
    return std::any_of(Bindings.begin(), Bindings.end(), [](const FScriptDelegate& Binding) { return Binding.IsBound(); });
}

void FScriptDelegateList::Broadcast(std::shared_ptr<FScriptDelegateList> List, void* Parms, std::mutex* Lock)
{
    std::vector<FScriptDelegate> Snapshot;
    {
        // With no mutex given, the default unique_lock owns nothing and its destructor does
        // nothing. With one, the lock ends with this block, so a handler can take the same mutex
        // itself.
        std::unique_lock<std::mutex> Held = Lock ? std::unique_lock<std::mutex>(*Lock) : std::unique_lock<std::mutex>();
        Snapshot = List->Bindings;
    }
    // Every binding that stood when the broadcast began is called, unless its
    // target has gone since; what the handlers add or remove counts from the
    // next broadcast. Only the locals are touched from here on: any handler may
    // have destroyed whatever holds the delegate.
    for (const FScriptDelegate& Binding : Snapshot)
    {
        Binding.ProcessDelegate(Parms);
    }
}

// Copies the bindings into a new list instead of sharing the pointer; otherwise an Add on one
// delegate would show up in the other. An empty source gives a null list.
FMulticastScriptDelegate::FMulticastScriptDelegate(const FMulticastScriptDelegate& Other)
    : List(Other.List && !Other.List->IsEmpty() ? std::make_shared<FScriptDelegateList>(*Other.List) : nullptr)
{
}

FMulticastScriptDelegate& FMulticastScriptDelegate::operator=(const FMulticastScriptDelegate& Other)
{
    if (this != &Other)
    {
        // A broadcast already running over the bindings being replaced keeps its own
        // copy and still calls every one of them; the new bindings count from the next.
        FMulticastScriptDelegate Copy(Other);
        *this = std::move(Copy);
    }
    return *this;
}

FMulticastScriptDelegate& FMulticastScriptDelegate::operator=(FMulticastScriptDelegate&& Other) noexcept
{
    // Without this test, moving a delegate onto itself would clear its own bindings.
    if (this != &Other)
    {
        if (List)
        {
            List->Clear();
        }
        // Leaves Other with a null list, so it reads as unbound and can be bound again.
        List = std::move(Other.List);
    }
    return *this;
}

FMulticastScriptDelegate::~FMulticastScriptDelegate()
{
    if (List)
    {
        List->Clear();
    }
}

// For the adding methods only. Removals and queries test List themselves, so they never allocate.
FScriptDelegateList& FMulticastScriptDelegate::MutableList()
{
    if (!List)
    {
        List = std::make_shared<FScriptDelegateList>();
    }
    return *List;
}

void FMulticastScriptDelegate::Add(const FScriptDelegate& Delegate)
{
    MutableList().Add(Delegate);
}

void FMulticastScriptDelegate::AddUnique(const FScriptDelegate& Delegate)
{
    // Equal means the same target and the same function name; another function of that target is
    // still added.
    if (!List || !List->Contains(Delegate))
    {
        MutableList().Add(Delegate);
    }
}

void FMulticastScriptDelegate::Remove(const FScriptDelegate& Delegate)
{
    if (List)
    {
        List->Remove(Delegate);
    }
}

void FMulticastScriptDelegate::Remove(const UObject* InObject, FName InFunctionName)
{
    if (List)
    {
        List->Remove(InObject, InFunctionName);
    }
}

void FMulticastScriptDelegate::RemoveAll(const UObject* InObject)
{
    if (List)
    {
        List->RemoveAll(InObject);
    }
}

void FMulticastScriptDelegate::Clear()
{
    if (List)
    {
        List->Clear();
    }
}

bool FMulticastScriptDelegate::IsBound() const
{
    return List && List->HasLiveBinding();
}

bool FMulticastScriptDelegate::Contains(const UObject* InObject, FName InFunctionName) const
{
    return List && List->Contains(InObject, InFunctionName);
}

void FMulticastScriptDelegate::ProcessMulticastDelegate(void* Parms) const
{
    // Tests for entries, not live ones: when all targets are gone, IsBound answers false, yet this
    // still copies the list and skips each binding.
    if (List && !List->IsEmpty())
    {
        FScriptDelegateList::Broadcast(List, Parms);
    }
}

const std::vector<FScriptDelegate>& FMulticastScriptDelegate::GetInvocationList() const
{
    // Lets an unbound delegate return a reference too. A caller who keeps that reference will not
    // see later additions, as the first Add creates a different vector.
    static const std::vector<FScriptDelegate> None;
    return List ? List->GetBindings() : None;
}

FName HandlerNameFromLiteral(const TCHAR* Literal)
{
    // A string view may not be built from a null pointer, so null is read as empty text.
    const std::u16string_view Text(Literal ? Literal : u"");
    // Searching again one character past each match makes ":::" end on its last pair.
    size_t Last = std::u16string_view::npos;
    for (size_t At = Text.find(u"::"); At != std::u16string_view::npos; At = Text.find(u"::", At + 1))
    {
        Last = At;
    }
    // In "&AMyActor::OnHit" the pair is at 9, so the name starts at 11: "OnHit". In "A:::B" the
    // matches are at 1 and 2, and the last gives "B", not ":B". Text without a pair is used whole,
    // including any leading "&".
    const std::u16string_view Name = Last == std::u16string_view::npos ? Text : Text.substr(Last + 2);
    return FName(FString(Name));
}
