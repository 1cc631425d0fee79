/*
 * Sends log messages to standard error, when echo allows, and to the captures registered at that
 * moment. Captures join and leave the shared list under GCapturesLock. Writers take that lock
 * first and a capture's own Lock second, while readers take only the latter; keep this order to
 * avoid deadlock.
 */
#include "Core/Logging.h"

#include <algorithm>
#include <atomic>
#include <iostream>

namespace
{
std::mutex GCapturesLock;
// Built on first use, so a capture created during static initialisation finds a usable list.
std::vector<FLogCapture*>& Captures()
{
    static std::vector<FLogCapture*> List;
    return List;
}
std::atomic<bool> GEcho{true};

const char* VerbosityName(ELogVerbosity V)
{
    switch (V)
    {
    case ELogVerbosity::Fatal: return "Fatal";
    case ELogVerbosity::Error: return "Error";
    case ELogVerbosity::Warning: return "Warning";
    case ELogVerbosity::Display: return "Display";
    case ELogVerbosity::Log: return "Log";
    case ELogVerbosity::Verbose: return "Verbose";
    }
    return "Log";
}
} // namespace

void FLog::Write(const TCHAR* Category, ELogVerbosity Verbosity, const FString& Message)
{
    std::lock_guard Guard(GCapturesLock);
    // Fatal lines are printed even with echo off; captures receive the line either way.
    if (GEcho || Verbosity == ELogVerbosity::Fatal)
    {
        std::cerr << FString(Category) << ": " << VerbosityName(Verbosity) << ": " << Message << '\n';
    }
    for (FLogCapture* Capture : Captures())
    {
        std::lock_guard CaptureGuard(Capture->Lock);
        Capture->Captured.push_back({FString(Category), Verbosity, Message});
    }
}

void FLog::DebuggerOutput(const FString& Message)
{
    std::lock_guard Guard(GCapturesLock);
    for (FLogCapture* Capture : Captures())
    {
        std::lock_guard CaptureGuard(Capture->Lock);
        Capture->Debugger.push_back(Message);
    }
}

void FLog::SetEcho(bool bEcho) { GEcho = bEcho; }

FLogCapture::FLogCapture()
{
    std::lock_guard Guard(GCapturesLock);
    Captures().push_back(this);
}

// Waits for a write in progress, so no writer is left using a pointer to a dead capture.
FLogCapture::~FLogCapture()
{
    std::lock_guard Guard(GCapturesLock);
    auto& List = Captures();
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
}

std::vector<FLogLine> FLogCapture::Lines() const
{
    std::lock_guard Guard(Lock);
    return Captured;
}

std::vector<FString> FLogCapture::DebuggerLines() const
{
    std::lock_guard Guard(Lock);
    return Debugger;
}

// Counts matching lines, not occurrences, and looks only at Message; empty text matches every
// line.
int32 FLogCapture::Count(const FString& Text) const
{
    std::lock_guard Guard(Lock);
    return int32(std::count_if(Captured.begin(), Captured.end(), [&](const FLogLine& L) { return L.Message.Contains(Text.Str()); }));
}
