/*
 * Defines the reflected test objects of the lifetime tests and describes their members to the
 * object system by hand. A global gtest environment registers the classes, then adds the property,
 * signature and handler records, and after the last test shuts the object system down and expects
 * no object to be left. An event reaches a handler through a native thunk, which unpacks the
 * parameters; the handler then writes to the shared call log and runs a one-shot action that may
 * destroy the object.
 */
#include "LifetimeTestTypes.h"

#include "CoreUObject/ObjectArray.h"
#include "CoreUObject/Stack.h"
#include "CoreUObject/UObjectRegistration.h"

#include <cstddef>

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

IMPLEMENT_CLASS(ULifetimeTestObject, "/Script/Tests", "Engine", CLASS_None)
IMPLEMENT_CLASS(ULifetimeTestOwner, "/Script/Tests", "Engine", CLASS_None)
IMPLEMENT_CLASS(ULifetimeCollectsWhileBuilt, "/Script/Tests", "Engine", CLASS_None)

namespace
{
void RunOnce(std::function<void()>& Slot)
{
    // Taken out first: the action may destroy the object that holds the slot.
    std::function<void()> Run = std::move(Slot);
    // A moved-from std::function is valid but unspecified, so only this assignment makes sure that
    // the slot is empty and a second call does nothing.
    Slot = nullptr;
    if (Run)
    {
        Run();
    }
}

DEFINE_FUNCTION(execOnEvent)
{
    (void)Z_Param__Result;
    P_GET_PROPERTY(FIntProperty, Value);
    P_FINISH;
    P_THIS_CAST(ULifetimeTestObject)->OnEvent(Value);
}

DEFINE_FUNCTION(execOnPickUp)
{
    (void)Z_Param__Result;
    P_GET_OBJECT(ULifetimeTestObject, PickedBy);
    P_FINISH;
    P_THIS_CAST(ULifetimeTestObject)->OnPickUp(PickedBy);
}

void AddHandler(UClass* Class, const char* Name, FNativeFuncPtr Thunk, FProperty* Parameter, SIZE_T ParmsSize)
{
    // The function record is not passed in but read back from the parameter's owner, and the cast
    // is unchecked: Parameter must have been created with a UFunction as its owner.
    UFunction* Function = static_cast<UFunction*>(Parameter->GetOwnerStruct());
    Function->FunctionFlags = FUNC_Native | FUNC_Public;
    Function->AddProperty(Parameter);
    Function->FinishParameterLayout(ParmsSize);
    Function->Func = Thunk;
    Class->AddFunctionToFunctionMap(Function, FName(Name));
}

UFunction* NewHandlerRecord(UClass* Class, const char* Name)
{
    return NewObject<UFunction>(Class, UFunction::StaticClass(), FName(Name));
}

// NativeRef and Unreported get no property here on purpose of the tests: the first reaches the
// collector only through AddReferencedObjects, the second through neither way.
void BuildReflection()
{
    UClass* Class = ULifetimeTestObject::StaticClass();
    UScriptStruct* Struct = UScriptStruct::MakeNative<FLifetimeTestStruct>(TEXT("/Script/Tests"), TEXT("LifetimeTestStruct"));
    Struct->AddProperty(new FObjectProperty(Struct, FName("Inner"), CPF_Edit, offsetof(FLifetimeTestStruct, Inner), UObject::StaticClass()));
    Struct->AddProperty(new FIntProperty(Struct, FName("Count"), CPF_Edit, offsetof(FLifetimeTestStruct, Count)));

    Class->AddProperty(new FObjectProperty(Class, FName("Ref"), CPF_Edit, offsetof(ULifetimeTestObject, Ref), UObject::StaticClass()));
    FProperty* Pair = new FObjectProperty(Class, FName("Pair"), CPF_Edit, offsetof(ULifetimeTestObject, Pair), UObject::StaticClass());
    // Has to equal the length of the member array Pair[2], since the property is given only the
    // offset of its first element.
    Pair->ArrayDim = 2;
    Class->AddProperty(Pair);
    Class->AddProperty(new FStructProperty(Class, FName("Held"), CPF_Edit, offsetof(ULifetimeTestObject, Held), Struct));
    Class->AddProperty(new FClassProperty(Class, FName("ClassRef"), CPF_Edit, offsetof(ULifetimeTestObject, ClassRef),
                                          UClass::StaticClass(), UObject::StaticClass()));

    // Named only by the property below, as the registration tables leave a delegate's signature.
    UDelegateFunction* Signature = NewObject<UDelegateFunction>(CreatePackage(TEXT("/Script/Tests")), UDelegateFunction::StaticClass(),
                                                                FName("LifetimeTestEvent__DelegateSignature"));
    Signature->FunctionFlags = FUNC_Delegate | FUNC_MulticastDelegate | FUNC_Public;
    Signature->AddProperty(new FIntProperty(Signature, FName("Value"), CPF_Parm, 0));
    Signature->FinishParameterLayout(sizeof(FLifetimeTestEvent::FParms));
    Class->AddProperty(new FMulticastDelegateProperty(Class, FName("Event"), CPF_BlueprintAssignable, offsetof(ULifetimeTestObject, Event),
                                                      sizeof(FMulticastScriptDelegate), EPropertyKind::MulticastInlineDelegate, Signature));

    // The record comes before its parameter, because the property needs the function as its owner.
    UFunction* OnEvent = NewHandlerRecord(Class, "OnEvent");
    AddHandler(Class, "OnEvent", &execOnEvent, new FIntProperty(OnEvent, FName("Value"), CPF_Parm, 0),
               sizeof(FLifetimeTestEvent::FParms));
    UFunction* OnPickUp = NewHandlerRecord(Class, "OnPickUp");
    AddHandler(Class, "OnPickUp", &execOnPickUp,
               new FObjectProperty(OnPickUp, FName("PickedBy"), CPF_Parm, 0, ULifetimeTestObject::StaticClass()),
               sizeof(FLifetimeTestPickUp::FParms));
}

class FLifetimeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Registration goes first: BuildReflection adds its records to the class that this call
        // processes.
        ProcessNewlyLoadedUObjects();
        BuildReflection();
    }

    void TearDown() override
    {
        // The count is taken after the shutdown, so an object that outlives it fails the run.
        StaticExit();
        EXPECT_EQ(FUObjectArray::Get().GetObjectCount(), 0);
    }
};

// The initialiser queues the environment before the tests run. gtest takes ownership of it, so
// nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const GLifetimeEnvironment = ::testing::AddGlobalTestEnvironment(new FLifetimeEnvironment);
} // namespace

void ULifetimeTestObject::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    Collector.AddReferencedObject(static_cast<ULifetimeTestObject*>(This)->NativeRef, This);
}

void ULifetimeTestObject::BeginDestroy()
{
    // The base runs first because the action may destroy this object; nothing may touch a member
    // after RunOnce.
    Super::BeginDestroy();
    RunOnce(OnBeginDestroy);
}

void ULifetimeTestObject::OnEvent(int32 Value)
{
    // Logged before the action runs, while the name can still be read: an object "A" that gets 5
    // logs "A:5".
    CallLog().push_back(GetName().ToUtf8() + ":" + std::to_string(Value));
    RunOnce(Action);
}

void ULifetimeTestObject::OnPickUp(ULifetimeTestObject* PickedBy)
{
    CallLog().push_back(GetName().ToUtf8() + ":" + (PickedBy ? PickedBy->GetName().ToUtf8() : std::string("none")));
    RunOnce(Action);
}

ULifetimeTestOwner::ULifetimeTestOwner()
{
    Sub = CreateDefaultSubobject<ULifetimeTestObject>(FName("Sub"));
}

ULifetimeCollectsWhileBuilt::ULifetimeCollectsWhileBuilt()
{
    // The collection runs while this object is still under construction.
    CollectGarbage();
}

FName SparseTestEventName()
{
    static const FName Name(TEXT("OnSparseTestEvent"));
    return Name;
}

std::vector<std::string>& CallLog()
{
    // Lives for the whole process, so entries stay until a caller clears them.
    static std::vector<std::string> Log;
    return Log;
}
