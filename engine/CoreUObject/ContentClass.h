#pragma once

#include "CoreUObject/UObjectGlobals.h"

#include <functional>

// Makes classes at run time, as content does: a class derived from a native
// (or another content) class, with no constructor of its own, its own
// reflected variables after its base's, and functions whose body is content's
// event code. Its default object carries content's values; new objects copy
// them after their native constructor has run.
class FContentClassBuilder
{
public:
    FContentClassBuilder(UPackage* Package, const TCHAR* ClassName, UClass* Parent);

    // A variable of content's own, laid out after everything the class holds so far.
    template <class TProperty, class... TArgs>
    TProperty* AddVariable(const TCHAR* Name, int32 Size, int32 Alignment, EPropertyFlags Flags, TArgs&&... Args)
    {
        const int32 Offset = Reserve(Size, Alignment);
        auto* Property = new TProperty(Class, FName(Name), Flags, Offset, std::forward<TArgs>(Args)...);
        Class->AddProperty(Property);
        return Property;
    }

    // A reflected function of the class whose body is content's code; its
    // parameters are given as (name, kind, struct-or-null, flags) in order.
    struct FParam
    {
        const TCHAR* Name;
        EPropertyKind Kind;
        UScriptStruct* Struct = nullptr;
        EPropertyFlags Flags = CPF_Parm;
        UClass* ObjectClass = nullptr;
    };
    UFunction* AddFunction(const TCHAR* Name, std::vector<FParam> Params, std::function<void(UObject* Self, void* Parms)> Body);

    // Finishes the class and makes its default object, for content to fill in.
    UClass* Finish();
    UClass* GetClass() const { return Class; }

private:
    int32 Reserve(int32 Size, int32 Alignment);
    UClass* Class;
};
