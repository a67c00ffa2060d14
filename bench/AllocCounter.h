#pragma once

#include <cstdint>

// Heap allocations made so far by this program (the benchmark replaces the global operator new).
uint64_t allocationCount();
