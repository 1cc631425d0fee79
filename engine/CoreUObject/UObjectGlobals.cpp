#include "CoreUObject/UObjectGlobals.h"

#include "CoreUObject/ObjectAllocator.h"
#include "CoreUObject/UObjectHooks.h"

#include <algorithm>
#include <atomic>

namespace
{
// Top of a stack linked through Previous. It is per thread, so constructions on different threads
// do not see each other's initializers.
thread_local FObjectInitializer* GTopInitializer = nullptr;

constexpr SIZE_T ObjectAlignment = FObjectAllocator::ObjectAlignment;

UPackage* GetTransientPackage()
{
    static UPackage* Transient = [] {
        // This does not re-enter the static's initialisation: a package is allowed to have no
        // outer, so constructing it never asks for the transient package.
        UPackage* Package = CreatePackage(TEXT("/Engine/Transient"));
        Package->AddToRoot();
        return Package;
    }();
    return Transient;
}

// Copies the reflected values of a template onto a new object, except the
// references to subobjects, which the new object has made for itself.
void CopyTemplateValues(UObject* Dest, UObject* Template)
{
    if (!Template || (!Dest->GetClass()->IsChildOf(Template->GetClass()) && !Template->GetClass()->IsChildOf(Dest->GetClass())))
    {
        return;
    }
    // Takes the more basic of the two classes, whose properties exist at the same offsets in both
    // objects. If Dest is of a class derived from the template's, only the template's class is
    // walked, and the other way round.
    UClass* Common = Dest->GetClass()->IsChildOf(Template->GetClass()) ? Template->GetClass() : Dest->GetClass();
    for (TFieldIterator It(Common); It; ++It)
    {
        FProperty* Property = *It;
        // Copying such a reference would leave the new object pointing at the template's subobject
        // instead of its own.
        if (Property->HasAnyPropertyFlags(CPF_InstancedReference | CPF_ExportObject))
        {
            continue;
        }
        Property->CopySingleValue(Property->ContainerPtrToValuePtr(Dest), Property->ContainerPtrToValuePtr(Template));
    }
}
} // namespace

std::vector<std::function<void(UObject*)>>& FObjectHooks::OnObjectDestroyed()
{
    // A function-local static is built on first use, so hooks can be added during static
    // initialisation of other source files.
    static std::vector<std::function<void(UObject*)>> List;
    return List;
}

FObjectInitializer::FObjectInitializer(UObject* InObj, UObject* InArchetype)
    : Obj(InObj), Archetype(InArchetype), Previous(GTopInitializer)
{
    // Initializers must be destroyed in reverse order on the thread that made them, since the
    // destructor restores Previous as the top.
    GTopInitializer = this;
}

FObjectInitializer::~FObjectInitializer()
{
    // A class made by content has no constructor of its own: its objects take
    // content's values from their template once the native constructor is done.
    if (Obj && Archetype && !Obj->GetClass()->IsNative())
    {
        CopyTemplateValues(Obj, Archetype);
        for (UObject* Subobject : Subobjects)
        {
            // Subobjects are paired with the template's by name; where the template has none of
            // that name, the null result makes the copy do nothing. Each subobject has already had
            // its own PostInitProperties call by now, at the end of its nested construction.
            CopyTemplateValues(Subobject, StaticFindObjectFast(nullptr, Archetype, Subobject->GetFName()));
        }
    }
    // Popped before PostInitProperties, so code running there sees the enclosing construction, if
    // any, and not this finished one.
    GTopInitializer = Previous;
    if (Obj)
    {
        Obj->PostInitProperties();
    }
}

FObjectInitializer& FObjectInitializer::Get()
{
    checkf(GTopInitializer, FString(TEXT("No object initializer found during construction.")));
    return *GTopInitializer;
}

FObjectInitializer* FObjectInitializer::GetCurrent()
{
    return GTopInitializer;
}

// Callable only while Obj is under construction. The nested construction pushes its own
// initializer and pops it before returning, so this one is on top again for the next subobject.
UObject* FObjectInitializer::CreateDefaultSubobject(UObject* Outer, FName SubobjectFName, UClass* ReturnType,
                                                    UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient) const
{
    checkf(Outer == Obj, FString::Printf(TEXT("Default subobject %s must be created with the object under construction as outer"),
                                         {SubobjectFName.ToString()}));
    checkf(ClassToCreateByDefault && ReturnType && ClassToCreateByDefault->IsChildOf(ReturnType),
           FString::Printf(TEXT("Default subobject %s: class to create is not a %s"),
                           {SubobjectFName.ToString(), ReturnType ? ReturnType->GetName() : FString(TEXT("None"))}));
    checkf(!SubobjectFName.IsNone(), FString(TEXT("Default subobjects need a name")));
    checkf(!StaticFindObjectFast(nullptr, Outer, SubobjectFName),
           FString::Printf(TEXT("Default subobject %s already exists for %s"), {SubobjectFName.ToString(), Outer->GetPathName()}));
    (void)bIsRequired; // every default subobject here is made; none can be suppressed

    FStaticConstructObjectParameters Params;
    Params.Class = ClassToCreateByDefault;
    Params.Outer = Outer;
    Params.Name = SubobjectFName;
    // A subobject of a template is marked as an archetype too, and it is public only if its outer
    // is.
    Params.SetFlags = RF_DefaultSubObject | (Outer->IsTemplate() ? RF_ArchetypeObject : RF_NoFlags) |
                      (bIsTransient ? RF_Transient : RF_NoFlags) | (Outer->GetFlags() & RF_Public);
    // Archetype is null for an owner of a native class. The subobject then gets no explicit
    // template, and one of a content class falls back to its class default object.
    Params.Template = Archetype ? StaticFindObjectFast(nullptr, Archetype, SubobjectFName) : nullptr;
    UObject* Subobject = StaticConstructObject_Internal(Params);
    Subobjects.push_back(Subobject);
    return Subobject;
}

FName MakeUniqueObjectName(UObject* Outer, UClass* Class, FName BaseName)
{
    static std::atomic<uint32> Counter{0};
    // One base entry in the name table however many objects it names: the count is the name's number.
    // A base that carries a number of its own keeps it in its text ("Thing_2" names "Thing_2_17").
    const FName Given = !BaseName.IsNone() ? BaseName : Class ? Class->GetFName() : FName(TEXT("Object"));
    const FName Base = Given.GetNumber() == FName::NAME_NO_NUMBER ? Given : FName(*Given.ToString(), FName::NAME_NO_NUMBER);
    for (;;)
    {
        const FName Candidate(Base, Counter++ + 1);
        if (!Candidate.IsNone() && !StaticFindObjectFast(nullptr, Outer, Candidate))
        {
            return Candidate;
        }
    }
}

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
    UClass* Class = Params.Class;
    checkf(Class, FString(TEXT("NewObject needs a class")));
    const bool bIsDefaultObject = (Params.SetFlags & RF_ClassDefaultObject) != 0;
    // An abstract class may still have its default object, and nothing else.
    checkf(!Class->HasAnyClassFlags(CLASS_Abstract) || bIsDefaultObject,
           FString::Printf(TEXT("Cannot create an object of the abstract class %s"), {Class->GetName()}));
    checkf(Class->ClassConstructor, FString::Printf(TEXT("Class %s has no constructor"), {Class->GetName()}));
    checkf(SIZE_T(Class->MinAlignment) <= ObjectAlignment,
           FString::Printf(TEXT("Class %s needs more alignment than objects get"), {Class->GetName()}));

    UObject* Outer = Params.Outer;
    // Only packages may stand at the root; any other object without an outer goes into the
    // transient package.
    if (!Outer && !Class->IsChildOf(UPackage::StaticClass()))
    {
        Outer = GetTransientPackage();
    }
    const FName Name = Params.Name.IsNone() ? MakeUniqueObjectName(Outer, Class) : Params.Name;
    checkf(!StaticFindObjectFast(nullptr, Outer, Name),
           FString::Printf(TEXT("Cannot create %s: an object of that name already exists in %s"),
                           {Name.ToString(), Outer ? Outer->GetPathName() : FString(TEXT("the root"))}));

    // A content class's objects start from a template: the given one, else the
    // class default object (for the default object itself, its base's).
    UObject* Archetype = nullptr;
    if (!Class->IsNative())
    {
        // The default object cannot start from its own class's default, which is the very object
        // being made, so it takes the superclass's, or none at the top. A native class leaves
        // Archetype null, and no values are copied after its constructor.
        Archetype = Params.Template ? Params.Template
                    : bIsDefaultObject ? (Class->GetSuperClass() ? Class->GetSuperClass()->GetDefaultObject() : nullptr)
                                       : Class->GetDefaultObject();
    }

    // Guards against a class that reports fewer bytes than the UObject base itself occupies.
    const SIZE_T Size = std::max<SIZE_T>(SIZE_T(Class->PropertiesSize), sizeof(UObject));
    UObject* Obj = static_cast<UObject*>(FObjectAllocator::AllocateZeroed(Size, ObjectAlignment));
    // The header must be filled before the constructor runs, because CreateDefaultSubobject reads
    // the owner's flags and path. ConstructInPlace default-initialises so as not to wipe it.
    FObjectAllocator::InitHeader(Obj, Class, Outer, Name, Params.SetFlags);
    FObjectAllocator::Get().Register(Obj);
    if (bIsDefaultObject)
    {
        // Set ahead of the constructor, so code running inside it already finds this object as the
        // class default.
        Class->ClassDefaultObject = Obj;
    }
    {
        // The inner scope matters: leaving it runs the initializer's destructor, so template
        // values and PostInitProperties are done before the object is rooted or returned.
        FObjectInitializer Initializer(Obj, Archetype);
        Class->ClassConstructor(Initializer);
    }
    if (Params.SetFlags & RF_MarkAsRootSet)
    {
        Obj->AddToRoot();
    }
    return Obj;
}

UObject* StaticFindObjectFast(UClass* Class, UObject* Outer, FName Name)
{
    return FObjectAllocator::Get().FindFast(Class, Outer, Name);
}

UObject* StaticFindObject(UClass* Class, UObject* Outer, const TCHAR* Name)
{
    const std::u16string_view Path(Name ? Name : u"");
    FObjectAllocator& Allocator = FObjectAllocator::Get();
    // A name the table lacks names no object (nor does none), so looking adds nothing to the table.
    if (Outer)
    {
        const FName Found = FName::Find(Path);
        return Found.IsNone() ? nullptr : Allocator.FindFast(Class, Outer, Found);
    }
    // A full path: the package, then one object per '.' or ':'; the walk holds the index once.
    std::lock_guard Guard(Allocator.Lock());
    UObject* Current = nullptr;
    size_t Start = 0;
    for (;;)
    {
        size_t End = Start;
        while (End < Path.size() && Path[End] != u'.' && Path[End] != u':')
        {
            ++End;
        }
        const std::u16string_view Segment = Path.substr(Start, End - Start);
        const FName SegmentName = FName::Find(Segment);
        if (SegmentName.IsNone())
        {
            return nullptr;
        }
        Current = Allocator.FindFastLocked(nullptr, Current, SegmentName);
        if (!Current || End == Path.size())
        {
            break;
        }
        Start = End + 1;
    }
    return Current && (!Class || Current->IsA(Class)) ? Current : nullptr;
}

std::vector<UObject*> GetObjectsWithOuter(const UObject* Outer)
{
    return FObjectAllocator::Get().ObjectsWithOuter(Outer);
}

UPackage* FindPackage(const TCHAR* PackageName)
{
    return static_cast<UPackage*>(StaticFindObjectFast(UPackage::StaticClass(), nullptr, FName(PackageName)));
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
    // The lock covers both the search and the creation, so two threads asking for the same new
    // package cannot both create it.
    std::lock_guard Guard(FObjectAllocator::Get().Lock());
    if (UPackage* Existing = FindPackage(PackageName))
    {
        return Existing;
    }
    FStaticConstructObjectParameters Params;
    Params.Class = UPackage::StaticClass();
    Params.Name = FName(PackageName);
    Params.SetFlags = RF_Public;
    return static_cast<UPackage*>(StaticConstructObject_Internal(Params));
}

void DestroyObjectNow(UObject* Object)
{
    if (!Object->HasAnyFlags(RF_BeginDestroyed))
    {
        Object->BeginDestroy();
    }
    // Hooks run while the object is still whole and registered, so they may read it but must not
    // keep the pointer.
    for (const auto& Hook : FObjectHooks::OnObjectDestroyed())
    {
        Hook(Object);
    }
    UClass* Class = Object->GetClass();
    // Without this the class would keep a pointer to freed memory as its default object.
    if (Class && Class->ClassDefaultObject == Object)
    {
        Class->bDefaultObjectReady = false;
        Class->ClassDefaultObject = nullptr;
    }
    FObjectAllocator::Get().Unregister(Object);
    // The storage came from the allocator and not from a plain new, so the destructor is called by
    // hand and the memory returned with the alignment it was requested with.
    Object->~UObject();
    FObjectAllocator::Free(Object, ObjectAlignment);
}

void StaticExit()
{
    // Works on a snapshot, because destroying objects changes the registry. BeginDestroy goes to
    // all objects first, while every one of them still exists.
    std::vector<UObject*> All = FObjectAllocator::Get().AllObjects();
    for (auto It = All.rbegin(); It != All.rend(); ++It)
    {
        if (!(*It)->HasAnyFlags(RF_BeginDestroyed))
        {
            (*It)->BeginDestroy();
        }
    }
    // Reflection objects last, since every other object's destruction may still
    // ask its class; functions and structures before the classes that hold them.
    auto Stage = [](UObject* O) { return Cast<UClass>(O) || Cast<UPackage>(O) ? 2 : Cast<UField>(O) ? 1 : 0; };
    for (int32 Pass = 0; Pass < 2; ++Pass)
    {
        for (auto It = All.rbegin(); It != All.rend(); ++It)
        {
            // The null test must come first, since Stage inspects the object and entries from the
            // previous pass are already freed. Pass 0 takes ordinary objects and pass 1 fields
            // that are not classes; stage 2 is left for the loops below.
            if (*It && Stage(*It) == Pass)
            {
                DestroyObjectNow(*It);
                *It = nullptr;
            }
        }
    }
    // Classes and packages: the class of UClass and of UPackage go with the rest,
    // so nothing may ask a class anything from here on.
    for (UObject*& Object : All)
    {
        if (Object)
        {
            // All remaining entries leave the registry before the first destructor runs, so it
            // never holds a destroyed class or package.
            FObjectAllocator::Get().Unregister(Object);
        }
    }
    for (UObject*& Object : All)
    {
        if (Object)
        {
            // DestroyObjectNow is not used here because it reads the object's class, which may
            // already have been freed in this loop. Destruction hooks are therefore not called for
            // classes and packages at exit.
            Object->~UObject();
            FObjectAllocator::Free(Object, ObjectAlignment);
            Object = nullptr;
        }
    }
}
