#include "CoreUObject/ObjectAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include <sys/mman.h>

namespace
{
// Objects live in 2 MB chunks backed by huge pages where the system grants
// them, one size class per chunk: a level's hundreds of thousands of objects
// then sit on a few dozen pages instead of tens of thousands, and walking them
// (a tick, a collection, a query) does not miss the translation buffer on
// every object. The chunks lie in one reserved range, so that a free can tell
// a pooled block from a large one by its address.
//
// Under the sanitizers every object has an allocation of its own instead, so
// that their checks see each one.
class FObjectPool
{
public:
    static constexpr SIZE_T ChunkSize = SIZE_T(2) << 20;
    static constexpr SIZE_T Granule = 64;
    // Larger objects are rare (worlds, classes) and come from the system heap.
    static constexpr SIZE_T MaxPooledSize = 8192;
    static constexpr SIZE_T NumClasses = MaxPooledSize / Granule;
    // Address space only: chunks are committed as they are needed.
    static constexpr SIZE_T ReservedSize = SIZE_T(64) << 30;

    // Never destroyed: objects may still be freed by other statics' destructors at exit.
    static FObjectPool& Get()
    {
        static FObjectPool* const Pool = new FObjectPool();
        return *Pool;
    }

    // Null when the block is not for the pool.
    void* Allocate(SIZE_T Size)
    {
        if (Size == 0 || Size > MaxPooledSize || !Base)
        {
            return nullptr;
        }
        const SIZE_T Class = (Size + Granule - 1) / Granule - 1;
        std::lock_guard Guard(Mutex);
        FSizeClass& Sizes = Classes[Class];
        if (!Sizes.FreeList && !Sizes.Freed.empty())
        {
            // Handed out again lowest address first: what is made together then
            // lies in memory in the order it was made, as in fresh chunks, and
            // a walk over it in that order runs forwards through memory.
            std::sort(Sizes.Freed.begin(), Sizes.Freed.end(), std::greater<>());
            for (void* Memory : Sizes.Freed)
            {
                FFreeBlock* Block = static_cast<FFreeBlock*>(Memory);
                Block->Next = Sizes.FreeList;
                Sizes.FreeList = Block;
            }
            Sizes.Freed.clear();
        }
        if (FFreeBlock* Block = Sizes.FreeList)
        {
            Sizes.FreeList = Block->Next;
            return Block;
        }
        const SIZE_T BlockSize = BlockSizeOf(Class);
        if (Sizes.Next == nullptr || Sizes.Next + BlockSize > Sizes.End)
        {
            char* Chunk = CommitChunk(Class);
            if (!Chunk)
            {
                return nullptr;
            }
            // The chunk's first granule says which class it serves.
            Sizes.Next = Chunk + Granule;
            Sizes.End = Chunk + ChunkSize;
        }
        void* Block = Sizes.Next;
        Sizes.Next += BlockSize;
        return Block;
    }

    bool Owns(const void* Memory) const
    {
        const char* Bytes = static_cast<const char*>(Memory);
        return Base && Bytes >= Base && Bytes < Base + ReservedSize;
    }

    void Free(void* Memory)
    {
        const uintptr_t ChunkAddress = reinterpret_cast<uintptr_t>(Memory) & ~uintptr_t(ChunkSize - 1);
        const SIZE_T Class = *reinterpret_cast<const SIZE_T*>(ChunkAddress);
        std::lock_guard Guard(Mutex);
        Classes[Class].Freed.push_back(Memory);
    }

private:
    // An odd number of cache lines: objects of one class placed at a stride of
    // a power of two would all share a few sets of every cache (huge pages keep
    // the stride in the physical address too), and walking them would keep
    // evicting what it had just fetched.
    static SIZE_T BlockSizeOf(SIZE_T Class)
    {
        const SIZE_T Lines = Class + 1;
        return (Lines % 2 == 0 ? Lines + 1 : Lines) * Granule;
    }

    struct FFreeBlock
    {
        FFreeBlock* Next;
    };
    struct FSizeClass
    {
        FFreeBlock* FreeList = nullptr;
        // Given back since the free list was last filled, in no order.
        std::vector<void*> Freed;
        char* Next = nullptr;
        char* End = nullptr;
    };

    FObjectPool()
    {
#ifndef KORVANTH_SYSTEM_OBJECT_HEAP
        // One chunk more than the range, so that it can start on a chunk boundary.
        void* Range = mmap(nullptr, ReservedSize + ChunkSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (Range != MAP_FAILED)
        {
            const uintptr_t Aligned = (reinterpret_cast<uintptr_t>(Range) + ChunkSize - 1) & ~uintptr_t(ChunkSize - 1);
            Base = reinterpret_cast<char*>(Aligned);
        }
#endif
    }

    char* CommitChunk(SIZE_T Class)
    {
        if (Committed + ChunkSize > ReservedSize)
        {
            return nullptr;
        }
        char* Chunk = Base + Committed;
        if (mprotect(Chunk, ChunkSize, PROT_READ | PROT_WRITE) != 0)
        {
            return nullptr;
        }
        // Advice only: without huge pages the pool still works, on small pages.
        (void)madvise(Chunk, ChunkSize, MADV_HUGEPAGE);
        Committed += ChunkSize;
        *reinterpret_cast<SIZE_T*>(Chunk) = Class;
        return Chunk;
    }

    std::mutex Mutex;
    char* Base = nullptr;
    SIZE_T Committed = 0;
    FSizeClass Classes[NumClasses];
};
} // namespace

FObjectAllocator& FObjectAllocator::Get()
{
    static FObjectAllocator Instance;
    return Instance;
}

std::vector<FStaticClassFunction>& FObjectAllocator::IntrinsicClasses()
{
    // Being local to the function, the list is built on first use, so registrants in other source
    // files can add to it during static initialisation in whatever order they run.
    static std::vector<FStaticClassFunction> List;
    return List;
}

void* FObjectAllocator::AllocateZeroed(SIZE_T Size, SIZE_T Alignment)
{
    void* Memory = Alignment <= FObjectPool::Granule ? FObjectPool::Get().Allocate(Size) : nullptr;
    if (!Memory)
    {
        Memory = ::operator new(Size, std::align_val_t(Alignment));
    }
    std::memset(Memory, 0, Size);
    return Memory;
}

void FObjectAllocator::Free(void* Memory, SIZE_T Alignment)
{
    if (FObjectPool::Get().Owns(Memory))
    {
        FObjectPool::Get().Free(Memory);
        return;
    }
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
    // No slot has index -1, so flag lookups fail their check until Register assigns a real one.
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
