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
// the collector asks every live one in every collection.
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

// Marks from the root set, the registered holders and everything they reach,
// then destroys and frees what nothing reached.
void CollectGarbage();

// The objects the last collections freed, by path: for tests and diagnostics.
std::vector<FString> GetRecentlyFreedObjects();
