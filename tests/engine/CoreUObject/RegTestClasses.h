#pragma once

// Two classes of the tests' own, declared and registered exactly as the
// game module declares its classes: reflection tables stand apart, in
// RegTestClasses.gen.cpp.
#include "Core/MathTypes.h"
#include "CoreUObject/Stack.h"
#include "CoreUObject/UObjectRegistration.h"

#undef CURRENT_CLASS_GENERATED_BODY
#define CURRENT_CLASS_GENERATED_BODY DECLARE_GENERATED_CLASS(URegTestBase, UObject)

UCLASS(config = Engine)
class URegTestBase : public UObject
{
    GENERATED_BODY()

public:
    URegTestBase();

    UFUNCTION(BlueprintCallable)
    virtual void Fire();
    UFUNCTION(BlueprintCallable)
    void SetFlag(bool bNewFlag);
    UFUNCTION(BlueprintCallable)
    bool GetFlag();
    UFUNCTION(BlueprintCallable)
    void Configure(float InSpeed, int32 InCount, UObject* InTarget, const FVector& InOffset);

    UPROPERTY(EditAnywhere)
    bool bFlag;
    UPROPERTY(EditAnywhere)
    float Speed;
    UPROPERTY(EditAnywhere)
    int32 Count;
    UPROPERTY(EditAnywhere)
    UObject* Target;
    UPROPERTY(EditAnywhere)
    FVector Offset;
    UPROPERTY(EditAnywhere)
    TSubclassOf<URegTestBase> PeerClass;

    int32 FireCount;
    // Where the last Configure call's offset lived: the caller's variable or a copy.
    const FVector* LastOffsetAddress;
};

#undef CURRENT_CLASS_GENERATED_BODY
#define CURRENT_CLASS_GENERATED_BODY DECLARE_GENERATED_CLASS(URegTestDerived, URegTestBase)

UCLASS()
class URegTestDerived : public URegTestBase
{
    GENERATED_BODY()

public:
    URegTestDerived();
    void Fire() override;

    UPROPERTY()
    int32 Extra;
    int32 DerivedFireCount;
};

// The builders, as the tests call them.
UClass* Z_Construct_UClass_URegTestBase();
UClass* Z_Construct_UClass_URegTestDerived();
UFunction* Z_Construct_UFunction_URegTestBase_Fire();
UFunction* Z_Construct_UFunction_URegTestBase_SetFlag();
UPackage* Z_Construct_UPackage__Script_RegTests();
UFunction* Z_Construct_UDelegateFunction_RegTests_OnRegTest__DelegateSignature();
