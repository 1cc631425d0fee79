// Registration tables of AKorsvanthExplosiveProjectile.
#include "KorsvanthExplosiveProjectile.h"

#include "CoreUObject/Stack.h"
#include "CoreUObject/UObjectRegistration.h"
#include "Engine/PrimitiveComponent.h"
#include "Engine/ProjectileMovementComponent.h"
#include "Engine/ShapeComponent.h"

#include <cstddef>

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// Declared ahead because the tables below call these or take their addresses before a definition
// is seen.
UPackage* Z_Construct_UPackage__Script_Korvanth();
UClass* Z_Construct_UClass_AKorsvanthExplosiveProjectile();
UFunction* Z_Construct_UFunction_AKorsvanthExplosiveProjectile_OnHit();

namespace
{
constexpr EObjectFlags RecordFlags = RF_Public | RF_Transient | RF_MarkAsNative;
} // namespace

// Holds what the class registers as static members of one type. The tables form a chain:
// ClassParams points to PropPointers and FuncInfo, FuncInfo names the function that builds OnHit
// from OnHit_FuncParams, and that leads to the parameter records. Names and counts are repeated
// along the chain and have to agree.
struct Z_Construct_UClass_AKorsvanthExplosiveProjectile_Statics
{
    // Bridges a reflected call to the C++ method. The arguments are taken off the frame one after
    // another, so their order has to be that of OnHit's signature, and all are read before
    // P_FINISH.
    DECLARE_FUNCTION(execOnHit)
    {
        P_GET_OBJECT(UPrimitiveComponent, Z_Param_HitComp);
        P_GET_OBJECT(AActor, Z_Param_OtherActor);
        P_GET_OBJECT(UPrimitiveComponent, Z_Param_OtherComp);
        P_GET_STRUCT(FVector, Z_Param_NormalImpulse);
        P_GET_STRUCT_REF(FHitResult, Z_Param_Out_Hit);
        P_FINISH;
        P_THIS_CAST(AKorsvanthExplosiveProjectile)->OnHit(Z_Param_HitComp, Z_Param_OtherActor, Z_Param_OtherComp, Z_Param_NormalImpulse,
                                                          Z_Param_Out_Hit);
    }
    static void StaticRegisterNativesAKorsvanthExplosiveProjectile()
    {
        // The name has to match the one in OnHit_FuncParams and FuncInfo, since it ties the thunk
        // to the reflected function. The 1 passed below is the length of this array.
        static const FNameNativePtrPair Funcs[] = {
            {"OnHit", &execOnHit},
        };
        FNativeFunctionRegistrar::RegisterFunctions(AKorsvanthExplosiveProjectile::StaticClass(), Funcs, 1);
    }

    // OnHit: the engine calls it with the hit event's own parameter block.
    struct KorsvanthExplosiveProjectile_eventOnHit_Parms
    {
        UPrimitiveComponent* HitComp;
        AActor* OtherActor;
        UPrimitiveComponent* OtherComp;
        FVector NormalImpulse;
        FHitResult Hit;
    };
    // The engine fills its own struct and the records below read it through these offsets. Equal
    // size alone would not show HitComp and OtherActor changing places, both being pointers, so
    // each offset is compared too; a mismatch stops the build instead of giving OnHit the wrong
    // bytes.
    static_assert(sizeof(KorsvanthExplosiveProjectile_eventOnHit_Parms) == sizeof(FComponentHitParms));
    static_assert(offsetof(KorsvanthExplosiveProjectile_eventOnHit_Parms, HitComp) == offsetof(FComponentHitParms, HitComponent));
    static_assert(offsetof(KorsvanthExplosiveProjectile_eventOnHit_Parms, OtherActor) == offsetof(FComponentHitParms, OtherActor));
    static_assert(offsetof(KorsvanthExplosiveProjectile_eventOnHit_Parms, OtherComp) == offsetof(FComponentHitParms, OtherComp));
    static_assert(offsetof(KorsvanthExplosiveProjectile_eventOnHit_Parms, NormalImpulse) == offsetof(FComponentHitParms, NormalImpulse));
    static_assert(offsetof(KorsvanthExplosiveProjectile_eventOnHit_Parms, Hit) == offsetof(FComponentHitParms, Hit));

    // The offset is into the parameter block. The type is given as the address of StaticClass, not
    // its result, so the record is a compile-time constant and no class is asked for until it is
    // used.
    static constexpr CodeGen::FObjectPropertyParams NewProp_OnHit_HitComp = {
        {{"HitComp", nullptr, CPF_Parm | CPF_InstancedReference | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Object,
          RecordFlags, nullptr, nullptr, 1},
         offsetof(KorsvanthExplosiveProjectile_eventOnHit_Parms, HitComp)},
        &UPrimitiveComponent::StaticClass};
    static constexpr CodeGen::FObjectPropertyParams NewProp_OnHit_OtherActor = {
        {{"OtherActor", nullptr, CPF_Parm | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr,
          nullptr, 1},
         offsetof(KorsvanthExplosiveProjectile_eventOnHit_Parms, OtherActor)},
        &AActor::StaticClass};
    static constexpr CodeGen::FObjectPropertyParams NewProp_OnHit_OtherComp = {
        {{"OtherComp", nullptr, CPF_Parm | CPF_InstancedReference | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Object,
          RecordFlags, nullptr, nullptr, 1},
         offsetof(KorsvanthExplosiveProjectile_eventOnHit_Parms, OtherComp)},
        &UPrimitiveComponent::StaticClass};
    static constexpr CodeGen::FStructPropertyParams NewProp_OnHit_NormalImpulse = {
        {{"NormalImpulse", nullptr, CPF_Parm | CPF_NativeAccessSpecifierPublic, CodeGen::EPropertyGenFlags::Struct, RecordFlags, nullptr,
          nullptr, 1},
         offsetof(KorsvanthExplosiveProjectile_eventOnHit_Parms, NormalImpulse)},
        &TBaseStructure<FVector>::Get};
    // A const reference is flagged const, out and reference together, which is why
    // OnHit_FuncParams carries FUNC_HasOutParms although OnHit cannot write to it.
    static constexpr CodeGen::FStructPropertyParams NewProp_OnHit_Hit = {
        {{"Hit", nullptr,
          CPF_ConstParm | CPF_Parm | CPF_OutParm | CPF_ReferenceParm | CPF_ContainsInstancedReference | CPF_NativeAccessSpecifierPublic,
          CodeGen::EPropertyGenFlags::Struct, RecordFlags, nullptr, nullptr, 1},
         offsetof(KorsvanthExplosiveProjectile_eventOnHit_Parms, Hit)},
        &TBaseStructure<FHitResult>::Get};
    static constexpr const CodeGen::FPropertyParamsBase* OnHit_PropPointers[] = {
        &NewProp_OnHit_HitComp, &NewProp_OnHit_OtherActor, &NewProp_OnHit_OtherComp, &NewProp_OnHit_NormalImpulse, &NewProp_OnHit_Hit,
    };
    // The owning class comes through a lambda, so it is looked up on demand and not while this
    // table is set up; the unary plus turns the lambda into a plain function pointer. The 5 is the
    // length of OnHit_PropPointers.
    static constexpr CodeGen::FFunctionParams OnHit_FuncParams = {
        +[]() -> UObject* { return Z_Construct_UClass_AKorsvanthExplosiveProjectile(); },
        nullptr,
        "OnHit",
        nullptr,
        nullptr,
        sizeof(KorsvanthExplosiveProjectile_eventOnHit_Parms),
        OnHit_PropPointers,
        5,
        RecordFlags,
        FUNC_Native | FUNC_Public | FUNC_HasOutParms | FUNC_HasDefaults,
        0,
        0};

    // Properties, in declaration order.
    static constexpr CodeGen::FObjectPropertyParams NewProp_CollisionComp = {
        {{"CollisionComp", nullptr,
          CPF_Edit | CPF_ExportObject | CPF_DisableEditOnInstance | CPF_EditConst | CPF_InstancedReference | CPF_NativeAccessSpecifierPublic,
          CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1},
         offsetof(AKorsvanthExplosiveProjectile, CollisionComp)},
        &USphereComponent::StaticClass};
    // The offset is into the actor itself, not a parameter block. Blueprints can read this
    // property but not assign it; CollisionComp has neither of those flags.
    static constexpr CodeGen::FObjectPropertyParams NewProp_ProjectileMovement = {
        {{"ProjectileMovement", nullptr,
          CPF_Edit | CPF_BlueprintVisible | CPF_ExportObject | CPF_BlueprintReadOnly | CPF_EditConst | CPF_InstancedReference |
              CPF_NativeAccessSpecifierPublic,
          CodeGen::EPropertyGenFlags::Object, RecordFlags, nullptr, nullptr, 1},
         offsetof(AKorsvanthExplosiveProjectile, ProjectileMovement)},
        &UProjectileMovementComponent::StaticClass};
    static constexpr const CodeGen::FPropertyParamsBase* PropPointers[] = {
        &NewProp_CollisionComp,
        &NewProp_ProjectileMovement,
    };

    static const CodeGen::FClassFunctionLinkInfo FuncInfo[];
    static UObject* (*const DependentSingletons[])();
    static const CodeGen::FClassParams ClassParams;
};

const CodeGen::FClassFunctionLinkInfo Z_Construct_UClass_AKorsvanthExplosiveProjectile_Statics::FuncInfo[] = {
    {&Z_Construct_UFunction_AKorsvanthExplosiveProjectile_OnHit, "OnHit"},
};

// The parent class and the package, given as functions so that nothing is fetched during static
// initialisation. The lambdas adapt their return types to UObject*.
UObject* (*const Z_Construct_UClass_AKorsvanthExplosiveProjectile_Statics::DependentSingletons[])() = {
    +[]() -> UObject* { return AActor::StaticClass(); },
    +[]() -> UObject* { return Z_Construct_UPackage__Script_Korvanth(); },
};

// The numbers 2, 1, 2 and 0 are the lengths of DependentSingletons, FuncInfo, PropPointers and the
// null list, in that order: a third property needs an entry in PropPointers and a 3 in the third
// place.
const CodeGen::FClassParams Z_Construct_UClass_AKorsvanthExplosiveProjectile_Statics::ClassParams = {
    &AKorsvanthExplosiveProjectile::StaticClass,
    "Game",
    DependentSingletons,
    FuncInfo,
    PropPointers,
    nullptr,
    2,
    1,
    2,
    0,
    uint32(CLASS_Config | CLASS_Native | CLASS_MatchedSerializers | CLASS_HasInstancedReference)};

// Builds the function on the first call and answers the same object afterwards; the null test
// keeps later calls from constructing a duplicate.
UFunction* Z_Construct_UFunction_AKorsvanthExplosiveProjectile_OnHit()
{
    static UFunction* ReturnFunction = nullptr;
    if (!ReturnFunction)
    {
        CodeGen::ConstructUFunction(ReturnFunction, Z_Construct_UClass_AKorsvanthExplosiveProjectile_Statics::OnHit_FuncParams);
    }
    return ReturnFunction;
}

// Hands over the function that registers OnHit's thunk along with the class. The reflected name
// leaves out the A of the C++ type. CLASS_Config and "Game" repeat what ClassParams says and have
// to stay in step with it.
IMPLEMENT_COMPILED_IN_CLASS(AKorsvanthExplosiveProjectile, AActor, "/Script/Korvanth", "KorsvanthExplosiveProjectile", &Z_Construct_UClass_AKorsvanthExplosiveProjectile_Statics::StaticRegisterNativesAKorsvanthExplosiveProjectile, CLASS_Config, "Game")
