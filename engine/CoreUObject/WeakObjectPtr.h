#pragma once

#include "CoreUObject/ObjectArray.h"

// A reference that does not keep its object alive and yields none once the
// object is destroyed or marked as garbage.
struct FWeakObjectPtr
{
    FWeakObjectPtr() = default;
    FWeakObjectPtr(const UObject* Object) { *this = Object; }
    FWeakObjectPtr& operator=(const UObject* Object);

    UObject* Get() const;
    bool IsValid() const { return Get() != nullptr; }
    // Set once, whatever has become of the object since.
    bool IsExplicitlyNull() const { return ObjectIndex < 0; }
    void Reset() { ObjectIndex = -1; ObjectSerialNumber = 0; }
    bool HasSameIndexAndSerialNumber(const FWeakObjectPtr& Other) const
    {
        return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber;
    }
    friend bool operator==(const FWeakObjectPtr& A, const FWeakObjectPtr& B) { return A.HasSameIndexAndSerialNumber(B); }

private:
    int32 ObjectIndex = -1;
    int32 ObjectSerialNumber = 0;
};

template <class T>
class TWeakObjectPtr
{
public:
    TWeakObjectPtr() = default;
    TWeakObjectPtr(const T* Object) : Weak(Object) {}
    TWeakObjectPtr& operator=(const T* Object) { Weak = Object; return *this; }
    T* Get() const { return static_cast<T*>(Weak.Get()); }
    T* operator->() const { return Get(); }
    bool IsValid() const { return Weak.IsValid(); }
    explicit operator bool() const { return IsValid(); }
    void Reset() { Weak.Reset(); }
    friend bool operator==(const TWeakObjectPtr& A, const TWeakObjectPtr& B) { return A.Weak == B.Weak; }
    const FWeakObjectPtr& GetWeak() const { return Weak; }

private:
    FWeakObjectPtr Weak;
};
