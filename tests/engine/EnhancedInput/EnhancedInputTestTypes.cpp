#include "EnhancedInputTestTypes.h"

#include "CoreUObject/ObjectArray.h"
#include "CoreUObject/UObjectRegistration.h"
#include "EnhancedInput/EnhancedInputModule.h"

IMPLEMENT_CLASS(UInputTestHandler, "/Script/EnhancedInputTests", "Engine", CLASS_None)

namespace
{
// The program's start-up: objects first, then the input layer's configuration.
class FEnhancedInputEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ProcessNewlyLoadedUObjects();
        FEnhancedInputModule::Startup();
    }
    void TearDown() override { StaticExit(); }
};

// GoogleTest owns and deletes the environment. The pointer exists so that registration happens
// during static initialisation, ahead of the test run.
[[maybe_unused]] ::testing::Environment* const GEnhancedInputEnvironment =
    ::testing::AddGlobalTestEnvironment(new FEnhancedInputEnvironment);
} // namespace

std::vector<std::string>& UInputTestHandler::Log()
{
    // One log shared by every handler in the program, so the order of calls across handlers can be
    // checked; SetUp clears it for each test.
    static std::vector<std::string> Calls;
    return Calls;
}

void UInputTestHandler::Record(const char* Name, const FInputActionValue& Value) const
{
    // Both records are written before OnCall runs, so a callback already sees the call that
    // triggered it.
    Calls.push_back({Name, Value});
    Log().push_back(Tag + Name);
    if (OnCall)
    {
        OnCall();
    }
}

std::string Describe(ETriggerEvent Events)
{
    std::string Out;
    for (ETriggerEvent Event : {ETriggerEvent::Triggered, ETriggerEvent::Started, ETriggerEvent::Ongoing, ETriggerEvent::Canceled,
                                ETriggerEvent::Completed})
    {
        if (EnumHasAnyFlags(Events, Event))
        {
            // Appended piecewise: g++ 12 at -O3 raises a false -Wrestrict on "literal" + string&&.
            if (!Out.empty())
            {
                Out += '|';
            }
            Out += FString(LexToString(Event)).ToUtf8();
        }
    }
    return Out.empty() ? "None" : Out;
}

void FEnhancedInputTest::SetUp()
{
    UInputTestHandler::Log().clear();
    Subsystem = Make<UEnhancedInputLocalPlayerSubsystem>();
    Subsystem->Initialize();
    Input = Subsystem->GetPlayerInput();
    Context = Make<UInputMappingContext>();
    Component = Make<UEnhancedInputComponent>();
    Handler = Make<UInputTestHandler>();
}

void FEnhancedInputTest::TearDown()
{
    for (const FWeakObjectPtr& Weak : Kept)
    {
        // An object may have died during the test, in which case the weak pointer yields null and
        // there is nothing to unroot.
        if (UObject* Object = Weak.Get())
        {
            Object->RemoveFromRoot();
        }
    }
    Kept.clear();
    CollectGarbage();
}

UInputAction* FEnhancedInputTest::MakeAction(EInputActionValueType Type, std::vector<UInputTrigger*> Triggers)
{
    UInputAction* Action = Make<UInputAction>();
    Action->ValueType = Type;
    Action->Triggers = std::move(Triggers);
    return Action;
}

void FEnhancedInputTest::ApplyContext(int32 Priority)
{
    FModifyContextOptions Options;
    Options.bForceImmediately = 1;
    Options.bIgnoreAllPressedKeysUntilRelease = 0;
    Subsystem->AddMappingContext(Context, Priority, Options);
}

void FEnhancedInputTest::Frame(std::vector<UInputComponent*> Stack)
{
    if (Stack.empty())
    {
        Stack.push_back(Component);
    }
    Input->ProcessInputStack(Stack, Dt);
}

ETriggerEvent FEnhancedInputTest::EventsOf(const UInputAction* Action) const
{
    // An action without instance data reads as None, the same as one that had no event this frame.
    const FInputActionInstance* Instance = Input->FindActionInstanceData(Action);
    return Instance ? Instance->TriggerEvent : ETriggerEvent::None;
}
