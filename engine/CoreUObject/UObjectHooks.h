#pragma once

#include "CoreUObject/Object.h"

#include <functional>

// Services of the object system that want to hear of an object's end (event
// storage kept outside the objects, for one) register here.
struct FObjectHooks
{
    static std::vector<std::function<void(UObject*)>>& OnObjectDestroyed();
};
