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

// The paths of the last collection's freed objects, kept as the names along each
// outer chain: a path's text is built only when someone asks for it.
struct FFreedPathRecord
{
    // Innermost first; each name with the separator that stands before it in the path.
    struct FLink
    {
        FName Name;
        char16_t Separator;
    };
    std::vector<FLink> Links;
    // Where each object's links begin in Links.
    std::vector<uint32> Starts;

    void Clear()
    {
        Links.clear();
        Starts.clear();
    }

    // The same path as UObject::GetPathName.
    void Add(const UObject* Object)
    {
        Starts.push_back(uint32(Links.size()));
        for (const UObject* Link = Object; Link; Link = Link->GetOuter())
        {
            const UObject* Outer = Link->GetOuter();
            const bool bOuterIsTopLevel = Outer && Outer->GetOuter() && Cast<UPackage>(Outer->GetOuter()) && !Cast<UPackage>(Outer);
            Links.push_back({Link->GetFName(), !Outer ? u'\0' : bOuterIsTopLevel ? u':' : u'.'});
        }
    }

    std::vector<FString> Paths() const
    {
        std::vector<FString> Out;
        Out.reserve(Starts.size());
        for (size_t Object = 0; Object < Starts.size(); ++Object)
        {
            const size_t End = Object + 1 < Starts.size() ? Starts[Object + 1] : Links.size();
            std::u16string Path;
            for (size_t Link = End; Link-- > Starts[Object];)
            {
                if (Links[Link].Separator)
                {
                    Path += Links[Link].Separator;
                }
                Path += Links[Link].Name.ToString().Str();
            }
            Out.emplace_back(std::move(Path));
        }
        return Out;
    }
};

FFreedPathRecord& RecentlyFreed()
{
    static FFreedPathRecord Record;
    return Record;
}

// An object reached and marked, or a reference to one not looked at yet.
struct FPendingReference
{
    UObject* Object;
    const UObject* ReferencingObject;
    bool bMarked;
};

class FMarkingCollector final : public FReferenceCollector
{
public:
    FMarkingCollector(FUObjectArray& InArray, std::vector<FPendingReference>& InPending) : Array(InArray), Pending(InPending) {}

    // Once no object is garbage, no reference needs clearing: the object is then looked
    // at only when it comes off the stack, where the next ones are fetched ahead.
    void SetReferencesNeedClearing(bool bInNeedClearing) { bReferencesNeedClearing = bInNeedClearing; }

    void AddReferencedObject(UObject*& Object, const UObject* ReferencingObject) override
    {
        if (!Object)
        {
            return;
        }
        if (!bReferencesNeedClearing)
        {
            Pending.push_back({Object, ReferencingObject, false});
            return;
        }
        FUObjectItem& Item = CheckedItem(Object, ReferencingObject);
        if (Item.bGarbage)
        {
            Object = nullptr;
            return;
        }
        MarkItem(Item);
    }

    // For references that are not the collector's to clear: an object's class and outer, a property's type.
    void AddFixedReference(UObject* Object, const UObject* ReferencingObject)
    {
        if (Object)
        {
            MarkItem(CheckedItem(Object, ReferencingObject));
        }
    }

    void MarkItem(FUObjectItem& Item)
    {
        if (!Item.bReachable && !Item.bGarbage)
        {
            Item.bReachable = true;
            Pending.push_back({Item.Object, nullptr, true});
        }
    }

    bool PopPending(UObject*& Out)
    {
        while (!Pending.empty())
        {
            constexpr size_t FetchAhead = 8;
            if (Pending.size() > FetchAhead)
            {
                __builtin_prefetch(Pending[Pending.size() - 1 - FetchAhead].Object);
            }
            const FPendingReference Next = Pending.back();
            Pending.pop_back();
            if (!Next.bMarked)
            {
                FUObjectItem& Item = CheckedItem(Next.Object, Next.ReferencingObject);
                if (Item.bReachable || Item.bGarbage)
                {
                    continue;
                }
                Item.bReachable = true;
            }
            Out = Next.Object;
            return true;
        }
        return false;
    }

private:
    FUObjectItem& CheckedItem(UObject* Object, const UObject* ReferencingObject)
    {
        FUObjectItem* Item = Array.IndexToObject(Object->GetUniqueID());
        checkf(Item && Item->Object == Object,
               FString::Printf(TEXT("The collector was handed a reference to an object that does not exist (held by %s)"),
                               {ReferencingObject ? ReferencingObject->GetPathName() : FString(TEXT("a reference holder"))}));
        return *Item;
    }

    FUObjectArray& Array;
    std::vector<FPendingReference>& Pending;
    bool bReferencesNeedClearing = true;
};

// What the collector asks of each class, found once per collection: the reflected
// properties that can hold a reference, the native reporter, whether its objects are layouts.
struct FClassReferenceInfo
{
    std::vector<FProperty*> ReferenceProperties;
    FClassAddReferencedObjects Reporter = nullptr;
    bool bIsStruct = false;
};

class FReferencePropertyCache
{
public:
    const FClassReferenceInfo& Get(const UClass* Class)
    {
        // Objects of one class tend to come together.
        if (Class == LastClass)
        {
            return *LastInfo;
        }
        auto [It, bAdded] = ByClass.try_emplace(Class);
        if (bAdded)
        {
            FClassReferenceInfo& Info = It->second;
            for (TFieldIterator Field(Class); Field; ++Field)
            {
                if ((*Field)->ContainsObjectReference())
                {
                    Info.ReferenceProperties.push_back(*Field);
                }
            }
            // A class made by content has no reporter of its own: its native base's holds for it.
            for (const UClass* Reporting = Class; Reporting; Reporting = Reporting->GetSuperClass())
            {
                if (Reporting->ClassAddReferencedObjects)
                {
                    Info.Reporter = Reporting->ClassAddReferencedObjects;
                    break;
                }
            }
            if (Info.Reporter == &UObject::AddReferencedObjects)
            {
                Info.Reporter = nullptr;
            }
            Info.bIsStruct = Class->IsChildOf(UStruct::StaticClass());
        }
        LastClass = Class;
        LastInfo = &It->second;
        return It->second;
    }

private:
    std::unordered_map<const UClass*, FClassReferenceInfo> ByClass;
    const UClass* LastClass = nullptr;
    const FClassReferenceInfo* LastInfo = nullptr;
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

    const FClassReferenceInfo& Info = Cache.Get(Class);
    for (FProperty* Property : Info.ReferenceProperties)
    {
        uint8* Value = static_cast<uint8*>(Property->ContainerPtrToValuePtr(Object));
        for (int32 Element = 0; Element < Property->ArrayDim; ++Element)
        {
            Property->AddReferencedObjects(Value + Element * Property->GetElementSize(), Collector);
        }
    }
    if (Info.Reporter)
    {
        Info.Reporter(Object, Collector);
    }
    if (Info.bIsStruct)
    {
        ReportPropertyTypes(static_cast<const UStruct*>(Object), Collector);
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

// Kept from one collection to the next, so that a steady collection allocates little.
struct FCollectionScratch
{
    std::vector<FPendingReference> Pending;
    // (outer's slot, default subobject's slot)
    std::vector<std::pair<int32, int32>> DefaultSubobjects;
    std::vector<FDoomedObject> Doomed;
};

FCollectionScratch& Scratch()
{
    static FCollectionScratch Instance;
    return Instance;
}

// Every pass walks the live slots only, so a collection costs what is alive, not the most ever held.
std::vector<FDoomedObject>& MarkAndFindUnreachable()
{
    // Held while marking so that no object is registered between the mark and the
    // list of what it did not reach.
    std::lock_guard Guard(FObjectAllocator::Get().Lock());
    FUObjectArray& Array = FUObjectArray::Get();
    FCollectionScratch& Work = Scratch();
    Work.Pending.clear();
    Work.DefaultSubobjects.clear();
    Work.Doomed.clear();
    FMarkingCollector Collector(Array, Work.Pending);

    const std::vector<int32>& Live = Array.GetLiveSlots();
    const bool bAnyGarbage = Array.GetGarbageCount() > 0;
    for (size_t Position = 0; Position < Live.size(); ++Position)
    {
        // The pass reads slots only, fetched a few ahead; objects are read where their slot says so.
        constexpr size_t FetchAhead = 16;
        if (Position + 2 * FetchAhead < Live.size())
        {
            __builtin_prefetch(Array.IndexToObject(Live[Position + 2 * FetchAhead]));
        }
        const int32 Index = Live[Position];
        FUObjectItem& Item = *Array.IndexToObject(Index);
        Item.bReachable = false;
        UObject* Object = Item.Object;
        // Whatever lives inside a garbage object goes with it, so references to it are cleared too.
        if (bAnyGarbage && !Item.bGarbage && HasGarbageOuter(Object, Array))
        {
            Array.MarkGarbage(Item);
        }
        if (Item.bDefaultSubobject && Object->GetOuter())
        {
            Work.DefaultSubobjects.emplace_back(Object->GetOuter()->GetUniqueID(), Index);
        }
        // Standalone objects are loaded assets: they stay for the whole run.
        if (Item.bRootSet || Item.bStandalone)
        {
            Collector.MarkItem(Item);
        }
    }
    Collector.SetReferencesNeedClearing(Array.GetGarbageCount() > 0);
    ReportHolders(Collector);

    FReferencePropertyCache Cache;
    auto Drain = [&] {
        UObject* Object = nullptr;
        while (Collector.PopPending(Object))
        {
            ReportObject(Object, Collector, Cache);
        }
    };
    // A default subobject lives as long as its outer: reached outers keep theirs, until nothing changes.
    for (bool bChanged = true; bChanged;)
    {
        Drain();
        bChanged = false;
        for (const auto& [OuterIndex, SubobjectIndex] : Work.DefaultSubobjects)
        {
            FUObjectItem& Subobject = *Array.IndexToObject(SubobjectIndex);
            if (!Subobject.bReachable && !Subobject.bGarbage && Array.IndexToObject(OuterIndex)->bReachable)
            {
                Collector.MarkItem(Subobject);
                Drain();
                bChanged = true;
            }
        }
    }

    for (const int32 Index : Live)
    {
        const FUObjectItem& Item = *Array.IndexToObject(Index);
        if (!Item.bReachable)
        {
            Work.Doomed.push_back({Index, Item.SerialNumber, DestructionStage(Item.Object), OuterDepth(Item.Object)});
        }
    }
    // In slot order, as the sweep has always gone.
    std::sort(Work.Doomed.begin(), Work.Doomed.end(), [](const FDoomedObject& A, const FDoomedObject& B) { return A.Index < B.Index; });
    return Work.Doomed;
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

    std::vector<FDoomedObject>& Doomed = MarkAndFindUnreachable();

    FFreedPathRecord& Freed = RecentlyFreed();
    Freed.Clear();
    for (const FDoomedObject& Entry : Doomed)
    {
        Freed.Add(ResolveDoomed(Entry));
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

    GThisThreadCollects = false;
    GIsCollecting = false;
}

std::vector<FString> GetRecentlyFreedObjects()
{
    return RecentlyFreed().Paths();
}
