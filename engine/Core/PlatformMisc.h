#pragma once

#include "Core/CoreTypes.h"

struct FPlatformMisc
{
    static constexpr int32 TargetNameCapacity = 128;

    // Safe to call from any static initialiser: the name's storage is ready
    // before any code runs. A longer name is cut to fit.
    static void SetTargetName(const TCHAR* Name);
    static const TCHAR* GetTargetName();
};
