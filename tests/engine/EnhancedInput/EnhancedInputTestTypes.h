#pragma once

#include "CoreUObject/GarbageCollection.h"
#include "CoreUObject/UObjectGlobals.h"
#include "EnhancedInput/EnhancedInputComponent.h"
#include "EnhancedInput/EnhancedInputSubsystems.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Records the calls its handlers get.
class UInputTestHandler : public UObject
{
    DECLARE_CLASS(UInputTestHandler, UObject)

public:
    UInputTestHandler() {}

    struct FCall
    {
        std::string Name;
        FInputActionValue Value;
    };

    void OnAction() { Record("OnAction", FInputActionValue()); }
    void OnValue(const FInputActionValue& Value) { Record("OnValue", Value); }
    void OnConstAction() const { Record("OnConstAction", FInputActionValue()); }
    void OnConstValue(const FInputActionValue& Value) const { Record("OnConstValue", Value); }

    // Every handler's calls, in call order, as "<Tag><function>".
    static std::vector<std::string>& Log();

    mutable std::vector<FCall> Calls;
    std::string Tag;
    // Runs after each call.
    std::function<void()> OnCall;

private:
    void Record(const char* Name, const FInputActionValue& Value) const;
};

// "Started|Triggered"; "None" for no event.
std::string Describe(ETriggerEvent Events);

// A player's input subsystem with its player input, one mapping context and
// one input component, outside any world: what the input layer needs of the
// engine is a local player subsystem and an input component, both made here
// directly. What a test makes through Keep is rooted until the test ends.
class FEnhancedInputTest : public ::testing::Test
{
protected:
    static constexpr float Dt = 1.f / 60.f;

    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* Keep(T* Object)
    {
        Object->AddToRoot();
        Kept.emplace_back(Object);
        return Object;
    }
    template <class T>
    T* Make()
    {
        return Keep(NewObject<T>());
    }

    UInputAction* MakeAction(EInputActionValueType Type, std::vector<UInputTrigger*> Triggers = {});
    // Applies the context at once, holding no keys back.
    void ApplyContext(int32 Priority = 0);
    // One frame of input through the given stack, the test's component when none is given.
    void Frame(std::vector<UInputComponent*> Stack = {});
    ETriggerEvent EventsOf(const UInputAction* Action) const;
    FInputActionValue ValueOf(const UInputAction* Action) const { return Input->GetActionValue(Action); }

    void Press(const FKey& Key) { Input->InputKey(Key, IE_Pressed); }
    void Release(const FKey& Key) { Input->InputKey(Key, IE_Released); }

    UEnhancedInputLocalPlayerSubsystem* Subsystem = nullptr;
    UEnhancedPlayerInput* Input = nullptr;
    UInputMappingContext* Context = nullptr;
    UEnhancedInputComponent* Component = nullptr;
    UInputTestHandler* Handler = nullptr;

private:
    std::vector<FWeakObjectPtr> Kept;
};
