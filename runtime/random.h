// The game's one random generator. Seeded, so that runs repeat exactly.
#pragma once

#include "runtime/math.h"

#include <cstdint>

namespace quirk {

class Random {
  public:
    explicit Random(uint32_t seed = 1) { reseed(seed); }
    void reseed(uint32_t seed);
    // Integer in [a, b): excludes b. Returns a when b <= a.
    int range(int a, int b);
    // Real in [a, b]: both bounds included.
    float range(float a, float b);
    // Uniform random hue, saturation and value; alpha 1.
    Colour colour();
    uint32_t next();

  private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

} // namespace quirk
