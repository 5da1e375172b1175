#pragma once

#include <cstddef>
#include <cstdint>

namespace talvero::test {

// Every test executable's global operator new and delete (CheckedHeap.cpp,
// linked into each of them by talvero_add_test): a freed block is filled with
// kFreedFill and held back from reuse for a while, so that a call through a
// freed object's table reads a non-canonical address and faults at once. A
// block freed twice, freed with the wrong form or size, or written while it
// is held ends the process with a report (FaultReport.h). The environment
// variable TALVERO_CHECKED_HEAP=0 turns the filling and holding off for a run.

constexpr unsigned char kFreedFill = 0xDD;
constexpr uint64_t kFreedFillWord = 0xDDDDDDDDDDDDDDDDull;

// What the heap holds back at most: the oldest blocks go back to the C
// runtime first. A block larger than kLargestHeldBlock goes back at once
// (buffers and images, not objects with tables).
constexpr size_t kQuarantineBytes = 32u << 20;
constexpr size_t kQuarantineBlocks = 128u << 10;
constexpr size_t kLargestHeldBlock = kQuarantineBytes / 16;

struct QuarantineFigures {
    size_t blocks = 0;
    size_t bytes = 0;
};

// False when TALVERO_CHECKED_HEAP=0 turned the checks off for the run.
bool CheckedHeapOn();
QuarantineFigures Quarantined();
// Checks every block freed since the last check still holds the fill; ends
// the process with a report if one was written. Runs at the end of each test.
void CheckFreedBlocks();

}  // namespace talvero::test
