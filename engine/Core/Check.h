#pragma once

#include "Core/CoreString.h"

// Stops the program with a message: the engine's answer to its own failures,
// which must never carry on into undefined behaviour.
[[noreturn]] void FatalError(const FString& Message);

// Runs on every fatal error before the program stops; a handler that does not
// return (it throws, say) keeps the process alive: a fuzzer uses this to treat
// the engine's own clear stops as answers rather than findings. Answers the
// handler it replaced; none by default.
using FFatalErrorHandler = void (*)(const FString& Message);
FFatalErrorHandler SetFatalErrorHandler(FFatalErrorHandler Handler);

#define check(Expr)                                                                                                      \
    do                                                                                                                   \
    {                                                                                                                    \
        if (!(Expr)) [[unlikely]]                                                                                        \
        {                                                                                                                \
            ::FatalError(FString::FromUtf8(std::string("Assertion failed: " #Expr " at ") + __FILE__ + ":" + std::to_string(__LINE__))); \
        }                                                                                                                \
    } while (0)

#define checkf(Expr, Message)                                                                                            \
    do                                                                                                                   \
    {                                                                                                                    \
        if (!(Expr)) [[unlikely]]                                                                                        \
        {                                                                                                                \
            ::FatalError(Message);                                                                                       \
        }                                                                                                                \
    } while (0)
