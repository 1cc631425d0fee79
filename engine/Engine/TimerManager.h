#pragma once

#include "CoreUObject/WeakObjectPtr.h"

#include <functional>
#include <vector>

// Names a timer of a world's timer manager; 0 names none.
struct FTimerHandle
{
    uint64 Handle = 0;

    bool IsValid() const { return Handle != 0; }
    void Invalidate() { Handle = 0; }
    friend bool operator==(const FTimerHandle& A, const FTimerHandle& B) { return A.Handle == B.Handle; }
};

// A world's timers, driven by its game time: they stand still while the world is paused.
class FTimerManager
{
public:
    // Starts (or restarts) the timer named by the handle; a rate of 0 or less clears it.
    // FirstDelay below 0 means the rate.
    void SetTimer(FTimerHandle& InOutHandle, std::function<void()> Callback, float InRate, bool bInLoop, float InFirstDelay = -1.f);
    // The callback runs only while the object lives.
    template <class UserClass>
    void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, void (UserClass::*InTimerMethod)(), float InRate, bool bInLoop = false,
                  float InFirstDelay = -1.f)
    {
        TWeakObjectPtr<UserClass> Weak(InObj);
        SetTimer(
            InOutHandle,
            [Weak, InTimerMethod]() {
                if (UserClass* Obj = Weak.Get())
                {
                    (Obj->*InTimerMethod)();
                }
            },
            InRate, bInLoop, InFirstDelay);
    }
    void SetTimerForNextTick(std::function<void()> Callback);

    void ClearTimer(FTimerHandle& InHandle);
    void PauseTimer(FTimerHandle InHandle);
    void UnPauseTimer(FTimerHandle InHandle);
    bool TimerExists(FTimerHandle InHandle) const;
    bool IsTimerActive(FTimerHandle InHandle) const;
    bool IsTimerPaused(FTimerHandle InHandle) const;
    // Seconds until it fires next; -1 when there is no such timer.
    float GetTimerRemaining(FTimerHandle InHandle) const;
    float GetTimerElapsed(FTimerHandle InHandle) const;
    float GetTimerRate(FTimerHandle InHandle) const;
    int32 GetNumTimers() const { return int32(Timers.size()); }

    // Advances every unpaused timer and runs those that are due, in order of due time.
    void Tick(float DeltaTime);

private:
    struct FTimerData
    {
        uint64 Handle = 0;
        std::function<void()> Callback;
        float Rate = 0.f;
        double ExpireTime = 0.0;
        bool bLoop = false;
        bool bPaused = false;
        // Time left when paused.
        double PausedRemaining = 0.0;
        bool bPendingRemoval = false;
    };
    FTimerData* Find(FTimerHandle InHandle);
    const FTimerData* Find(FTimerHandle InHandle) const;

    std::vector<FTimerData> Timers;
    double InternalTime = 0.0;
    uint64 LastHandle = 0;
    bool bTicking = false;
};
