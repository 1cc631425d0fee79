#pragma once

#include "CoreUObject/UObjectGlobals.h"

// The records that a module's registration tables hand to the engine, and
// the engine entries that take them.
namespace CodeGen
{
enum class EPropertyGenFlags : uint8
{
    Object,
    Class,
    Struct,
    Float,
    Int,
    Bool,
    InlineMulticastDelegate,
    SparseMulticastDelegate,
};

using FSetterFunc = void (*)(void* Container, const void* Value);
using FGetterFunc = void (*)(const void* Container, void* Value);

struct FPropertyParamsBase
{
    const char* NameUTF8;
    const char* RepNotifyFuncUTF8;
    EPropertyFlags PropertyFlags;
    EPropertyGenFlags Flags;
    EObjectFlags ObjectFlags;
    FSetterFunc SetterFunc;
    FGetterFunc GetterFunc;
    uint16 ArrayDim;
};

struct FPropertyParamsBaseWithOffset : FPropertyParamsBase
{
    uint16 Offset;
};

struct FGenericPropertyParams : FPropertyParamsBaseWithOffset
{
};

struct FObjectPropertyParams : FPropertyParamsBaseWithOffset
{
    UClass* (*ClassFunc)();
};

struct FClassPropertyParams : FPropertyParamsBaseWithOffset
{
    UClass* (*MetaClassFunc)();
    UClass* (*ClassFunc)();
};

struct FStructPropertyParams : FPropertyParamsBaseWithOffset
{
    UScriptStruct* (*ScriptStructFunc)();
};

struct FBoolPropertyParams : FPropertyParamsBase
{
    uint32 ElementSize;
    SIZE_T SizeOfOuter;
    void (*SetBitFunc)(void* Obj);
};

struct FMulticastDelegatePropertyParams : FPropertyParamsBaseWithOffset
{
    UFunction* (*SignatureFunctionFunc)();
};

struct FFunctionParams
{
    UObject* (*OuterFunc)();
    UFunction* (*SuperFunc)();
    const char* NameUTF8;
    const char* OwningClassName;
    const char* DelegateName;
    SIZE_T StructureSize;
    const FPropertyParamsBase* const* PropertyArray;
    int32 NumProperties;
    EObjectFlags ObjectFlags;
    EFunctionFlags FunctionFlags;
    uint16 RPCId;
    uint16 RPCResponseId;
};

struct FClassFunctionLinkInfo
{
    UFunction* (*CreateFuncPtr)();
    const char* FuncNameUTF8;
};

struct FImplementedInterfaceParams
{
    UClass* (*ClassFunc)();
    int32 Offset;
    bool bImplementedByK2;
};

struct FClassParams
{
    UClass* (*ClassNoRegisterFunc)();
    const char* ClassConfigNameUTF8;
    UObject* (*const* DependencySingletonFuncArray)();
    const FClassFunctionLinkInfo* FunctionLinkArray;
    const FPropertyParamsBase* const* PropertyArray;
    const FImplementedInterfaceParams* ImplementedInterfaceArray;
    int32 NumDependencySingletons;
    int32 NumFunctions;
    int32 NumProperties;
    int32 NumImplementedInterfaces;
    uint32 ClassFlags;
};

struct FPackageParams
{
    const char* NameUTF8;
    UObject* (*const* SingletonFuncArray)();
    int32 NumSingletons;
    uint32 PackageFlags;
    uint32 BodyCRC;
    uint32 DeclarationsCRC;
};

void ConstructUClass(UClass*& OutClass, const FClassParams& Params);
void ConstructUFunction(UFunction*& OutFunction, const FFunctionParams& Params);
void ConstructUPackage(UPackage*& OutPackage, const FPackageParams& Params);
} // namespace CodeGen

// Per-class registration state: the bare class made by the accessor, and the
// finished class made by the builder.
struct FClassRegistrationInfo
{
    UClass* InnerSingleton = nullptr;
    UClass* OuterSingleton = nullptr;
};

struct FPackageRegistrationInfo
{
    UPackage* OuterSingleton = nullptr;
};

struct FClassReloadVersionInfo
{
};
struct FPackageReloadVersionInfo
{
};

struct FClassRegisterCompiledInInfo
{
    UClass* (*OuterRegister)();
    UClass* (*InnerRegister)();
    const TCHAR* Name;
    FClassRegistrationInfo* Info;
    FClassReloadVersionInfo VersionInfo;
};

struct FStructRegisterCompiledInInfo;
struct FEnumRegisterCompiledInInfo;

// Queues classes of a package for registration at engine start.
void RegisterCompiledInInfo(const TCHAR* PackageName, const FClassRegisterCompiledInInfo* ClassInfo, SIZE_T NumClassInfo,
                            const FStructRegisterCompiledInInfo* StructInfo, SIZE_T NumStructInfo,
                            const FEnumRegisterCompiledInInfo* EnumInfo, SIZE_T NumEnumInfo);
// Hands over a package's builder; packages are built on demand, so this does nothing.
void RegisterCompiledInInfo(UPackage* (*OuterRegister)(), const TCHAR* PackageName, FPackageRegistrationInfo& Info,
                            const FPackageReloadVersionInfo& VersionInfo);

// What the loader was told of each queued class: its name and its default object's name.
struct FRegistrationNotice
{
    FString PackageName;
    FString Name;
    FString DefaultObjectName;
};
std::vector<FRegistrationNotice> GetRegistrationNotices();
// What the engine built from registration records, in order: "Package <name>",
// "Class <name>", "Function <name>".
std::vector<FString> GetReflectionBuildLog();
// How many classes wait in the queue.
int32 GetPendingClassRegistrationCount();

// Makes the engine's own (intrinsic) classes: the first step of engine start.
void RegisterIntrinsicClasses();
// Engine start: makes the engine's own classes, builds every queued class
// through its builder, then constructs each one's default object.
void ProcessNewlyLoadedUObjects();

// The registration routine of a class without native functions.
void EmptyRegisterNatives();
// The hot-reload constructor stub: classes here are never reloaded.
UObject* EmptyVTableHelperConstructor();

// The parts of a compiled-in class's tables that are the same for every class:
// the registration state, the class accessor (TClass::StaticClass, which makes
// the bare class on its first call), the accessor under its table name, the
// class builder, and the queuing of the class from a static initialiser. The
// class's own records stand in Z_Construct_UClass_<TClass>_Statics::ClassParams.
#define IMPLEMENT_COMPILED_IN_CLASS(TClass, TSuperClass, PackageName, ClassName, RegisterNatives, StaticClassFlags, ConfigName)  \
    namespace                                                                                                            \
    {                                                                                                                    \
    FClassRegistrationInfo Z_Registration_Info_UClass_##TClass;                                                          \
    }                                                                                                                    \
    UClass* TClass::StaticClass()                                                                                        \
    {                                                                                                                    \
        if (!Z_Registration_Info_UClass_##TClass.InnerSingleton)                                                         \
        {                                                                                                                \
            GetPrivateStaticClassBody(TEXT(PackageName), TEXT(ClassName), Z_Registration_Info_UClass_##TClass.InnerSingleton, \
                                      RegisterNatives, sizeof(TClass), alignof(TClass),                                  \
                                      EClassFlags((StaticClassFlags) | CLASS_Intrinsic), CASTCLASS_None, TEXT(ConfigName), \
                                      &TClass::__DefaultConstructor, &EmptyVTableHelperConstructor,                      \
                                      &TSuperClass::AddReferencedObjects, &TSuperClass::StaticClass, &UObject::StaticClass); \
        }                                                                                                                \
        return Z_Registration_Info_UClass_##TClass.InnerSingleton;                                                       \
    }                                                                                                                    \
    UClass* Z_Construct_UClass_##TClass##_NoRegister() { return TClass::StaticClass(); }                                 \
    UClass* Z_Construct_UClass_##TClass()                                                                                \
    {                                                                                                                    \
        if (!Z_Registration_Info_UClass_##TClass.OuterSingleton)                                                         \
        {                                                                                                                \
            CodeGen::ConstructUClass(Z_Registration_Info_UClass_##TClass.OuterSingleton,                                 \
                                     Z_Construct_UClass_##TClass##_Statics::ClassParams);                                \
        }                                                                                                                \
        return Z_Registration_Info_UClass_##TClass.OuterSingleton;                                                       \
    }                                                                                                                    \
    namespace                                                                                                            \
    {                                                                                                                    \
    const FClassRegisterCompiledInInfo Z_CompiledInInfo_##TClass[] = {                                                   \
        {&Z_Construct_UClass_##TClass, &TClass::StaticClass, TEXT(#TClass), &Z_Registration_Info_UClass_##TClass, {}}}; \
    const bool Z_Queued_##TClass = [] {                                                                                  \
        RegisterCompiledInInfo(TEXT(PackageName), Z_CompiledInInfo_##TClass, 1, nullptr, 0, nullptr, 0);                 \
        return true;                                                                                                     \
    }();                                                                                                                 \
    }
