#pragma once

#include "CoreUObject/ContentLoader.h"
#include "CoreUObject/GarbageCollection.h"

namespace ConstructorHelpersInternal
{
// A content path written as a package path names the class it generates:
// "/Dir/Asset" becomes "/Dir/Asset.Asset_C". A path that has a "." already,
// or no "/", is used unchanged.
FString CompleteClassPath(const FString& PathName);
UClass* FindOrLoadClass(FString& PathName, UClass* BaseClass);
} // namespace ConstructorHelpersInternal

struct ConstructorHelpers
{
    // Stops the program when no object is under construction.
    static void CheckIfIsInConstructor(const TCHAR* ObjectToFind);
    // "Class'/Path/Asset'" becomes "/Path/Asset"; a lone quote is reported.
    static void StripObjectClass(FString& PathName, bool bAssumeClass = false);
    // "CDO Constructor (<class under construction>): Failed to find <path>\n",
    // to the debugger output and to the log as an error.
    static void FailedToFind(const TCHAR* ObjectToFind);

    template <class T>
    struct FClassFinder : public FGCObject
    {
        TSubclassOf<T> Class;

        explicit FClassFinder(const TCHAR* ClassToFind)
        {
            CheckIfIsInConstructor(ClassToFind);
            FString PathName(ClassToFind);
            StripObjectClass(PathName, true);
            Class = ConstructorHelpersInternal::FindOrLoadClass(PathName, T::StaticClass());
            if (!Class.Get())
            {
                FailedToFind(*PathName);
            }
        }

        bool Succeeded() const { return Class.Get() != nullptr; }

        void AddReferencedObjects(FReferenceCollector& Collector) override
        {
            UClass* ReferencedClass = Class.Get() && Class.Get()->IsChildOf(T::StaticClass()) ? Class.Get() : nullptr;
            if (ReferencedClass)
            {
                Collector.AddReferencedObject(ReferencedClass);
            }
            Class = ReferencedClass;
        }

        FString GetReferencerName() const override { return TEXT("FClassFinder"); }
    };
};
