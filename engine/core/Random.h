#pragma once
// The engine's one random source. Seeded from the clock unless a run is meant to
// be repeatable (--seed, the test harness). The mapping to ranges is our own so
// a seed gives the same draws with every standard library.
#include <cstdint>
#include <cstddef>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = ClockSeed()) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t NextU64();
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float Value();

    template <class T>
    const T* Pick(const std::vector<T>& items) {
        return items.empty() ? nullptr : &items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
    }

    static uint64_t ClockSeed();

private:
    uint64_t state_[4]{};
};

}  // namespace engine
