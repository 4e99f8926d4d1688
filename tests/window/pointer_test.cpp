// From window pixels and window events to the game's pointer.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/window/pointer.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

using window::Letterbox;
using window::PointerFeed;

struct Fit {
    const char* name;
    int outW, outH; // the window's drawable pixels
    Vec2 pixel;     // a drawable pixel, y down
    Vec2 screen;    // where it is on the logical screen, y up
};

class LetterboxMapping : public testing::TestWithParam<Fit> {};

TEST_P(LetterboxMapping, MapsWindowPixelsToTheLogicalScreen) {
    const Fit& f = GetParam();
    Letterbox box;
    box.fit(f.outW, f.outH);
    const Vec2 at = box.toScreen(f.pixel.x, f.pixel.y);
    EXPECT_NEAR(at.x, f.screen.x, 0.01f) << f.name;
    EXPECT_NEAR(at.y, f.screen.y, 0.01f) << f.name;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxMapping,
    testing::Values(
        // Half size, the screen's own shape: no bars.
        Fit{"centre", 540, 960, {270, 480}, {540, 960}}, Fit{"top left corner", 540, 960, {0, 0}, {0, 1920}},
        Fit{"bottom right corner", 540, 960, {540, 960}, {1080, 0}},
        // A square window: the screen is 562.5 wide, centred, with bars left and right.
        Fit{"square window, centre", 1000, 1000, {500, 500}, {540, 960}},
        Fit{"square window, screen's left edge", 1000, 1000, {218.75f, 250}, {0, 1440}},
        Fit{"square window, in the left bar", 1000, 1000, {100, 500}, {0, 960}},
        // A tall window: bars above and below.
        Fit{"tall window, in the top bar", 540, 1200, {270, 50}, {540, 1920}},
        Fit{"tall window, a quarter down the screen", 540, 1200, {135, 120 + 240}, {270, 1440}},
        // A high-DPI window of 540 x 960 points has 1080 x 1920 drawable pixels.
        Fit{"high DPI, one to one", 1080, 1920, {810, 480}, {810, 1440}}),
    CaseName());

TEST(PointerFeed, AFastClickIsPressedForAFrameThenReleased) {
    Input in;
    PointerFeed feed;
    feed.beginFrame(in);
    feed.press(in, {100, 200});
    feed.move(in, {400, 400}); // in the same frame as the press and its release
    feed.release(in);
    EXPECT_TRUE(in.pressedThisFrame());
    EXPECT_TRUE(in.held());
    EXPECT_FALSE(in.releasedThisFrame());
    EXPECT_EQ(in.pointer(), Vec2(100, 200)); // the press frame sees where it was pressed
    in.endFrame();
    feed.beginFrame(in);
    EXPECT_TRUE(in.releasedThisFrame());
    EXPECT_FALSE(in.held());
    EXPECT_EQ(in.pointer(), Vec2(400, 400)); // and the next one where it was released
    in.endFrame();
    feed.beginFrame(in);
    EXPECT_FALSE(in.releasedThisFrame());
}

TEST(PointerFeed, AReleaseInALaterFrameHappensAtOnce) {
    Input in;
    PointerFeed feed;
    feed.press(in, {100, 200});
    in.endFrame();
    feed.beginFrame(in);
    feed.move(in, {300, 200});
    feed.release(in);
    EXPECT_TRUE(in.releasedThisFrame());
    EXPECT_EQ(in.pointer(), Vec2(300, 200));
}

TEST(PointerFeed, AFastClickOnAButtonClicksIt) {
    TempLevels lv;
    lv.scene("a", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "position": [540, 960, 0], "components": [{"type": "Image", "size": [300, 150]}, {"type": "Button"}]}]}]})");
    GameRun run(lv.dir());
    run.start("a");
    auto& button = run.get<Button>("/Canvas/Go");
    int clicks = 0;
    button.clicked.add(button, [&] { ++clicks; });
    PointerFeed feed;
    Input& in = run.game().input();
    feed.beginFrame(in);
    feed.press(in, {540, 960});
    feed.release(in);
    run.frames(1);
    EXPECT_EQ(clicks, 0);
    feed.beginFrame(in);
    run.frames(1);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace quirk::test
#endif
