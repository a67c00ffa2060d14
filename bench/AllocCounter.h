#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// Heap allocations made so far by this program, counted at malloc: the libraries' count too.
uint64_t allocationCount();

// Runs `step` once per iteration of the benchmark and reports the allocations of one run under
// `counter` ("allocs_per_frame").
template <class Step>
void measureAllocations(benchmark::State& state, const char* counter, Step&& step) {
    uint64_t allocs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        step();
        allocs += allocationCount() - before;
        ++runs;
    }
    state.counters[counter] = runs ? double(allocs) / double(runs) : 0.0;
}
