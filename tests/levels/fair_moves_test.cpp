// The precise moves of the levels, measured: a child of five to eight gets at least 0.6 s
// to let go in time and at least 60 px of room (on the 1080 x 1920 screen) between the
// things that lose and the way through.
#include "runtime/physics2d.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace quirk::test {
namespace {

constexpr float kPxPerUnit = 96.0f; // the default camera's pixels per world unit
constexpr float kRoomPx = 60.0f;
constexpr int kWindowFrames = 36; // 0.6 s at 60 frames a second

// [SECTION] Room: the laser level

struct Box {
    Vec2 lo, hi;
};

Box boxOf(GameRun& run, const std::string& path) {
    const auto& c = run.get<BoxCollider2D>(path);
    const Vec3 p = run.at(path).transform().position();
    const Vec2 centre = Vec2(p.x, p.y) + c.offset;
    return {centre - c.size * 0.5f, centre + c.size * 0.5f};
}

float distance(Vec2 p, const Box& b) {
    const Vec2 d = glm::max(glm::max(b.lo - p, p - b.hi), Vec2(0.0f));
    return glm::length(d);
}

float distance(const Box& a, const Box& b) {
    const Vec2 d = glm::max(glm::max(a.lo - b.hi, b.lo - a.hi), Vec2(0.0f));
    return glm::length(d);
}

// The nearest the beam (a band of its width along the segment from the laser's muzzle to
// the target), the target (a circle) and the laser (a box) come to any rock, in pixels.
float roomLeft(GameRun& run, const std::vector<Box>& rocks) {
    const Vec3 from = run.at("/Laser/Muzzle").transform().position();
    const Vec3 to = run.at("/Sight").transform().position();
    const float beamHalf = 0.5f * run.get<BoxCollider2D>("/Beam").size.x;
    const float sight = run.get<CircleCollider2D>("/Sight").radius;
    const Box laser = boxOf(run, "/Laser");
    float least = 1e9f;
    for (const Box& rock : rocks) {
        for (int i = 0; i <= 200; ++i) {
            const Vec3 p = from + (to - from) * (float(i) / 200.0f);
            least = std::min(least, distance(Vec2(p.x, p.y), rock) - beamHalf);
        }
        least = std::min(least, distance(Vec2(to.x, to.y), rock) - sight);
        least = std::min(least, distance(laser, rock));
    }
    return least * kPxPerUnit;
}

TEST(LaserLevel, TheWayToTheStarKeepsAtLeast60PxFromEveryRock) {
    uint64_t last = 0;
    const std::string script = readScript("25", last);
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("25");
    run.script(script);
    const std::vector<Box> rocks{boxOf(run, "/RockMiddle"), boxOf(run, "/RockLeft"),
                                 boxOf(run, "/RockRight")};
    float least = 1e9f;
    uint64_t at = 0;
    while (run.frame() < last + 60 && !run.shown("/Canvas/WinPanel")) {
        run.frames(1);
        if (const float room = roomLeft(run, rocks); room < least) {
            least = room;
            at = run.frame();
        }
    }
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_FALSE(run.shown("/Canvas/LosePanel"));
    EXPECT_GE(least, kRoomPx) << "at frame " << at;
    RecordProperty("leastRoomPx", std::to_string(least));
    // The gap the target climbs through, between the big rock and the screen's right edge.
    const float screenRight = 540.0f / kPxPerUnit;
    const float sightWidth = 2 * run.get<CircleCollider2D>("/Sight").radius;
    EXPECT_GE((screenRight - rocks[0].hi.x - sightWidth) * kPxPerUnit / 2, kRoomPx)
        << "each side of a centred target";
}

// [SECTION] Time: the driving level

// The script with every line from `frame` on moved by `by` frames.
std::string movedFrom(const std::string& script, uint64_t frame, int by) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t space = line.find(' ');
        const uint64_t f = std::stoull(line.substr(0, space));
        out << (f >= frame ? uint64_t(int64_t(f) + by) : f) << line.substr(space) << "\n";
    }
    return out.str();
}

struct ReleaseCase {
    std::string name;
    std::string level;
    uint64_t frame; // the recorded move, and everything after it, moved by `by`
    int by;
};

class MoveInTime : public testing::TestWithParam<ReleaseCase> {};

// Making the level's timed move (letting go of the drive or the turn button, a jump off
// the lily pad, a tap that sends the box up or drops it) anywhere in a 0.6 s window
// around the recorded moment still wins.
TEST_P(MoveInTime, AnywhereInTheWindowStillWins) {
    const ReleaseCase& c = GetParam();
    uint64_t last = 0;
    const std::string script = movedFrom(readScript(c.level, last), c.frame, c.by);
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(c.level);
    run.script(script);
    run.frames(int(last) + 40 + 300);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_EQ(run.shownAt("/Canvas/TryAgain"), -1);
    EXPECT_EQ(run.shownAt("/Canvas/LosePanel"), -1);
}

std::vector<ReleaseCase> releaseCases() {
    const std::vector<ReleaseCase> moves{{"carDriveStop", "20", 286, 0},
                                         {"carTurnStop", "20", 345, 0},
                                         {"frogJumpOff", "8", 647, 0},
                                         {"boxUp", "16", 150, 0},
                                         {"boxDrop", "16", 526, 0}};
    std::vector<ReleaseCase> cases;
    for (const ReleaseCase& m : moves)
        for (int by : {-kWindowFrames / 2, -kWindowFrames / 4, kWindowFrames / 4, kWindowFrames / 2})
            cases.push_back({m.name + "_" + (by < 0 ? "early" : "late") + std::to_string(std::abs(by)),
                             m.level, m.frame, by});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, MoveInTime, testing::ValuesIn(releaseCases()), CaseName());

// The car starts in reverse: a first hold on Drive backs it towards the cone behind it, and
// the child has at least 0.6 s to let go (which puts it in forward gear) before it touches.
TEST(DrivingLevel, AFirstHoldLeavesAtLeastAWindowToLetGo) {
    {
        GameRun run(QUIRK_LEVELS_DIR);
        run.start("20");
        run.script("20 press-on /Camera/Drive\n");
        run.frames(400);
        const int again = run.shownAt("/Canvas/TryAgain");
        ASSERT_GT(again, 0) << "holding on backs into the cone";
        EXPECT_GE(again - 20, kWindowFrames);
        RecordProperty("framesToLetGo", again - 20);
    }

    // Let go just inside the window: forward, and on up the lane with the next hold.
    GameRun saved(QUIRK_LEVELS_DIR);
    saved.start("20");
    saved.script("20 press-on /Camera/Drive\n" + std::to_string(20 + kWindowFrames - 2) +
                 " release\n80 press-on /Camera/Drive\n140 release\n");
    saved.frames(400);
    EXPECT_EQ(saved.shownAt("/Canvas/TryAgain"), -1);
    EXPECT_GT(saved.at("/Car").transform().position().y, 1.0f);
}

} // namespace
} // namespace quirk::test
