#include "BenchSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<uint64_t> GAllocations{0};

void* CountedAllocate(std::size_t Size)
{
    GAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* Block = std::malloc(Size == 0 ? 1 : Size))
    {
        return Block;
    }
    throw std::bad_alloc();
}

void* CountedAllocateAligned(std::size_t Size, std::align_val_t Alignment)
{
    GAllocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t Align = static_cast<std::size_t>(Alignment);
    const std::size_t Rounded = ((Size == 0 ? 1 : Size) + Align - 1) / Align * Align;
    if (void* Block = std::aligned_alloc(Align, Rounded))
    {
        return Block;
    }
    throw std::bad_alloc();
}
} // namespace

uint64_t KorvanthBench::AllocationCount()
{
    return GAllocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t Size) { return CountedAllocate(Size); }
void* operator new[](std::size_t Size) { return CountedAllocate(Size); }
void* operator new(std::size_t Size, std::align_val_t Alignment) { return CountedAllocateAligned(Size, Alignment); }
void* operator new[](std::size_t Size, std::align_val_t Alignment) { return CountedAllocateAligned(Size, Alignment); }
void operator delete(void* Block) noexcept { std::free(Block); }
void operator delete[](void* Block) noexcept { std::free(Block); }
void operator delete(void* Block, std::size_t) noexcept { std::free(Block); }
void operator delete[](void* Block, std::size_t) noexcept { std::free(Block); }
void operator delete(void* Block, std::align_val_t) noexcept { std::free(Block); }
void operator delete[](void* Block, std::align_val_t) noexcept { std::free(Block); }
void operator delete(void* Block, std::size_t, std::align_val_t) noexcept { std::free(Block); }
void operator delete[](void* Block, std::size_t, std::align_val_t) noexcept { std::free(Block); }
