#include "Core/Check.h"

#include "Core/Logging.h"

#include <atomic>
#include <cstdlib>
#include <iostream>

namespace
{
std::atomic<FFatalErrorHandler> GFatalErrorHandler{nullptr};
}

FFatalErrorHandler SetFatalErrorHandler(FFatalErrorHandler Handler)
{
    return GFatalErrorHandler.exchange(Handler);
}

void FatalError(const FString& Message)
{
    if (const FFatalErrorHandler Handler = GFatalErrorHandler.load())
    {
        Handler(Message);
    }
    FLog::Write(TEXT("LogCore"), ELogVerbosity::Fatal, Message);
    std::cerr.flush();
    std::abort();
}
