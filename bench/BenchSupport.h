#pragma once

// Shared measuring for the benchmark programs: every engine figure is reported
// beside a plain baseline doing the same work in the same binary, because this
// machine is shared and an absolute time on its own says little.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace KorvanthBench
{
// Heap allocations made by this process so far (every operator new).
uint64_t AllocationCount();

// Seconds spent running Op Count times.
template <typename OpType>
double SecondsFor(OpType&& Op, int64_t Count)
{
    const auto Start = std::chrono::steady_clock::now();
    for (int64_t Index = 0; Index < Count; ++Index)
    {
        Op();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// Runs EngineOp as the benchmark's timed loop, then BaselineOp as many times, and
// reports "allocs/op" (of the engine loop) and "x_<BaselineName>": the engine's
// time per operation over the baseline's. Ops is how many units one call covers
// (weapons ticked, colliders tested), so "ns/unit" figures can be compared across sizes.
template <typename EngineOpType, typename BaselineOpType>
void RunPaired(benchmark::State& State, const char* BaselineName, EngineOpType&& EngineOp, BaselineOpType&& BaselineOp,
               int64_t UnitsPerOp = 1)
{
    const uint64_t AllocationsBefore = AllocationCount();
    const auto Start = std::chrono::steady_clock::now();
    for (auto _ : State)
    {
        EngineOp();
    }
    const double EngineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    const uint64_t Allocations = AllocationCount() - AllocationsBefore;
    const int64_t Iterations = static_cast<int64_t>(State.iterations());
    const double BaselineSeconds = SecondsFor(BaselineOp, Iterations);

    State.counters["allocs/op"] = benchmark::Counter(static_cast<double>(Allocations) / static_cast<double>(Iterations));
    State.counters[std::string("x_") + BaselineName] =
        BaselineSeconds > 0.0 ? EngineSeconds / BaselineSeconds : 0.0;
    State.counters["ns/unit"] = EngineSeconds * 1e9 / static_cast<double>(Iterations * UnitsPerOp);
    State.counters["baseline_ns/unit"] = BaselineSeconds * 1e9 / static_cast<double>(Iterations * UnitsPerOp);
}
} // namespace KorvanthBench
