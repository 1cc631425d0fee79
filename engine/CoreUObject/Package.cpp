/*
 * Implements the class that UPackage's DECLARE_CLASS declares, with no class flags.
 */
#include "CoreUObject/Package.h"

#include "CoreUObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UPackage, "/Script/CoreUObject", "Engine", CLASS_None)
