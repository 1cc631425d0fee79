// Registration tables of UTP_PickUpComponent and of the delegate type FOnPickUp.
#include "TP_PickUpComponent.h"

#include "CoreUObject/Stack.h"
#include "CoreUObject/UObjectRegistration.h"
#include "KorvanthCharacter.h"

#include <cstddef>

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

UPackage* Z_Construct_UPackage__Script_Korvanth();
UClass* Z_Construct_UClass_UTP_PickUpComponent();
UClass* Z_Construct_UClass_UTP_PickUpComponent_NoRegister();
UFunction* Z_Construct_UFunction_UTP_PickUpComponent_OnSphereBeginOverlap();
UFunction* Z_Construct_UDelegateFunction_Korvanth_OnPickUp__DelegateSignature();

namespace
{
// Object flags for the records in this file; the unnamed namespace keeps the constant apart from
// the one of the same name in the character's tables.
constexpr EObjectFlags RecordFlags = RF_Public | RF_Transient | RF_MarkAsNative;
} // namespace

// FOnPickUp's signature: a function of the package itself, not of a class.
struct Z_Construct_UDelegateFunction_Korvanth_OnPickUp__DelegateSignature_Statics
{
    // The layout a handler of the event sees as its parameters.
    struct _Script_Korvanth_eventOnPickUp_Parms
    {
        // Not null when OnSphereBeginOverlap broadcasts, since that method returns early if the
        // other actor is not a character of this class.
        AKorvanthCharacter* PickUpCharacter;
    };
    // Broadcast hands its handlers FOnPickUp::FParms: the signature must describe that block.
    static_assert(sizeof(_Script_Korvanth_eventOnPickUp_Parms) == sizeof(FOnPickUp::FParms));
    static_assert(offsetof(_Script_Korvanth_eventOnPickUp_Parms, PickUpCharacter) == offsetof(FOnPickUp::FParms, PickUpCharacter));

    // The offset is taken from the block above, which the assertions tie to what Broadcast really
    // passes.
    static constexpr CodeGen::FObjectPropertyParams NewProp_PickUpCharacter = {
        {{"PickUpCharacter", nullptr, CPF_Parm | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr,
          nullptr, 1},
         offsetof(_Script_Korvanth_eventOnPickUp_Parms, PickUpCharacter)},
        &AKorvanthCharacter::StaticClass};
    static constexpr const CodeGen::FPropertyParamsBase* PropPointers[] = {&NewProp_PickUpCharacter};
    // The first entry returns the package, so the signature is owned by it and not by the
    // component class. It has no native entry point: the flags describe a delegate's shape, not a
    // function to run.
    static constexpr CodeGen::FFunctionParams FuncParams = {
        +[]() -> UObject* { return Z_Construct_UPackage__Script_Korvanth(); },
        nullptr,
        "OnPickUp__DelegateSignature",
        nullptr,
        nullptr,
        sizeof(_Script_Korvanth_eventOnPickUp_Parms),
        PropPointers,
        1,
        RecordFlags,
        FUNC_MulticastDelegate | FUNC_Public | FUNC_Delegate,
        0,
        0};
};

// Reached both from the package's function list and from the OnPickUp property record. Whichever
// asks first builds the signature, and the static makes the other receive the same object.
UFunction* Z_Construct_UDelegateFunction_Korvanth_OnPickUp__DelegateSignature()
{
    static UFunction* ReturnFunction = nullptr;
    if (!ReturnFunction)
    {
        CodeGen::ConstructUFunction(ReturnFunction, Z_Construct_UDelegateFunction_Korvanth_OnPickUp__DelegateSignature_Statics::FuncParams);
    }
    return ReturnFunction;
}

// Holds the component's reflection data: the entry point through which the overlap event reaches
// OnSphereBeginOverlap, the description of that method's six parameters, and the record of the
// OnPickUp event. BeginPlay binds the handler by name, so the name given here is what makes the
// binding resolve.
struct Z_Construct_UClass_UTP_PickUpComponent_Statics
{
    // Unpacks the event's parameters and calls the C++ method. The reads follow the declared
    // parameter order, because each one advances the script stack.
    DECLARE_FUNCTION(execOnSphereBeginOverlap)
    {
        P_GET_OBJECT(UPrimitiveComponent, Z_Param_OverlappedComponent);
        P_GET_OBJECT(AActor, Z_Param_OtherActor);
        P_GET_OBJECT(UPrimitiveComponent, Z_Param_OtherComp);
        P_GET_PROPERTY(FIntProperty, Z_Param_OtherBodyIndex);
        P_GET_UBOOL(Z_Param_bFromSweep);
        // Bound as a reference, matching the method's const FHitResult& parameter.
        P_GET_STRUCT_REF(FHitResult, Z_Param_Out_SweepResult);
        // Closes the parameter list; it has to follow the last read and come before the call.
        P_FINISH;
        P_THIS_CAST(UTP_PickUpComponent)
            ->OnSphereBeginOverlap(Z_Param_OverlappedComponent, Z_Param_OtherActor, Z_Param_OtherComp, Z_Param_OtherBodyIndex,
                                   Z_Param_bFromSweep != 0, Z_Param_Out_SweepResult);
    }
    // Maps the method's name to its entry point. Without this entry the function object would have
    // no native code to run when the overlap event fires.
    static void StaticRegisterNativesUTP_PickUpComponent()
    {
        static const FNameNativePtrPair Funcs[] = {
            {"OnSphereBeginOverlap", &execOnSphereBeginOverlap},
        };
        FNativeFunctionRegistrar::RegisterFunctions(UTP_PickUpComponent::StaticClass(), Funcs, 1);
    }

    // OnSphereBeginOverlap: the engine calls it with the begin-overlap event's own parameter block.
    struct TP_PickUpComponent_eventOnSphereBeginOverlap_Parms
    {
        // The fields follow the method's parameters in order. On a 64-bit build the three pointers
        // fill bytes 0 to 23, the index 24 to 27 and the sweep flag byte 28; the hit result starts
        // at the next multiple of its own alignment.
        UPrimitiveComponent* OverlappedComponent;
        AActor* OtherActor;
        UPrimitiveComponent* OtherComp;
        int32 OtherBodyIndex;
        bool bFromSweep;
        FHitResult SweepResult;
    };
    // The handler's block and the event's must agree in size and in every offset, since the same
    // memory is read through both. A field inserted on one side, for example before
    // OtherBodyIndex, would shift those after it and stop the build here instead of corrupting
    // parameters at run time.
    static_assert(sizeof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms) == sizeof(FComponentBeginOverlapParms));
    static_assert(offsetof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms, OverlappedComponent) ==
                  offsetof(FComponentBeginOverlapParms, OverlappedComponent));
    static_assert(offsetof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms, OtherActor) == offsetof(FComponentBeginOverlapParms, OtherActor));
    static_assert(offsetof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms, OtherComp) == offsetof(FComponentBeginOverlapParms, OtherComp));
    static_assert(offsetof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms, OtherBodyIndex) ==
                  offsetof(FComponentBeginOverlapParms, OtherBodyIndex));
    static_assert(offsetof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms, bFromSweep) == offsetof(FComponentBeginOverlapParms, bFromSweep));
    static_assert(offsetof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms, SweepResult) ==
                  offsetof(FComponentBeginOverlapParms, SweepResult));

    // Component parameters carry CPF_InstancedReference, which the actor parameter below does not.
    static constexpr CodeGen::FObjectPropertyParams NewProp_OnSphereBeginOverlap_OverlappedComponent = {
        {{"OverlappedComponent", nullptr, CPF_Parm | CPF_InstancedReference | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Object,
          RecordFlags, nullptr, nullptr, 1},
         offsetof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms, OverlappedComponent)},
        &UPrimitiveComponent::StaticClass};
    // Typed as any actor. The narrowing to AKorvanthCharacter happens in the method, so other
    // actors reach it and are ignored there.
    static constexpr CodeGen::FObjectPropertyParams NewProp_OnSphereBeginOverlap_OtherActor = {
        {{"OtherActor", nullptr, CPF_Parm | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1},
         offsetof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms, OtherActor)},
        &AActor::StaticClass};
    static constexpr CodeGen::FObjectPropertyParams NewProp_OnSphereBeginOverlap_OtherComp = {
        {{"OtherComp", nullptr, CPF_Parm | CPF_InstancedReference | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Object,
          RecordFlags, nullptr, nullptr, 1},
         offsetof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms, OtherComp)},
        &UPrimitiveComponent::StaticClass};
    // An int needs no class or struct getter, so the generic record with just an offset is enough.
    static constexpr CodeGen::FGenericPropertyParams NewProp_OnSphereBeginOverlap_OtherBodyIndex = {
        {{"OtherBodyIndex", nullptr, CPF_Parm | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Int, RecordFlags, nullptr, nullptr, 1},
         offsetof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms, OtherBodyIndex)}};
    // Run by the engine on a zeroed block to find where the flag lies; the record below has no
    // offset for it.
    static void NewProp_OnSphereBeginOverlap_bFromSweep_SetBit(void* Obj)
    {
        static_cast<TP_PickUpComponent_eventOnSphereBeginOverlap_Parms*>(Obj)->bFromSweep = 1;
    }
    // The second size is that of the whole parameter block, so the search covers the flag wherever
    // it sits.
    static constexpr CodeGen::FBoolPropertyParams NewProp_OnSphereBeginOverlap_bFromSweep = {
        {"bFromSweep", nullptr, CPF_Parm | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Bool, RecordFlags, nullptr, nullptr, 1},
        sizeof(bool),
        sizeof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms),
        &NewProp_OnSphereBeginOverlap_bFromSweep_SetBit};
    // A const reference is recorded with the out and reference flags plus CPF_ConstParm: it is
    // passed by reference, yet the handler may not change it. The struct's description comes from
    // a getter function, as the classes above do.
    static constexpr CodeGen::FStructPropertyParams NewProp_OnSphereBeginOverlap_SweepResult = {
        {{"SweepResult", nullptr,
          CPF_ConstParm | CPF_Parm | CPF_OutParm | CPF_ReferenceParm | CPF_ContainsInstancedReference | CPF_NativeAccessSpecifierPublic,
          CodeGen::EPropertyGenFlags::Struct, RecordFlags, nullptr, nullptr, 1},
         offsetof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms, SweepResult)},
        &TBaseStructure<FHitResult>::Get};
    // The order must be that of the parameters, since script calls fill them in this sequence.
    static constexpr const CodeGen::FPropertyParamsBase* OnSphereBeginOverlap_PropPointers[] = {
        &NewProp_OnSphereBeginOverlap_OverlappedComponent, &NewProp_OnSphereBeginOverlap_OtherActor,
        &NewProp_OnSphereBeginOverlap_OtherComp,           &NewProp_OnSphereBeginOverlap_OtherBodyIndex,
        &NewProp_OnSphereBeginOverlap_bFromSweep,          &NewProp_OnSphereBeginOverlap_SweepResult,
    };
    // The 6 counts the list above. FUNC_HasOutParms is there because of the hit result passed by
    // reference. There is no FUNC_BlueprintCallable, so Blueprints cannot call the handler
    // themselves; the event still reaches it by name.
    static constexpr CodeGen::FFunctionParams OnSphereBeginOverlap_FuncParams = {
        +[]() -> UObject* { return Z_Construct_UClass_UTP_PickUpComponent(); },
        nullptr,
        "OnSphereBeginOverlap",
        nullptr,
        nullptr,
        sizeof(TP_PickUpComponent_eventOnSphereBeginOverlap_Parms),
        OnSphereBeginOverlap_PropPointers,
        6,
        RecordFlags,
        FUNC_Final | FUNC_Native | FUNC_Protected | FUNC_HasOutParms,
        0,
        0};

    // Properties, in declaration order.
    static constexpr CodeGen::FMulticastDelegatePropertyParams NewProp_OnPickUp = {
        {{"OnPickUp", nullptr, CPF_BlueprintAssignable | CPF_InstancedReference | CPF_NativeAccessSpecifierPublic,
          CodeGen::EPropertyGenFlags::InlineMulticastDelegate, RecordFlags, nullptr, nullptr, 1},
         offsetof(UTP_PickUpComponent, OnPickUp)},
        &Z_Construct_UDelegateFunction_Korvanth_OnPickUp__DelegateSignature};
    // OnPickUp is the one property the component adds to those of its sphere base.
    static constexpr const CodeGen::FPropertyParamsBase* PropPointers[] = {&NewProp_OnPickUp};

    // The lengths come from the definitions below and are repeated by hand in ClassParams.
    static const CodeGen::FClassFunctionLinkInfo FuncInfo[];
    static UObject* (*const DependentSingletons[])();
    static const CodeGen::FClassParams ClassParams;
};

// Lets the class build and link its one function while it is being built itself.
const CodeGen::FClassFunctionLinkInfo Z_Construct_UClass_UTP_PickUpComponent_Statics::FuncInfo[] = {
    {&Z_Construct_UFunction_UTP_PickUpComponent_OnSphereBeginOverlap, "OnSphereBeginOverlap"},
};

// The sphere component class has to exist before this one derives from it; the package is the
// outer.
UObject* (*const Z_Construct_UClass_UTP_PickUpComponent_Statics::DependentSingletons[])() = {
    +[]() -> UObject* { return USphereComponent::StaticClass(); },
    +[]() -> UObject* { return Z_Construct_UPackage__Script_Korvanth(); },
};

// The counts are 2 dependencies, 1 function, 1 property and no interfaces. Config values are read
// under "Engine", where the character and the game mode use "Game". CLASS_EditInlineNew and
// CLASS_DefaultToInstanced give each owner its own component object instead of a shared reference.
const CodeGen::FClassParams Z_Construct_UClass_UTP_PickUpComponent_Statics::ClassParams = {
    &UTP_PickUpComponent::StaticClass,
    "Engine",
    DependentSingletons,
    FuncInfo,
    PropPointers,
    nullptr,
    2,
    1,
    1,
    0,
    uint32(CLASS_Config | CLASS_MatchedSerializers | CLASS_Native | CLASS_EditInlineNew | CLASS_RequiredAPI | CLASS_DefaultToInstanced |
           CLASS_HasInstancedReference)};

// Called through FuncInfo when the class is built; later calls return the cached object.
UFunction* Z_Construct_UFunction_UTP_PickUpComponent_OnSphereBeginOverlap()
{
    static UFunction* ReturnFunction = nullptr;
    if (!ReturnFunction)
    {
        CodeGen::ConstructUFunction(ReturnFunction, Z_Construct_UClass_UTP_PickUpComponent_Statics::OnSphereBeginOverlap_FuncParams);
    }
    return ReturnFunction;
}

// The script name drops the U prefix. The base, the package path, the config flag and "Engine"
// must stay in step with DependentSingletons and ClassParams above.
IMPLEMENT_COMPILED_IN_CLASS(UTP_PickUpComponent, USphereComponent, "/Script/Korvanth", "TP_PickUpComponent", &Z_Construct_UClass_UTP_PickUpComponent_Statics::StaticRegisterNativesUTP_PickUpComponent, CLASS_Config, "Engine")
