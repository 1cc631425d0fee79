#pragma once

#include "CoreUObject/DelegateMacros.h"
#include "CoreUObject/GarbageCollection.h"
#include "CoreUObject/SparseDelegate.h"
#include "CoreUObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class ULifetimeTestObject;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLifetimeTestEvent, int32, Value);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLifetimeTestPickUp, ULifetimeTestObject*, PickedBy);
DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_OneParam(FLifetimeTestSparseEvent, ULifetimeTestObject, OnSparseEvent, int32, Value);

// A reflected structure that holds a reference.
struct FLifetimeTestStruct
{
    UObject* Inner = nullptr;
    int32 Count = 0;
};

// The one test class: reflected references (a plain one, a fixed array, a
// structure, a class), a native reference its class reports and one it does
// not, an inline and a sparse event, and two reflected handlers.
class ULifetimeTestObject : public UObject
{
    DECLARE_CLASS(ULifetimeTestObject, UObject)

public:
    ULifetimeTestObject() {}

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);
    void BeginDestroy() override;

    // Reflected handlers: log "<name>:<value>", then run the one-shot action.
    void OnEvent(int32 Value);
    void OnPickUp(ULifetimeTestObject* PickedBy);

    UObject* Ref = nullptr;
    UObject* Pair[2] = {nullptr, nullptr};
    FLifetimeTestStruct Held;
    UClass* ClassRef = nullptr;
    UObject* NativeRef = nullptr;
    UObject* Unreported = nullptr;

    FLifetimeTestEvent Event;
    FLifetimeTestSparseEvent OnSparseEvent;

    // Run once, by the next handler call or BeginDestroy: they may destroy this object.
    std::function<void()> Action;
    std::function<void()> OnBeginDestroy;
};

// Its constructor makes a default subobject named "Sub".
class ULifetimeTestOwner : public ULifetimeTestObject
{
    DECLARE_CLASS(ULifetimeTestOwner, ULifetimeTestObject)

public:
    ULifetimeTestOwner();
    ULifetimeTestObject* Sub = nullptr;
};

// Asks for a collection from its constructor.
class ULifetimeCollectsWhileBuilt : public UObject
{
    DECLARE_CLASS(ULifetimeCollectsWhileBuilt, UObject)

public:
    ULifetimeCollectsWhileBuilt();
};

FName SparseTestEventName();
// What the handlers logged, in call order.
std::vector<std::string>& CallLog();

// A holder outside the object system.
class FLifetimeTestHolder : public FGCObject
{
public:
    explicit FLifetimeTestHolder(ULifetimeTestObject* InHeld = nullptr) : Held(InHeld) {}
    void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Held); }
    FString GetReferencerName() const override { return TEXT("FLifetimeTestHolder"); }
    ULifetimeTestObject* Held;
};

// Objects are made in the transient package by name; the ones a test roots are
// unrooted after it, and a collection leaves nothing of one test to the next.
class FLifetimeTest : public ::testing::Test
{
protected:
    template <class T = ULifetimeTestObject>
    T* Make(const char* Name, bool bRooted = false, UObject* Outer = nullptr)
    {
        T* Object = NewObject<T>(Outer, T::StaticClass(), FName(Name));
        if (bRooted)
        {
            Object->AddToRoot();
            Rooted.emplace_back(Object);
        }
        return Object;
    }

    // Drops what the test rooted or held and collects, as between two tests.
    void ReleaseAll()
    {
        for (const FWeakObjectPtr& Weak : Rooted)
        {
            if (UObject* Object = Weak.Get())
            {
                Object->RemoveFromRoot();
            }
        }
        Rooted.clear();
        Holder.Held = nullptr;
        CollectGarbage();
        CallLog().clear();
    }

    void TearDown() override { ReleaseAll(); }

    static bool IsAlive(const FWeakObjectPtr& Weak) { return Weak.Get() != nullptr; }
    static bool WasFreed(const FString& Path)
    {
        const std::vector<FString> Freed = GetRecentlyFreedObjects();
        return std::find(Freed.begin(), Freed.end(), Path) != Freed.end();
    }

    FLifetimeTestHolder Holder;

private:
    std::vector<FWeakObjectPtr> Rooted;
};
