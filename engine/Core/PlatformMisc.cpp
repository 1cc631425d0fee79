#include "Core/PlatformMisc.h"

namespace
{
// Constant-initialised: a game module sets its target name from a static
// initialiser that may run before this file's, and dynamic initialisation
// here would then overwrite it.
constinit TCHAR GTargetName[FPlatformMisc::TargetNameCapacity] = TEXT("DefaultGame");
} // namespace

void FPlatformMisc::SetTargetName(const TCHAR* Name)
{
    int32 Length = 0;
    for (; Name != nullptr && Length < TargetNameCapacity - 1 && Name[Length] != 0; ++Length)
    {
        GTargetName[Length] = Name[Length];
    }
    GTargetName[Length] = 0;
}

const TCHAR* FPlatformMisc::GetTargetName()
{
    return GTargetName;
}
