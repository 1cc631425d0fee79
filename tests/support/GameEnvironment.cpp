// Starts the engine as the program does (classes, default objects, the input
// layer's configuration) before a test program's tests, and frees every
// object after them, so the leak checker sees a clean exit.
#include "CoreUObject/ObjectArray.h"
#include "CoreUObject/UObjectRegistration.h"
#include "EnhancedInput/EnhancedInputModule.h"

#include <gtest/gtest.h>

namespace
{
class FGameEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ProcessNewlyLoadedUObjects();
        FEnhancedInputModule::Startup();
    }
    void TearDown() override
    {
        StaticExit();
        EXPECT_EQ(FUObjectArray::Get().GetObjectCount(), 0);
    }
};

[[maybe_unused]] ::testing::Environment* const GEnvironment = ::testing::AddGlobalTestEnvironment(new FGameEnvironment);
} // namespace
