#include "Core/CoreTypes.h"
