// Camera followers, headless at a fixed frame time: the snapping follower, the slerp
// followers (their unfollowed axes only drift with the arc) and the pointer chase.
#include "tests/support/fixture.h"

#include "motion/followers.h"

namespace quirk::test {
namespace {

// The chase tests run frames without passing a time yet compute their expected step from this
// constant, so it has to equal the fixture's default frame time.
const float kDt = 1.0f / 60.0f;

TEST(FollowCam, StandsAtMinusTenBehindTheActivePlayerUntilItIsGone) {
    TempLevels lv;
    // Two objects are named Player: an inactive root listed first and an active child of Holder.
    // The lookup has to pass over the first and search below the roots.
    lv.scene("s", R"({"camera": {"position": [0, 0, -3], "components": [{"type": "followCam"}]},
      "objects": [{"name": "Player", "active": false, "position": [9, 9, 0]},
                  {"name": "Holder", "children": [{"name": "Player", "position": [2, 3, 5]}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    EXPECT_EQ(run.at("/Camera").transform().position(), Vec3(2, 3, -10)); // the hidden one is skipped
    run.at("/Holder/Player").transform().setPosition(Vec3(-4, 1, 7));
    run.frames(1);
    EXPECT_EQ(run.at("/Camera").transform().position(), Vec3(-4, 1, -10));
    run.game().destroy(run.find("/Holder/Player"));
    run.frames(2);
    EXPECT_EQ(run.at("/Camera").transform().position(), Vec3(-4, 1, -10));
}

TEST(FollowCam, WithoutAPlayerStaysPut) {
    TempLevels lv;
    lv.scene("s",
             R"({"camera": {"position": [1, 2, -3], "components": [{"type": "followCam"}]}, "objects": []})");
    GameRun run(lv.dir());
    run.start("s");
    run.frames(5);
    // z is still -3, so the fixed depth of -10 is taken only together with a player's x and y.
    EXPECT_EQ(run.at("/Camera").transform().position(), Vec3(1, 2, -3));
}

struct Slerper {
    const char* name;
    const char* type;
    float speed;
    float maxY;
    Vec3 start;
    Vec3 followed;
    Vec3 reached; // where the follower ends, up to the drift checked below
};

class SlerpFollower : public testing::TestWithParam<Slerper> {};

// Each frame moves the fraction speed x dt along the vector slerp: the path bends around
// the world origin, so the unfollowed axes drift while catching up and keep the drift.
TEST_P(SlerpFollower, EasesAlongTheArcTowardsItsTarget) {
    const Slerper c = GetParam();
    TempLevels lv;
    const std::string extra =
        std::string(c.type) == "followYplus" ? R"(, "maxY": )" + std::to_string(c.maxY) : "";
    lv.scene("s",
             sceneOf(R"({"name": "Followed", "position": [)" + std::to_string(c.followed.x) + "," +
                     std::to_string(c.followed.y) + "," + std::to_string(c.followed.z) +
                     R"(]}, {"name": "F", "position": [)" + std::to_string(c.start.x) + "," +
                     std::to_string(c.start.y) + "," + std::to_string(c.start.z) +
                     R"(], "rotation": [0, 0, 40], "components": [{"type": ")" + c.type +
                     R"(", "player": "/Followed", "speed": )" + std::to_string(c.speed) + extra + "}]}"));
    GameRun run(lv.dir());
    run.start("s");
    Transform& f = run.at("/F").transform();
    Vec3 expected = c.start;
    for (int i = 0; i < 3; ++i) { // frame by frame, exactly the slerp of the target point
        run.frames(1, kDt);
        // Axes that are not followed take their current value as the target's, so both ends of the
        // slerp agree on them. They shift all the same, because a slerp turns the direction and
        // blends the length instead of blending each axis. For yCam the first step goes from (4,
        // 1, -2) towards (4, 9, -2) by the fraction 0.2 / 60.
        Vec3 target = c.reached;
        if (std::string(c.type) != "followCamXY")
            target.x = expected.x;
        target.z = expected.z;
        expected = slerp(expected, target, c.speed * kDt);
        EXPECT_EQ(f.position(), expected);
    }
    // Each frame leaves about 1 - speed / 60 of the gap. At speed 0.2, 6000 frames leave roughly
    // e^-20 of it, far inside the tolerance of 1e-3.
    run.frames(6000, kDt);
    const Vec3 end = f.position();
    // A fraction of zero must keep the position exactly. The drift checks further down would fail
    // for a follower that does not move, hence the return.
    if (c.speed == 0) {
        EXPECT_EQ(end, c.start);
        return;
    }
    EXPECT_NEAR(end.y, c.reached.y, 1e-3f);
    if (std::string(c.type) == "followCamXY")
        EXPECT_NEAR(end.x, c.reached.x, 1e-3f);
    else
        EXPECT_GT(std::abs(end.x - c.start.x), 0.01f); // x drifted with the arc and stays drifted
    EXPECT_NE(end.z, c.start.z);                       // so does z
    EXPECT_NEAR(f.eulerAngles().z, 40.0f, 1e-3f);
}

// For followYplus the y of `reached` is the followed y plus maxY: 6 + 2 = 8 and 9 - 3 = 6. Its z,
// and its x in the rows that follow y alone, are overwritten before use, so the zeros there carry
// no meaning.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlerpFollower,
    testing::Values(
        Slerper{"xy", "followCamXY", 0.2f, 0, Vec3(1, 1, -10), Vec3(6, 8, 3), Vec3(6, 8, 0)},
        Slerper{"yCam", "followYCam", 0.2f, 0, Vec3(4, 1, -2), Vec3(-7, 9, 5), Vec3(0, 9, 0)},
        Slerper{"yPlus", "followYplus", 0.5f, 2, Vec3(4, 1, -2), Vec3(-7, 6, 5), Vec3(0, 8, 0)},
        Slerper{"yPlusBelow", "followYplus", 0.5f, -3, Vec3(4, 1, -2), Vec3(0, 9, 0), Vec3(0, 6, 0)},
        Slerper{"speedZero", "followCamXY", 0, 0, Vec3(1, 1, -10), Vec3(6, 8, 3), Vec3(1, 1, -10)}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FollowYplus, WithMaxYZeroMovesExactlyAsFollowYCam) {
    TempLevels lv;
    // followYplus gets no maxY here, so the test also relies on that field being zero by default.
    lv.scene("s", sceneOf(R"({"name": "P", "position": [-3, 7, 2]},
      {"name": "A", "position": [2, -1, -4], "components": [{"type": "followYCam", "player": "/P", "speed": 0.7}]},
      {"name": "B", "position": [2, -1, -4], "components": [{"type": "followYplus", "player": "/P", "speed": 0.7}]})"));
    GameRun run(lv.dir());
    run.start("s");
    for (int i = 0; i < 200; ++i) {
        run.frames(1);
        ASSERT_EQ(run.at("/A").transform().position(), run.at("/B").transform().position()) << "frame " << i;
    }
}

const char* kChase = R"({"name": "P", "position": [PX, 0, 0], "rotation": [0, 0, 90]},
  {"name": "F", "position": [0, 0, 0], "components": [
    {"type": "followp", "plyr": "/P", "mindistance": 2, "speed": SPEED}]})";

// Fills the two slots in kChase. The search is case-sensitive, so SPEED does not hit the key
// "speed"; a slot that is no longer in the text would make replace throw std::out_of_range.
std::string chase(float px, float speed) {
    std::string s = kChase;
    s.replace(s.find("PX"), 2, std::to_string(px));
    s.replace(s.find("SPEED"), 5, std::to_string(speed));
    return sceneOf(s);
}

TEST(Followp, ChasesOnlyWhileHeldWithTheSameTForPositionAndRotation) {
    TempLevels lv;
    lv.scene("s", chase(4, 0.3f));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(3);
    Transform& f = run.at("/F").transform();
    EXPECT_EQ(f.position(), Vec3(0)); // idle until a press
    run.pressAt(Vec2(100, 100));      // anywhere on the screen
    run.frames(1);
    // Here t is 1/60 x 4/2 x 0.3 = 0.01, so the first frame covers a hundredth of the way and 0.9
    // of P's 90 degrees.
    const float t = kDt * 4 / 2 * 0.3f;                        // dt x dis / mindistance x speed
    EXPECT_EQ(f.position(), slerp(Vec3(0), Vec3(4, 0, 0), t)); // from the press frame on
    EXPECT_NEAR(f.eulerAngles().z, 90 * t, 1e-3f);
    // dis is the gap as measured before this frame's move; measured afterwards it would be about
    // 3.96.
    EXPECT_FLOAT_EQ(run.get<followp>("/F").dis, 4.0f);
    run.frames(30);
    const Vec3 held = f.position();
    EXPECT_GT(held.x, 0.1f);
    run.release();
    run.frames(5);
    EXPECT_EQ(f.position(), held);
    EXPECT_FALSE(run.get<followp>("/F").go);
}

TEST(Followp, ALargeGapUsesTheHalfwayCapHoweverFast) {
    TempLevels lv;
    lv.scene("s", chase(40, 1000));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    run.pressAt(Vec2(540, 960));
    run.frames(1);
    // Without a cap t would be 1/60 x 40/2 x 1000, about 333. Half the way and half the turn show
    // that both use 0.5 instead.
    EXPECT_EQ(run.at("/F").transform().position(), Vec3(20, 0, 0));
    EXPECT_NEAR(run.at("/F").transform().eulerAngles().z, 45.0f, 1e-3f);
}

TEST(Followp, AtZeroDistanceNeitherMovesNorTurns) {
    TempLevels lv;
    lv.scene("s", chase(0, 5));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    run.pressAt(Vec2(540, 960));
    run.frames(20);
    EXPECT_EQ(run.at("/F").transform().position(), Vec3(0));
    // P is turned by 90 degrees, but a distance of 0 makes t zero for the rotation as well.
    EXPECT_EQ(run.at("/F").transform().rotation(), Quat(1, 0, 0, 0));
}

TEST(Followp, APressAndAReleaseInOneFrameLeaveItIdle) {
    TempLevels lv;
    lv.scene("s", chase(4, 1));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    // Both events fall in frame 2, the next one to run. Even one frame of chasing would cover 1/60
    // x 4/2 x 1, about 0.033 of the gap, and show up in the exact comparison.
    run.script("2 press 300 300\n2 release\n");
    run.frames(10);
    EXPECT_EQ(run.at("/F").transform().position(), Vec3(0));
    EXPECT_FALSE(run.get<followp>("/F").go);
}

TEST(Followp, AZeroMindistanceStopsTheChaseInsteadOfLosingThePosition) {
    TempLevels lv;
    std::string s = chase(0, 1);
    // 16 is the length of the replaced text, quotes and digit included. With both distances zero,
    // dis / mindistance is 0 / 0, which is not a number and would make the position compare
    // unequal to anything.
    s.replace(s.find("\"mindistance\": 2"), 16, "\"mindistance\": 0");
    lv.scene("s", s);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    run.pressAt(Vec2(540, 960));
    run.frames(5);
    EXPECT_EQ(run.at("/F").transform().position(), Vec3(0));
}

} // namespace
} // namespace quirk::test
