#pragma once

#include "Core/CoreTypes.h"

// Owned by the primary game module, which defines them; the engine only
// reads them, so the same engine serves whichever game links against it.
extern TCHAR GInternalProjectName[64];
extern const TCHAR* GForeignEngineDir;

struct FApp
{
    static constexpr int32 ProjectNameCapacity = 64;

    static const TCHAR* GetProjectName();
    // A longer name is cut to fit; the buffer always stays terminated.
    static void SetProjectName(const TCHAR* Name);
};
