/*
 * Reads and replaces the project name in a fixed buffer whose size is checked at compile time; a
 * null name leaves it empty.
 */
#include "Core/App.h"

static_assert(sizeof(GInternalProjectName) / sizeof(TCHAR) == FApp::ProjectNameCapacity);

const TCHAR* FApp::GetProjectName()
{
    return GInternalProjectName;
}

void FApp::SetProjectName(const TCHAR* Name)
{
    int32 Length = 0;
    for (; Name != nullptr && Length < ProjectNameCapacity - 1 && Name[Length] != 0; ++Length)
    {
        GInternalProjectName[Length] = Name[Length];
    }
    GInternalProjectName[Length] = 0;
    GInternalProjectName[ProjectNameCapacity - 1] = 0;
}
