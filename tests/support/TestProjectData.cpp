#include "Core/App.h"

// Stands in for the game module's data in programs that link no game module:
// the engine declares these and leaves their definition to the primary game module.
TCHAR GInternalProjectName[64] = TEXT("TestProject");
const TCHAR* GForeignEngineDir = nullptr;
