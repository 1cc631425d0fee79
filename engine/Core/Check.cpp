/*
 * Logs the message as fatal, flushes standard error and aborts.
 */
#include "Core/Check.h"

#include "Core/Logging.h"

#include <cstdlib>
#include <iostream>

void FatalError(const FString& Message)
{
    FLog::Write(TEXT("LogCore"), ELogVerbosity::Fatal, Message);
    std::cerr.flush();
    std::abort();
}
