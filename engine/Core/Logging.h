#pragma once

#include "Core/CoreString.h"

#include <mutex>
#include <vector>

enum class ELogVerbosity : uint8
{
    Fatal,
    Error,
    Warning,
    Display,
    Log,
    Verbose,
};

struct FLogLine
{
    FString Category;
    ELogVerbosity Verbosity;
    FString Message;
};

// The engine's log. Every line goes to standard error and to each open
// capture, so a test can read what the engine reported.
class FLog
{
public:
    static void Write(const TCHAR* Category, ELogVerbosity Verbosity, const FString& Message);
    // Text meant for an attached debugger; kept apart from the log itself.
    static void DebuggerOutput(const FString& Message);
    // Silences standard error while a test expects failures to be reported.
    static void SetEcho(bool bEcho);
};

// Collects the log lines written while it exists.
class FLogCapture
{
public:
    FLogCapture();
    ~FLogCapture();
    FLogCapture(const FLogCapture&) = delete;
    FLogCapture& operator=(const FLogCapture&) = delete;

    std::vector<FLogLine> Lines() const;
    std::vector<FString> DebuggerLines() const;
    // How many lines contain the text.
    int32 Count(const FString& Text) const;

private:
    friend class FLog;
    mutable std::mutex Lock;
    std::vector<FLogLine> Captured;
    std::vector<FString> Debugger;
};

#define UE_LOG(Category, Verbosity, Message) FLog::Write(TEXT(#Category), ELogVerbosity::Verbosity, Message)
