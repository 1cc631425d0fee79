#include "CoreUObject/ObjectArray.h"

#include "CoreUObject/WeakObjectPtr.h"

#include <limits>

FUObjectArray& FUObjectArray::Get()
{
    static FUObjectArray Instance;
    return Instance;
}

int32 FUObjectArray::AllocateSlot(UObject* Object)
{
    int32 Index;
    if (!FreeSlots.empty())
    {
        Index = FreeSlots.back();
        FreeSlots.pop_back();
    }
    else
    {
        Index = int32(Items.size());
        Items.emplace_back();
    }
    // A serial number is never given twice, so a weak reference to any earlier tenant of the slot stays none.
    checkf(NextSerial < std::numeric_limits<int32>::max(), FString(TEXT("The object array ran out of serial numbers")));
    FUObjectItem& Item = Items[size_t(Index)];
    Item = FUObjectItem{};
    Item.Object = Object;
    Item.SerialNumber = NextSerial++;
    Item.LivePosition = int32(LiveSlots.size());
    LiveSlots.push_back(Index);
    return Index;
}

void FUObjectArray::FreeSlot(int32 Index)
{
    FUObjectItem& Item = Items[size_t(Index)];
    check(Item.Object);
    GarbageCount -= Item.bGarbage ? 1 : 0;
    const int32 Last = LiveSlots.back();
    LiveSlots[size_t(Item.LivePosition)] = Last;
    Items[size_t(Last)].LivePosition = Item.LivePosition;
    LiveSlots.pop_back();
    Item = FUObjectItem{};
    FreeSlots.push_back(Index);
}

FUObjectItem& FUObjectArray::ObjectToItem(const UObject* Object)
{
    FUObjectItem* Item = IndexToObject(Object->GetUniqueID());
    check(Item && Item->Object == Object);
    return *Item;
}

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
    if (Object)
    {
        const FUObjectItem& Item = FUObjectArray::Get().ObjectToItem(Object);
        ObjectIndex = Object->GetUniqueID();
        ObjectSerialNumber = Item.SerialNumber;
    }
    else
    {
        Reset();
    }
    return *this;
}

UObject* FWeakObjectPtr::Get() const
{
    const FUObjectItem* Item = FUObjectArray::Get().IndexToObject(ObjectIndex);
    // If slot 7 was stored with serial 12 and now holds an object with serial 40, the result is
    // null.
    if (!Item || !Item->Object || Item->SerialNumber != ObjectSerialNumber || Item->bGarbage)
    {
        return nullptr;
    }
    return Item->Object;
}
