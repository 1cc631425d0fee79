/*
 * Provides the two assertion macros and the function they end in. Both test a condition in place
 * and call FatalError, which does not return, so code after a check may rely on its condition.
 */
#pragma once

#include "Core/CoreString.h"

// Stops the program with a message: the engine's answer to its own failures,
// which must never carry on into undefined behaviour.
[[noreturn]] void FatalError(const FString& Message);

// The message is built from the expression's own text, so check(N > 0) reports "Assertion failed:
// N > 0 at" with file and line. The do-while wrapper makes the macro one statement, which keeps it
// correct in an if without braces.
#define check(Expr)                                                                                                      \
    do                                                                                                                   \
    {                                                                                                                    \
        if (!(Expr)) [[unlikely]]                                                                                        \
        {                                                                                                                \
            ::FatalError(FString::FromUtf8(std::string("Assertion failed: " #Expr " at ") + __FILE__ + ":" + std::to_string(__LINE__))); \
        }                                                                                                                \
    } while (0)

// Message is evaluated only when the test fails, so a costly FString::Printf there adds no work to
// the passing path.
#define checkf(Expr, Message)                                                                                            \
    do                                                                                                                   \
    {                                                                                                                    \
        if (!(Expr)) [[unlikely]]                                                                                        \
        {                                                                                                                \
            ::FatalError(Message);                                                                                       \
        }                                                                                                                \
    } while (0)
