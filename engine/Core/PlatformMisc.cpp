#include "Core/PlatformMisc.h"

namespace
{
// Constant-initialised: a game module sets its target name from a static
// initialiser that may run before this file's, and dynamic initialisation
// here would then overwrite it.
constinit TCHAR GUBTTargetName[FPlatformMisc::TargetNameCapacity] = TEXT("UnrealGame");
} // namespace

void FPlatformMisc::SetUBTTargetName(const TCHAR* Name)
{
    int32 Length = 0;
    for (; Name != nullptr && Length < TargetNameCapacity - 1 && Name[Length] != 0; ++Length)
    {
        GUBTTargetName[Length] = Name[Length];
    }
    GUBTTargetName[Length] = 0;
}

const TCHAR* FPlatformMisc::GetUBTTargetName()
{
    return GUBTTargetName;
}
