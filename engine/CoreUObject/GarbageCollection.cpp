#include "CoreUObject/GarbageCollection.h"

#include "CoreUObject/ObjectAllocator.h"
#include "CoreUObject/Package.h"
#include "CoreUObject/UObjectGlobals.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

namespace
{
// Holders come and go on any thread; the collector reports them on the game thread.
struct FGCObjectRegistry
{
    // Recursive: a holder may make or drop another holder while it reports.
    std::recursive_mutex Mutex;
    std::unordered_set<FGCObject*> Holders;

    static FGCObjectRegistry& Get()
    {
        static FGCObjectRegistry Instance;
        return Instance;
    }
};

std::atomic<bool> GIsCollecting{false};

// Guards hold it shared; a collection holds it alone.
std::shared_mutex& CollectionLock()
{
    static std::shared_mutex Lock;
    return Lock;
}
thread_local int32 GGuardDepth = 0;
// A guard made on the collecting thread itself (from a BeginDestroy, say) must not wait for the collection.
thread_local bool GThisThreadCollects = false;

std::vector<FString>& RecentlyFreed()
{
    static std::vector<FString> List;
    return List;
}

class FMarkingCollector final : public FReferenceCollector
{
public:
    explicit FMarkingCollector(FUObjectArray& InArray) : Array(InArray) {}

    void AddReferencedObject(UObject*& Object, const UObject* ReferencingObject) override
    {
        if (!Object)
        {
            return;
        }
        FUObjectItem* Item = Array.IndexToObject(Object->GetUniqueID());
        checkf(Item && Item->Object == Object,
               FString::Printf(TEXT("The collector was handed a reference to an object that does not exist (held by %s)"),
                               {ReferencingObject ? ReferencingObject->GetPathName() : FString(TEXT("a reference holder"))}));
        if (Item->bGarbage)
        {
            Object = nullptr;
            return;
        }
        MarkItem(*Item);
    }

    // For references that are not the collector's to clear: an object's class and outer, a property's type.
    void AddFixedReference(UObject* Object, const UObject* ReferencingObject)
    {
        AddReferencedObject(Object, ReferencingObject);
    }

    void MarkItem(FUObjectItem& Item)
    {
        if (!Item.bReachable && !Item.bGarbage)
        {
            Item.bReachable = true;
            Pending.push_back(Item.Object);
        }
    }

    bool PopPending(UObject*& Out)
    {
        if (Pending.empty())
        {
            return false;
        }
        Out = Pending.back();
        Pending.pop_back();
        return true;
    }

private:
    FUObjectArray& Array;
    std::vector<UObject*> Pending;
};

// The reflected properties of a layout that can hold a reference, found once per collection.
class FReferencePropertyCache
{
public:
    const std::vector<FProperty*>& Get(const UStruct* Struct)
    {
        auto [It, bAdded] = ByStruct.try_emplace(Struct);
        if (bAdded)
        {
            for (TFieldIterator Field(Struct); Field; ++Field)
            {
                if ((*Field)->ContainsObjectReference())
                {
                    It->second.push_back(*Field);
                }
            }
        }
        return It->second;
    }

private:
    std::unordered_map<const UStruct*, std::vector<FProperty*>> ByStruct;
};

// A reflected layout keeps alive the types its properties name, which nothing else may hold.
void ReportPropertyTypes(const UStruct* Struct, FMarkingCollector& Collector)
{
    for (FProperty* Property = Struct->ChildProperties; Property; Property = Property->Next)
    {
        switch (Property->GetKind())
        {
        case EPropertyKind::Object:
            Collector.AddFixedReference(static_cast<FObjectPropertyBase*>(Property)->PropertyClass, Struct);
            break;
        case EPropertyKind::Class:
            Collector.AddFixedReference(static_cast<FClassProperty*>(Property)->PropertyClass, Struct);
            Collector.AddFixedReference(static_cast<FClassProperty*>(Property)->MetaClass, Struct);
            break;
        case EPropertyKind::Struct:
            Collector.AddFixedReference(static_cast<FStructProperty*>(Property)->Struct, Struct);
            break;
        case EPropertyKind::MulticastInlineDelegate:
        case EPropertyKind::MulticastSparseDelegate:
            Collector.AddFixedReference(static_cast<FMulticastDelegateProperty*>(Property)->SignatureFunction, Struct);
            break;
        default:
            break;
        }
    }
}

void ReportObject(UObject* Object, FMarkingCollector& Collector, FReferencePropertyCache& Cache)
{
    UClass* Class = Object->GetClass();
    Collector.AddFixedReference(Class, Object);
    Collector.AddFixedReference(Object->GetOuter(), Object);

    for (FProperty* Property : Cache.Get(Class))
    {
        uint8* Value = static_cast<uint8*>(Property->ContainerPtrToValuePtr(Object));
        for (int32 Element = 0; Element < Property->ArrayDim; ++Element)
        {
            Property->AddReferencedObjects(Value + Element * Property->GetElementSize(), Collector);
        }
    }

    // A class made by content has no reporter of its own: its native base's holds for it.
    for (UClass* Reporting = Class; Reporting; Reporting = Reporting->GetSuperClass())
    {
        if (Reporting->ClassAddReferencedObjects)
        {
            Reporting->ClassAddReferencedObjects(Object, Collector);
            break;
        }
    }

    if (const UStruct* Struct = Cast<UStruct>(Object))
    {
        ReportPropertyTypes(Struct, Collector);
    }
}

void ReportHolders(FMarkingCollector& Collector)
{
    FGCObjectRegistry& Registry = FGCObjectRegistry::Get();
    std::lock_guard Guard(Registry.Mutex);
    // Iterated over a copy: a holder may register or unregister others while it reports.
    const std::vector<FGCObject*> Snapshot(Registry.Holders.begin(), Registry.Holders.end());
    for (FGCObject* Holder : Snapshot)
    {
        if (Registry.Holders.contains(Holder))
        {
            Holder->AddReferencedObjects(Collector);
        }
    }
}

bool HasGarbageOuter(const UObject* Object, FUObjectArray& Array)
{
    for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
    {
        const FUObjectItem* Item = Array.IndexToObject(Outer->GetUniqueID());
        if (Item && Item->Object == Outer && Item->bGarbage)
        {
            return true;
        }
    }
    return false;
}

int32 OuterDepth(const UObject* Object)
{
    int32 Depth = 0;
    for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
    {
        ++Depth;
    }
    return Depth;
}

// Objects are freed after everything that may still ask them something as it goes:
// instances before the reflection records that describe them, inner objects before their outers.
int32 DestructionStage(const UObject* Object)
{
    if (Cast<UClass>(Object) || Cast<UPackage>(Object))
    {
        return 2;
    }
    return Cast<UField>(Object) ? 1 : 0;
}

struct FDoomedObject
{
    int32 Index;
    int32 SerialNumber;
    int32 Stage;
    int32 Depth;
};

// The slot may have been freed, or given to another object, by the destruction of an earlier one.
UObject* ResolveDoomed(const FDoomedObject& Doomed)
{
    const FUObjectItem* Item = FUObjectArray::Get().IndexToObject(Doomed.Index);
    return Item && Item->Object && Item->SerialNumber == Doomed.SerialNumber ? Item->Object : nullptr;
}

std::vector<FDoomedObject> MarkAndFindUnreachable()
{
    // Held while marking so that no object is registered between the mark and the
    // list of what it did not reach.
    std::lock_guard Guard(FObjectAllocator::Get().Lock());
    FUObjectArray& Array = FUObjectArray::Get();
    const int32 Num = Array.Num();

    std::unordered_map<int32, std::vector<int32>> DefaultSubobjects;
    for (int32 Index = 0; Index < Num; ++Index)
    {
        FUObjectItem& Item = *Array.IndexToObject(Index);
        Item.bReachable = false;
        if (!Item.Object)
        {
            continue;
        }
        // Whatever lives inside a garbage object goes with it, so references to it are cleared too.
        if (!Item.bGarbage && HasGarbageOuter(Item.Object, Array))
        {
            Item.bGarbage = true;
        }
        if (Item.Object->HasAnyFlags(RF_DefaultSubObject) && Item.Object->GetOuter())
        {
            DefaultSubobjects[Item.Object->GetOuter()->GetUniqueID()].push_back(Index);
        }
    }

    FMarkingCollector Collector(Array);
    for (int32 Index = 0; Index < Num; ++Index)
    {
        FUObjectItem& Item = *Array.IndexToObject(Index);
        // Standalone objects are loaded assets: they stay for the whole run.
        if (Item.Object && (Item.bRootSet || Item.Object->HasAnyFlags(RF_Standalone)))
        {
            Collector.MarkItem(Item);
        }
    }
    ReportHolders(Collector);

    FReferencePropertyCache Cache;
    UObject* Object = nullptr;
    while (Collector.PopPending(Object))
    {
        ReportObject(Object, Collector, Cache);
        if (auto It = DefaultSubobjects.find(Object->GetUniqueID()); It != DefaultSubobjects.end())
        {
            for (int32 SubobjectIndex : It->second)
            {
                Collector.MarkItem(*Array.IndexToObject(SubobjectIndex));
            }
        }
    }

    std::vector<FDoomedObject> Doomed;
    for (int32 Index = 0; Index < Array.Num(); ++Index)
    {
        const FUObjectItem& Item = *Array.IndexToObject(Index);
        if (Item.Object && !Item.bReachable)
        {
            Doomed.push_back({Index, Item.SerialNumber, DestructionStage(Item.Object), OuterDepth(Item.Object)});
        }
    }
    return Doomed;
}
} // namespace

FGCObject::FGCObject()
{
    FGCObjectRegistry& Registry = FGCObjectRegistry::Get();
    std::lock_guard Guard(Registry.Mutex);
    Registry.Holders.insert(this);
}

FGCObject::FGCObject(const FGCObject&) : FGCObject() {}

FGCObject::~FGCObject()
{
    FGCObjectRegistry& Registry = FGCObjectRegistry::Get();
    std::lock_guard Guard(Registry.Mutex);
    Registry.Holders.erase(this);
}

bool FGCObject::GetReferencerPropertyName(UObject*, FString&) const
{
    return false;
}

FGCScopeGuard::FGCScopeGuard()
{
    if (GGuardDepth++ == 0 && !GThisThreadCollects)
    {
        CollectionLock().lock_shared();
        bLocked = true;
    }
}

FGCScopeGuard::~FGCScopeGuard()
{
    --GGuardDepth;
    if (bLocked)
    {
        CollectionLock().unlock_shared();
    }
}

bool IsGarbageCollecting()
{
    return GIsCollecting;
}

void CollectGarbage()
{
    if (FObjectInitializer* Construction = FObjectInitializer::GetCurrent())
    {
        UObject* Obj = Construction->GetObj();
        FatalError(FString::Printf(TEXT("CollectGarbage was called while %s is under construction: objects being built cannot be collected"),
                                   {Obj ? Obj->GetPathName() : FString(TEXT("an object"))}));
    }
    // A collection asked for while one runs (from a BeginDestroy, say), or inside a guard, is dropped.
    if (GThisThreadCollects || GGuardDepth > 0)
    {
        return;
    }
    // A collection asked for on another thread meanwhile waits for this one.
    std::unique_lock Exclusive(CollectionLock());
    GIsCollecting = true;
    GThisThreadCollects = true;

    std::vector<FDoomedObject> Doomed = MarkAndFindUnreachable();

    std::vector<FString> Freed;
    Freed.reserve(Doomed.size());
    for (const FDoomedObject& Entry : Doomed)
    {
        Freed.push_back(ResolveDoomed(Entry)->GetPathName());
    }

    // Every object hears of its end before any is freed: BeginDestroy may still look at the others.
    for (const FDoomedObject& Entry : Doomed)
    {
        UObject* Object = ResolveDoomed(Entry);
        if (Object && !Object->HasAnyFlags(RF_BeginDestroyed))
        {
            Object->BeginDestroy();
        }
    }

    std::stable_sort(Doomed.begin(), Doomed.end(), [](const FDoomedObject& A, const FDoomedObject& B) {
        return A.Stage != B.Stage ? A.Stage < B.Stage : A.Depth > B.Depth;
    });
    for (const FDoomedObject& Entry : Doomed)
    {
        if (UObject* Object = ResolveDoomed(Entry))
        {
            DestroyObjectNow(Object);
        }
    }

    RecentlyFreed() = std::move(Freed);
    GThisThreadCollects = false;
    GIsCollecting = false;
}

std::vector<FString> GetRecentlyFreedObjects()
{
    return RecentlyFreed();
}
