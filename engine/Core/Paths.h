#pragma once

#include "Core/App.h"
#include "Core/CoreString.h"

struct FPaths
{
    // The running executable's directory, ending in '/'.
    static FString BaseDir();

    // The engine sits three levels above the executable unless that copy has
    // no binaries; then a foreign engine that has them is used instead.
    static FString ResolveEngineDir(const FString& BaseDir, const TCHAR* ForeignEngineDir);

    // Defined here rather than in the library so that only programs asking
    // for the engine directory need the game module's GForeignEngineDir.
    static FString EngineDir() { return ResolveEngineDir(BaseDir(), GForeignEngineDir); }

    static bool DirectoryExists(const FString& Path);
};
