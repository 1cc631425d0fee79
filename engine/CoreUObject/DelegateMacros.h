/*
 * Gives dynamic multicast delegates a typed surface over bindings stored as object and function
 * name. The DECLARE macros derive a class from the template and add a Broadcast that matches the
 * parameters, packing an argument into a block for ProcessMulticastDelegate. The binding macros
 * turn the written handler into both a member pointer, for the compiler, and a name, which is what
 * is stored. Adding goes through MakeBinding and its checks, while removing and querying go
 * straight to the base class with the object and name.
 */
#pragma once

#include "CoreUObject/ScriptDelegates.h"

#include <type_traits>

// The binding helpers shared by the dynamic multicast delegate types whose
// handlers take ParamTypes. Binding is by name; the member pointer only makes the
// compiler check the handler's signature. No data of its own: a delegate type is
// laid out as the FMulticastScriptDelegate that reflection sees.
template <class... ParamTypes>
class TDynamicMulticastDelegate : public FMulticastScriptDelegate
{
public:
    // Not deduced from the handler: a handler declared on a base of the user's class binds too.
    template <class UserClass>
    using THandler = std::type_identity_t<void (UserClass::*)(ParamTypes...)>;

    // UserClass is deduced from UserObject alone. With a UDerived pointer and &UBase::OnEvent, the
    // handler converts to a member pointer of UDerived.
    template <class UserClass>
    void __Internal_AddDynamic(UserClass* UserObject, THandler<UserClass> Handler, FName FunctionName)
    {
        Add(MakeBinding(UserObject, Handler, FunctionName));
    }
    // Differs from the plain add only in the base call, which leaves out a binding that is already
    // present.
    template <class UserClass>
    void __Internal_AddUniqueDynamic(UserClass* UserObject, THandler<UserClass> Handler, FName FunctionName)
    {
        AddUnique(MakeBinding(UserObject, Handler, FunctionName));
    }
    // The handler is unnamed because its value is not used: it makes the compiler reject a wrong
    // signature, while the object and name select the binding to remove.
    template <class UserClass>
    void __Internal_RemoveDynamic(UserClass* UserObject, THandler<UserClass>, FName FunctionName)
    {
        Remove(UserObject, FunctionName);
    }
    // Compares by object and name as removal does, so it needs no temporary delegate.
    template <class UserClass>
    bool __Internal_IsAlreadyBound(UserClass* UserObject, THandler<UserClass>, FName FunctionName) const
    {
        return Contains(UserObject, FunctionName);
    }

private:
    // Shared by both add functions so that they apply the same checks before anything reaches the
    // binding list.
    template <class UserClass>
    static FScriptDelegate MakeBinding(UserClass* UserObject, THandler<UserClass> Handler, FName FunctionName)
    {
        // Checked here rather than on the class, because UserClass is known only per call. It must
        // be a complete type at that point.
        static_assert(std::is_base_of_v<UObject, UserClass>, "Dynamic delegates bind to objects");
        // Stops at the place of the mistake; a binding with no object or no name could not be
        // resolved later, when the event is broadcast.
        checkf(UserObject && Handler && !FunctionName.IsNone(), FString(TEXT("A dynamic delegate needs an object and a handler to bind")));
        FScriptDelegate Delegate;
        Delegate.BindUFunction(UserObject, FunctionName);
        return Delegate;
    }
};

// With no parameters there is no block to build, so handlers get a null pointer. The closing
// static_assert has no semicolon, so each use of the macro must supply it.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName)                                                                 \
    class DelegateName : public TDynamicMulticastDelegate<>                                                              \
    {                                                                                                                    \
    public:                                                                                                              \
        void Broadcast() const { ProcessMulticastDelegate(nullptr); }                                                    \
    };                                                                                                                   \
    static_assert(sizeof(DelegateName) == sizeof(FMulticastScriptDelegate), #DelegateName " must add no data")

// The parameter block handed to each handler is FParms: the one parameter, held by value.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type, Param1Name)                                \
    class DelegateName : public TDynamicMulticastDelegate<Param1Type>                                                    \
    {                                                                                                                    \
    public:                                                                                                              \
        struct FParms                                                                                                    \
        {                                                                                                                \
            std::remove_cvref_t<Param1Type> Param1Name;                                                                  \
        };                                                                                                               \
        void Broadcast(Param1Type Param1Name) const                                                                      \
        {                                                                                                                \
            FParms Parms{Param1Name};                                                                                    \
            ProcessMulticastDelegate(&Parms);                                                                            \
        }                                                                                                                \
    };                                                                                                                   \
    static_assert(sizeof(DelegateName) == sizeof(FMulticastScriptDelegate), #DelegateName " must add no data")

// Used as Delegate.AddDynamic(this, &UMyClass::OnEvent): the handler's reflected name is the text after "::".
#define AddDynamic(UserObject, FuncLiteral) __Internal_AddDynamic(UserObject, FuncLiteral, HandlerNameFromLiteral(TEXT(#FuncLiteral)))
// Like its siblings, this takes the name from the source text of the argument, so the handler must
// be written out as &UMyClass::OnEvent. A variable holding the member pointer would yield the
// variable's name instead.
#define AddUniqueDynamic(UserObject, FuncLiteral)                                                                        \
    __Internal_AddUniqueDynamic(UserObject, FuncLiteral, HandlerNameFromLiteral(TEXT(#FuncLiteral)))
// Pass the same object and function name as when binding, or the entry will not match.
#define RemoveDynamic(UserObject, FuncLiteral)                                                                           \
    __Internal_RemoveDynamic(UserObject, FuncLiteral, HandlerNameFromLiteral(TEXT(#FuncLiteral)))
// Delegate.IsAlreadyBound(this, &UMyClass::OnEvent) expands to a call of __Internal_IsAlreadyBound
// with the same two arguments, plus the name made from the text "&UMyClass::OnEvent".
#define IsAlreadyBound(UserObject, FuncLiteral)                                                                          \
    __Internal_IsAlreadyBound(UserObject, FuncLiteral, HandlerNameFromLiteral(TEXT(#FuncLiteral)))
