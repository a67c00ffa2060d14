#pragma once

#include <cstdint>

// Heap allocations made so far by this program, counted at malloc: the libraries' count too.
uint64_t allocationCount();
