#include "CoreUObject/Stack.h"

#include "Core/MathTypes.h"

#include <cstring>

FFrame::FFrame(UObject* InObject, UFunction* InNode, void* InLocals)
    : Node(InNode)
    , Object(InObject)
    , Code(nullptr)
    , CodeEnd(nullptr)
    , Locals(static_cast<uint8*>(InLocals))
    , PropertyChainForCompiledIn(InNode ? InNode->ChildProperties : nullptr)
{
}

FFrame::FFrame(UObject* InObject, UFunction* InNode, std::span<const uint8> InCode)
    : FFrame(InObject, InNode, nullptr)
{
    // Empty code is still code: it lacks even the end token, which the first read reports.
    static const uint8 NoCode = 0;
    // An empty span may have a null data pointer, and a null Code would turn this into a block
    // frame with null Locals. Pointing at NoCode with a size of 0 keeps Code non-null and equal to
    // CodeEnd, so the byte itself is not read.
    Code = InCode.data() ? InCode.data() : &NoCode;
    CodeEnd = Code + InCode.size();
}

// Callers depend on this not returning: NextCompiledInProperty, for one, dereferences the property
// straight after its null check.
void FFrame::Fail(const FString& What) const
{
    FatalError(FString::Printf(TEXT("Malformed script code calling %s: %s"),
                               {Node ? Node->GetName() : FString(TEXT("<no function>")), What}));
}

const uint8* FFrame::Take(SIZE_T Bytes, const TCHAR* What)
{
    // Compares the bytes left instead of forming Code + Bytes, which could point past the buffer.
    // With 3 bytes left, a 4-byte integer fails here and the cursor stays put.
    if (SIZE_T(CodeEnd - Code) < Bytes)
    {
        Fail(FString::Printf(TEXT("the code ends inside %s"), {FString(What)}));
    }
    const uint8* At = Code;
    Code += Bytes;
    return At;
}

// Used for block frames only. The caller must read parameters in the order of the chain, since
// each call hands out the next link and the property supplies the offset into Locals.
FProperty* FFrame::NextCompiledInProperty(EPropertyKind Expected)
{
    FProperty* Property = PropertyChainForCompiledIn;
    if (!Property)
    {
        Fail(TEXT("more parameters were read than the function declares"));
    }
    if (Property->GetKind() != Expected)
    {
        Fail(FString::Printf(TEXT("parameter %s is a %s, read as a %s"),
                             {Property->GetFName().ToString(), FString(LexToString(Property->GetKind())), FString(LexToString(Expected))}));
    }
    PropertyChainForCompiledIn = Property->Next;
    MostRecentProperty = Property;
    return Property;
}

FProperty* FFrame::NextScriptParameter(EPropertyKind Expected)
{
    // Script code carries bare values: only the declared parameter says which class an object must have.
    while (PropertyChainForCompiledIn && PropertyChainForCompiledIn->HasAnyPropertyFlags(CPF_ReturnParm))
    {
        PropertyChainForCompiledIn = PropertyChainForCompiledIn->Next;
    }
    return NextCompiledInProperty(Expected);
}

void FFrame::CheckObjectValue(const FProperty* Parameter, const UObject* Value, const TCHAR* Source) const
{
    if (!Value || !Parameter)
    {
        return;
    }
    const FObjectPropertyBase* AsObject = static_cast<const FObjectPropertyBase*>(Parameter);
    if (Parameter->GetKind() == EPropertyKind::Class)
    {
        const UClass* AsClass = Cast<UClass>(const_cast<UObject*>(Value));
        if (!AsClass)
        {
            Fail(FString::Printf(TEXT("a class was expected, %s is not a class"), {FString(Source)}));
        }
        const UClass* MetaClass = static_cast<const FClassProperty*>(Parameter)->MetaClass;
        if (MetaClass && !AsClass->IsChildOf(MetaClass))
        {
            Fail(FString::Printf(TEXT("parameter %s takes a class derived from %s, %s is class %s"),
                                 {Parameter->GetFName().ToString(), MetaClass->GetName(), FString(Source), AsClass->GetName()}));
        }
        return;
    }
    if (AsObject->PropertyClass && !Value->IsA(AsObject->PropertyClass))
    {
        Fail(FString::Printf(TEXT("parameter %s takes class %s, %s is of class %s"),
                             {Parameter->GetFName().ToString(), AsObject->PropertyClass->GetName(), FString(Source),
                              Value->GetClass()->GetName()}));
    }
}

void FFrame::Step(EPropertyKind Expected, const UScriptStruct* ExpectedStruct, void* Result)
{
    if (!Code || Code >= CodeEnd)
    {
        Fail(FString::Printf(TEXT("the code ends where a %s was expected"), {FString(LexToString(Expected))}));
    }
    const FProperty* Parameter = NextScriptParameter(Expected);
    const uint8 Op = *Code++;
    auto Expect = [&](bool bMatches, const TCHAR* Found) {
        if (!bMatches)
        {
            Fail(FString::Printf(TEXT("a %s was expected, the code holds %s"), {FString(LexToString(Expected)), FString(Found)}));
        }
    };
    switch (Op)
    {
    case EX_IntConst:
        Expect(Expected == EPropertyKind::Int, TEXT("an integer constant"));
        std::memcpy(Result, Take(sizeof(int32), TEXT("an integer constant")), sizeof(int32));
        break;
    case EX_FloatConst:
        Expect(Expected == EPropertyKind::Float, TEXT("a float constant"));
        std::memcpy(Result, Take(sizeof(float), TEXT("a float constant")), sizeof(float));
        break;
    case EX_BoolConst:
        Expect(Expected == EPropertyKind::Bool, TEXT("a bool constant"));
        *static_cast<uint8*>(Result) = *Take(1, TEXT("a bool constant"));
        break;
    case EX_ObjectConst:
    {
        Expect(Expected == EPropertyKind::Object || Expected == EPropertyKind::Class, TEXT("an object constant"));
        UObject* Value = nullptr;
        std::memcpy(&Value, Take(sizeof(UObject*), TEXT("an object constant")), sizeof(UObject*));
        CheckObjectValue(Parameter, Value, TEXT("the object constant"));
        std::memcpy(Result, &Value, sizeof(UObject*));
        break;
    }
    case EX_VectorConst:
        Expect(Expected == EPropertyKind::Struct && ExpectedStruct == TBaseStructure<FVector>::Get(), TEXT("a vector constant"));
        {
            double XYZ[3];
            std::memcpy(XYZ, Take(sizeof(XYZ), TEXT("a vector constant")), sizeof(XYZ));
            *static_cast<FVector*>(Result) = FVector(XYZ[0], XYZ[1], XYZ[2]);
        }
        break;
    case EX_VariableRef:
    {
        const uint8 Kind = *Take(1, TEXT("a variable reference"));
        const UScriptStruct* Struct = nullptr;
        uint8* Address = nullptr;
        std::memcpy(&Struct, Take(sizeof(Struct), TEXT("a variable reference")), sizeof(Struct));
        std::memcpy(&Address, Take(sizeof(Address), TEXT("a variable reference")), sizeof(Address));
        Expect(Kind == uint8(Expected) && (Expected != EPropertyKind::Struct || Struct == ExpectedStruct), TEXT("a variable of another type"));
        if (!Address)
        {
            Fail(TEXT("a variable reference without an address"));
        }
        if (Expected == EPropertyKind::Object || Expected == EPropertyKind::Class)
        {
            UObject* Value = nullptr;
            std::memcpy(&Value, Address, sizeof(UObject*));
            CheckObjectValue(Parameter, Value, TEXT("the referenced variable"));
        }
        MostRecentPropertyAddress = Address;
        if (Result)
        {
            switch (Expected)
            {
            case EPropertyKind::Struct:
                if (Struct->Ops.Copy) { Struct->Ops.Copy(Result, Address); }
                else { Struct->CopyScriptStruct(Result, Address); }
                break;
            case EPropertyKind::Bool: std::memcpy(Result, Address, 1); break;
            case EPropertyKind::Int:
            case EPropertyKind::Float: std::memcpy(Result, Address, 4); break;
            case EPropertyKind::Object:
            case EPropertyKind::Class: std::memcpy(Result, Address, sizeof(void*)); break;
            default: Fail(TEXT("a variable of a kind that cannot be passed"));
            }
        }
        break;
    }
    case EX_EndFunctionParms:
        Fail(FString::Printf(TEXT("the parameters end where a %s was expected"), {FString(LexToString(Expected))}));
    default:
    {
        static const char Hex[] = "0123456789ABCDEF";
        const TCHAR Text[] = {u'0', u'x', TCHAR(Hex[Op >> 4]), TCHAR(Hex[Op & 15]), 0};
        Fail(FString::Printf(TEXT("unknown opcode %s"), {FString(Text)}));
    }
    }
}

// Must come after the last parameter has been read. Bytes beyond the end token are not looked at.
void FFrame::Finish()
{
    if (!Code)
    {
        return;
    }
    if (Code >= CodeEnd || *Code != EX_EndFunctionParms)
    {
        Fail(TEXT("the end of the parameters is missing"));
    }
    ++Code;
}

// Appends the value's bytes in native order, so T must be trivially copyable. For a pointer only
// the address is stored, and its target must outlive the use of the code.
template <class T>
void FScriptCodeWriter::Put(const T& Value)
{
    const uint8* Raw = reinterpret_cast<const uint8*>(&Value);
    Bytes.insert(Bytes.end(), Raw, Raw + sizeof(T));
}

// On a little-endian machine Int(5) appends 1D 05 00 00 00, the layout Step takes apart again.
FScriptCodeWriter& FScriptCodeWriter::Int(int32 Value) { Bytes.push_back(EX_IntConst); Put(Value); return *this; }
FScriptCodeWriter& FScriptCodeWriter::Float(float Value) { Bytes.push_back(EX_FloatConst); Put(Value); return *this; }
FScriptCodeWriter& FScriptCodeWriter::Bool(uint8 RawValue) { Bytes.push_back(EX_BoolConst); Put(RawValue); return *this; }
FScriptCodeWriter& FScriptCodeWriter::Object(UObject* Value) { Bytes.push_back(EX_ObjectConst); Put(Value); return *this; }
FScriptCodeWriter& FScriptCodeWriter::Vector(double X, double Y, double Z)
{
    Bytes.push_back(EX_VectorConst);
    Put(X);
    Put(Y);
    Put(Z);
    return *this;
}
FScriptCodeWriter& FScriptCodeWriter::VariableRef(EPropertyKind Kind, const UScriptStruct* Struct, void* Address)
{
    Bytes.push_back(EX_VariableRef);
    Put(uint8(Kind));
    Put(Struct);
    Put(Address);
    return *this;
}
// Code() returns a view of Bytes, and a later append may reallocate the vector, so take the view
// once writing is complete.
FScriptCodeWriter& FScriptCodeWriter::End() { Bytes.push_back(EX_EndFunctionParms); return *this; }
FScriptCodeWriter& FScriptCodeWriter::Raw(uint8 Byte) { Bytes.push_back(Byte); return *this; }

void CallFunctionWithScript(UObject* Object, UFunction* Function, std::span<const uint8> Code, void* Result)
{
    checkf(Object && Function, FString(TEXT("CallFunctionWithScript needs an object and a function")));
    // A null Result is accepted only if the function's return offset is 0xFFFF.
    checkf(Result || Function->ReturnValueOffset == 0xFFFF,
           FString::Printf(TEXT("Calling %s needs an address for its result"), {Function->GetName()}));
    // The frame keeps bare pointers into the span, so the code must stay alive and unchanged until
    // Invoke returns.
    FFrame Stack(Object, Function, Code);
    Function->Invoke(Object, Stack, Result);
}
