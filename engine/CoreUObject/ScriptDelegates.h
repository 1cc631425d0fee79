#pragma once

#include "CoreUObject/WeakObjectPtr.h"

#include <memory>
#include <mutex>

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
    // Calls the bound function with the parameter block; nothing when the target
    // is gone. Stops the program when the target's class has no function of the name.
    void ProcessDelegate(void* Parms) const;
    friend bool operator==(const FScriptDelegate& A, const FScriptDelegate& B)
    {
        return A.Object == B.Object && A.FunctionName == B.FunctionName;
    }

private:
    FWeakObjectPtr Object;
    FName FunctionName;
};

// The bindings of one multicast event, in the order they were added. A broadcast
// shares the list rather than its owner, so that it survives a handler destroying
// the owner and still sees which bindings were removed after it started.
class FScriptDelegateList
{
public:
    const std::vector<FScriptDelegate>& GetBindings() const { return Bindings; }
    bool IsEmpty() const { return Bindings.empty(); }
    // Appends, with no check for an equal binding; drops bindings whose target is gone.
    void Add(const FScriptDelegate& Delegate);
    bool Contains(const FScriptDelegate& Delegate) const;
    bool Contains(const UObject* InObject, FName InFunctionName) const;
    // Each removes the first matching binding.
    void Remove(const FScriptDelegate& Delegate);
    void Remove(const UObject* InObject, FName InFunctionName);
    void RemoveAll(const UObject* InObject);
    void RemoveGone();
    void Clear();
    // Whether any binding's target is alive.
    bool HasLiveBinding() const;

    // Calls the bindings present when it starts, in order; one whose target is
    // gone by the time its turn comes is skipped, and what handlers add or
    // remove meanwhile counts from the next broadcast. Lock, when given, guards
    // the list and is never held while a handler runs.
    static void Broadcast(std::shared_ptr<FScriptDelegateList> List, void* Parms, std::mutex* Lock = nullptr);

private:
    template <class FPredicate>
    void RemoveFirstWhere(FPredicate&& Predicate);

    std::vector<FScriptDelegate> Bindings;
};

// A list of bindings called together with one parameter block.
class FMulticastScriptDelegate
{
public:
    FMulticastScriptDelegate() = default;
    FMulticastScriptDelegate(const FMulticastScriptDelegate& Other);
    FMulticastScriptDelegate(FMulticastScriptDelegate&& Other) noexcept = default;
    FMulticastScriptDelegate& operator=(const FMulticastScriptDelegate& Other);
    FMulticastScriptDelegate& operator=(FMulticastScriptDelegate&& Other) noexcept;
    // A broadcast running when its owner goes calls nothing more.
    ~FMulticastScriptDelegate();

    // Appends, with no check for an equal binding.
    void Add(const FScriptDelegate& Delegate);
    void AddUnique(const FScriptDelegate& Delegate);
    void Remove(const FScriptDelegate& Delegate);
    void Remove(const UObject* InObject, FName InFunctionName);
    void RemoveAll(const UObject* InObject);
    void Clear();
    bool IsBound() const;
    bool Contains(const UObject* InObject, FName InFunctionName) const;
    // Calls every binding present when the broadcast starts, in order, over a
    // snapshot of the list: handlers may add, remove or destroy as they run.
    void ProcessMulticastDelegate(void* Parms) const;
    const std::vector<FScriptDelegate>& GetInvocationList() const;

private:
    FScriptDelegateList& MutableList();

    // Made on the first binding: most delegates never get one.
    std::shared_ptr<FScriptDelegateList> List;
};

// The function name of a handler given as "&Class::Function": the text after the last "::".
FName HandlerNameFromLiteral(const TCHAR* Literal);
