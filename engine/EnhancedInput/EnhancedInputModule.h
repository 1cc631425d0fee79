#pragma once

// The input layer's part of the project configuration: pawns get enhanced
// input components, local players get the enhanced input subsystem, and each
// player controller's frame begins with that subsystem's input processing.
struct FEnhancedInputModule
{
    // Once, after ProcessNewlyLoadedUObjects; calling it again changes nothing.
    static void Startup();
    static bool IsStarted();
};
