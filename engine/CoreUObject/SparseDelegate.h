#pragma once

#include "CoreUObject/ScriptDelegates.h"

#include <cstddef>
#include <type_traits>

// A multicast event whose bindings live outside the owner, in the engine's
// storage keyed by owner and event name; the owner keeps only whether any are bound.
struct FSparseDelegate
{
    bool bIsBound = false;
    bool IsBound() const { return bIsBound; }
};

// The engine's storage of sparse-event bindings, guarded by its own lock.
// An owner's bindings go when the owner is destroyed.
struct FSparseDelegateStorage
{
    // Appends the binding, with no check for an equal one; false (and nothing
    // added) when its target is gone or has no reflected function of its name.
    static bool Add(const UObject* Owner, FName EventName, const FScriptDelegate& Delegate);
    // Removes every binding of that event whose target is the object; answers
    // whether any binding of the event remains.
    static bool RemoveAll(const UObject* Owner, FName EventName, const UObject* UserObject);
    // Removes the first binding of that event to the object's function; answers
    // whether any binding of the event remains.
    static bool Remove(const UObject* Owner, FName EventName, const UObject* UserObject, FName FunctionName);
    static bool Contains(const UObject* Owner, FName EventName, const UObject* UserObject, FName FunctionName);
    static void Clear(const UObject* Owner, FName EventName);
    // Calls the event's bindings with its parameter block, over a snapshot: the
    // rules of FMulticastScriptDelegate::ProcessMulticastDelegate hold here too,
    // and a handler that destroys the owner ends the broadcast.
    static void Broadcast(const UObject* Owner, FName EventName, void* Parms);
    static std::vector<FScriptDelegate> GetBindings(const UObject* Owner, FName EventName);
    static bool IsBound(const UObject* Owner, FName EventName);
};

// What an owner's event member does with the storage: it keeps its bound flag in
// step with the storage's answers.
struct FSparseEvent
{
    static void AddDynamicByName(FSparseDelegate& Flag, const UObject* Owner, FName EventName, UObject* Target, FName FunctionName)
    {
        FScriptDelegate Delegate;
        Delegate.BindUFunction(Target, FunctionName);
        Flag.bIsBound |= FSparseDelegateStorage::Add(Owner, EventName, Delegate);
    }
    static void RemoveAllFor(FSparseDelegate& Flag, const UObject* Owner, FName EventName, const UObject* Target)
    {
        if (Flag.bIsBound)
        {
            Flag.bIsBound = FSparseDelegateStorage::RemoveAll(Owner, EventName, Target);
        }
    }
    static void Clear(FSparseDelegate& Flag, const UObject* Owner, FName EventName)
    {
        FSparseDelegateStorage::Clear(Owner, EventName);
        Flag.bIsBound = false;
    }
    // The flag spares an event nobody bound the trip to the storage.
    static void Broadcast(const FSparseDelegate& Flag, const UObject* Owner, FName EventName, void* Parms)
    {
        if (Flag.bIsBound)
        {
            FSparseDelegateStorage::Broadcast(Owner, EventName, Parms);
        }
    }
};

// The typed face of a sparse event held as a member of OwnerClass, bound with the
// AddDynamic family of DelegateMacros.h. InfoGetter names the event and tells
// where the member sits in its owner:
//   static FName GetEventName();
//   template <class TOwner> static SIZE_T GetOffsetInOwner();
// No data beyond the bound flag: the member is laid out as the FSparseDelegate reflection sees.
template <class OwnerClass, class InfoGetter, class... ParamTypes>
class TSparseDynamicDelegate : public FSparseDelegate
{
public:
    template <class UserClass>
    using THandler = std::type_identity_t<void (UserClass::*)(ParamTypes...)>;

    template <class UserClass>
    void __Internal_AddDynamic(UserClass* UserObject, THandler<UserClass> Handler, FName FunctionName)
    {
        checkf(UserObject && Handler, FString(TEXT("A sparse event needs an object and a handler to bind")));
        FSparseEvent::AddDynamicByName(*this, GetOwner(), InfoGetter::GetEventName(), UserObject, FunctionName);
    }
    template <class UserClass>
    void __Internal_AddUniqueDynamic(UserClass* UserObject, THandler<UserClass> Handler, FName FunctionName)
    {
        if (!__Internal_IsAlreadyBound(UserObject, Handler, FunctionName))
        {
            __Internal_AddDynamic(UserObject, Handler, FunctionName);
        }
    }
    template <class UserClass>
    void __Internal_RemoveDynamic(UserClass* UserObject, THandler<UserClass>, FName FunctionName)
    {
        if (bIsBound)
        {
            bIsBound = FSparseDelegateStorage::Remove(GetOwner(), InfoGetter::GetEventName(), UserObject, FunctionName);
        }
    }
    template <class UserClass>
    bool __Internal_IsAlreadyBound(UserClass* UserObject, THandler<UserClass>, FName FunctionName) const
    {
        return bIsBound && FSparseDelegateStorage::Contains(GetOwner(), InfoGetter::GetEventName(), UserObject, FunctionName);
    }
    void RemoveAll(const UObject* UserObject) { FSparseEvent::RemoveAllFor(*this, GetOwner(), InfoGetter::GetEventName(), UserObject); }
    void Clear() { FSparseEvent::Clear(*this, GetOwner(), InfoGetter::GetEventName()); }
    std::vector<FScriptDelegate> GetBindings() const { return FSparseDelegateStorage::GetBindings(GetOwner(), InfoGetter::GetEventName()); }

    const UObject* GetOwner() const
    {
        const uint8* Member = reinterpret_cast<const uint8*>(this);
        return reinterpret_cast<const OwnerClass*>(Member - InfoGetter::template GetOffsetInOwner<OwnerClass>());
    }

protected:
    void BroadcastParms(void* Parms) const { FSparseEvent::Broadcast(*this, GetOwner(), InfoGetter::GetEventName(), Parms); }
};

// Declares SparseDelegateClass, the type of OwningClass's member DelegateName;
// its handlers take one parameter. The parameter block is FParms.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_OneParam(SparseDelegateClass, OwningClass, DelegateName, Param1Type, Param1Name) \
    struct SparseDelegateClass##InfoGetter                                                                                    \
    {                                                                                                                         \
        static FName GetEventName()                                                                                           \
        {                                                                                                                     \
            static const FName Name(TEXT(#DelegateName));                                                                     \
            return Name;                                                                                                      \
        }                                                                                                                     \
        template <class TOwner>                                                                                               \
        static SIZE_T GetOffsetInOwner()                                                                                      \
        {                                                                                                                     \
            _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")                            \
            return offsetof(TOwner, DelegateName);                                                                            \
            _Pragma("GCC diagnostic pop")                                                                                     \
        }                                                                                                                     \
    };                                                                                                                        \
    class SparseDelegateClass : public TSparseDynamicDelegate<OwningClass, SparseDelegateClass##InfoGetter, Param1Type>       \
    {                                                                                                                         \
    public:                                                                                                                   \
        struct FParms                                                                                                         \
        {                                                                                                                     \
            std::remove_cvref_t<Param1Type> Param1Name;                                                                       \
        };                                                                                                                    \
        void Broadcast(Param1Type Param1Name) const                                                                           \
        {                                                                                                                     \
            FParms Parms{Param1Name};                                                                                         \
            BroadcastParms(&Parms);                                                                                           \
        }                                                                                                                     \
    };                                                                                                                        \
    static_assert(sizeof(SparseDelegateClass) == sizeof(FSparseDelegate), #SparseDelegateClass " must add no data")
