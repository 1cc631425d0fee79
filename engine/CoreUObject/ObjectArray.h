#pragma once

#include "CoreUObject/Object.h"

// Every live object has a slot here. A slot keeps a serial number that changes
// each time the slot is given to a new object, so that a weak reference to a
// destroyed object never resolves to the object that took its slot.
struct FUObjectItem
{
    UObject* Object = nullptr;
    int32 SerialNumber = 0;
    // Where the slot stands in the list of live slots.
    int32 LivePosition = -1;
    bool bRootSet = false;
    // The object's RF_Standalone and RF_DefaultSubObject, mirrored.
    bool bStandalone = false;
    bool bDefaultSubobject = false;
    bool bGarbage = false;
    bool bReachable = false;
};

class FUObjectArray
{
public:
    static FUObjectArray& Get();

    int32 AllocateSlot(UObject* Object);
    void FreeSlot(int32 Index);

    FUObjectItem* IndexToObject(int32 Index)
    {
        return Index >= 0 && size_t(Index) < Items.size() ? &Items[size_t(Index)] : nullptr;
    }
    const FUObjectItem* IndexToObject(int32 Index) const
    {
        return Index >= 0 && size_t(Index) < Items.size() ? &Items[size_t(Index)] : nullptr;
    }
    FUObjectItem& ObjectToItem(const UObject* Object);
    int32 Num() const { return int32(Items.size()); }
    int32 GetObjectCount() const { return int32(LiveSlots.size()); }

    // Marks an object as garbage, once; the collector skips looking for garbage outers while none is marked.
    void MarkGarbage(FUObjectItem& Item)
    {
        GarbageCount += Item.bGarbage ? 0 : 1;
        Item.bGarbage = true;
    }
    int32 GetGarbageCount() const { return GarbageCount; }

    // The slots of live objects, in no particular order: what the collector walks,
    // so that its cost follows the live objects and not the most ever held.
    const std::vector<int32>& GetLiveSlots() const { return LiveSlots; }

    // Every live object, in slot order.
    template <class F>
    void ForEachObject(F&& Visit) const
    {
        for (const FUObjectItem& Item : Items)
        {
            if (Item.Object)
            {
                Visit(Item.Object);
            }
        }
    }

private:
    std::vector<FUObjectItem> Items;
    std::vector<int32> FreeSlots;
    std::vector<int32> LiveSlots;
    int32 NextSerial = 1;
    int32 GarbageCount = 0;
};
