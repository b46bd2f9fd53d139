#pragma once
// Every heap allocation the benchmark process makes goes through a counting
// global operator new (AllocationCounter.cpp), so a benchmark can tell how many
// allocations its timed loop made.
#include <cstdint>

namespace bench {

// Allocations since the process started (every operator new form, nothrow and aligned included).
uint64_t AllocationCount();
// Bytes asked for by those allocations.
uint64_t AllocatedBytes();

// Allocations made between construction and Count().
class AllocationProbe {
public:
    AllocationProbe() : start_(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start_; }

private:
    uint64_t start_;
};

}  // namespace bench
