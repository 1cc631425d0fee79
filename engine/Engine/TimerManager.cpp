#include "Engine/TimerManager.h"

#include <algorithm>

FTimerManager::FTimerData* FTimerManager::Find(FTimerHandle InHandle)
{
    if (!InHandle.IsValid())
    {
        return nullptr;
    }
    for (FTimerData& Timer : Timers)
    {
        // A timer marked for removal counts as gone at once, even though its entry stays until the
        // tick ends.
        if (Timer.Handle == InHandle.Handle && !Timer.bPendingRemoval)
        {
            return &Timer;
        }
    }
    return nullptr;
}

const FTimerManager::FTimerData* FTimerManager::Find(FTimerHandle InHandle) const
{
    return const_cast<FTimerManager*>(this)->Find(InHandle);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, std::function<void()> Callback, float InRate, bool bInLoop, float InFirstDelay)
{
    // Clearing comes before the checks, so a bad rate or an empty callback still stops the old
    // timer and leaves the handle invalid.
    ClearTimer(InOutHandle);
    if (InRate <= 0.f || !Callback)
    {
        return;
    }
    FTimerData Timer;
    Timer.Handle = ++LastHandle;
    Timer.Callback = std::move(Callback);
    Timer.Rate = InRate;
    Timer.bLoop = bInLoop;
    // At clock 10 with rate 2, a first delay of -1 makes it due at 12, while a delay of 0 makes it
    // due at 10.
    Timer.ExpireTime = InternalTime + double(InFirstDelay >= 0.f ? InFirstDelay : InRate);
    Timers.push_back(std::move(Timer));
    InOutHandle.Handle = LastHandle;
}

void FTimerManager::SetTimerForNextTick(std::function<void()> Callback)
{
    FTimerData Timer;
    Timer.Handle = ++LastHandle;
    Timer.Callback = std::move(Callback);
    Timer.Rate = 0.f;
    Timer.ExpireTime = InternalTime;
    Timers.push_back(std::move(Timer));
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
    if (FTimerData* Timer = Find(InHandle))
    {
        // Removal waits for the end of a tick in progress, which may be iterating.
        if (bTicking)
        {
            Timer->bPendingRemoval = true;
        }
        else
        {
            // The id is copied out because Timer points into the vector that the erase rearranges.
            const uint64 Handle = Timer->Handle;
            std::erase_if(Timers, [Handle](const FTimerData& T) { return T.Handle == Handle; });
        }
    }
    InHandle.Invalidate();
}

void FTimerManager::PauseTimer(FTimerHandle InHandle)
{
    if (FTimerData* Timer = Find(InHandle); Timer && !Timer->bPaused)
    {
        Timer->bPaused = true;
        // Due times are absolute and the clock runs on, so the time left is saved. Paused with 3
        // left and resumed at clock 20, the timer is due at 23.
        Timer->PausedRemaining = Timer->ExpireTime - InternalTime;
    }
}

void FTimerManager::UnPauseTimer(FTimerHandle InHandle)
{
    if (FTimerData* Timer = Find(InHandle); Timer && Timer->bPaused)
    {
        Timer->bPaused = false;
        Timer->ExpireTime = InternalTime + Timer->PausedRemaining;
    }
}

bool FTimerManager::TimerExists(FTimerHandle InHandle) const
{
    return Find(InHandle) != nullptr;
}

bool FTimerManager::IsTimerActive(FTimerHandle InHandle) const
{
    const FTimerData* Timer = Find(InHandle);
    return Timer && !Timer->bPaused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle InHandle) const
{
    const FTimerData* Timer = Find(InHandle);
    return Timer && Timer->bPaused;
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
    const FTimerData* Timer = Find(InHandle);
    if (!Timer)
    {
        return -1.f;
    }
    return float(Timer->bPaused ? Timer->PausedRemaining : Timer->ExpireTime - InternalTime);
}

float FTimerManager::GetTimerElapsed(FTimerHandle InHandle) const
{
    const FTimerData* Timer = Find(InHandle);
    return Timer ? Timer->Rate - GetTimerRemaining(InHandle) : -1.f;
}

float FTimerManager::GetTimerRate(FTimerHandle InHandle) const
{
    const FTimerData* Timer = Find(InHandle);
    return Timer ? Timer->Rate : -1.f;
}

void FTimerManager::Tick(float DeltaTime)
{
    InternalTime += DeltaTime;
    bTicking = true;
    for (;;)
    {
        // The earliest due timer first; callbacks may add or clear timers.
        FTimerData* Due = nullptr;
        for (FTimerData& Timer : Timers)
        {
            // The small tolerance lets a timer fire when rounding leaves its due time a hair past
            // the clock.
            if (!Timer.bPendingRemoval && !Timer.bPaused && Timer.ExpireTime <= InternalTime + 1e-9 &&
                (!Due || Timer.ExpireTime < Due->ExpireTime))
            {
                Due = &Timer;
            }
        }
        if (!Due)
        {
            break;
        }
        // Copied because the callback may add timers, which can move the vector's elements. For
        // the same reason the entry is updated before the call and Due is not used after it.
        std::function<void()> Callback = Due->Callback;
        if (Due->bLoop && Due->Rate > 0.f)
        {
            // Steps from the due time, not the clock, so no time is lost. Rate 0.5 in a tick of
            // 1.6 fires three times, at 0.5, 1.0 and 1.5.
            Due->ExpireTime += Due->Rate;
        }
        else
        {
            Due->bPendingRemoval = true;
        }
        Callback();
    }
    bTicking = false;
    std::erase_if(Timers, [](const FTimerData& T) { return T.bPendingRemoval; });
}
