#pragma once

#include "CoreUObject/Class.h"

// What the collector hands to everything that reports references. A reported
// reference to an object that is garbage is cleared in place.
class FReferenceCollector
{
public:
    virtual ~FReferenceCollector() = default;
    virtual void AddReferencedObject(UObject*& Object, const UObject* ReferencingObject = nullptr) = 0;

    template <class T>
    void AddReferencedObject(T*& Object, const UObject* ReferencingObject = nullptr)
    {
        UObject* Ref = Object;
        AddReferencedObject(Ref, ReferencingObject);
        Object = static_cast<T*>(Ref);
    }
    template <class T>
    void AddReferencedObject(TSubclassOf<T>& Class, const UObject* ReferencingObject = nullptr)
    {
        UObject* Ref = Class.Get();
        AddReferencedObject(Ref, ReferencingObject);
        Class = static_cast<UClass*>(Ref);
    }
};

// A holder outside the object system whose references keep objects alive:
// the collector asks every live one in every collection. Holders may be made and
// dropped on any thread. A holder is registered before its own constructor is
// done and stays so until after its destructor: a thread that makes or drops
// holders (or objects) while another may collect does so under an FGCScopeGuard.
class FGCObject
{
public:
    FGCObject();
    FGCObject(const FGCObject&);
    FGCObject& operator=(const FGCObject&) { return *this; }
    virtual ~FGCObject();
    virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
    virtual FString GetReferencerName() const = 0;
    virtual bool GetReferencerPropertyName(UObject* Object, FString& OutPropertyName) const;
};

// While any thread holds one, no collection runs: a collection asked for on
// another thread waits, one asked for on the holding thread is ignored.
class FGCScopeGuard
{
public:
    FGCScopeGuard();
    ~FGCScopeGuard();
    FGCScopeGuard(const FGCScopeGuard&) = delete;
    FGCScopeGuard& operator=(const FGCScopeGuard&) = delete;

private:
    bool bLocked = false;
};

// Marks from the root set, the registered holders and everything they reach,
// then destroys and frees what nothing reached. Stops the program when called
// while an object is under construction on this thread; a request made while a
// collection runs is ignored.
void CollectGarbage();
bool IsGarbageCollecting();

// The objects the last collection freed, by path: for tests and diagnostics.
std::vector<FString> GetRecentlyFreedObjects();
