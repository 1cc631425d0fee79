/*
 * Builds a UClass at run time on top of a parent class. The constructor creates the class and
 * copies from the parent what its instances need, then Reserve extends the inherited layout for
 * each added variable. AddFunction lays out a parameter block, stores the body and links the
 * function into the class. Finish comes last, because it makes the default object from the layout
 * reached by then.
 */
#include "CoreUObject/ContentClass.h"

#include <algorithm>

FContentClassBuilder::FContentClassBuilder(UPackage* Package, const TCHAR* ClassName, UClass* Parent)
{
    // Checked first, since every line after the class is created reads from Parent.
    checkf(Parent, FString::Printf(TEXT("Content class %s needs a parent class"), {FString(ClassName)}));
    // RF_Standalone makes the class a starting point for the collector, so it stays alive with
    // nothing referring to it.
    Class = NewObject<UClass>(Package, UClass::StaticClass(), FName(ClassName), RF_Public | RF_Standalone);
    Class->SetSuperStruct(Parent);
    // Starting at the parent's size puts the first added variable after all inherited data.
    Class->PropertiesSize = Parent->PropertiesSize;
    Class->MinAlignment = Parent->MinAlignment;
    Class->ClassFlags = (Parent->ClassFlags & CLASS_Inherit) | CLASS_CompiledFromBlueprint | CLASS_Constructed;
    Class->ClassConfigName = Parent->ClassConfigName;
    Class->ClassWithin = Parent->ClassWithin;
    // No constructor of its own: the nearest native one builds its objects.
    Class->ClassConstructor = Parent->ClassConstructor;
    // If the parent has no reporter this stays null, and the collector climbs the super classes
    // until it finds one.
    Class->ClassAddReferencedObjects = Parent->ClassAddReferencedObjects;
}

// Rounds the current end up to Alignment, then moves the end past the new value. With
// PropertiesSize 45, a size of 4 and an alignment of 8, the offset is 52 / 8 * 8 = 48 and the new
// end is 52. Alignment must not be zero.
int32 FContentClassBuilder::Reserve(int32 Size, int32 Alignment)
{
    const int32 Offset = (Class->PropertiesSize + Alignment - 1) / Alignment * Alignment;
    Class->PropertiesSize = Offset + Size;
    Class->MinAlignment = std::max(Class->MinAlignment, Alignment);
    return Offset;
}

UFunction* FContentClassBuilder::AddFunction(const TCHAR* Name, std::vector<FParam> Params,
                                             std::function<void(UObject* Self, void* Parms)> Body)
{
    UFunction* Function = NewObject<UFunction>(Class, UFunction::StaticClass(), FName(Name), RF_Public);
    int32 Offset = 0;
    for (const FParam& Param : Params)
    {
        FProperty* Property = nullptr;
        // Offsets here count from the start of the parameter block, not the object. A bool
        // followed by an object pointer land at 0 and 8, leaving Offset at 16.
        auto Place = [&](int32 Size, int32 Align) {
            Offset = (Offset + Align - 1) / Align * Align;
            const int32 At = Offset;
            Offset += Size;
            return At;
        };
        switch (Param.Kind)
        {
        case EPropertyKind::Object: Property = new FObjectProperty(Function, FName(Param.Name), Param.Flags, Place(8, 8), Param.ObjectClass); break;
        case EPropertyKind::Class:
            Property = new FClassProperty(Function, FName(Param.Name), Param.Flags, Place(8, 8), UClass::StaticClass(), Param.ObjectClass);
            break;
        case EPropertyKind::Struct:
            Property = new FStructProperty(Function, FName(Param.Name), Param.Flags,
                                           Place(Param.Struct->PropertiesSize, std::min(Param.Struct->MinAlignment, 8)), Param.Struct);
            break;
        case EPropertyKind::Float: Property = new FFloatProperty(Function, FName(Param.Name), Param.Flags, Place(4, 4)); break;
        case EPropertyKind::Int: Property = new FIntProperty(Function, FName(Param.Name), Param.Flags, Place(4, 4)); break;
        case EPropertyKind::Bool:
            Property = new FBoolProperty(Function, FName(Param.Name), Param.Flags, Place(1, 1));
            break;
        // Property is still null here, so the check has to stop before AddProperty is reached.
        default: checkf(false, FString::Printf(TEXT("Content function %s: unsupported parameter kind"), {FString(Name)}));
        }
        Function->AddProperty(Property);
    }
    // The block size is rounded up to a multiple of 8: a pointer and a float end at 12, giving 16.
    Function->FinishParameterLayout(SIZE_T((Offset + 7) / 8 * 8));
    Function->FunctionFlags = FUNC_Public | FUNC_BlueprintCallable | FUNC_BlueprintEvent;
    Function->ContentBody = std::move(Body);
    Function->Bind();
    // Tail points at the link itself, so an empty list needs no special case and functions keep
    // the order they were added in.
    UField** Tail = &Class->Children;
    while (*Tail)
    {
        Tail = &(*Tail)->Next;
    }
    *Tail = Function;
    Class->AddFunctionToFunctionMap(Function, Function->GetFName());
    return Function;
}

UClass* FContentClassBuilder::Finish()
{
    Class->GetDefaultObject();
    return Class;
}
