// Registration tables of AKorvanthCharacter.
#include "KorvanthCharacter.h"

#include "CoreUObject/Stack.h"
#include "CoreUObject/UObjectRegistration.h"
#include "EnhancedInput/InputAction.h"
#include "EnhancedInput/InputMappingContext.h"
#include "Engine/CameraComponent.h"
#include "Engine/SkeletalMeshComponent.h"

#include <cstddef>

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

UPackage* Z_Construct_UPackage__Script_Korvanth();
UClass* Z_Construct_UClass_AKorvanthCharacter();
UClass* Z_Construct_UClass_AKorvanthCharacter_NoRegister();
UFunction* Z_Construct_UFunction_AKorvanthCharacter_GetHasRifle();
UFunction* Z_Construct_UFunction_AKorvanthCharacter_SetHasRifle();

namespace
{
// Object flags shared by the function and property records below; the functions and properties are
// native, public and not saved.
constexpr EObjectFlags RecordFlags = RF_Public | RF_Transient | RF_MarkAsNative;
} // namespace

// Gathers what the reflection system needs to build the class: the script entry points, then a
// parameter block and records for each function, then the property records, and last the class
// record that points at them all. The records are constant data; the objects they describe are
// made later, when a construct function is called.
struct Z_Construct_UClass_AKorvanthCharacter_Statics
{
    // Script entry point of the getter. The result goes through the untyped result pointer, which
    // the cast treats as a bool to match the ReturnValue property.
    DECLARE_FUNCTION(execGetHasRifle)
    {
        // Steps past the end of the parameter list in the script code. It is needed even with no
        // parameters, or the caller would resume at the wrong place.
        P_FINISH;
        *static_cast<bool*>(Z_Param__Result) = P_THIS_CAST(AKorvanthCharacter)->GetHasRifle();
    }
    DECLARE_FUNCTION(execSetHasRifle)
    {
        // Parameters must be read before P_FINISH, in the order they are declared.
        P_GET_UBOOL(Z_Param_bNewHasRifle);
        P_FINISH;
        // The comparison reduces the value read from the script stack to a plain bool.
        P_THIS_CAST(AKorvanthCharacter)->SetHasRifle(Z_Param_bNewHasRifle != 0);
    }
    // Gives the class its table from function name to entry point. The names must equal those in
    // the FuncParams records, since a native function finds its entry point by name.
    static void StaticRegisterNativesAKorvanthCharacter()
    {
        static const FNameNativePtrPair Funcs[] = {
            {"GetHasRifle", &execGetHasRifle},
            {"SetHasRifle", &execSetHasRifle},
        };
        // The 2 is the length of Funcs; an entry added without raising it would not be registered.
        FNativeFunctionRegistrar::RegisterFunctions(AKorvanthCharacter::StaticClass(), Funcs, 2);
    }

    // GetHasRifle
    struct KorvanthCharacter_eventGetHasRifle_Parms
    {
        // Mirrors the getter's call frame, which holds nothing but the result.
        bool ReturnValue;
    };
    // A bool record carries no offset. The engine runs this setter on a zeroed block of the
    // outer's size and looks for the byte that changed, which also works for bit fields.
    static void NewProp_GetHasRifle_ReturnValue_SetBit(void* Obj)
    {
        static_cast<KorvanthCharacter_eventGetHasRifle_Parms*>(Obj)->ReturnValue = 1;
    }
    // CPF_ReturnParm together with CPF_OutParm marks this as the function's result rather than an
    // argument.
    static constexpr CodeGen::FBoolPropertyParams NewProp_GetHasRifle_ReturnValue = {
        {"ReturnValue", nullptr, CPF_Parm | CPF_OutParm | CPF_ReturnParm | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Bool,
         RecordFlags, nullptr, nullptr, 1},
        sizeof(bool),
        sizeof(KorvanthCharacter_eventGetHasRifle_Parms),
        &NewProp_GetHasRifle_ReturnValue_SetBit};
    static constexpr const CodeGen::FPropertyParamsBase* GetHasRifle_PropPointers[] = {&NewProp_GetHasRifle_ReturnValue};
    // The first entry is a function, not a pointer to the class, so the owner is built only when
    // asked for. The size is that of the parameter block and the 1 counts the property list.
    // FUNC_Final means that content can call the function but not override it.
    static constexpr CodeGen::FFunctionParams GetHasRifle_FuncParams = {
        +[]() -> UObject* { return Z_Construct_UClass_AKorvanthCharacter(); },
        nullptr,
        "GetHasRifle",
        nullptr,
        nullptr,
        sizeof(KorvanthCharacter_eventGetHasRifle_Parms),
        GetHasRifle_PropPointers,
        1,
        RecordFlags,
        FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable,
        0,
        0};

    // SetHasRifle
    struct KorvanthCharacter_eventSetHasRifle_Parms
    {
        // Here the single bool is an argument, so its record below lacks the out and return flags
        // that the getter's has.
        bool bNewHasRifle;
    };
    static void NewProp_SetHasRifle_bNewHasRifle_SetBit(void* Obj)
    {
        static_cast<KorvanthCharacter_eventSetHasRifle_Parms*>(Obj)->bNewHasRifle = 1;
    }
    static constexpr CodeGen::FBoolPropertyParams NewProp_SetHasRifle_bNewHasRifle = {
        {"bNewHasRifle", nullptr, CPF_Parm | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Bool, RecordFlags, nullptr, nullptr, 1},
        sizeof(bool),
        sizeof(KorvanthCharacter_eventSetHasRifle_Parms),
        &NewProp_SetHasRifle_bNewHasRifle_SetBit};
    static constexpr const CodeGen::FPropertyParamsBase* SetHasRifle_PropPointers[] = {&NewProp_SetHasRifle_bNewHasRifle};
    // Same shape as the getter's record. The name string must stay equal to the one in the native
    // table and in FuncInfo.
    static constexpr CodeGen::FFunctionParams SetHasRifle_FuncParams = {
        +[]() -> UObject* { return Z_Construct_UClass_AKorvanthCharacter(); },
        nullptr,
        "SetHasRifle",
        nullptr,
        nullptr,
        sizeof(KorvanthCharacter_eventSetHasRifle_Parms),
        SetHasRifle_PropPointers,
        1,
        RecordFlags,
        FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable,
        0,
        0};

    // Properties, in declaration order.
    static constexpr CodeGen::FObjectPropertyParams NewProp_Mesh1P = {
        {{"Mesh1P", nullptr,
          CPF_Edit | CPF_ExportObject | CPF_DisableEditOnInstance | CPF_EditConst | CPF_InstancedReference | CPF_NativeAccessSpecifierPrivate,
          CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1},
         offsetof(AKorvanthCharacter, Mesh1P)},
        &USkeletalMeshComponent::StaticClass};
    // Unlike the arms, the camera is visible to Blueprints, read-only, and can be inspected on
    // placed instances too.
    static constexpr CodeGen::FObjectPropertyParams NewProp_FirstPersonCameraComponent = {
        {{"FirstPersonCameraComponent", nullptr,
          CPF_Edit | CPF_BlueprintVisible | CPF_ExportObject | CPF_BlueprintReadOnly | CPF_EditConst | CPF_InstancedReference |
              CPF_NativeAccessSpecifierPrivate,
          CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1},
         offsetof(AKorvanthCharacter, FirstPersonCameraComponent)},
        &UCameraComponent::StaticClass};
    // Common to the four input assets: editable in defaults and on instances, readable but not
    // writable from Blueprints. Each record adds its own access specifier.
    static constexpr EPropertyFlags InputAssetFlags = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    static constexpr CodeGen::FObjectPropertyParams NewProp_DefaultMappingContext = {
        {{"DefaultMappingContext", nullptr, InputAssetFlags | CPF_NativeAccessSpecifierPrivate, CodeGen::EPropertyGenFlags::Object,
          RecordFlags, nullptr, nullptr, 1},
         offsetof(AKorvanthCharacter, DefaultMappingContext)},
        &UInputMappingContext::StaticClass};
    static constexpr CodeGen::FObjectPropertyParams NewProp_JumpAction = {
        {{"JumpAction", nullptr, InputAssetFlags | CPF_NativeAccessSpecifierPrivate, CodeGen::EPropertyGenFlags::Object, RecordFlags,
          nullptr, nullptr, 1},
         offsetof(AKorvanthCharacter, JumpAction)},
        &UInputAction::StaticClass};
    static constexpr CodeGen::FObjectPropertyParams NewProp_MoveAction = {
        {{"MoveAction", nullptr, InputAssetFlags | CPF_NativeAccessSpecifierPrivate, CodeGen::EPropertyGenFlags::Object, RecordFlags,
          nullptr, nullptr, 1},
         offsetof(AKorvanthCharacter, MoveAction)},
        &UInputAction::StaticClass};
    // Public where the three other input assets are private, as in the class declaration.
    static constexpr CodeGen::FObjectPropertyParams NewProp_LookAction = {
        {{"LookAction", nullptr, InputAssetFlags | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Object, RecordFlags,
          nullptr, nullptr, 1},
         offsetof(AKorvanthCharacter, LookAction)},
        &UInputAction::StaticClass};
    // Writes one byte at the member's offset instead of going through a character pointer, because
    // the block it is given is raw memory and not a constructed character.
    static void NewProp_bHasRifle_SetBit(void* Obj)
    {
        reinterpret_cast<uint8*>(Obj)[offsetof(AKorvanthCharacter, bHasRifle)] = 1;
    }
    // The outer size is that of the whole character, since the flag is searched for in a block as
    // large as the object.
    static constexpr CodeGen::FBoolPropertyParams NewProp_bHasRifle = {
        {"bHasRifle", nullptr, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_EditConst | CPF_NativeAccessSpecifierPublic,
         CodeGen::EPropertyGenFlags::Bool, RecordFlags, nullptr, nullptr, 1},
        sizeof(bool),
        sizeof(AKorvanthCharacter),
        &NewProp_bHasRifle_SetBit};
    // Seven entries, matching the property count in ClassParams.
    static constexpr const CodeGen::FPropertyParamsBase* PropPointers[] = {
        &NewProp_Mesh1P,     &NewProp_FirstPersonCameraComponent, &NewProp_DefaultMappingContext, &NewProp_JumpAction,
        &NewProp_MoveAction, &NewProp_LookAction,                 &NewProp_bHasRifle,
    };

    // Declared without a length. The definitions after the struct fix it, and ClassParams repeats
    // each length as a literal.
    static const CodeGen::FClassFunctionLinkInfo FuncInfo[];
    static UObject* (*const DependentSingletons[])();
    static const CodeGen::FClassParams ClassParams;
};

// Pairs each function's construct function with its name, so that building the class can build and
// link its functions.
const CodeGen::FClassFunctionLinkInfo Z_Construct_UClass_AKorvanthCharacter_Statics::FuncInfo[] = {
    {&Z_Construct_UFunction_AKorvanthCharacter_GetHasRifle, "GetHasRifle"},
    {&Z_Construct_UFunction_AKorvanthCharacter_SetHasRifle, "SetHasRifle"},
};

// What must exist before the class is built: its base class first, then the package that contains
// it.
UObject* (*const Z_Construct_UClass_AKorvanthCharacter_Statics::DependentSingletons[])() = {
    +[]() -> UObject* { return ACharacter::StaticClass(); },
    +[]() -> UObject* { return Z_Construct_UPackage__Script_Korvanth(); },
};

// The counts 2, 2, 7 and 0 belong to the dependencies, functions, properties and interfaces, in
// the order of the pointers above them; the null pointer is the empty interface list. A new member
// needs both its array entry and its count changed.
const CodeGen::FClassParams Z_Construct_UClass_AKorvanthCharacter_Statics::ClassParams = {
    &AKorvanthCharacter::StaticClass,
    "Game",
    DependentSingletons,
    FuncInfo,
    PropPointers,
    nullptr,
    2,
    2,
    7,
    0,
    uint32(CLASS_Config | CLASS_Native | CLASS_MatchedSerializers | CLASS_HasInstancedReference)};

// Builds the function object once and keeps it in a static, so the class's link table and any
// later caller get the same object.
UFunction* Z_Construct_UFunction_AKorvanthCharacter_GetHasRifle()
{
    static UFunction* ReturnFunction = nullptr;
    if (!ReturnFunction)
    {
        CodeGen::ConstructUFunction(ReturnFunction, Z_Construct_UClass_AKorvanthCharacter_Statics::GetHasRifle_FuncParams);
    }
    return ReturnFunction;
}

UFunction* Z_Construct_UFunction_AKorvanthCharacter_SetHasRifle()
{
    static UFunction* ReturnFunction = nullptr;
    if (!ReturnFunction)
    {
        CodeGen::ConstructUFunction(ReturnFunction, Z_Construct_UClass_AKorvanthCharacter_Statics::SetHasRifle_FuncParams);
    }
    return ReturnFunction;
}

// Registers the class under its script name, which drops the A prefix. The config flag and "Game"
// repeat what ClassParams says, so the two places must change together.
IMPLEMENT_COMPILED_IN_CLASS(AKorvanthCharacter, ACharacter, "/Script/Korvanth", "KorvanthCharacter", &Z_Construct_UClass_AKorvanthCharacter_Statics::StaticRegisterNativesAKorvanthCharacter, CLASS_Config, "Game")
