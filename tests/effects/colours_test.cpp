// Colour cyclers, headless: when each recolours, and with which alpha.
#include "tests/support/fixture.h"

#include "effects/colours.h"

#include <set>

namespace quirk::test {
namespace {

// The frames (counted from the scene's first) in which the colour read by `colour`
// changed, over `frames` frames.
template <class Read> std::vector<int> changes(GameRun& run, int frames, Read colour) {
    std::vector<int> at;
    Colour last = colour();
    for (int f = 1; f <= frames; ++f) {
        run.frames(1);
        const Colour now = colour();
        if (!(now == last))
            at.push_back(f);
        last = now;
    }
    return at;
}

struct AlphaCase {
    bool isAlpha;
    float alpha;
};

class MyColorAlpha : public testing::TestWithParam<AlphaCase> {};

TEST_P(MyColorAlpha, ChangesInTheFirstFrameThenAboutEveryHalfSecondWithItsAlpha) {
    const AlphaCase c = GetParam();
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "S", "components": [{"type": "SpriteRenderer", "color": "#123456"},
        {"type": "myColor", "isAlpha": )" +
                          std::string(c.isAlpha ? "true" : "false") + "}]}"));
    GameRun run(lv.dir());
    run.start("s");
    auto& sprite = run.get<SpriteRenderer>("/S");
    std::vector<int> at;
    Colour last = sprite.color;
    for (int f = 1; f <= 200; ++f) {
        run.frames(1);
        ASSERT_EQ(sprite.color.a, c.alpha);
        if (!(sprite.color == last))
            at.push_back(f);
        last = sprite.color;
    }
    ASSERT_GE(at.size(), 2u);
    EXPECT_EQ(at[0], 1);
    // A 0.5 s wait, plus the frame that notices the cleared flag: every 31 frames.
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_EQ(at[i] - at[i - 1], 31) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, MyColorAlpha, testing::Values(AlphaCase{true, 0.8f}, AlphaCase{false, 1.0f}));

TEST(ChangeMyColor, PausesZeroOrOneSecondBetweenChanges) {
    TempLevels lv;
    lv.scene(
        "s",
        sceneOf(R"({"name": "S", "components": [{"type": "SpriteRenderer"}, {"type": "changeMyColor"}]})"));
    std::set<int> gaps;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        GameRun run(lv.dir(), seed);
        run.start("s");
        auto& sprite = run.get<SpriteRenderer>("/S");
        const auto at = changes(run, 400, [&] { return sprite.color; });
        ASSERT_FALSE(at.empty());
        EXPECT_EQ(at[0], 1);
        for (size_t i = 1; i < at.size(); ++i)
            gaps.insert(at[i] - at[i - 1]);
        EXPECT_EQ(sprite.color.a, 1.0f);
    }
    EXPECT_EQ(gaps, (std::set<int>{2, 61})); // every second frame, or one second and a frame
}

TEST(ChngClr, KeepsItsSceneColourAtLeastSixFramesThenChangesEverySixToTwentyTwo) {
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "I", "components": [{"type": "Image", "color": "#FF00FF80"}, {"type": "chngClr"}]}]}]})");
    std::set<int> firsts, gaps;
    for (uint32_t seed = 1; seed <= 80; ++seed) {
        GameRun run(lv.dir(), seed);
        run.start("s");
        auto& image = run.get<Image>("/Canvas/I");
        const auto at = changes(run, 300, [&] { return image.color; });
        ASSERT_FALSE(at.empty());
        firsts.insert(at[0]);
        for (size_t i = 1; i < at.size(); ++i)
            gaps.insert(at[i] - at[i - 1]);
        EXPECT_EQ(image.color.a, 1.0f);
    }
    EXPECT_EQ(*firsts.begin(), 6);
    EXPECT_EQ(*firsts.rbegin(), 11);
    EXPECT_EQ(*gaps.begin(), 6);
    EXPECT_EQ(*gaps.rbegin(), 22);
}

} // namespace
} // namespace quirk::test
