#pragma once

#include "CoreUObject/GarbageCollection.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

// A world of the test's own, torn down and collected after each test.
class FGameplayTest : public ::testing::Test
{
protected:
    void SetUp() override { World = UWorld::CreateWorld(FName("GameplayTestWorld")); }
    void TearDown() override
    {
        World->DestroyWorld();
        World = nullptr;
        CollectGarbage();
    }
    void Tick(int32 Frames, float DeltaSeconds = 1.f / 60.f)
    {
        for (int32 I = 0; I < Frames; ++I)
        {
            World->Tick(DeltaSeconds);
        }
    }
    UWorld* World = nullptr;
};
