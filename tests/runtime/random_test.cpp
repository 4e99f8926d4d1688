// The game's random generator: the ranges behaviours rely on, and repeatability.
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <set>

namespace quirk {
namespace {

// Every generator in these tests starts from a fixed seed, so a failing draw comes back on the
// next run.
TEST(Random, IntegerRangeExcludesItsTop) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int n = r.range(1, 43);
        ASSERT_GE(n, 1);
        ASSERT_LT(n, 43);
        seen.insert(n);
    }
    // The values 1 to 42 get about 476 draws each, so a missing one points to the range and not to
    // bad luck.
    EXPECT_EQ(seen.size(), 42u); // every level number drawn
    for (int i = 0; i < 2000; ++i) {
        const int n = r.range(-3, 2);
        ASSERT_GE(n, -3);
        // The top, 2, must not come up even when the range starts below zero.
        ASSERT_LE(n, 1);
    }
    EXPECT_EQ(r.range(5, 5), 5); // an empty range gives its bottom
}

TEST(Random, IntegerRangeIsUniform) {
    Random r(7);
    int counts[10] = {};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i)
        ++counts[r.range(0, 10)];
    // Each digit is expected 10000 times, give or take 1000. Chance alone strays by about 95, so
    // only a real bias fails.
    for (int c : counts)
        EXPECT_NEAR(c, draws / 10, draws / 100) << "a digit drawn too often or too rarely";
}

TEST(Random, RealRangeIncludesBothEnds) {
    Random r(3);
    bool low = false, high = false;
    // 2^24 + 1 equally likely steps: both ends turn up within a few tens of millions of draws.
    for (long i = 0; i < 200'000'000 && !(low && high); ++i) {
        const float v = r.range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        // The comparison is exact on purpose: a value merely close to the end would not prove that
        // the end is included.
        low = low || v == 2.0f;
        high = high || v == 3.0f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
    EXPECT_EQ(r.range(-1.5f, -1.5f), -1.5f);
}

TEST(Random, ColourHasAlphaOneAndVariesInHue) {
    Random r(5);
    float minR = 1, maxR = 0;
    for (int i = 0; i < 1000; ++i) {
        const Colour c = r.colour();
        EXPECT_EQ(c.a, 1.0f);
        for (float ch : {c.r, c.g, c.b}) {
            EXPECT_GE(ch, 0.0f);
            EXPECT_LE(ch, 1.0f);
        }
        minR = std::min(minR, c.r);
        maxR = std::max(maxR, c.r);
    }
    EXPECT_LT(minR, 0.05f);
    EXPECT_GT(maxR, 0.95f);
}

TEST(Random, SameSeedSameDraws) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        // One differing draw is enough, since two seeds may agree on a single number by chance.
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace quirk
