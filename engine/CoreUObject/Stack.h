#pragma once

#include "CoreUObject/Class.h"

#include <span>

// Opcodes of the engine's script code: one expression per parameter, then the
// end-of-parameters token.
enum EScriptInstr : uint8
{
    EX_Nothing = 0x0B,
    EX_EndFunctionParms = 0x16,
    EX_IntConst = 0x1D,
    EX_FloatConst = 0x1E,
    EX_ObjectConst = 0x20,
    EX_VectorConst = 0x23,
    EX_BoolConst = 0x24,
    // A caller's variable, by address: its value, and its address for reference parameters.
    EX_VariableRef = 0x48,
};

// A call in progress: either script code to evaluate, or a prepared parameter
// block read property by property.
struct FFrame
{
    // A call from native code with a prepared parameter block.
    FFrame(UObject* InObject, UFunction* InNode, void* InLocals);
    // A call whose parameters are script code.
    FFrame(UObject* InObject, UFunction* InNode, std::span<const uint8> InCode);

    UFunction* Node;
    UObject* Object;
    const uint8* Code;
    const uint8* CodeEnd;
    uint8* Locals;
    FProperty* MostRecentProperty = nullptr;
    uint8* MostRecentPropertyAddress = nullptr;
    // The next declared parameter to read: from the prepared block, or the one
    // the next expression of the code must fit.
    FProperty* PropertyChainForCompiledIn;

    bool HasCode() const { return Code != nullptr; }

    // Evaluates the next expression of the code into Result, which must hold a
    // value of the given kind (and structure).
    void Step(EPropertyKind Expected, const UScriptStruct* ExpectedStruct, void* Result);

    // Reads the next parameter into Result, from code or from the block.
    template <class TProperty>
    void StepCompiledIn(void* Result, const UScriptStruct* ExpectedStruct = nullptr)
    {
        if (Code)
        {
            Step(TProperty::StaticKind, ExpectedStruct, Result);
        }
        else
        {
            FProperty* Property = NextCompiledInProperty(TProperty::StaticKind);
            Property->CopySingleValue(Result, Property->ContainerPtrToValuePtr(Locals));
        }
    }

    // Reads a reference parameter: the caller's own variable when the read
    // leaves its address, else the local copy in TemporaryBuffer.
    template <class TProperty, class T>
    T& StepCompiledInRef(T* TemporaryBuffer, const UScriptStruct* ExpectedStruct = nullptr)
    {
        MostRecentPropertyAddress = nullptr;
        if (Code)
        {
            Step(TProperty::StaticKind, ExpectedStruct, TemporaryBuffer);
        }
        else
        {
            FProperty* Property = NextCompiledInProperty(TProperty::StaticKind);
            MostRecentPropertyAddress = static_cast<uint8*>(Property->ContainerPtrToValuePtr(Locals));
        }
        return MostRecentPropertyAddress ? *reinterpret_cast<T*>(MostRecentPropertyAddress) : *TemporaryBuffer;
    }

    // Steps over the end-of-parameters token when the frame carries code.
    void Finish();

    [[noreturn]] void Fail(const FString& What) const;

private:
    FProperty* NextCompiledInProperty(EPropertyKind Expected);
    FProperty* NextScriptParameter(EPropertyKind Expected);
    // Native code trusts an object parameter's class: a value of another class stops here instead.
    void CheckObjectValue(const FProperty* Parameter, const UObject* Value, const TCHAR* Source) const;
    const uint8* Take(SIZE_T Bytes, const TCHAR* What);
};

// Builds script code for calls: used by content and by tests.
class FScriptCodeWriter
{
public:
    FScriptCodeWriter& Int(int32 Value);
    FScriptCodeWriter& Float(float Value);
    // Any byte: script code may encode true as any non-zero value.
    FScriptCodeWriter& Bool(uint8 RawValue);
    FScriptCodeWriter& Object(UObject* Value);
    FScriptCodeWriter& Vector(double X, double Y, double Z);
    FScriptCodeWriter& VariableRef(EPropertyKind Kind, const UScriptStruct* Struct, void* Address);
    FScriptCodeWriter& End();
    FScriptCodeWriter& Raw(uint8 Byte);

    std::span<const uint8> Code() const { return Bytes; }

private:
    template <class T>
    void Put(const T& Value);
    std::vector<uint8> Bytes;
};

// Calls a reflected function with script code for its parameters.
void CallFunctionWithScript(UObject* Object, UFunction* Function, std::span<const uint8> Code, void* Result);

// Thunk helpers, in the form the registration tables use.
#define DECLARE_FUNCTION(Name) static void Name([[maybe_unused]] UObject* Context, FFrame& Stack, RESULT_DECL)
#define DEFINE_FUNCTION(Name) void Name([[maybe_unused]] UObject* Context, FFrame& Stack, RESULT_DECL)
#define P_THIS_CAST(T) static_cast<T*>(Context)
#define P_FINISH Stack.Finish()
#define P_NATIVE_BEGIN
#define P_NATIVE_END
#define P_GET_UBOOL(Param)                                                                                               \
    uint32 Param = 0;                                                                                                    \
    Stack.StepCompiledIn<FBoolProperty>(&Param)
#define P_GET_PROPERTY(PropertyType, Param)                                                                              \
    typename PropertyTypeOf<PropertyType>::Type Param{};                                                                 \
    Stack.StepCompiledIn<PropertyType>(&Param)
#define P_GET_OBJECT(ObjectType, Param)                                                                                  \
    ObjectType* Param = nullptr;                                                                                         \
    Stack.StepCompiledIn<FObjectProperty>(&Param)
#define P_GET_STRUCT(StructType, Param)                                                                                  \
    StructType Param{};                                                                                                  \
    Stack.StepCompiledIn<FStructProperty>(&Param, TBaseStructure<StructType>::Get())
#define P_GET_STRUCT_REF(StructType, Param)                                                                              \
    StructType Param##Temp{};                                                                                            \
    StructType& Param = Stack.StepCompiledInRef<FStructProperty, StructType>(&Param##Temp, TBaseStructure<StructType>::Get())

template <class TProperty>
struct PropertyTypeOf;
template <>
struct PropertyTypeOf<FFloatProperty>
{
    using Type = float;
};
template <>
struct PropertyTypeOf<FIntProperty>
{
    using Type = int32;
};
