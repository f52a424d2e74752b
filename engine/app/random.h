#pragma once
// The runtime's one seedable random generator; every random choice of the game draws from it, so a seed
// reproduces a run.

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    static void Seed(uint32_t seed) { engine() = std::mt19937(seed); }
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }

  private:
    static std::mt19937& engine() {
        static std::mt19937 e(12345);
        return e;
    }
};

}  // namespace engine
