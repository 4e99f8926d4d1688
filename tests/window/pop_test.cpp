// Popping elements as drawn: they grow and fade in about their centre, their children
// with them, while the game's own transforms stay as the scene has them.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/pop.h"
#include "runtime/window/window.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

using window::Offscreen;
using window::Picture;

const char* kRedSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="100" height="100" fill="#FF0000"/></svg>)";

// A red panel 400 px wide at the centre with a blue child 150 px right of its centre, a
// label and a red sprite; below it a green bar as wide as the screen that only fades in
// (a pop of its own, from 1).
const char* kScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Panel", "active": false, "position": [540, 960, 0], "components": [
    {"type": "Image", "color": "#FF0000", "size": [400, 400]}, {"type": "Pop"}], "children": [
    {"name": "Side", "position": [150, 0, 0], "components": [{"type": "Image", "color": "#0000FF", "size": [60, 60]}]},
    {"name": "Label", "position": [0, 120, 0], "components": [{"type": "Text", "text": "Well done!", "size": [300, 80]}]},
    {"name": "Badge", "position": [0, -120, 0], "components": [{"type": "Image", "sprite": "art/red", "size": [80, 80]}]},
    {"name": "Bar", "position": [0, -400, 0], "components": [
      {"type": "Image", "color": "#00FF00", "size": [1080, 40]}, {"type": "Pop", "from": 1}]}]}]}]})";

// The columns of row y where a test holds: first and last, or -1, -1.
template <class F> std::pair<int, int> span(const Picture& p, int y, F test) {
    int first = -1, last = -1;
    for (int x = 0; x < p.width; ++x)
        if (test(p.at(x, y))) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}
bool reddened(Colour c) {
    return c.g < 0.8f && c.r > c.b + 0.1f;
} // red over the sky, faded or not
bool bluer(Colour c) {
    return c.b > c.r + 0.1f && c.g < 0.8f;
}
bool greened(Colour c) {
    return c.g > c.r + 0.3f && c.g > c.b + 0.2f;
}

struct Pose {
    Vec3 local, world, scale;
    friend bool operator==(const Pose&, const Pose&) = default;
};
Pose pose(GameObject& o) {
    return {o.transform().localPosition(), o.transform().position(), o.transform().lossyScale()};
}

class PopDrawn : public testing::Test {
  protected:
    void SetUp() override {
        lv.resource("art/red.svg", kRedSvg);
        lv.scene("s", kScene);
        run = std::make_unique<GameRun>(lv.dir());
        run->start("s");
        run->frames(5);
        ASSERT_TRUE(off.ok()) << off.error();
    }
    Picture shoot() {
        off.draw(run->game());
        return off.picture();
    }
    TempLevels lv;
    std::unique_ptr<GameRun> run;
    Offscreen off;
};

TEST_F(PopDrawn, GrowsAboutItsCentreWithItsChildrenAndTheGameNeverSeesIt) {
    const char* paths[] = {"/Canvas/Panel", "/Canvas/Panel/Side", "/Canvas/Panel/Bar"};
    std::vector<Pose> before;
    for (const char* p : paths)
        before.push_back(pose(run->at(p)));
    run->at("/Canvas/Panel").setActive(true); // shown at frame N

    std::vector<std::pair<int, int>> red, blue;
    std::vector<Colour> centre;
    for (int i = 1; i <= 30; ++i) {
        run->frames(1);
        const Picture p = shoot();
        red.push_back(span(p, 960, reddened));
        blue.push_back(span(p, 960, bluer));
        centre.push_back(p.at(540, 960));
        for (size_t k = 0; k < std::size(paths); ++k)
            ASSERT_EQ(pose(run->at(paths[k])), before[k]) << paths[k] << " moved at N+" << i;
        EXPECT_EQ(run->get<Image>("/Canvas/Panel").size, Vec2(400, 400));
    }
    // N+1: smaller (0.85 .. 1 of 400 px), about the centre; the child is drawn nearer
    // the centre, and everything is still faded.
    const auto [l1, r1] = red.front();
    const auto [l30, r30] = red.back();
    ASSERT_GE(l1, 0);
    EXPECT_LT(r1 - l1, r30 - l30 - 30);
    EXPECT_GT(r1 - l1, 0.84f * 400);
    EXPECT_NEAR((l1 + r1) * 0.5f, 540, 2);
    EXPECT_NEAR(r30 - l30 + 1, 400, 2);
    EXPECT_NEAR((l30 + r30) * 0.5f, 540, 2);
    const float side1 = (blue.front().first + blue.front().second) * 0.5f;
    const float side30 = (blue.back().first + blue.back().second) * 0.5f;
    EXPECT_LT(side1, side30 - 10);
    EXPECT_NEAR(side30, 690, 2);
    EXPECT_GT(centre.front().g, 0.2f) << "faded at first";
    EXPECT_LT(centre.back().g, 0.02f) << "solid at the end";
    // It only grows, and it has settled well before N+30.
    for (size_t i = 1; i < red.size(); ++i)
        EXPECT_GE(red[i].second - red[i].first, red[i - 1].second - red[i - 1].first);
    EXPECT_EQ(red[20], red.back());
}

TEST_F(PopDrawn, AnElementWithAPopOfItsOwnFollowsThatOneAlone) {
    run->at("/Canvas/Panel").setActive(true);
    run->frames(5); // the panel is still smaller, the bar's fade nearly done
    const Picture p = shoot();
    const auto [l, r] = span(p, 960, reddened);
    EXPECT_LT(r - l, 395);
    // The bar (from 1) is drawn as wide as the screen, not scaled with the panel.
    EXPECT_EQ(span(p, 560, greened), std::make_pair(0, 1079));
}

TEST_F(PopDrawn, APopMakesNoNewTexturesAsItGrows) {
    run->at("/Canvas/Panel").setActive(true);
    run->frames(1);
    shoot(); // the label and the sprite are made once, at their own size
    const auto made = off.stats();
    for (int i = 0; i < 20; ++i) {
        run->frames(1);
        shoot();
    }
    EXPECT_EQ(off.stats().textRenders, made.textRenders);
    EXPECT_EQ(off.stats().spriteLoads, made.spriteLoads);
}

TEST_F(PopDrawn, ShowingAgainPopsAgain) {
    GameObject& panel = run->at("/Canvas/Panel");
    panel.setActive(true);
    run->seconds(1);
    const auto settled = span(shoot(), 960, reddened);
    panel.setActive(false);
    run->frames(1);
    panel.setActive(true);
    run->frames(1);
    const auto again = span(shoot(), 960, reddened);
    EXPECT_LT(again.second - again.first, settled.second - settled.first - 30);
}

} // namespace
} // namespace quirk::test
#endif
