// Levels 1 and 2 as the player sees them: what a wrong answer, a mark and the win panel
// put on screen, checked on frames rendered offscreen.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/window/window.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

bool crossRed(Colour c) {
    return c.r > 0.85f && c.g > 0.2f && c.g < 0.4f && c.b > 0.2f && c.b < 0.4f;
}
bool white(Colour c) {
    return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f;
}

class Screen {
  public:
    explicit Screen(const std::string& level) : run(QUIRK_LEVELS_DIR) {
        run.start(level);
        run.frames(1);
    }
    Colour at(int x, int y) {
        out.draw(run.game());
        return out.picture().at(x, y);
    }
    void tap(const std::string& path) {
        run.tap(path);
        run.frames(2);
    }
    GameRun run;
    window::Offscreen out;
};

TEST(LevelsLook, CountingLevelShowsTheCrossOverThePictureThenClearsIt) {
    Screen s("1");
    ASSERT_TRUE(s.out.ok()) << s.out.error();
    EXPECT_FALSE(crossRed(s.at(540, 1130)));
    s.tap("/Canvas/OK");
    EXPECT_TRUE(crossRed(s.at(540, 1130)));
    s.run.seconds(0.5f);
    EXPECT_FALSE(crossRed(s.at(540, 1130)));
}

bool dark(Colour c) {
    return c.r < 0.25f && c.g < 0.3f && c.b < 0.35f;
}

// The pressed mark is a ring round the button's rim: a white ring inside a dark one, so one
// of them stands out on every face colour, and the middle of the button (its colour, a
// number or a shape) is left as it was.
TEST(LevelsLook, CodeLevelRingsAPressedButtonAndClearsItOnAWrongCheck) {
    Screen s("2");
    ASSERT_TRUE(s.out.ok()) << s.out.error();
    const char* colours[] = {"Red", "Yellow", "Orange", "Green", "Blue", "Indigo", "Violet"};
    for (const char* c : colours) {
        SCOPED_TRACE(c);
        const std::string path = std::string("/Canvas/Check/") + c;
        const Vec3 centre = s.run.at(path).transform().position();
        const int x = int(centre.x), y = int(centre.y);
        const Colour middle = s.at(x, y);
        EXPECT_FALSE(white(s.at(x + 79, y)));
        EXPECT_FALSE(dark(s.at(x - 91, y)));
        s.tap(path);
        EXPECT_TRUE(white(s.at(x + 79, y))) << "the white ring";
        EXPECT_TRUE(dark(s.at(x - 91, y))) << "the dark ring";
        EXPECT_TRUE(s.at(x, y) == middle) << "the middle of the button is left as it was";
    }
    s.tap("/Canvas/Check");
    const Vec3 red = s.run.at("/Canvas/Check/Red").transform().position();
    EXPECT_FALSE(white(s.at(int(red.x) + 79, int(red.y))));
}

TEST(LevelsLook, WinPanelCoversThePuzzle) {
    for (const char* level : {"1", "2"}) {
        SCOPED_TRACE(std::string("level ") + level);
        Screen s(level);
        ASSERT_TRUE(s.out.ok()) << s.out.error();
        const Vec3 next = s.run.at("/Canvas/WinPanel/Next").transform().position();
        const int besideNext = int(next.x) - 300; // on the panel's white face, left of the Next button
        EXPECT_FALSE(white(s.at(besideNext, int(next.y))));
        s.run.find("/Canvas/WinPanel")->setActive(true);
        s.run.seconds(0.3f); // the panel pops up
        EXPECT_TRUE(white(s.at(besideNext, int(next.y))));
    }
}

} // namespace
} // namespace quirk::test
#endif
