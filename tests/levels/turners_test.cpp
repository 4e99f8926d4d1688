// The levels where things turn to face something, played headless: the sunflower that
// watches the sun (18), the far laser that turns with yours (33) and the owl that
// watches the finger while the mouse runs (38). What a child may try, and what it does.
#include "tests/support/fixture.h"

#include <cmath>

namespace quirk::test {
namespace {

// A world point of the default camera to its screen pixel (96 px a unit, centre 540, 960).
Vec2 screenOf(float x, float y) {
    return Vec2(540 + x * 96, 960 + y * 96);
}

// Drags the pointer from `from` to `to` in steps of about 12 px a frame, held at the end.
void dragTo(GameRun& run, Vec2 from, Vec2 to) {
    run.pressAt(from);
    run.frames(1);
    const int steps = std::max(1, int(glm::distance(from, to) / 12));
    for (int i = 1; i <= steps; ++i) {
        run.moveTo(from + (to - from) * (float(i) / float(steps)));
        run.frames(1);
    }
}

bool showing(GameRun& run, const std::string& path) {
    GameObject* o = run.find(path);
    return o && o->activeInScene();
}

float angleOf(GameRun& run, const std::string& path) {
    return run.at(path).transform().eulerAngles().z;
}

// ---------------------------------------------------------------- level 18 --

struct SunDrop {
    const char* where;
    Vec2 to; // screen point the sun is dragged to
    bool wins;
};

void PrintTo(const SunDrop& d, std::ostream* os) {
    *os << d.where;
}

class FlowerAndSun : public testing::TestWithParam<SunDrop> {};

// Only a sun in line with the bee (seen from the flower) turns the flower's look onto it.
TEST_P(FlowerAndSun, TheFlowerSeesTheBeeOnlyWithTheSunBehindIt) {
    const SunDrop d = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("18");
    run.frames(10);
    dragTo(run, screenOf(-3.3f, 3.6f), d.to);
    run.release();
    run.frames(60);
    EXPECT_EQ(run.shown("/Canvas/WinPanel"), d.wins);
    EXPECT_EQ(showing(run, "/Bee/Glad"), d.wins) << "the bee's star shows with the win";
    EXPECT_FALSE(showing(run, "/Canvas/Cross")) << "moving the sun is never a wrong move";
}

INSTANTIATE_TEST_SUITE_P(Level18, FlowerAndSun,
                         testing::Values(SunDrop{"onTheBee", screenOf(3.5f, -6.5f), true},
                                         SunDrop{"halfWayToTheBee", screenOf(0.6f, -3.8f), true},
                                         SunDrop{"highOnTheRight", screenOf(4.0f, 5.0f), false},
                                         SunDrop{"levelWithTheFlower", screenOf(4.5f, -1.0f), false},
                                         SunDrop{"downOnTheLeft", screenOf(-4.5f, -6.5f), false}),
                         [](const testing::TestParamInfo<SunDrop>& p) { return std::string(p.param.where); });

TEST(Level18, ATapOnTheFlowerIsAnsweredWithTheCrossAndDoesNotTurnIt) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("18");
    run.frames(10);
    const float before = angleOf(run, "/Flower");
    run.tap("/Flower");
    run.frames(3);
    EXPECT_TRUE(run.shown("/Canvas/Cross"));
    EXPECT_FLOAT_EQ(angleOf(run, "/Flower"), before);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
}

// A sun let go over the flower's head is picked up again, not the head under it.
TEST(Level18, TheSunLeftOnTheFlowerCanBeTakenAgain) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("18");
    run.frames(10);
    dragTo(run, screenOf(-3.3f, 3.6f), screenOf(-2.4f, -1.0f));
    run.release();
    run.frames(5);
    dragTo(run, screenOf(-2.4f, -1.0f), screenOf(3.5f, -6.5f));
    run.frames(30);
    EXPECT_FALSE(showing(run, "/Canvas/Cross")) << "the press went to the flower";
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
}

// ---------------------------------------------------------------- level 33 --

// Pointing your own laser straight at the balloon is the first try: the far laser turns
// the same way and its beam passes the balloon by.
TEST(Level33, AimingYourLaserAtTheBalloonMissesIt) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("33");
    run.frames(10);
    run.pressAt(screenOf(0.0f, 3.4f));
    run.frames(120);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    EXPECT_NE(run.find("/Balloon"), nullptr);
    EXPECT_NEAR(angleOf(run, "/FarLaser"), angleOf(run, "/Laser"), 0.01f) << "the far laser turns with yours";
}

// Taking hold again straight above your laser carries on from where the far laser is:
// a child can turn it a bit at a time.
TEST(Level33, ANewHoldAboveYourLaserLeavesTheFarOneWhereItIs) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("33");
    run.frames(10);
    run.pressAt(screenOf(3.0f, -6.4f)); // straight to the right: both turn a quarter clockwise
    run.frames(5);
    run.release();
    run.frames(5);
    const float turned = angleOf(run, "/FarLaser");
    ASSERT_GT(std::abs(std::remainder(turned, 360.0f)), 20.0f);
    run.pressAt(screenOf(-2.5f, -2.0f)); // straight above your laser
    run.frames(5);
    EXPECT_NEAR(std::remainder(angleOf(run, "/Laser"), 360.0f), 0.0f, 0.01f);
    EXPECT_NEAR(std::remainder(angleOf(run, "/FarLaser") - turned, 360.0f), 0.0f, 0.01f);
}

TEST(Level33, TheFarBeamPopsTheBalloonBeforeTheWin) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("33");
    uint64_t last = 0;
    run.script(readScript("33", last));
    while (run.frame() < last + 70 && !run.shown("/Canvas/WinPanel")) // the panel waits a second
        run.frames(1);
    ASSERT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_EQ(run.find("/Balloon"), nullptr) << "the balloon is gone";
    EXPECT_LE(run.shownAt("/Pop"), run.shownAt("/Canvas/WinPanel"));
}

// ---------------------------------------------------------------- level 38 --

struct Hold {
    const char* where;
    Vec2 at; // the finger, held from frame 10 on
    bool wins;
    int caughtWithin = 0; // frames: the mouse runs into the look this soon
};

void PrintTo(const Hold& h, std::ostream* os) {
    *os << h.where;
}

class OwlAndMouse : public testing::TestWithParam<Hold> {};

// The owl looks at the finger: held anywhere it does not put the owl's look on the
// mouse's run, the mouse reaches the cheese; on or near the run it is caught as it
// comes into the look (at once when the finger is on it).
TEST_P(OwlAndMouse, WhereTheFingerIsHeldDecides) {
    const Hold h = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("38");
    run.frames(9);
    run.pressAt(h.at);
    int ended = 0;
    while (ended < 6 * 60 && !run.shown("/Canvas/WinPanel") && !run.shown("/Canvas/TryAgain")) {
        run.frames(1);
        ++ended;
    }
    EXPECT_EQ(run.shown("/Canvas/WinPanel"), h.wins);
    EXPECT_EQ(run.shown("/Canvas/TryAgain"), !h.wins);
    if (!h.wins)
        EXPECT_LE(ended, h.caughtWithin) << "a catch is told as it happens";
    else
        EXPECT_GT(ended, 36) << "the run to the cheese takes a while";
}

INSTANTIATE_TEST_SUITE_P(Level38, OwlAndMouse,
                         testing::Values(Hold{"upInTheSky", Vec2(540, 1450), true},
                                         Hold{"onTheTitle", Vec2(540, 1600), true},
                                         Hold{"highOnTheLeft", Vec2(120, 1250), true},
                                         Hold{"outToTheRight", Vec2(1040, 1100), true},
                                         Hold{"onTheOwl", screenOf(0.0f, 2.9f), true},
                                         Hold{"onTheMouse", screenOf(-4.0f, -6.2f), false, 2},
                                         Hold{"onTheCheese", screenOf(4.1f, -6.2f), false, 3 * 60},
                                         Hold{"onTheGround", Vec2(540, 200), false, 60},
                                         Hold{"lowOnTheLeftEdge", Vec2(60, 700), true},
                                         Hold{"onTheGroundLeft", Vec2(150, 250), false, 2}),
                         [](const testing::TestParamInfo<Hold>& p) { return std::string(p.param.where); });

// Letting go stops the mouse where it is, under whatever the owl looked at last: the next
// hold, up in the sky again, still brings it home.
TEST(Level38, LettingGoHalfWayStopsTheMouseAndTheNextHoldGoesOn) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("38");
    run.frames(9);
    run.pressAt(Vec2(540, 1450));
    run.frames(20);
    run.release();
    run.frames(2);
    const Vec3 stopped = run.at("/Mouse").transform().position();
    run.frames(120);
    EXPECT_EQ(run.at("/Mouse").transform().position(), stopped);
    EXPECT_GT(stopped.x, -4.0f + 1.0f) << "it ran some way";
    run.pressAt(Vec2(300, 1500));
    run.frames(6 * 60);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_FALSE(run.shown("/Canvas/TryAgain"));
}

// --------------------------------------------------------- all three --

class TurnersLeftAlone : public testing::TestWithParam<const char*> {};

// Nothing of these levels moves by itself: a minute untouched, the recorded solution
// played a minute late wins the same way.
TEST_P(TurnersLeftAlone, TheSolutionWinsAMinuteLate) {
    const std::string level = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(level);
    run.frames(60 * 60);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    EXPECT_TRUE(run.events("load").empty()) << "the level started over while left alone";
    uint64_t lastStep = 0, last = 0;
    run.script(shiftedScript(readScript(level, lastStep), run.frame(), last));
    while (run.frame() < last + 5 * 60 && !run.shown("/Canvas/WinPanel"))
        run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_TRUE(run.events("load").empty()) << "the late solution was caught";
}

INSTANTIATE_TEST_SUITE_P(Levels, TurnersLeftAlone, testing::Values("18", "33", "38"),
                         [](const testing::TestParamInfo<const char*>& p) {
                             return std::string("level") + p.param;
                         });

} // namespace
} // namespace quirk::test
