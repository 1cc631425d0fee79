#pragma once

#include "CoreUObject/ObjectArray.h"

#include <map>
#include <mutex>

enum class EEngineCall : uint8
{
    CreateClass,
    ConstructClass,
    ConstructFunction,
    ConstructPackage,
    Count
};

// Owns the storage of objects and the indexes over them (slots, outer and
// name). Objects may be made on several threads at once; the indexes are
// guarded, construction itself is not.
class FObjectAllocator
{
public:
    static FObjectAllocator& Get();
    static std::vector<FStaticClassFunction>& IntrinsicClasses();

    // Objects carry at most this alignment; one fixed value lets them be freed
    // after their class is gone. A cache line, so that an object's header and
    // the fields just after it are read in one.
    static constexpr SIZE_T ObjectAlignment = 64;
    static void* AllocateZeroed(SIZE_T Size, SIZE_T Alignment);
    static void Free(void* Memory, SIZE_T Alignment);

    // Writes what an object is before its constructor runs.
    static void InitHeader(UObject* Object, UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags);
    // Gives a named object its slot and enters it in the name index.
    void Register(UObject* Object);
    // Takes the object out of the indexes and frees its slot; the caller destroys it.
    void Unregister(UObject* Object);

    UObject* FindFast(UClass* Class, const UObject* Outer, FName Name);
    // The same, for a caller that holds Lock().
    UObject* FindFastLocked(UClass* Class, const UObject* Outer, FName Name) const;
    std::vector<UObject*> ObjectsWithOuter(const UObject* Outer);
    std::vector<UObject*> AllObjects();

    void SetRooted(const UObject* Object, bool bRooted);
    bool IsRooted(const UObject* Object);
    void MarkAsGarbage(const UObject* Object);
    bool IsGarbage(const UObject* Object);

    void CountEngineCall(EEngineCall Call);
    int32 GetEngineCallCount(EEngineCall Call);

    std::recursive_mutex& Lock() { return Mutex; }

private:
    // Open addressing over (outer, name), so that a find hashes once and allocates nothing.
    class FObjectHash
    {
    public:
        // Outer and name are given: the object may not be constructed yet.
        void Add(UObject* Object, const UObject* Outer, FName Name);
        void Remove(const UObject* Object);
        template <class F>
        UObject* Find(const UObject* Outer, FName Name, F&& Accept) const
        {
            if (Entries.empty())
            {
                return nullptr;
            }
            for (size_t Slot = SlotOf(Outer, Name);; Slot = (Slot + 1) & Mask)
            {
                const FEntry& Entry = Entries[Slot];
                if (!Entry.Object)
                {
                    return nullptr;
                }
                if (Entry.Outer == Outer && Entry.Name == Name && Accept(Entry.Object))
                {
                    return Entry.Object;
                }
            }
        }

    private:
        struct FEntry
        {
            const UObject* Outer = nullptr;
            FName Name;
            UObject* Object = nullptr;
        };
        size_t SlotOf(const UObject* Outer, FName Name) const
        {
            const uint64 Key = (reinterpret_cast<uintptr_t>(Outer) >> 4) * 0x9E3779B97F4A7C15ull ^ std::hash<FName>()(Name);
            return size_t(Key ^ (Key >> 29)) & Mask;
        }
        void Grow();

        std::vector<FEntry> Entries;
        size_t Mask = 0;
        size_t Count = 0;
    };

    std::recursive_mutex Mutex;
    FObjectHash ByOuterAndNameHash;
    // Ordered by outer, for the objects of one outer.
    std::multimap<std::pair<const UObject*, FName>, UObject*> ByOuterAndName;
    int32 Calls[int32(EEngineCall::Count)] = {};
};

// How often the engine was asked to make a class, build one, build a function or build a package.
inline int32 GetEngineCallCount(EEngineCall Call) { return FObjectAllocator::Get().GetEngineCallCount(Call); }
