// Registration tables of UTP_WeaponComponent.
#include "TP_WeaponComponent.h"

#include "CoreUObject/Stack.h"
#include "CoreUObject/UObjectRegistration.h"
#include "EnhancedInput/InputAction.h"
#include "EnhancedInput/InputMappingContext.h"
#include "Engine/Animation.h"
#include "Engine/SoundBase.h"

#include <cstddef>

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// The tables below refer to these functions by address or from inside small lambdas, so they have
// to be declared before the struct.
UPackage* Z_Construct_UPackage__Script_Korvanth();
UClass* Z_Construct_UClass_AKorvanthCharacter_NoRegister();
UClass* Z_Construct_UClass_UTP_WeaponComponent();
UClass* Z_Construct_UClass_UTP_WeaponComponent_NoRegister();
UFunction* Z_Construct_UFunction_UTP_WeaponComponent_CoolOff();
UFunction* Z_Construct_UFunction_UTP_WeaponComponent_Fire();
UFunction* Z_Construct_UFunction_UTP_WeaponComponent_GetRemainingCooldown();

namespace
{
// Shared by the function and property records in this file.
constexpr EObjectFlags RecordFlags = RF_Public | RF_Transient | RF_MarkAsNative;
} // namespace

// Holds static members and nested types only, so no object of it is needed. Script calls enter
// through the exec thunks, which unpack arguments and call the native method; the records after
// them describe the same functions and the class's properties to reflection. A change to a
// signature in the header has to be repeated in the thunk, the Parms struct and the records.
struct Z_Construct_UClass_UTP_WeaponComponent_Statics
{
    // P_FINISH closes the argument list, so arguments are read before it and the native call comes
    // last.
    DECLARE_FUNCTION(execCoolOff)
    {
        // Declares the local Z_Param_CooldownDuration and fills it with the next script argument.
        // A further parameter would be read after this one, in the order of the signature.
        P_GET_PROPERTY(FFloatProperty, Z_Param_CooldownDuration);
        P_FINISH;
        P_THIS_CAST(UTP_WeaponComponent)->CoolOff(Z_Param_CooldownDuration);
    }
    // There is nothing to unpack, but the argument list still has to be closed before the call.
    DECLARE_FUNCTION(execFire)
    {
        P_FINISH;
        // Through the virtual table: content's call reaches the weapon's own Fire.
        P_THIS_CAST(UTP_WeaponComponent)->Fire();
    }
    // The result goes into storage supplied by the caller. It is written as a float, which has to
    // agree with the Float record of ReturnValue below.
    DECLARE_FUNCTION(execGetRemainingCooldown)
    {
        P_FINISH;
        *static_cast<float*>(Z_Param__Result) = P_THIS_CAST(UTP_WeaponComponent)->GetRemainingCooldown();
    }
    // Binds script names to thunks. It is not called here but handed to the registration macro at
    // the end of the file.
    static void StaticRegisterNativesUTP_WeaponComponent()
    {
        // These names have to match the ones in the function records and in FuncInfo, since the
        // name is what the tables have in common.
        static const FNameNativePtrPair Funcs[] = {
            {"CoolOff", &execCoolOff},
            {"Fire", &execFire},
            {"GetRemainingCooldown", &execGetRemainingCooldown},
        };
        // The 3 is the length of Funcs, kept by hand: a fourth entry needs a 4 here.
        FNativeFunctionRegistrar::RegisterFunctions(UTP_WeaponComponent::StaticClass(), Funcs, 3);
    }

    // CoolOff
    struct TP_WeaponComponent_eventCoolOff_Parms
    {
        // Mirrors CoolOff's parameter list as a memory layout. The records take the offset and
        // total size from it, so fields follow the signature in order and type.
        float CooldownDuration;
    };
    // CPF_Parm alone marks an input; the return value further down carries more flags.
    static constexpr CodeGen::FGenericPropertyParams NewProp_CoolOff_CooldownDuration = {
        {{"CooldownDuration", nullptr, CPF_Parm, CodeGen::EPropertyGenFlags::Float, RecordFlags, nullptr, nullptr, 1},
         offsetof(TP_WeaponComponent_eventCoolOff_Parms, CooldownDuration)}};
    // Pointers to the common base let records of different kinds share one list. The list carries
    // no length, so the function record states it separately.
    static constexpr const CodeGen::FPropertyParamsBase* CoolOff_PropPointers[] = {&NewProp_CoolOff_CooldownDuration};
    // The owning class is given as a lambda, so it is looked up when asked for and not while this
    // constant is set up. FUNC_Final fits a method that is not virtual; Fire's record leaves it
    // out because weapons override it.
    static constexpr CodeGen::FFunctionParams CoolOff_FuncParams = {
        +[]() -> UObject* { return Z_Construct_UClass_UTP_WeaponComponent(); },
        nullptr,
        "CoolOff",
        nullptr,
        nullptr,
        sizeof(TP_WeaponComponent_eventCoolOff_Parms),
        CoolOff_PropPointers,
        1,
        RecordFlags,
        FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable,
        0,
        0};

    // Fire: no parameters.
    static constexpr CodeGen::FFunctionParams Fire_FuncParams = {
        +[]() -> UObject* { return Z_Construct_UClass_UTP_WeaponComponent(); },
        nullptr,
        "Fire",
        nullptr,
        nullptr,
        0,
        nullptr,
        0,
        RecordFlags,
        FUNC_Native | FUNC_Public | FUNC_BlueprintCallable,
        0,
        0};

    // GetRemainingCooldown
    struct TP_WeaponComponent_eventGetRemainingCooldown_Parms
    {
        // A return value is laid out like a parameter, so a function without arguments still has a
        // Parms struct.
        float ReturnValue;
    };
    // CPF_OutParm and CPF_ReturnParm tell this record apart from an argument.
    static constexpr CodeGen::FGenericPropertyParams NewProp_GetRemainingCooldown_ReturnValue = {
        {{"ReturnValue", nullptr, CPF_Parm | CPF_OutParm | CPF_ReturnParm, CodeGen::EPropertyGenFlags::Float, RecordFlags, nullptr,
          nullptr, 1},
         offsetof(TP_WeaponComponent_eventGetRemainingCooldown_Parms, ReturnValue)}};
    static constexpr const CodeGen::FPropertyParamsBase* GetRemainingCooldown_PropPointers[] = {&NewProp_GetRemainingCooldown_ReturnValue};
    // The count is 1 although the method takes no arguments, because the return value is in the
    // list. FUNC_BlueprintPure and FUNC_Const repeat the specifier and the const of the header's
    // declaration.
    static constexpr CodeGen::FFunctionParams GetRemainingCooldown_FuncParams = {
        +[]() -> UObject* { return Z_Construct_UClass_UTP_WeaponComponent(); },
        nullptr,
        "GetRemainingCooldown",
        nullptr,
        nullptr,
        sizeof(TP_WeaponComponent_eventGetRemainingCooldown_Parms),
        GetRemainingCooldown_PropPointers,
        1,
        RecordFlags,
        FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const,
        0,
        0};

    // Properties, in declaration order.
    static constexpr EPropertyFlags EditableFlags = CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic;
    // The last entry gives the class that bounds the reference. Going through the NoRegister
    // function needs just the forward declaration of AKorvanthCharacter, not its full header.
    static constexpr CodeGen::FObjectPropertyParams NewProp_Character = {
        {{"Character", nullptr, EditableFlags, CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1},
         offsetof(UTP_WeaponComponent, Character)},
        &Z_Construct_UClass_AKorvanthCharacter_NoRegister};
    // USoundBase::StaticClass needs the complete type, hence the include of its header above.
    static constexpr CodeGen::FObjectPropertyParams NewProp_FireSound = {
        {{"FireSound", nullptr, EditableFlags, CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1},
         offsetof(UTP_WeaponComponent, FireSound)},
        &USoundBase::StaticClass};
    static constexpr CodeGen::FObjectPropertyParams NewProp_FireAnimation = {
        {{"FireAnimation", nullptr, EditableFlags, CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1},
         offsetof(UTP_WeaponComponent, FireAnimation)},
        &UAnimMontage::StaticClass};
    // MuzzleOffset is held by value, so the record points to the description of the FVector struct
    // instead of a class.
    static constexpr CodeGen::FStructPropertyParams NewProp_MuzzleOffset = {
        {{"MuzzleOffset", nullptr, EditableFlags, CodeGen::EPropertyGenFlags::Struct, RecordFlags, nullptr, nullptr, 1},
         offsetof(UTP_WeaponComponent, MuzzleOffset)},
        &TBaseStructure<FVector>::Get};
    // Compared with EditableFlags this adds CPF_BlueprintReadOnly: the two input assets can be set
    // in the editor, while Blueprint graphs can read but not assign them.
    static constexpr EPropertyFlags InputAssetFlags = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_NativeAccessSpecifierPublic;
    static constexpr CodeGen::FObjectPropertyParams NewProp_FireMappingContext = {
        {{"FireMappingContext", nullptr, InputAssetFlags, CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1},
         offsetof(UTP_WeaponComponent, FireMappingContext)},
        &UInputMappingContext::StaticClass};
    static constexpr CodeGen::FObjectPropertyParams NewProp_FireAction = {
        {{"FireAction", nullptr, InputAssetFlags, CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1},
         offsetof(UTP_WeaponComponent, FireAction)},
        &UInputAction::StaticClass};
    // Works on raw storage by offset, so Obj need not be a constructed weapon. It has to be at
    // least large enough to contain the canFire byte.
    static void NewProp_canFire_SetBit(void* Obj)
    {
        reinterpret_cast<uint8*>(Obj)[offsetof(UTP_WeaponComponent, canFire)] = 1;
    }
    // The two sizes are those of the flag and of the whole class, so the byte written by the
    // setter lies within the second.
    static constexpr CodeGen::FBoolPropertyParams NewProp_canFire = {
        {"canFire", nullptr, EditableFlags, CodeGen::EPropertyGenFlags::Bool, RecordFlags, nullptr, nullptr, 1},
        sizeof(bool),
        sizeof(UTP_WeaponComponent),
        &NewProp_canFire_SetBit};
    // Seven entries, matching the 7 in ClassParams; a new property has to be added here and
    // counted there.
    static constexpr const CodeGen::FPropertyParamsBase* PropPointers[] = {
        &NewProp_Character,          &NewProp_FireSound,  &NewProp_FireAnimation, &NewProp_MuzzleOffset,
        &NewProp_FireMappingContext, &NewProp_FireAction, &NewProp_canFire,
    };

    // These three are const but not constexpr, so their initialisers have to stand outside the
    // struct.
    static const CodeGen::FClassFunctionLinkInfo FuncInfo[];
    static UObject* (*const DependentSingletons[])();
    static const CodeGen::FClassParams ClassParams;
};

// Pairs a constructor's address with the function's name. Storing the address builds nothing until
// somebody calls it.
const CodeGen::FClassFunctionLinkInfo Z_Construct_UClass_UTP_WeaponComponent_Statics::FuncInfo[] = {
    {&Z_Construct_UFunction_UTP_WeaponComponent_CoolOff, "CoolOff"},
    {&Z_Construct_UFunction_UTP_WeaponComponent_Fire, "Fire"},
    {&Z_Construct_UFunction_UTP_WeaponComponent_GetRemainingCooldown, "GetRemainingCooldown"},
};

// The superclass comes first and the package second. The lambdas adapt getters returning UClass*
// or UPackage* to the UObject* signature, because function pointers with different return types do
// not convert.
UObject* (*const Z_Construct_UClass_UTP_WeaponComponent_Statics::DependentSingletons[])() = {
    +[]() -> UObject* { return USkeletalMeshComponent::StaticClass(); },
    +[]() -> UObject* { return Z_Construct_UPackage__Script_Korvanth(); },
};

// The numbers are hand-kept lengths of the lists above: 2 dependencies, 3 functions and 7
// properties. The null pointer and the 0 stand for an empty interface list.
const CodeGen::FClassParams Z_Construct_UClass_UTP_WeaponComponent_Statics::ClassParams = {
    &UTP_WeaponComponent::StaticClass,
    "Engine",
    DependentSingletons,
    FuncInfo,
    PropPointers,
    nullptr,
    2,
    3,
    7,
    0,
    uint32(CLASS_Config | CLASS_Native | CLASS_MatchedSerializers | CLASS_EditInlineNew | CLASS_RequiredAPI | CLASS_DefaultToInstanced |
           CLASS_HasInstancedReference)};

// Builds the function on the first call and returns the same pointer afterwards. The static itself
// is passed on to be filled in, and as long as it is null a call tries to build again.
UFunction* Z_Construct_UFunction_UTP_WeaponComponent_CoolOff()
{
    static UFunction* ReturnFunction = nullptr;
    if (!ReturnFunction)
    {
        CodeGen::ConstructUFunction(ReturnFunction, Z_Construct_UClass_UTP_WeaponComponent_Statics::CoolOff_FuncParams);
    }
    return ReturnFunction;
}

// Same build-once pattern as for CoolOff, with a record whose parameter list is null and whose
// size is 0.
UFunction* Z_Construct_UFunction_UTP_WeaponComponent_Fire()
{
    static UFunction* ReturnFunction = nullptr;
    if (!ReturnFunction)
    {
        CodeGen::ConstructUFunction(ReturnFunction, Z_Construct_UClass_UTP_WeaponComponent_Statics::Fire_FuncParams);
    }
    return ReturnFunction;
}

// Same pattern again; the record's single property is the return value.
UFunction* Z_Construct_UFunction_UTP_WeaponComponent_GetRemainingCooldown()
{
    static UFunction* ReturnFunction = nullptr;
    if (!ReturnFunction)
    {
        CodeGen::ConstructUFunction(ReturnFunction, Z_Construct_UClass_UTP_WeaponComponent_Statics::GetRemainingCooldown_FuncParams);
    }
    return ReturnFunction;
}

// Passes on the function that binds the thunks. CLASS_Config and the config name "Engine" also
// appear in ClassParams, so the two places change together.
IMPLEMENT_COMPILED_IN_CLASS(UTP_WeaponComponent, USkeletalMeshComponent, "/Script/Korvanth", "TP_WeaponComponent", &Z_Construct_UClass_UTP_WeaponComponent_Statics::StaticRegisterNativesUTP_WeaponComponent, CLASS_Config, "Engine")
