#pragma once

#include "CoreUObject/WeakObjectPtr.h"

// One binding of a dynamic delegate: a target held weakly and the name of one
// of its reflected functions.
class FScriptDelegate
{
public:
    void BindUFunction(UObject* InObject, FName InFunctionName);
    void Unbind();
    bool IsBound() const;
    bool IsBoundToObject(const UObject* InObject) const;
    UObject* GetUObject() const { return Object.Get(); }
    FName GetFunctionName() const { return FunctionName; }
    // Calls the bound function with the parameter block; nothing when the target is gone.
    void ProcessDelegate(void* Parms) const;
    friend bool operator==(const FScriptDelegate& A, const FScriptDelegate& B)
    {
        return A.Object == B.Object && A.FunctionName == B.FunctionName;
    }

private:
    FWeakObjectPtr Object;
    FName FunctionName;
};

// A list of bindings called together with one parameter block.
class FMulticastScriptDelegate
{
public:
    // Appends, with no check for an equal binding.
    void Add(const FScriptDelegate& Delegate);
    void AddUnique(const FScriptDelegate& Delegate);
    void Remove(const FScriptDelegate& Delegate);
    void Remove(const UObject* InObject, FName InFunctionName);
    void RemoveAll(const UObject* InObject);
    void Clear() { InvocationList.clear(); }
    bool IsBound() const;
    bool Contains(const UObject* InObject, FName InFunctionName) const;
    // Calls every binding alive when the broadcast starts, in order, over a
    // snapshot of the list: handlers may add, remove or destroy as they run.
    void ProcessMulticastDelegate(void* Parms) const;
    const std::vector<FScriptDelegate>& GetInvocationList() const { return InvocationList; }

private:
    std::vector<FScriptDelegate> InvocationList;
};

// The function name of a handler given as "&Class::Function": the text after the last "::".
FName HandlerNameFromLiteral(const TCHAR* Literal);
