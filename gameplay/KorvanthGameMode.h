#pragma once

#include "Engine/GameModeBase.h"

#include "KorvanthGameMode.generated.h"

// The game's rules: the engine's own, with the content character as the
// players' pawn.
UCLASS(minimalapi)
class AKorvanthGameMode : public AGameModeBase
{
    GENERATED_BODY()

public:
    AKorvanthGameMode();
    ~AKorvanthGameMode() override;
};
