#pragma once

#include "CoreUObject/WeakObjectPtr.h"
#include "Engine/InputComponent.h"
#include "EnhancedInput/InputAction.h"

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// A member function of an object, held so that the object may die first: the
// object is held weakly, and the call does nothing once it is gone.
template <class... ParamTypes>
class TEnhancedInputUObjectDelegate
{
public:
    template <class UserClass>
    void BindUObject(UserClass* InObject, void (UserClass::*InFunc)(ParamTypes...))
    {
        static_assert(std::is_base_of_v<UObject, UserClass>, "input handlers are members of objects");
        Object = InObject;
        RawObject = InObject;
        Function = [InFunc](UObject* Target, ParamTypes... Params) { (static_cast<UserClass*>(Target)->*InFunc)(Params...); };
    }

    template <class UserClass>
    void BindUObject(const UserClass* InObject, void (UserClass::*InFunc)(ParamTypes...) const)
    {
        static_assert(std::is_base_of_v<UObject, UserClass>, "input handlers are members of objects");
        Object = InObject;
        RawObject = InObject;
        Function = [InFunc](UObject* Target, ParamTypes... Params) { (static_cast<const UserClass*>(Target)->*InFunc)(Params...); };
    }

    void Unbind()
    {
        Object.Reset();
        RawObject = nullptr;
        Function = nullptr;
    }

    // A function was bound; its object may be gone since.
    bool IsBound() const { return bool(Function); }
    bool IsSafeToExecute() const { return IsBound() && Object.Get() != nullptr; }
    bool IsBoundToObject(const void* InObject) const { return InObject && IsSafeToExecute() && RawObject == InObject; }
    UObject* GetUObject() const { return Object.Get(); }

    // Calls the function when its object is alive; answers whether it did.
    bool ExecuteIfBound(ParamTypes... Params) const
    {
        UObject* Target = Object.Get();
        if (!Function || !Target)
        {
            return false;
        }
        Function(Target, Params...);
        return true;
    }

private:
    FWeakObjectPtr Object;
    // The object as the binder typed it, which is what callers compare against.
    const void* RawObject = nullptr;
    std::function<void(UObject*, ParamTypes...)> Function;
};

using FEnhancedInputActionHandlerSignature = TEnhancedInputUObjectDelegate<>;
using FEnhancedInputActionHandlerValueSignature = TEnhancedInputUObjectDelegate<const FInputActionValue&>;

// One handler of one action for one trigger event.
class FEnhancedInputActionEventBinding
{
public:
    FEnhancedInputActionEventBinding(const UInputAction* InAction, ETriggerEvent InTriggerEvent);
    virtual ~FEnhancedInputActionEventBinding() = default;
    FEnhancedInputActionEventBinding& operator=(const FEnhancedInputActionEventBinding&) = delete;

    uint32 GetHandle() const { return Handle; }
    // None once the action is gone, or when the binding was made for none.
    const UInputAction* GetAction() const { return Action.Get(); }
    ETriggerEvent GetTriggerEvent() const { return TriggerEvent; }

    virtual void Execute(const FInputActionInstance& ActionData) const = 0;
    // The same handle, action, event and flag, sharing this binding's delegate.
    virtual std::unique_ptr<FEnhancedInputActionEventBinding> Clone() const = 0;
    virtual void SetShouldFireWithEditorScriptGuard(bool bInValue) { bShouldFireWithEditorScriptGuard = bInValue ? 1 : 0; }
    bool ShouldFireWithEditorScriptGuard() const { return bShouldFireWithEditorScriptGuard != 0; }
    virtual bool IsBoundToObject(const void* Object) const = 0;

    // The handle the next binding made will get.
    static uint32 PeekNextHandle();

protected:
    FEnhancedInputActionEventBinding(const FEnhancedInputActionEventBinding&) = default;

private:
    TWeakObjectPtr<const UInputAction> Action;
    ETriggerEvent TriggerEvent;
    uint32 Handle;
    uint8 bShouldFireWithEditorScriptGuard = 0;
};

template <class TSignature>
class FEnhancedInputActionEventDelegateBinding : public FEnhancedInputActionEventBinding
{
public:
    FEnhancedInputActionEventDelegateBinding(const UInputAction* InAction, ETriggerEvent InTriggerEvent)
        : FEnhancedInputActionEventBinding(InAction, InTriggerEvent), Delegate(std::make_shared<TSignature>())
    {
    }

    void Execute(const FInputActionInstance& ActionData) const override
    {
        if constexpr (std::is_same_v<TSignature, FEnhancedInputActionHandlerValueSignature>)
        {
            Delegate->ExecuteIfBound(ActionData.GetValue());
        }
        else
        {
            Delegate->ExecuteIfBound();
        }
    }

    std::unique_ptr<FEnhancedInputActionEventBinding> Clone() const override
    {
        return std::unique_ptr<FEnhancedInputActionEventBinding>(new FEnhancedInputActionEventDelegateBinding(*this));
    }

    bool IsBoundToObject(const void* Object) const override { return Delegate->IsBoundToObject(Object); }

    // Shared by the binding and its clones.
    std::shared_ptr<TSignature> Delegate;

private:
    FEnhancedInputActionEventDelegateBinding(const FEnhancedInputActionEventDelegateBinding&) = default;
};

// An input component whose bindings are to input actions.
class UEnhancedInputComponent : public UInputComponent
{
    DECLARE_CLASS(UEnhancedInputComponent, UInputComponent)

public:
    explicit UEnhancedInputComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // Handed to every binding made from now on.
    uint8 bShouldFireDelegatesInEditor = 0;

    std::vector<std::unique_ptr<FEnhancedInputActionEventBinding>> EnhancedActionEventBindings;

    // The object is not deduced, so that a derived object binds a base's function.
    template <class UserClass>
    FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                 std::type_identity_t<UserClass>* Object, void (UserClass::*Func)())
    {
        return BindWith<FEnhancedInputActionHandlerSignature>(Action, TriggerEvent, Object, Func);
    }
    template <class UserClass>
    FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                 std::type_identity_t<UserClass>* Object,
                                                 void (UserClass::*Func)(const FInputActionValue&))
    {
        return BindWith<FEnhancedInputActionHandlerValueSignature>(Action, TriggerEvent, Object, Func);
    }
    template <class UserClass>
    FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                 const std::type_identity_t<UserClass>* Object, void (UserClass::*Func)() const)
    {
        return BindWith<FEnhancedInputActionHandlerSignature>(Action, TriggerEvent, Object, Func);
    }
    template <class UserClass>
    FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                 const std::type_identity_t<UserClass>* Object,
                                                 void (UserClass::*Func)(const FInputActionValue&) const)
    {
        return BindWith<FEnhancedInputActionHandlerValueSignature>(Action, TriggerEvent, Object, Func);
    }

    const std::vector<std::unique_ptr<FEnhancedInputActionEventBinding>>& GetActionEventBindings() const
    {
        return EnhancedActionEventBindings;
    }
    // False when no binding has the handle.
    bool RemoveBindingByHandle(uint32 Handle);
    void ClearActionEventBindings() { EnhancedActionEventBindings.clear(); }
    bool HasBindings() const { return !EnhancedActionEventBindings.empty(); }

private:
    template <class TSignature, class TObject, class TFunc>
    FEnhancedInputActionEventBinding& BindWith(const UInputAction* Action, ETriggerEvent TriggerEvent, TObject* Object, TFunc Func)
    {
        auto Binding = std::make_unique<FEnhancedInputActionEventDelegateBinding<TSignature>>(Action, TriggerEvent);
        Binding->Delegate->BindUObject(Object, Func);
        Binding->SetShouldFireWithEditorScriptGuard(bShouldFireDelegatesInEditor != 0);
        return *EnhancedActionEventBindings.emplace_back(std::move(Binding));
    }
};
