#include "CoreUObject/ObjectAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

FObjectAllocator& FObjectAllocator::Get()
{
    static FObjectAllocator Instance;
    return Instance;
}

std::vector<FStaticClassFunction>& FObjectAllocator::IntrinsicClasses()
{
    static std::vector<FStaticClassFunction> List;
    return List;
}

void* FObjectAllocator::AllocateZeroed(SIZE_T Size, SIZE_T Alignment)
{
    void* Memory = ::operator new(Size, std::align_val_t(Alignment));
    std::memset(Memory, 0, Size);
    return Memory;
}

void FObjectAllocator::Free(void* Memory, SIZE_T Alignment)
{
    ::operator delete(Memory, std::align_val_t(Alignment));
}

// Both run on storage whose constructor has not run yet, so it has no virtual
// table for the sanitizer to check.
__attribute__((no_sanitize("vptr"))) void FObjectAllocator::InitHeader(UObject* Object, UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
    UObjectBase* Base = Object;
    Base->ClassPrivate = Class;
    Base->OuterPrivate = Outer;
    Base->NamePrivate = Name;
    Base->ObjectFlags = Flags;
    Base->InternalIndex = -1;
}

__attribute__((no_sanitize("vptr"))) void FObjectAllocator::Register(UObject* Object)
{
    std::lock_guard Guard(Mutex);
    UObjectBase* Base = Object;
    Base->InternalIndex = FUObjectArray::Get().AllocateSlot(Object);
    Base->MirrorFlagsForCollector();
    ByOuterAndName.emplace(std::make_pair(static_cast<const UObject*>(Base->OuterPrivate), Base->NamePrivate), Object);
    ByOuterAndNameHash.Add(Object, Base->OuterPrivate, Base->NamePrivate);
}

__attribute__((no_sanitize("vptr"))) void UObjectBase::MirrorFlagsForCollector()
{
    // Before the object has its slot (its index is not yet its own), Register mirrors them.
    if (FUObjectItem* Item = FUObjectArray::Get().IndexToObject(InternalIndex); Item && Item->Object == static_cast<UObject*>(this))
    {
        Item->bStandalone = (ObjectFlags & RF_Standalone) != 0;
        Item->bDefaultSubobject = (ObjectFlags & RF_DefaultSubObject) != 0;
    }
}

void FObjectAllocator::Unregister(UObject* Object)
{
    std::lock_guard Guard(Mutex);
    ByOuterAndNameHash.Remove(Object);
    auto Range = ByOuterAndName.equal_range(std::make_pair(static_cast<const UObject*>(Object->GetOuter()), Object->GetFName()));
    for (auto It = Range.first; It != Range.second; ++It)
    {
        if (It->second == Object)
        {
            ByOuterAndName.erase(It);
            break;
        }
    }
    FUObjectArray::Get().FreeSlot(Object->GetUniqueID());
}

UObject* FObjectAllocator::FindFast(UClass* Class, const UObject* Outer, FName Name)
{
    std::lock_guard Guard(Mutex);
    return FindFastLocked(Class, Outer, Name);
}

UObject* FObjectAllocator::FindFastLocked(UClass* Class, const UObject* Outer, FName Name) const
{
    FUObjectArray& Array = FUObjectArray::Get();
    // While nothing is garbage, a find need not look at the slot of what it found.
    const bool bAnyGarbage = Array.GetGarbageCount() > 0;
    return ByOuterAndNameHash.Find(Outer, Name, [Class, &Array, bAnyGarbage](UObject* Found) {
        return (!Class || Found->IsA(Class)) && !(bAnyGarbage && Array.ObjectToItem(Found).bGarbage);
    });
}

void FObjectAllocator::FObjectHash::Add(UObject* Object, const UObject* Outer, FName Name)
{
    if ((Count + 1) * 2 > Entries.size())
    {
        Grow();
    }
    size_t Slot = SlotOf(Outer, Name);
    while (Entries[Slot].Object)
    {
        Slot = (Slot + 1) & Mask;
    }
    Entries[Slot] = FEntry{Outer, Name, Object};
    ++Count;
}

void FObjectAllocator::FObjectHash::Remove(const UObject* Object)
{
    size_t Slot = SlotOf(Object->GetOuter(), Object->GetFName());
    while (Entries[Slot].Object != Object)
    {
        check(Entries[Slot].Object);
        Slot = (Slot + 1) & Mask;
    }
    // Later entries of the same run move back into the hole, so that no probe stops short of them.
    size_t Hole = Slot;
    for (size_t Next = (Hole + 1) & Mask; Entries[Next].Object; Next = (Next + 1) & Mask)
    {
        const size_t Home = SlotOf(Entries[Next].Outer, Entries[Next].Name);
        const bool bHomeInHoleToNext = Hole <= Next ? (Home > Hole && Home <= Next) : (Home > Hole || Home <= Next);
        if (!bHomeInHoleToNext)
        {
            Entries[Hole] = Entries[Next];
            Hole = Next;
        }
    }
    Entries[Hole] = FEntry{};
    --Count;
}

void FObjectAllocator::FObjectHash::Grow()
{
    std::vector<FEntry> Old = std::move(Entries);
    Entries.assign(std::max<size_t>(1024, Old.size() * 2), FEntry{});
    Mask = Entries.size() - 1;
    Count = 0;
    for (const FEntry& Entry : Old)
    {
        if (Entry.Object)
        {
            Add(Entry.Object, Entry.Outer, Entry.Name);
        }
    }
}

std::vector<UObject*> FObjectAllocator::ObjectsWithOuter(const UObject* Outer)
{
    std::lock_guard Guard(Mutex);
    std::vector<UObject*> Out;
    auto First = ByOuterAndName.lower_bound(std::make_pair(Outer, FName()));
    for (auto It = First; It != ByOuterAndName.end() && It->first.first == Outer; ++It)
    {
        Out.push_back(It->second);
    }
    // Slot order is creation order for live objects made in sequence: callers rely on it.
    std::sort(Out.begin(), Out.end(), [](UObject* A, UObject* B) { return A->GetUniqueID() < B->GetUniqueID(); });
    return Out;
}

std::vector<UObject*> FObjectAllocator::AllObjects()
{
    std::lock_guard Guard(Mutex);
    std::vector<UObject*> Out;
    FUObjectArray::Get().ForEachObject([&](UObject* O) { Out.push_back(O); });
    return Out;
}

void FObjectAllocator::SetRooted(const UObject* Object, bool bRooted)
{
    std::lock_guard Guard(Mutex);
    FUObjectArray::Get().ObjectToItem(Object).bRootSet = bRooted;
}

bool FObjectAllocator::IsRooted(const UObject* Object)
{
    std::lock_guard Guard(Mutex);
    return FUObjectArray::Get().ObjectToItem(Object).bRootSet;
}

void FObjectAllocator::MarkAsGarbage(const UObject* Object)
{
    std::lock_guard Guard(Mutex);
    FUObjectArray& Array = FUObjectArray::Get();
    Array.MarkGarbage(Array.ObjectToItem(Object));
}

bool FObjectAllocator::IsGarbage(const UObject* Object)
{
    std::lock_guard Guard(Mutex);
    return FUObjectArray::Get().ObjectToItem(Object).bGarbage;
}

void FObjectAllocator::CountEngineCall(EEngineCall Call)
{
    std::lock_guard Guard(Mutex);
    ++Calls[int32(Call)];
}

int32 FObjectAllocator::GetEngineCallCount(EEngineCall Call)
{
    std::lock_guard Guard(Mutex);
    return Calls[int32(Call)];
}
