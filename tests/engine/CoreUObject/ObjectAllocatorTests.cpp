#include "CoreUObject/ObjectAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace
{
constexpr SIZE_T Alignment = FObjectAllocator::ObjectAlignment;

bool IsZeroed(const void* Memory, SIZE_T Size)
{
    const unsigned char* Bytes = static_cast<const unsigned char*>(Memory);
    return std::all_of(Bytes, Bytes + Size, [](unsigned char Byte) { return Byte == 0; });
}
} // namespace

// Sizes around the pool's granule and its largest class, and past it to the system heap.
TEST(FObjectAllocatorTest, BlocksAreAlignedZeroedAndApartAtEverySize)
{
    for (SIZE_T Size : {SIZE_T(1), SIZE_T(40), SIZE_T(63), SIZE_T(64), SIZE_T(65), SIZE_T(992), SIZE_T(1024), SIZE_T(8191), SIZE_T(8192),
                        SIZE_T(8193), SIZE_T(100000)})
    {
        SCOPED_TRACE(Size);
        std::vector<unsigned char*> Blocks;
        for (int Index = 0; Index < 64; ++Index)
        {
            unsigned char* Block = static_cast<unsigned char*>(FObjectAllocator::AllocateZeroed(Size, Alignment));
            ASSERT_NE(Block, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(Block) % Alignment, 0u);
            EXPECT_TRUE(IsZeroed(Block, Size));
            std::memset(Block, 0xAB, Size);
            Blocks.push_back(Block);
        }
        std::vector<unsigned char*> Sorted = Blocks;
        std::sort(Sorted.begin(), Sorted.end());
        for (size_t Index = 1; Index < Sorted.size(); ++Index)
        {
            EXPECT_GE(SIZE_T(Sorted[Index] - Sorted[Index - 1]), Size) << "blocks overlap";
        }
        for (unsigned char* Block : Blocks)
        {
            FObjectAllocator::Free(Block, Alignment);
        }
        // Blocks given back come out zeroed again, whatever their last owner left in them.
        for (int Index = 0; Index < 64; ++Index)
        {
            Blocks[size_t(Index)] = static_cast<unsigned char*>(FObjectAllocator::AllocateZeroed(Size, Alignment));
            EXPECT_TRUE(IsZeroed(Blocks[size_t(Index)], Size));
        }
        for (unsigned char* Block : Blocks)
        {
            FObjectAllocator::Free(Block, Alignment);
        }
    }
}

TEST(FObjectAllocatorTest, ThreadsAllocatingAndFreeingAtOnceNeverShareABlock)
{
    constexpr int NumThreads = 4;
    constexpr int Rounds = 2000;
    std::vector<std::vector<unsigned char*>> Kept(NumThreads);
    std::vector<std::thread> Threads;
    for (int Thread = 0; Thread < NumThreads; ++Thread)
    {
        Threads.emplace_back([Thread, &Kept] {
            for (int Round = 0; Round < Rounds; ++Round)
            {
                const SIZE_T Size = SIZE_T(64 + 64 * (Round % 4));
                unsigned char* Block = static_cast<unsigned char*>(FObjectAllocator::AllocateZeroed(Size, Alignment));
                // A block another thread still holds would show its mark here.
                ASSERT_TRUE(IsZeroed(Block, Size));
                std::memset(Block, Thread + 1, Size);
                if (Round % 2 == 0)
                {
                    Kept[size_t(Thread)].push_back(Block);
                }
                else
                {
                    FObjectAllocator::Free(Block, Alignment);
                }
            }
        });
    }
    for (std::thread& Thread : Threads)
    {
        Thread.join();
    }
    std::set<unsigned char*> Distinct;
    for (int Thread = 0; Thread < NumThreads; ++Thread)
    {
        for (unsigned char* Block : Kept[size_t(Thread)])
        {
            EXPECT_EQ(Block[0], Thread + 1);
            EXPECT_TRUE(Distinct.insert(Block).second);
            FObjectAllocator::Free(Block, Alignment);
        }
    }
}
