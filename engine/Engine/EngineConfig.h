#pragma once

#include "CoreUObject/GarbageCollection.h"
#include "Engine/EngineTypes.h"

#include <functional>
#include <vector>

class APlayerController;

// The settings of one collision profile.
struct FCollisionProfile
{
    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer Responses;
};

// The named collision profiles: the engine's own and those the program's
// configuration adds. A body takes the settings of its profile when the
// profile is set, so a project profile must be registered before the default
// objects that name it are built.
struct FCollisionProfiles
{
    static FName NoCollision_ProfileName;
    static FName BlockAll_ProfileName;
    static FName BlockAllDynamic_ProfileName;
    static FName OverlapAllDynamic_ProfileName;
    static FName Pawn_ProfileName;
    static FName CharacterMesh_ProfileName;
    static FName PhysicsActor_ProfileName;

    // Adds or replaces a profile.
    static void Register(FName Name, const FCollisionProfile& Profile);
    // The profile of that name, or none.
    static const FCollisionProfile* Find(FName Name);
    static std::vector<FName> GetProfileNames();
};

// The engine's configuration: which classes it instantiates on the program's
// behalf, and the hooks through which later layers join in without the engine
// knowing them.
struct FEngineConfig : public FGCObject
{
    static FEngineConfig& Get();

    // The class of every pawn's input component; UInputComponent when null.
    UClass* DefaultInputComponentClass = nullptr;
    // One subsystem of each is made for every local player.
    std::vector<UClass*> LocalPlayerSubsystemClasses;
    // Runs first in each player controller's tick, with its time step.
    std::function<void(APlayerController*, float)> ProcessPlayerInputHook;

    // The configured input component class, never null.
    UClass* GetInputComponentClass() const;

    void AddReferencedObjects(FReferenceCollector& Collector) override;
    FString GetReferencerName() const override { return TEXT("FEngineConfig"); }
};
