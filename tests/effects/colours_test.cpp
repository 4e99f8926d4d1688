// Colour cyclers, headless: when each recolours, and with which alpha.
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

#include "effects/colours.h"

#include <algorithm>
#include <functional>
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

// [SECTION] Colours that stand out on the sky

// The sky's two ends and its clouds, and a dark board for the other direction.
const Colour kSkyLight = Colour::rgb(0xF4FBFF);
const Colour kDarkBoard = Colour::rgb(0x243447);

float saturationOf(Colour c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi > 0 ? (hi - lo) / hi : 0.0f;
}

struct BehindCase {
    std::string name;
    Colour behind;
    float alpha;
    std::vector<Colour> alsoOn; // other backgrounds the colour must stand out on
};

class ColourOnBackground : public testing::TestWithParam<BehindCase> {};

// Over thousands of draws: every colour stands out 3:1 where it is drawn, and none is grey
// or near black (the murky colours a plain random hue, saturation and value gives).
TEST_P(ColourOnBackground, StandsOutAndIsNeverGreyOrNearBlack) {
    const BehindCase& c = GetParam();
    Random random(11);
    float lowestValue = 1, lowestSaturation = 1, lowestContrast = 100;
    std::set<int> hues; // sixths of the hue circle seen
    for (int i = 0; i < 20000; ++i) {
        const Colour k = colourOn(random, c.behind, c.alpha);
        ASSERT_EQ(k.a, c.alpha);
        for (const Colour& bg : [&] {
                 std::vector<Colour> all{c.behind};
                 all.insert(all.end(), c.alsoOn.begin(), c.alsoOn.end());
                 return all;
             }()) {
            const float ratio = contrastRatio(blendOver(k, bg), bg);
            lowestContrast = std::min(lowestContrast, ratio);
            ASSERT_GE(ratio, kStandOut) << i << ": " << k.r << " " << k.g << " " << k.b;
        }
        lowestValue = std::min(lowestValue, std::max({k.r, k.g, k.b}));
        lowestSaturation = std::min(lowestSaturation, saturationOf(k));
        const float hi = std::max({k.r, k.g, k.b});
        hues.insert(k.r == hi   ? (k.g >= k.b ? 0 : 5)
                    : k.g == hi ? (k.b >= k.r ? 2 : 1)
                                : (k.r >= k.g ? 4 : 3));
    }
    EXPECT_GE(lowestValue, 0.4f) << "near black";
    EXPECT_GE(lowestSaturation, c.behind == kDarkBoard ? 0.2f : 0.69f) << "grey";
    EXPECT_EQ(hues.size(), 6u) << "every part of the hue circle";
    EXPECT_LT(lowestContrast, kStandOut + 0.05f) << "darkened no further than needed";
}

INSTANTIATE_TEST_SUITE_P(
    Backgrounds, ColourOnBackground,
    testing::Values(BehindCase{"deepSky", kSkyDeep, 1.0f, {kSkyLight, colours::white}},
                    BehindCase{"deepSkySeeThrough", kSkyDeep, 0.8f, {kSkyLight, colours::white}},
                    BehindCase{"darkBoard", kDarkBoard, 1.0f, {}}),
    CaseName());

// A replay depends on every later draw of the generator: a colour takes exactly the draws
// a plain random colour took before.
TEST(ColourOn, TakesTheDrawsOfAPlainRandomColour) {
    Random a(5), b(5);
    for (int i = 0; i < 50; ++i) {
        colourOn(a, kSkyDeep, i % 2 ? 0.8f : 1.0f);
        b.colour();
    }
    EXPECT_EQ(a.next(), b.next());
}

struct DrawnColourCase {
    std::string name;
    std::string scene;
    std::string path;   // the object whose colour is read
    bool image = false; // an Image on the canvas, not a SpriteRenderer
};

class DrawnColourOnTheSky : public testing::TestWithParam<DrawnColourCase> {};

// Every behaviour that gives a thing on the sky a random colour draws it through colourOn:
// over many seeds and frames, each colour it shows stands out on the sky.
TEST_P(DrawnColourOnTheSky, StandsOutOverManySeeds) {
    const DrawnColourCase& c = GetParam();
    TempLevels lv;
    lv.scene("s", c.scene);
    std::set<std::tuple<float, float, float>> seen;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        GameRun run(lv.dir(), seed);
        run.start("s");
        for (int f = 0; f < 120; ++f) {
            run.frames(1);
            GameObject* o = run.find(c.path);
            if (!o)
                break;
            const Colour k = c.image ? o->get<Image>()->color : o->get<SpriteRenderer>()->color;
            if (k == Colour::rgb(0xFFFFFF) || k == Colour::rgb(0x808080))
                continue; // the scene's own colour, before the first draw
            seen.insert({k.r, k.g, k.b});
            ASSERT_GE(contrastRatio(blendOver(k, kSkyDeep), kSkyDeep), kStandOut)
                << "seed " << seed << " frame " << f << ": " << k.r << " " << k.g << " " << k.b;
        }
    }
    EXPECT_GE(seen.size(), 40u) << "the colours are drawn, not fixed";
}

const std::string kBirdScene = sceneOf(R"({"name": "Gun", "active": false},
    {"name": "Bird", "components": [{"type": "bird", "gun": "/Gun"}], "children": [
        {"name": "Up", "components": [{"type": "SpriteRenderer", "color": "#808080"}]},
        {"name": "Down", "components": [{"type": "SpriteRenderer", "color": "#808080"}]}]})");

INSTANTIATE_TEST_SUITE_P(
    Behaviours, DrawnColourOnTheSky,
    testing::Values(
        DrawnColourCase{
            "myColor", sceneOf(R"({"name": "S", "components": [{"type": "SpriteRenderer", "color": "#808080"},
                                {"type": "myColor", "isAlpha": true}]})"),
            "/S"},
        DrawnColourCase{
            "changeMyColor",
            sceneOf(R"({"name": "S", "components": [{"type": "SpriteRenderer", "color": "#808080"},
                                {"type": "changeMyColor"}]})"),
            "/S"},
        DrawnColourCase{"chngClr",
                        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                            {"name": "I", "components": [{"type": "Image", "color": "#808080"},
                            {"type": "chngClr"}]}]}]})",
                        "/Canvas/I", true},
        DrawnColourCase{"birdWings", kBirdScene, "/Bird/Up"}),
    CaseName());

} // namespace
} // namespace quirk::test
