#include "KorvanthGameMode.h"

#include "CoreUObject/ConstructorHelpers.h"
#include "Engine/Pawn.h"

AKorvanthGameMode::AKorvanthGameMode()
    : AGameModeBase(FObjectInitializer::Get())
{
    // Looked up once per process, by the first game mode built (the default
    // object); the class stays loaded, and a failed lookup is not repeated.
    static ConstructorHelpers::FClassFinder<APawn> PlayerPawnBPClass(TEXT("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter"));
    DefaultPawnClass = PlayerPawnBPClass.Class;
}

AKorvanthGameMode::~AKorvanthGameMode() = default;
