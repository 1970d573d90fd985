/*
 * Draws numbers from one shared 64-bit Mersenne Twister, so the same seed and order of calls
 * repeat the same engine output. An empty range returns before drawing and leaves the sequence
 * where it was.
 */
#include "engine/base/random.hpp"

#include <random>

namespace eng {
namespace {
std::uint64_t seedValue = 1;
std::mt19937_64& engine() {
    static std::mt19937_64 gen(seedValue);
    return gen;
}
} // namespace

void Random::seed(std::uint64_t s) {
    seedValue = s;
    engine().seed(s);
}
std::uint64_t Random::currentSeed() {
    return seedValue;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(engine()));
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // Draw on a closed grid so that both ends can occur.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
    const double t = static_cast<double>(d(engine())) / kSteps;
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

float Random::value() {
    return range(0.0f, 1.0f);
}

} // namespace eng
