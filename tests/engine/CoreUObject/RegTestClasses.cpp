/*
 * Test classes whose methods leave the effect of a call in plain fields.
 */
#include "RegTestClasses.h"

URegTestBase::URegTestBase()
{
    Speed = 1.5f;
}

void URegTestBase::Fire()
{
    ++FireCount;
}

void URegTestBase::SetFlag(bool bNewFlag)
{
    bFlag = bNewFlag;
}

bool URegTestBase::GetFlag()
{
    return bFlag;
}

void URegTestBase::Configure(float InSpeed, int32 InCount, UObject* InTarget, const FVector& InOffset)
{
    Speed = InSpeed;
    Count = InCount;
    Target = InTarget;
    Offset = InOffset;
    // Only the address is kept, to compare with the caller's; the vector may be gone after the
    // call.
    LastOffsetAddress = &InOffset;
}

URegTestDerived::URegTestDerived()
{
    Extra = 7;
}

void URegTestDerived::Fire()
{
    ++DerivedFireCount;
}
