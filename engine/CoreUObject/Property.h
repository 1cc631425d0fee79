#pragma once

#include "CoreUObject/Object.h"

class UStruct;
class UScriptStruct;
class FReferenceCollector;

// What a property holds; script code is checked against it.
enum class EPropertyKind : uint8
{
    Object,
    Class,
    Struct,
    Float,
    Int,
    Bool,
    MulticastInlineDelegate,
    MulticastSparseDelegate,
};

const TCHAR* LexToString(EPropertyKind Kind);

// A reflected field of a class, a structure or a parameter block.
class FProperty
{
public:
    FProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize, EPropertyKind InKind);
    virtual ~FProperty() = default;

    FName GetFName() const { return Name; }
    EPropertyKind GetKind() const { return Kind; }
    EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
    bool HasAnyPropertyFlags(EPropertyFlags F) const { return (PropertyFlags & F) != 0; }
    bool HasAllPropertyFlags(EPropertyFlags F) const { return (PropertyFlags & F) == F; }
    int32 GetOffset() const { return Offset; }
    int32 GetElementSize() const { return ElementSize; }
    int32 GetSize() const { return ElementSize * ArrayDim; }
    int32 ArrayDim = 1;
    EObjectFlags ObjectFlags = RF_NoFlags;
    UStruct* GetOwnerStruct() const { return Owner; }

    void* ContainerPtrToValuePtr(void* Container) const { return static_cast<uint8*>(Container) + Offset; }
    const void* ContainerPtrToValuePtr(const void* Container) const { return static_cast<const uint8*>(Container) + Offset; }

    virtual void InitializeValue(void* Dest) const;
    virtual void DestroyValue(void*) const {}
    virtual void CopySingleValue(void* Dest, const void* Src) const;
    // Reports the strong object references held in the value.
    virtual void AddReferencedObjects(void*, FReferenceCollector&) const {}
    virtual bool ContainsObjectReference() const { return false; }

    FProperty* Next = nullptr;

protected:
    UStruct* Owner;
    FName Name;
    EPropertyFlags PropertyFlags;
    int32 Offset;
    int32 ElementSize;
    EPropertyKind Kind;
};

class FObjectPropertyBase : public FProperty
{
public:
    FObjectPropertyBase(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset, EPropertyKind InKind, UClass* InPropertyClass);
    UClass* PropertyClass;
    UObject* GetObjectPropertyValue(const void* ValuePtr) const { return *static_cast<UObject* const*>(ValuePtr); }
    void SetObjectPropertyValue(void* ValuePtr, UObject* Value) const { *static_cast<UObject**>(ValuePtr) = Value; }
    void AddReferencedObjects(void* ValuePtr, FReferenceCollector& Collector) const override;
    bool ContainsObjectReference() const override { return true; }
};

class FObjectProperty : public FObjectPropertyBase
{
public:
    static constexpr EPropertyKind StaticKind = EPropertyKind::Object;
    FObjectProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset, UClass* InPropertyClass)
        : FObjectPropertyBase(InOwner, InName, InFlags, InOffset, StaticKind, InPropertyClass) {}
};

class FClassProperty : public FObjectPropertyBase
{
public:
    static constexpr EPropertyKind StaticKind = EPropertyKind::Class;
    // PropertyClass is the class of the value (UClass); MetaClass bounds what it may hold.
    FClassProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset, UClass* InPropertyClass, UClass* InMetaClass)
        : FObjectPropertyBase(InOwner, InName, InFlags, InOffset, StaticKind, InPropertyClass), MetaClass(InMetaClass) {}
    UClass* MetaClass;
};

class FStructProperty : public FProperty
{
public:
    static constexpr EPropertyKind StaticKind = EPropertyKind::Struct;
    FStructProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset, UScriptStruct* InStruct);
    UScriptStruct* Struct;
    void InitializeValue(void* Dest) const override;
    void DestroyValue(void* Dest) const override;
    void CopySingleValue(void* Dest, const void* Src) const override;
    void AddReferencedObjects(void* ValuePtr, FReferenceCollector& Collector) const override;
    bool ContainsObjectReference() const override;
};

class FFloatProperty : public FProperty
{
public:
    static constexpr EPropertyKind StaticKind = EPropertyKind::Float;
    FFloatProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset)
        : FProperty(InOwner, InName, InFlags, InOffset, sizeof(float), StaticKind) {}
};

class FIntProperty : public FProperty
{
public:
    static constexpr EPropertyKind StaticKind = EPropertyKind::Int;
    FIntProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset)
        : FProperty(InOwner, InName, InFlags, InOffset, sizeof(int32), StaticKind) {}
};

// A bool, native (a whole byte) or a bit of a byte. Its place is found by
// running a locator on a zeroed block and taking the first byte it set.
class FBoolProperty : public FProperty
{
public:
    static constexpr EPropertyKind StaticKind = EPropertyKind::Bool;
    FBoolProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, uint32 InElementSize, SIZE_T SizeOfOuter,
                  void (*SetBit)(void*));
    // A whole-byte bool at a known place, as content lays its variables out.
    FBoolProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset);
    bool IsNativeBool() const { return FieldMask == 0xFF; }
    bool GetPropertyValue(const void* ValuePtr) const { return (*static_cast<const uint8*>(ValuePtr) & FieldMask) != 0; }
    void SetPropertyValue(void* ValuePtr, bool bValue) const
    {
        uint8& Byte = *static_cast<uint8*>(ValuePtr);
        Byte = uint8((Byte & ~FieldMask) | (bValue ? ByteMask : 0));
    }
    void CopySingleValue(void* Dest, const void* Src) const override;
    uint8 ByteMask = 0;
    uint8 FieldMask = 0;
};

class FMulticastDelegateProperty : public FProperty
{
public:
    FMulticastDelegateProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize,
                               EPropertyKind InKind, UFunction* InSignature)
        : FProperty(InOwner, InName, InFlags, InOffset, InElementSize, InKind), SignatureFunction(InSignature) {}
    UFunction* SignatureFunction;
    // An inline delegate holds an FMulticastScriptDelegate in place; a sparse
    // one holds nothing but its bound flag, its bindings live in the engine.
    void InitializeValue(void* Dest) const override;
    void DestroyValue(void* Dest) const override;
    void CopySingleValue(void* Dest, const void* Src) const override;
};

template <class T>
T* CastField(FProperty* Property)
{
    return Property && Property->GetKind() == T::StaticKind ? static_cast<T*>(Property) : nullptr;
}

// The properties of a struct and its bases, base first.
class TFieldIterator
{
public:
    explicit TFieldIterator(const UStruct* Struct, bool bIncludeSuper = true);
    FProperty* operator*() const { return Current; }
    explicit operator bool() const { return Current != nullptr; }
    TFieldIterator& operator++();

private:
    std::vector<FProperty*> All;
    size_t Index = 0;
    FProperty* Current = nullptr;
};
