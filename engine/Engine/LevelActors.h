#pragma once

#include "Engine/Actor.h"

class UBoxComponent;
class UCapsuleComponent;

// Where a game mode starts a player's pawn. Its capsule marks the space the
// pawn takes and collides with nothing.
class APlayerStart : public AActor
{
    DECLARE_CLASS(APlayerStart, AActor)

public:
    explicit APlayerStart(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    FName PlayerStartTag;

    UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }

private:
    UCapsuleComponent* CapsuleComponent = nullptr;
};

// A block of level geometry: a box ("Box", profile "BlockAll") that stops
// everything. Size it through GetBox()->SetBoxExtent.
class AFloorActor : public AActor
{
    DECLARE_CLASS(AFloorActor, AActor)

public:
    explicit AFloorActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    UBoxComponent* GetBox() const { return Box; }

private:
    UBoxComponent* Box = nullptr;
};
