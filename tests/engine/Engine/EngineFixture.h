#pragma once

#include "CoreUObject/GarbageCollection.h"
#include "CoreUObject/SparseDelegate.h"
#include "CoreUObject/UObjectRegistration.h"
#include "Engine/EngineConfig.h"
#include "Engine/LevelActors.h"
#include "Engine/ShapeComponent.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

#include <cmath>

// Binds Target's FunctionName to the component's event EventName, as content's binding does.
inline void BindComponentEvent(UPrimitiveComponent* Owner, FName EventName, UObject* Target, FName FunctionName)
{
    FScriptDelegate Delegate;
    Delegate.BindUFunction(Target, FunctionName);
    ASSERT_TRUE(FSparseDelegateStorage::Add(Owner, EventName, Delegate));
}

// A fresh world per test, ticked by hand; the world and everything in it go
// to the collector when the test ends, and the engine configuration is put back.
class FEngineFixture : public ::testing::Test
{
protected:
    static constexpr float FrameTime = 1.f / 60.f;

    void SetUp() override
    {
        static const bool bStarted = [] {
            ProcessNewlyLoadedUObjects();
            return true;
        }();
        (void)bStarted;
        FEngineConfig& Config = FEngineConfig::Get();
        SavedInputClass = Config.DefaultInputComponentClass;
        SavedSubsystems = Config.LocalPlayerSubsystemClasses;
        SavedHook = Config.ProcessPlayerInputHook;
        World = UWorld::CreateWorld(FName(TEXT("EngineTestWorld")));
    }

    void TearDown() override
    {
        // A test that destroys the world itself has to set the pointer to null, or it would be
        // destroyed twice.
        if (World)
        {
            World->DestroyWorld();
            World = nullptr;
        }
        CollectGarbage();
        FEngineConfig& Config = FEngineConfig::Get();
        Config.DefaultInputComponentClass = SavedInputClass;
        Config.LocalPlayerSubsystemClasses = SavedSubsystems;
        Config.ProcessPlayerInputHook = SavedHook;
    }

    void TickFrames(int32 Frames, float Step = FrameTime)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            World->Tick(Step);
        }
    }

    // A blocking box whose top face is at TopZ.
    AFloorActor* SpawnFloor(double TopZ = 0.0, const FVector& Extent = FVector(5000.0, 5000.0, 50.0), const FVector& XY = FVector::ZeroVector)
    {
        AFloorActor* Floor = World->SpawnActor<AFloorActor>();
        Floor->GetBox()->SetBoxExtent(Extent);
        // The box is centred on the actor, so its centre goes one half height below the top: TopZ
        // 0 with the default half height of 50 gives -50.
        Floor->SetActorLocation(FVector(XY.X, XY.Y, TopZ - Extent.Z));
        return Floor;
    }

    // A bare actor whose root is a new registered component of class T.
    template <class T>
    T* SpawnWithRoot(const FVector& Location, const FRotator& Rotation = FRotator::ZeroRotator, FName Profile = NAME_None)
    {
        AActor* Actor = World->SpawnActor<AActor>();
        T* Root = NewObject<T>(Actor, T::StaticClass(), FName(TEXT("Root")));
        Actor->SetRootComponent(Root);
        // Decided at compile time, so a T without SetCollisionProfileName still compiles; for such
        // a T the Profile argument is ignored.
        if constexpr (std::is_base_of_v<UPrimitiveComponent, T>)
        {
            if (!Profile.IsNone())
            {
                Root->SetCollisionProfileName(Profile);
            }
        }
        // Profile and position are set before registration, so the component enters the world
        // already in its final place and not at the origin.
        Root->SetWorldLocationAndRotation(Location, Rotation);
        Root->RegisterComponent();
        return Root;
    }

    UWorld* World = nullptr;

private:
    UClass* SavedInputClass = nullptr;
    std::vector<UClass*> SavedSubsystems;
    std::function<void(APlayerController*, float)> SavedHook;
};
