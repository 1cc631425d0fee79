// Starts the object system before a test program's tests and frees every
// object after them, so the leak checker sees a clean exit.
#include "CoreUObject/ObjectArray.h"
#include "CoreUObject/UObjectRegistration.h"

#include <gtest/gtest.h>

namespace
{
class FObjectSystemEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ProcessNewlyLoadedUObjects(); }
    void TearDown() override
    {
        StaticExit();
        EXPECT_EQ(FUObjectArray::Get().GetObjectCount(), 0);
    }
};

[[maybe_unused]] ::testing::Environment* const GEnvironment = ::testing::AddGlobalTestEnvironment(new FObjectSystemEnvironment);
} // namespace
