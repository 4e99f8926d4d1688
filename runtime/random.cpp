#include "runtime/random.h"

namespace quirk {

// PCG32: small, fast and the same on every platform, unlike the standard distributions.
void Random::reseed(uint32_t seed) {
    state_ = 0;
    inc_ = (uint64_t(seed) << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

uint32_t Random::next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::range(int a, int b) {
    if (b <= a)
        return a;
    const uint32_t span = uint32_t(int64_t(b) - int64_t(a));
    // Rejection keeps every value equally likely.
    const uint32_t limit = uint32_t(-span) % span;
    uint32_t r;
    do
        r = next();
    while (r < limit);
    return int(int64_t(a) + int64_t(r % span));
}

float Random::range(float a, float b) {
    // 24 random bits over [0, 2^24] inclusive of both ends.
    const float t = float(next() % 16777217u) / 16777216.0f;
    const float v = a + (b - a) * t;
    return t >= 1.0f ? b : v;
}

Colour Random::colour() {
    const float h = range(0.0f, 1.0f);
    const float s = range(0.0f, 1.0f);
    const float v = range(0.0f, 1.0f);
    return hsvToRgb(h >= 1.0f ? 0.0f : h, s, v);
}

} // namespace quirk
