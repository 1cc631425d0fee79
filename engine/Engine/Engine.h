#pragma once

#include "Engine/EngineTypes.h"

// The engine object. GEngine is set while one exists; code that needs the
// running engine asks for it there.
class UEngine : public UObject
{
    DECLARE_CLASS(UEngine, UObject)

public:
    explicit UEngine(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // Makes the engine object (rooted) and sets GEngine; answers the existing one when there is one.
    static UEngine* CreateEngine();
    // Unroots the engine object and clears GEngine.
    static void DestroyEngine();

    bool bUseSound = true;
    bool UseSound() const { return bUseSound; }
};

extern UEngine* GEngine;
