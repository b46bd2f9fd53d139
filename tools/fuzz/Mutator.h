#pragma once
// Seeded changes to a file's bytes, the kind a damaged download or a careless
// edit makes and the kind that found the loaders' faults: flipped bits, cut and
// repeated stretches (repeats grow nesting), and numbers and brackets that sit
// at the edge of what a reader holds. The same seed gives the same inputs.
#include <cstdint>
#include <random>
#include <string>

namespace fuzz {

class Mutator {
public:
    explicit Mutator(uint64_t seed) : random_(seed) {}
    std::string Mutate(const std::string& input);

private:
    size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    void MutateOnce(std::string& s);

    std::mt19937_64 random_;
};

}  // namespace fuzz
