// Registration tables of the test classes, in the form the module's tables take.
#include "RegTestClasses.h"

#include <cstddef>

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace
{
// Each class is built in two stages that share its record: StaticClass fills InnerSingleton with
// the bare class, and the Z_Construct function fills OuterSingleton with the class after its
// tables are applied. A null pointer means that the stage has not run yet.
FPackageRegistrationInfo Z_Registration_Info_UPackage__Script_RegTests;
FClassRegistrationInfo Z_Registration_Info_UClass_URegTestBase;
FClassRegistrationInfo Z_Registration_Info_UClass_URegTestDerived;
UFunction* GSignature_OnRegTest = nullptr;
constexpr EObjectFlags RecordFlags = RF_Public | RF_Transient | RF_MarkAsNative;
} // namespace


// --- package ---------------------------------------------------------------

struct Z_Construct_UDelegateFunction_OnRegTest_Statics
{
    // Mirrors the delegate's parameter list. The property offset and the parameter size in the
    // tables are taken from it, so a change to the signature has to be made here too.
    struct FParms
    {
        URegTestBase* Who;
    };
    static constexpr CodeGen::FObjectPropertyParams NewProp_Who = {
        {{"Who", nullptr, CPF_Parm | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1},
         offsetof(FParms, Who)},
        &URegTestBase::StaticClass};
    static constexpr const CodeGen::FPropertyParamsBase* PropPointers[] = {&NewProp_Who};
    // The outer is given as a function, so the table can be constexpr while the package does not
    // exist yet. The lambda is needed because a pointer to a function returning UPackage* does not
    // convert to one returning UObject*.
    static constexpr CodeGen::FFunctionParams FuncParams = {
        +[]() -> UObject* { return Z_Construct_UPackage__Script_RegTests(); },
        nullptr,
        "OnRegTest__DelegateSignature",
        nullptr,
        nullptr,
        sizeof(FParms),
        PropPointers,
        1,
        RecordFlags,
        FUNC_MulticastDelegate | FUNC_Public | FUNC_Delegate,
        0,
        0};
};

// The signature and the package refer to each other: this table asks for the package as outer, and
// the package's table lists this function. The null checks break that circle only once one of the
// two pointers has been stored.
UFunction* Z_Construct_UDelegateFunction_RegTests_OnRegTest__DelegateSignature()
{
    if (!GSignature_OnRegTest)
    {
        CodeGen::ConstructUFunction(GSignature_OnRegTest, Z_Construct_UDelegateFunction_OnRegTest_Statics::FuncParams);
    }
    return GSignature_OnRegTest;
}

UPackage* Z_Construct_UPackage__Script_RegTests()
{
    if (!Z_Registration_Info_UPackage__Script_RegTests.OuterSingleton)
    {
        // Static, like PackageParams, so the pointers in the tables stay valid after this call
        // returns. The count of 1 in PackageParams has to follow the number of entries here.
        static UObject* (*const SingletonFuncArray[])() = {
            +[]() -> UObject* { return Z_Construct_UDelegateFunction_RegTests_OnRegTest__DelegateSignature(); },
        };
        static const CodeGen::FPackageParams PackageParams = {"/Script/RegTests", SingletonFuncArray, 1, PKG_CompiledIn, 0x1234u, 0x5678u};
        CodeGen::ConstructUPackage(Z_Registration_Info_UPackage__Script_RegTests.OuterSingleton, PackageParams);
    }
    return Z_Registration_Info_UPackage__Script_RegTests.OuterSingleton;
}

// --- URegTestBase ----------------------------------------------------------

UFunction* Z_Construct_UFunction_URegTestBase_Configure();
UFunction* Z_Construct_UFunction_URegTestBase_GetFlag();

// Groups what the registration of URegTestBase needs: the thunks that script calls enter through,
// the parameter structs with their property tables, and the tables of the class's own members. The
// tables hold plain data and function pointers, so no reflected object is made until one of the
// Z_Construct functions runs.
struct Z_Construct_UClass_URegTestBase_Statics
{
    DECLARE_FUNCTION(execFire)
    {
        P_FINISH;
        P_THIS_CAST(URegTestBase)->Fire();
    }
    DECLARE_FUNCTION(execSetFlag)
    {
        // The macro reads the bool into a wider integer, which the comparison below turns back
        // into a real bool.
        P_GET_UBOOL(Z_Param_bNewFlag);
        P_FINISH;
        P_THIS_CAST(URegTestBase)->SetFlag(Z_Param_bNewFlag != 0);
    }
    DECLARE_FUNCTION(execGetFlag)
    {
        // The result goes straight into the caller's buffer, so Z_Param__Result must point to
        // storage for a bool, the type that the ReturnValue property declares.
        P_FINISH;
        *static_cast<bool*>(Z_Param__Result) = P_THIS_CAST(URegTestBase)->GetFlag();
    }
    DECLARE_FUNCTION(execConfigure)
    {
        // The reads advance through the call's parameters, so their order and types have to be
        // those of Configure: float, int, object, vector.
        P_GET_PROPERTY(FFloatProperty, Z_Param_InSpeed);
        P_GET_PROPERTY(FIntProperty, Z_Param_InCount);
        P_GET_OBJECT(UObject, Z_Param_InTarget);
        // Taken as a reference and passed on as one, so the address that Configure stores in
        // LastOffsetAddress is that of the vector this thunk received and not of a further copy.
        P_GET_STRUCT_REF(FVector, Z_Param_Out_InOffset);
        P_FINISH;
        P_THIS_CAST(URegTestBase)->Configure(Z_Param_InSpeed, Z_Param_InCount, Z_Param_InTarget, Z_Param_Out_InOffset);
    }
    // Handed to GetPrivateStaticClassBody as a callback. It calls StaticClass() itself, so
    // InnerSingleton must be set before it runs, or it would enter the class creation again.
    static void StaticRegisterNatives()
    {
        static const FNameNativePtrPair Funcs[] = {
            {"Configure", &execConfigure},
            {"Fire", &execFire},
            {"GetFlag", &execGetFlag},
            {"SetFlag", &execSetFlag},
        };
        // The 4 is the length of Funcs and is kept by hand; adding a thunk means changing both.
        FNativeFunctionRegistrar::RegisterFunctions(URegTestBase::StaticClass(), Funcs, 4);
    }

    // Functions.
    struct FConfigureParms
    {
        // The fields follow Configure's parameters in type and order, because the offsets and the
        // size in the tables come from this struct. On a 64-bit target InSpeed is at 0, InCount at
        // 4 and InTarget at 8.
        float InSpeed;
        int32 InCount;
        UObject* InTarget;
        FVector InOffset;
    };
    static constexpr CodeGen::FGenericPropertyParams NewProp_Configure_InSpeed = {
        {{"InSpeed", nullptr, CPF_Parm, CodeGen::EPropertyGenFlags::Float, RecordFlags, nullptr, nullptr, 1}, offsetof(FConfigureParms, InSpeed)}};
    static constexpr CodeGen::FGenericPropertyParams NewProp_Configure_InCount = {
        {{"InCount", nullptr, CPF_Parm, CodeGen::EPropertyGenFlags::Int, RecordFlags, nullptr, nullptr, 1}, offsetof(FConfigureParms, InCount)}};
    static constexpr CodeGen::FObjectPropertyParams NewProp_Configure_InTarget = {
        {{"InTarget", nullptr, CPF_Parm, CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1}, offsetof(FConfigureParms, InTarget)},
        &UObject::StaticClass};
    // A const reference still carries the out and reference flags, although Configure does not
    // write to it. That is why the function's own flags include FUNC_HasOutParms.
    static constexpr CodeGen::FStructPropertyParams NewProp_Configure_InOffset = {
        {{"InOffset", nullptr, CPF_ConstParm | CPF_Parm | CPF_OutParm | CPF_ReferenceParm, CodeGen::EPropertyGenFlags::Struct, RecordFlags,
          nullptr, nullptr, 1},
         offsetof(FConfigureParms, InOffset)},
        &TBaseStructure<FVector>::Get};
    // Listed in parameter order; the 4 in Configure_FuncParams is the length of this array.
    static constexpr const CodeGen::FPropertyParamsBase* Configure_Props[] = {
        &NewProp_Configure_InSpeed, &NewProp_Configure_InCount, &NewProp_Configure_InTarget, &NewProp_Configure_InOffset};
    static constexpr CodeGen::FFunctionParams Configure_FuncParams = {
        +[]() -> UObject* { return Z_Construct_UClass_URegTestBase(); }, nullptr, "Configure", nullptr, nullptr, sizeof(FConfigureParms),
        Configure_Props, 4, RecordFlags, FUNC_Final | FUNC_Native | FUNC_Public | FUNC_HasOutParms | FUNC_BlueprintCallable, 0, 0};

    // No parameters, so the size and the count are 0 and the property list is null. Unlike the
    // other three functions it lacks FUNC_Final, and URegTestDerived has a Fire of its own.
    static constexpr CodeGen::FFunctionParams Fire_FuncParams = {
        +[]() -> UObject* { return Z_Construct_UClass_URegTestBase(); }, nullptr, "Fire", nullptr, nullptr, 0, nullptr, 0, RecordFlags,
        FUNC_Native | FUNC_Public | FUNC_BlueprintCallable, 0, 0};

    struct FGetFlagParms
    {
        bool ReturnValue;
    };
    // A bool table carries no offset. It gives the size of the containing struct and this setter
    // instead, and the byte that the setter changes shows where the bool lies.
    static void NewProp_GetFlag_ReturnValue_SetBit(void* Obj) { static_cast<FGetFlagParms*>(Obj)->ReturnValue = 1; }
    // The return value is described as one more parameter, told apart by CPF_ReturnParm.
    static constexpr CodeGen::FBoolPropertyParams NewProp_GetFlag_ReturnValue = {
        {"ReturnValue", nullptr, CPF_Parm | CPF_OutParm | CPF_ReturnParm, CodeGen::EPropertyGenFlags::Bool, RecordFlags, nullptr, nullptr, 1},
        sizeof(bool), sizeof(FGetFlagParms), &NewProp_GetFlag_ReturnValue_SetBit};
    static constexpr const CodeGen::FPropertyParamsBase* GetFlag_Props[] = {&NewProp_GetFlag_ReturnValue};
    static constexpr CodeGen::FFunctionParams GetFlag_FuncParams = {
        +[]() -> UObject* { return Z_Construct_UClass_URegTestBase(); }, nullptr, "GetFlag", nullptr, nullptr, sizeof(FGetFlagParms), GetFlag_Props, 1,
        RecordFlags, FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable, 0, 0};

    struct FSetFlagParms
    {
        bool bNewFlag;
    };
    static void NewProp_SetFlag_bNewFlag_SetBit(void* Obj) { static_cast<FSetFlagParms*>(Obj)->bNewFlag = 1; }
    static constexpr CodeGen::FBoolPropertyParams NewProp_SetFlag_bNewFlag = {
        {"bNewFlag", nullptr, CPF_Parm, CodeGen::EPropertyGenFlags::Bool, RecordFlags, nullptr, nullptr, 1},
        sizeof(bool), sizeof(FSetFlagParms), &NewProp_SetFlag_bNewFlag_SetBit};
    static constexpr const CodeGen::FPropertyParamsBase* SetFlag_Props[] = {&NewProp_SetFlag_bNewFlag};
    static constexpr CodeGen::FFunctionParams SetFlag_FuncParams = {
        +[]() -> UObject* { return Z_Construct_UClass_URegTestBase(); }, nullptr, "SetFlag", nullptr, nullptr, sizeof(FSetFlagParms), SetFlag_Props, 1,
        RecordFlags, FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable, 0, 0};

    // Properties.
    static void NewProp_bFlag_SetBit(void* Obj) { reinterpret_cast<uint8*>(Obj)[offsetof(URegTestBase, bFlag)] = 1; }
    // The setter above writes a raw byte at bFlag's offset instead of assigning the member, so it
    // needs only a block of sizeof(URegTestBase) bytes and no constructed object.
    static constexpr CodeGen::FBoolPropertyParams NewProp_bFlag = {
        {"bFlag", nullptr, CPF_Edit, CodeGen::EPropertyGenFlags::Bool, RecordFlags, nullptr, nullptr, 1}, sizeof(bool), sizeof(URegTestBase),
        &NewProp_bFlag_SetBit};
    static constexpr CodeGen::FGenericPropertyParams NewProp_Speed = {
        {{"Speed", nullptr, CPF_Edit, CodeGen::EPropertyGenFlags::Float, RecordFlags, nullptr, nullptr, 1}, offsetof(URegTestBase, Speed)}};
    static constexpr CodeGen::FGenericPropertyParams NewProp_Count = {
        {{"Count", nullptr, CPF_Edit, CodeGen::EPropertyGenFlags::Int, RecordFlags, nullptr, nullptr, 1}, offsetof(URegTestBase, Count)}};
    static constexpr CodeGen::FObjectPropertyParams NewProp_Target = {
        {{"Target", nullptr, CPF_Edit, CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1}, offsetof(URegTestBase, Target)},
        &UObject::StaticClass};
    static constexpr CodeGen::FStructPropertyParams NewProp_Offset = {
        {{"Offset", nullptr, CPF_Edit, CodeGen::EPropertyGenFlags::Struct, RecordFlags, nullptr, nullptr, 1}, offsetof(URegTestBase, Offset)},
        &TBaseStructure<FVector>::Get};
    // URegTestBase bounds which classes the member may hold, while UClass is the type of the held
    // object itself.
    static constexpr CodeGen::FClassPropertyParams NewProp_PeerClass = {
        {{"PeerClass", nullptr, CPF_Edit | CPF_UObjectWrapper, CodeGen::EPropertyGenFlags::Class, RecordFlags, nullptr, nullptr, 1},
         offsetof(URegTestBase, PeerClass)},
        &URegTestBase::StaticClass,
        &UClass::StaticClass};
    static constexpr const CodeGen::FPropertyParamsBase* PropPointers[] = {&NewProp_bFlag,  &NewProp_Speed,  &NewProp_Count,
                                                                           &NewProp_Target, &NewProp_Offset, &NewProp_PeerClass};
    // Only declared here: the definitions name the Z_Construct functions that follow this struct.
    static const CodeGen::FClassFunctionLinkInfo FuncInfo[];
    static UObject* (*const DependentSingletons[])();
    static const CodeGen::FClassParams ClassParams;
};

// Builds the record on the first call and returns the cached one later. The function's outer is
// the class, and the class's FuncInfo names this function, so either side can be asked for first
// as long as the null checks find a stored pointer on the way round. The three functions below
// work the same way.
UFunction* Z_Construct_UFunction_URegTestBase_Configure()
{
    static UFunction* ReturnFunction = nullptr;
    if (!ReturnFunction)
    {
        CodeGen::ConstructUFunction(ReturnFunction, Z_Construct_UClass_URegTestBase_Statics::Configure_FuncParams);
    }
    return ReturnFunction;
}

UFunction* Z_Construct_UFunction_URegTestBase_Fire()
{
    static UFunction* ReturnFunction = nullptr;
    if (!ReturnFunction)
    {
        CodeGen::ConstructUFunction(ReturnFunction, Z_Construct_UClass_URegTestBase_Statics::Fire_FuncParams);
    }
    return ReturnFunction;
}

UFunction* Z_Construct_UFunction_URegTestBase_GetFlag()
{
    static UFunction* ReturnFunction = nullptr;
    if (!ReturnFunction)
    {
        CodeGen::ConstructUFunction(ReturnFunction, Z_Construct_UClass_URegTestBase_Statics::GetFlag_FuncParams);
    }
    return ReturnFunction;
}

UFunction* Z_Construct_UFunction_URegTestBase_SetFlag()
{
    static UFunction* ReturnFunction = nullptr;
    if (!ReturnFunction)
    {
        CodeGen::ConstructUFunction(ReturnFunction, Z_Construct_UClass_URegTestBase_Statics::SetFlag_FuncParams);
    }
    return ReturnFunction;
}

// The names have to agree with those in StaticRegisterNatives, which ties the same names to the
// native thunks.
const CodeGen::FClassFunctionLinkInfo Z_Construct_UClass_URegTestBase_Statics::FuncInfo[] = {
    {&Z_Construct_UFunction_URegTestBase_Configure, "Configure"},
    {&Z_Construct_UFunction_URegTestBase_Fire, "Fire"},
    {&Z_Construct_UFunction_URegTestBase_GetFlag, "GetFlag"},
    {&Z_Construct_UFunction_URegTestBase_SetFlag, "SetFlag"},
};

// The parent class and the package, as functions to call before the class itself can be completed.
UObject* (*const Z_Construct_UClass_URegTestBase_Statics::DependentSingletons[])() = {
    +[]() -> UObject* { return UObject::StaticClass(); },
    +[]() -> UObject* { return Z_Construct_UPackage__Script_RegTests(); },
};

// The counts follow the order of the lists: 2 dependencies, 4 functions, 6 properties, and 0 for
// the null list. They are written by hand, so a new table entry needs its count raised here.
const CodeGen::FClassParams Z_Construct_UClass_URegTestBase_Statics::ClassParams = {
    &URegTestBase::StaticClass,
    "Engine",
    DependentSingletons,
    FuncInfo,
    PropPointers,
    nullptr,
    2,
    4,
    6,
    0,
    uint32(CLASS_Config | CLASS_Native | CLASS_MatchedSerializers)};

// First stage: makes the class with its size, constructor and native thunks, but without the
// properties from ClassParams. It can therefore serve as a class reference in the tables before
// the full class is built.
UClass* URegTestBase::StaticClass()
{
    if (!Z_Registration_Info_UClass_URegTestBase.InnerSingleton)
    {
        GetPrivateStaticClassBody(TEXT("/Script/RegTests"), TEXT("RegTestBase"), Z_Registration_Info_UClass_URegTestBase.InnerSingleton,
                                  &Z_Construct_UClass_URegTestBase_Statics::StaticRegisterNatives, sizeof(URegTestBase),
                                  alignof(URegTestBase), EClassFlags(CLASS_Config | CLASS_Intrinsic), CASTCLASS_None, TEXT("Engine"),
                                  &URegTestBase::__DefaultConstructor, &EmptyVTableHelperConstructor, &UObject::AddReferencedObjects,
                                  &UObject::StaticClass, &UObject::StaticClass);
    }
    return Z_Registration_Info_UClass_URegTestBase.InnerSingleton;
}

// Second stage: applies ClassParams, whose first entry is StaticClass, and so builds on the first
// stage.
UClass* Z_Construct_UClass_URegTestBase()
{
    if (!Z_Registration_Info_UClass_URegTestBase.OuterSingleton)
    {
        CodeGen::ConstructUClass(Z_Registration_Info_UClass_URegTestBase.OuterSingleton, Z_Construct_UClass_URegTestBase_Statics::ClassParams);
    }
    return Z_Registration_Info_UClass_URegTestBase.OuterSingleton;
}

// --- URegTestDerived -------------------------------------------------------

struct Z_Construct_UClass_URegTestDerived_Statics
{
    // CPF_None leaves Extra without the edit flag that the properties of URegTestBase carry.
    static constexpr CodeGen::FGenericPropertyParams NewProp_Extra = {
        {{"Extra", nullptr, CPF_None, CodeGen::EPropertyGenFlags::Int, RecordFlags, nullptr, nullptr, 1}, offsetof(URegTestDerived, Extra)}};
    static constexpr const CodeGen::FPropertyParamsBase* PropPointers[] = {&NewProp_Extra};
    static UObject* (*const DependentSingletons[])();
    static const CodeGen::FClassParams ClassParams;
};

// Names the parent's second stage and not just its StaticClass, so asking for the derived class
// also completes URegTestBase, whichever of them was queued first.
UObject* (*const Z_Construct_UClass_URegTestDerived_Statics::DependentSingletons[])() = {
    +[]() -> UObject* { return Z_Construct_UClass_URegTestBase(); },
    +[]() -> UObject* { return Z_Construct_UPackage__Script_RegTests(); },
};

// The function list is null and its count 0: the Fire of this class gets no record of its own, and
// the only Fire record belongs to URegTestBase.
const CodeGen::FClassParams Z_Construct_UClass_URegTestDerived_Statics::ClassParams = {
    &URegTestDerived::StaticClass, "Engine", DependentSingletons, nullptr, PropPointers, nullptr, 2, 0, 1, 0,
    uint32(CLASS_Native | CLASS_MatchedSerializers)};

UClass* URegTestDerived::StaticClass()
{
    if (!Z_Registration_Info_UClass_URegTestDerived.InnerSingleton)
    {
        // EmptyRegisterNatives stands in because this class has no thunks. The parent is passed as
        // URegTestBase::StaticClass, a function, so it need not have been created yet.
        GetPrivateStaticClassBody(TEXT("/Script/RegTests"), TEXT("RegTestDerived"), Z_Registration_Info_UClass_URegTestDerived.InnerSingleton,
                                  &EmptyRegisterNatives, sizeof(URegTestDerived), alignof(URegTestDerived),
                                  EClassFlags(CLASS_Config | CLASS_Intrinsic), CASTCLASS_None, TEXT("Engine"),
                                  &URegTestDerived::__DefaultConstructor, &EmptyVTableHelperConstructor,
                                  &URegTestBase::AddReferencedObjects, &URegTestBase::StaticClass, &UObject::StaticClass);
    }
    return Z_Registration_Info_UClass_URegTestDerived.InnerSingleton;
}

UClass* Z_Construct_UClass_URegTestDerived()
{
    if (!Z_Registration_Info_UClass_URegTestDerived.OuterSingleton)
    {
        CodeGen::ConstructUClass(Z_Registration_Info_UClass_URegTestDerived.OuterSingleton,
                                 Z_Construct_UClass_URegTestDerived_Statics::ClassParams);
    }
    return Z_Registration_Info_UClass_URegTestDerived.OuterSingleton;
}

// Queued from static initialisers, as the module queues its classes. The
// derived class is queued first: nothing may rely on the order.
namespace
{
// This name keeps the U prefix, while StaticClass registers the class as "RegTestDerived" without
// it.
const FClassRegisterCompiledInInfo GDerivedInfo[] = {
    {&Z_Construct_UClass_URegTestDerived, &URegTestDerived::StaticClass, TEXT("URegTestDerived"), &Z_Registration_Info_UClass_URegTestDerived, {}}};
const FClassRegisterCompiledInInfo GBaseInfo[] = {
    {&Z_Construct_UClass_URegTestBase, &URegTestBase::StaticClass, TEXT("URegTestBase"), &Z_Registration_Info_UClass_URegTestBase, {}}};
struct FQueue
{
    FQueue()
    {
        // Each call queues one class; the null pointers with 0 are the lists that these classes do
        // not use.
        RegisterCompiledInInfo(TEXT("/Script/RegTests"), GDerivedInfo, 1, nullptr, 0, nullptr, 0);
        RegisterCompiledInInfo(TEXT("/Script/RegTests"), GBaseInfo, 1, nullptr, 0, nullptr, 0);
        // The package is queued last, though both classes name it as a dependency; whoever needs
        // it first builds it through its Z_Construct function.
        RegisterCompiledInInfo(&Z_Construct_UPackage__Script_RegTests, TEXT("/Script/RegTests"),
                               Z_Registration_Info_UPackage__Script_RegTests, FPackageReloadVersionInfo{});
    }
};
// Exists only for what its constructor does during static initialisation. It must stay below the
// tables and records it passes on, since objects in one source file are initialised in order of
// definition.
const FQueue GQueue;
} // namespace
