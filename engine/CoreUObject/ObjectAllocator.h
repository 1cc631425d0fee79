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
    // after their class is gone.
    static constexpr SIZE_T ObjectAlignment = 16;
    static void* AllocateZeroed(SIZE_T Size, SIZE_T Alignment);
    static void Free(void* Memory, SIZE_T Alignment);

    // Writes what an object is before its constructor runs.
    static void InitHeader(UObject* Object, UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags);
    // Gives a named object its slot and enters it in the name index.
    void Register(UObject* Object);
    // Takes the object out of the indexes and frees its slot; the caller destroys it.
    void Unregister(UObject* Object);

    UObject* FindFast(UClass* Class, const UObject* Outer, FName Name);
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
    std::recursive_mutex Mutex;
    std::multimap<std::pair<const UObject*, uint32>, UObject*> ByOuterAndName;
    int32 Calls[int32(EEngineCall::Count)] = {};
};

// How often the engine was asked to make a class, build one, build a function or build a package.
inline int32 GetEngineCallCount(EEngineCall Call) { return FObjectAllocator::Get().GetEngineCallCount(Call); }
