#pragma once

#include "CoreUObject/Property.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <unordered_map>

class UField : public UObject
{
    DECLARE_CLASS(UField, UObject)

public:
    UField() {}
    UField* Next = nullptr;
};

// A reflected layout: a class, a structure or a function's parameter block.
class UStruct : public UField
{
    DECLARE_CLASS(UStruct, UField)

public:
    UStruct() {}
    ~UStruct() override;

    UStruct* GetSuperStruct() const { return SuperStruct; }
    void SetSuperStruct(UStruct* Super) { SuperStruct = Super; }
    bool IsChildOf(const UStruct* Base) const;
    template <class T>
    bool IsChildOf() const { return IsChildOf(T::StaticClass()); }

    UStruct* SuperStruct = nullptr;
    // Own properties, in declaration order.
    FProperty* ChildProperties = nullptr;
    // Own functions (for classes), in the order of the function links.
    UField* Children = nullptr;
    int32 PropertiesSize = 0;
    int32 MinAlignment = 1;

    void AddProperty(FProperty* Property);
    FProperty* FindPropertyByName(FName Name) const;
    // Copies every reflected property from one block to another.
    void CopyScriptStruct(void* Dest, const void* Src) const;
    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);
};

// A native structure known to reflection: its size and the operations that
// make, copy and destroy one.
class UScriptStruct : public UStruct
{
    DECLARE_CLASS(UScriptStruct, UStruct)

public:
    UScriptStruct() {}
    struct FOps
    {
        void (*Construct)(void*) = nullptr;
        void (*Destruct)(void*) = nullptr;
        void (*Copy)(void*, const void*) = nullptr;
        void (*AddStructReferencedObjects)(void*, FReferenceCollector&) = nullptr;
    } Ops;

    template <class T>
    static UScriptStruct* MakeNative(const TCHAR* PackageName, const TCHAR* Name, void (*RefsFn)(void*, FReferenceCollector&) = nullptr)
    {
        FOps NewOps;
        NewOps.Construct = [](void* P) { ::new (P) T(); };
        NewOps.Destruct = [](void* P) { static_cast<T*>(P)->~T(); };
        NewOps.Copy = [](void* D, const void* S) { *static_cast<T*>(D) = *static_cast<const T*>(S); };
        NewOps.AddStructReferencedObjects = RefsFn;
        return CreateNative(PackageName, Name, int32(sizeof(T)), int32(alignof(T)), NewOps);
    }

private:
    static UScriptStruct* CreateNative(const TCHAR* PackageName, const TCHAR* Name, int32 Size, int32 Alignment, const FOps& Ops);
};

// The reflected structure of a native type, made on first use.
template <class T>
struct TBaseStructure
{
    static UScriptStruct* Get();
};

class UFunction : public UStruct
{
    DECLARE_CLASS(UFunction, UStruct)

public:
    UFunction() {}

    EFunctionFlags FunctionFlags = FUNC_None;
    uint8 NumParms = 0;
    uint16 ParmsSize = 0;
    uint16 ReturnValueOffset = 0xFFFF;
    uint16 RPCId = 0;
    uint16 RPCResponseId = 0;
    FNativeFuncPtr Func = nullptr;
    // The event code of a function made by content; run by its thunk.
    std::function<void(UObject* Self, void* Parms)> ContentBody;

    bool HasAnyFunctionFlags(EFunctionFlags F) const { return (FunctionFlags & F) != 0; }
    FProperty* GetReturnProperty() const;
    UClass* GetOwnerClass() const;
    // Runs the function's thunk on the object with the given frame.
    void Invoke(UObject* Obj, FFrame& Stack, RESULT_DECL);
    // Finds the native thunk in the owning class's table by name.
    void Bind();
    // Lays out the parameter block from the parameter properties.
    void FinishParameterLayout(SIZE_T StructureSize);
    // The thunk of a function made by content: gathers the parameters and runs ContentBody.
    static void ExecContentFunction(UObject* Context, FFrame& Stack, RESULT_DECL);
};

// The signature function of a delegate type: its outer is a package or a class.
class UDelegateFunction : public UFunction
{
    DECLARE_CLASS(UDelegateFunction, UFunction)

public:
    UDelegateFunction() {}
};

class UClass : public UStruct
{
    DECLARE_CLASS(UClass, UStruct)

public:
    UClass() {}

    EClassFlags ClassFlags = CLASS_None;
    EClassCastFlags ClassCastFlags = CASTCLASS_None;
    FName ClassConfigName;
    UClass* ClassWithin = nullptr;
    FClassConstructor ClassConstructor = nullptr;
    FClassVTableHelperCtorCaller ClassVTableHelperCtorCaller = nullptr;
    FClassAddReferencedObjects ClassAddReferencedObjects = nullptr;
    // Set as soon as the default object is allocated, so that its own
    // construction may find it; other threads wait for bDefaultObjectReady.
    UObject* ClassDefaultObject = nullptr;
    std::atomic<bool> bDefaultObjectReady{false};
    std::recursive_mutex DefaultObjectLock;
    std::unordered_map<FName, FNativeFuncPtr> NativeFunctionLookupTable;
    std::unordered_map<FName, UFunction*> FuncMap;
    struct FImplementedInterface
    {
        UClass* Class;
        int32 PointerOffset;
        bool bImplementedByK2;
    };
    std::vector<FImplementedInterface> Interfaces;

    bool HasAnyClassFlags(EClassFlags F) const { return (ClassFlags & F) != 0; }
    bool HasAllClassFlags(EClassFlags F) const { return (ClassFlags & F) == F; }
    UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
    // Compiled in, rather than made by content at run time: intrinsic from the
    // moment its accessor makes it, native once its builder has run.
    bool IsNative() const { return HasAnyClassFlags(CLASS_Native | CLASS_Intrinsic); }
    // The nearest class, this one included, whose objects a native constructor builds.
    UClass* GetNativeClass() const;

    void AddNativeFunction(const char* NameUTF8, FNativeFuncPtr Pointer);
    void AddFunctionToFunctionMap(UFunction* Function, FName Name) { FuncMap[Name] = Function; }
    UFunction* FindFunctionByName(FName Name, bool bIncludeSuper = true) const;

    // The default object, made on first request through the constructor callback.
    UObject* GetDefaultObject(bool bCreateIfNeeded = true);
    template <class T>
    T* GetDefaultObject() { return static_cast<T*>(GetDefaultObject()); }
    FName GetDefaultObjectName() const;

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);
};

// Registers native thunks on their class by name.
struct FNameNativePtrPair
{
    const char* NameUTF8;
    FNativeFuncPtr Pointer;
};
struct FNativeFunctionRegistrar
{
    static void RegisterFunctions(UClass* Class, const FNameNativePtrPair* InArray, int32 NumFunctions);
};

template <class T>
void ConstructInPlace(const FObjectInitializer& X);

template <class T>
class TSubclassOf
{
public:
    TSubclassOf() = default;
    TSubclassOf(UClass* InClass) : Class(InClass) {}
    UClass* Get() const { return Class; }
    operator UClass*() const { return Class; }
    UClass* operator->() const { return Class; }
    UClass* operator*() const { return Class; }
    TSubclassOf& operator=(UClass* InClass) { Class = InClass; return *this; }
    T* GetDefaultObject() const { return Class ? static_cast<T*>(Class->GetDefaultObject()) : nullptr; }

private:
    UClass* Class = nullptr;
};
