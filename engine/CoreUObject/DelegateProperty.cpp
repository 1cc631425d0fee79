#include "CoreUObject/ScriptDelegates.h"
#include "CoreUObject/SparseDelegate.h"
#include "CoreUObject/Property.h"

#include <new>

void FMulticastDelegateProperty::InitializeValue(void* Dest) const
{
    if (Kind == EPropertyKind::MulticastInlineDelegate)
    {
        ::new (Dest) FMulticastScriptDelegate();
    }
    else
    {
        ::new (Dest) FSparseDelegate();
    }
}

void FMulticastDelegateProperty::DestroyValue(void* Dest) const
{
    // Only the inline form has its destructor run; for a sparse delegate nothing is done here.
    if (Kind == EPropertyKind::MulticastInlineDelegate)
    {
        static_cast<FMulticastScriptDelegate*>(Dest)->~FMulticastScriptDelegate();
    }
}

void FMulticastDelegateProperty::CopySingleValue(void* Dest, const void* Src) const
{
    // Copying a value onto itself is a no-op for either kind.
    if (Dest == Src)
    {
        return;
    }
    // A sparse event's bindings belong to its owner: copying an owner copies none.
    if (Kind == EPropertyKind::MulticastInlineDelegate)
    {
        *static_cast<FMulticastScriptDelegate*>(Dest) = *static_cast<const FMulticastScriptDelegate*>(Src);
    }
}
