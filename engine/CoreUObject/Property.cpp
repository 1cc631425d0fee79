#include "CoreUObject/Property.h"

#include "CoreUObject/Class.h"
#include "CoreUObject/GarbageCollection.h"

#include <cstring>

const TCHAR* LexToString(EPropertyKind Kind)
{
    switch (Kind)
    {
    case EPropertyKind::Object: return TEXT("object reference");
    case EPropertyKind::Class: return TEXT("class reference");
    case EPropertyKind::Struct: return TEXT("structure");
    case EPropertyKind::Float: return TEXT("float");
    case EPropertyKind::Int: return TEXT("int32");
    case EPropertyKind::Bool: return TEXT("bool");
    case EPropertyKind::MulticastInlineDelegate: return TEXT("multicast delegate");
    case EPropertyKind::MulticastSparseDelegate: return TEXT("sparse multicast delegate");
    }
    return TEXT("unknown");
}

FProperty::FProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize, EPropertyKind InKind)
    : Owner(InOwner), Name(InName), PropertyFlags(InFlags), Offset(InOffset), ElementSize(InElementSize), Kind(InKind)
{
}

void FProperty::InitializeValue(void* Dest) const
{
    std::memset(Dest, 0, size_t(GetSize()));
}

void FProperty::CopySingleValue(void* Dest, const void* Src) const
{
    if (Dest != Src)
    {
        std::memcpy(Dest, Src, size_t(ElementSize));
    }
}

FObjectPropertyBase::FObjectPropertyBase(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset, EPropertyKind InKind,
                                         UClass* InPropertyClass)
    : FProperty(InOwner, InName, InFlags, InOffset, sizeof(UObject*), InKind), PropertyClass(InPropertyClass)
{
}

void FObjectPropertyBase::AddReferencedObjects(void* ValuePtr, FReferenceCollector& Collector) const
{
    Collector.AddReferencedObject(*static_cast<UObject**>(ValuePtr));
}

FStructProperty::FStructProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset, UScriptStruct* InStruct)
    : FProperty(InOwner, InName, InFlags, InOffset, InStruct->PropertiesSize, StaticKind), Struct(InStruct)
{
}

void FStructProperty::InitializeValue(void* Dest) const
{
    if (Struct->Ops.Construct)
    {
        Struct->Ops.Construct(Dest);
    }
    else
    {
        FProperty::InitializeValue(Dest);
    }
}

void FStructProperty::DestroyValue(void* Dest) const
{
    if (Struct->Ops.Destruct)
    {
        Struct->Ops.Destruct(Dest);
    }
}

void FStructProperty::CopySingleValue(void* Dest, const void* Src) const
{
    if (Dest == Src)
    {
        return;
    }
    if (Struct->Ops.Copy)
    {
        Struct->Ops.Copy(Dest, Src);
    }
    else
    {
        Struct->CopyScriptStruct(Dest, Src);
    }
}

void FStructProperty::AddReferencedObjects(void* ValuePtr, FReferenceCollector& Collector) const
{
    if (Struct->Ops.AddStructReferencedObjects)
    {
        Struct->Ops.AddStructReferencedObjects(ValuePtr, Collector);
    }
    for (TFieldIterator It(Struct); It; ++It)
    {
        (*It)->AddReferencedObjects((*It)->ContainerPtrToValuePtr(ValuePtr), Collector);
    }
}

bool FStructProperty::ContainsObjectReference() const
{
    if (Struct->Ops.AddStructReferencedObjects)
    {
        return true;
    }
    for (TFieldIterator It(Struct); It; ++It)
    {
        if ((*It)->ContainsObjectReference())
        {
            return true;
        }
    }
    return false;
}

FBoolProperty::FBoolProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, uint32 InElementSize, SIZE_T SizeOfOuter,
                             void (*SetBit)(void*))
    : FProperty(InOwner, InName, InFlags, 0, int32(InElementSize), StaticKind)
{
    checkf(SetBit && SizeOfOuter > 0, FString::Printf(TEXT("Bool property %s has no locator"), {InName.ToString()}));
    // The locator sets the bool in a zeroed block of its container's size; the
    // first byte it changed is the bool's place, and what it wrote there its mask.
    std::vector<uint8> Block(SizeOfOuter, 0);
    SetBit(Block.data());
    SIZE_T At = 0;
    while (At < SizeOfOuter && Block[At] == 0)
    {
        ++At;
    }
    checkf(At < SizeOfOuter, FString::Printf(TEXT("The locator of bool property %s set nothing"), {InName.ToString()}));
    Offset = int32(At);
    ByteMask = Block[At];
    // A native bool owns its whole byte; a bit field only its bit.
    FieldMask = InElementSize == sizeof(bool) && ByteMask == 1 ? 0xFF : ByteMask;
}

FBoolProperty::FBoolProperty(UStruct* InOwner, FName InName, EPropertyFlags InFlags, int32 InOffset)
    : FProperty(InOwner, InName, InFlags, InOffset, sizeof(bool), StaticKind), ByteMask(1), FieldMask(0xFF)
{
}

void FBoolProperty::CopySingleValue(void* Dest, const void* Src) const
{
    if (Dest != Src)
    {
        // Any non-zero encoding reads as true; what is written is always the canonical value.
        uint8& Byte = *static_cast<uint8*>(Dest);
        Byte = uint8((Byte & ~FieldMask) | ((*static_cast<const uint8*>(Src) & FieldMask) ? ByteMask : 0));
    }
}

TFieldIterator::TFieldIterator(const UStruct* Struct, bool bIncludeSuper)
{
    std::vector<const UStruct*> Chain;
    for (const UStruct* S = Struct; S; S = bIncludeSuper ? S->GetSuperStruct() : nullptr)
    {
        Chain.push_back(S);
    }
    for (auto It = Chain.rbegin(); It != Chain.rend(); ++It)
    {
        for (FProperty* P = (*It)->ChildProperties; P; P = P->Next)
        {
            All.push_back(P);
        }
    }
    Current = All.empty() ? nullptr : All[0];
}

TFieldIterator& TFieldIterator::operator++()
{
    ++Index;
    Current = Index < All.size() ? All[Index] : nullptr;
    return *this;
}
