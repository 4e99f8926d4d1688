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

TEST(LevelsLook, CodeLevelMarksAPressedButtonAndClearsItOnAWrongCheck) {
    Screen s("2");
    ASSERT_TRUE(s.out.ok()) << s.out.error();
    const Vec3 centre = s.run.at("/Canvas/Check/Red").transform().position();
    const int x = int(centre.x) - 35, y = int(centre.y) + 25; // on the mark's white badge, clear of its tick
    EXPECT_FALSE(white(s.at(x, y)));
    s.tap("/Canvas/Check/Red");
    EXPECT_TRUE(white(s.at(x, y)));
    for (const char* c : {"Yellow", "Orange", "Green", "Blue", "Indigo", "Violet"})
        s.tap(std::string("/Canvas/Check/") + c);
    s.tap("/Canvas/Check");
    EXPECT_FALSE(white(s.at(x, y)));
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
