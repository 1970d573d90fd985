#pragma once
// One seeded generator for the whole game. Integer ranges exclude the upper end,
// real ranges include both ends.
#include <cstdint>

namespace eng {

class Random {
public:
    static void seed(std::uint64_t seed);
    static std::uint64_t currentSeed();
    // min <= result < max; returns min when max <= min.
    static int range(int min, int max);
    // min <= result <= max.
    static float range(float min, float max);
    // 0 <= result <= 1.
    static float value();
};

} // namespace eng
