// Ambient animations, headless: blinking eyes, the wobbling box, the tipping candle and
// the rocking cup, all counted in frames.
#include "tests/support/fixture.h"

#include "effects/ambient.h"

#include <set>

namespace quirk::test {
namespace {

const char* kEyes = R"({"name": "Face", "components": [{"type": "aankhe"}], "children": [
    {"name": "Eyes", "children": [{"name": "Pupils"}]}]})";

// An event comes between the 21st and the 30th frame after the last; at each, the eyes
// close with chance 1 in 9 (the pupils moving within their area) or are open.
TEST(Aankhe, BlinksWithinTwentyOneToThirtyFrames) {
    TempLevels lv;
    lv.scene("s", sceneOf(kEyes));
    std::set<int> gaps;
    int closed = 0, events = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        GameRun run(lv.dir(), seed);
        run.start("s");
        auto& a = run.get<aankhe>("/Face");
        int since = 0;
        for (int f = 0; f < 600; ++f) {
            run.frames(1);
            ++since;
            if (a.bt != 0)
                continue;
            gaps.insert(since);
            since = 0;
            ++events;
            if (run.at("/Face/Eyes").activeSelf())
                continue;
            ++closed;
            const Vec3 p = run.at("/Face/Eyes/Pupils").transform().localPosition();
            EXPECT_LE(std::abs(p.x), 0.25f);
            EXPECT_LE(std::abs(p.y), 0.15f);
            EXPECT_EQ(p.z, 0.0f);
        }
    }
    EXPECT_EQ(*gaps.begin(), 21);
    EXPECT_LE(*gaps.rbegin(), 30); // 30 itself needs nine late draws in a row: about 1 in 2800
    EXPECT_GE(*gaps.rbegin(), 26);
    EXPECT_GT(closed, events / 20); // about one in nine
    EXPECT_LT(closed, events / 4);
}

TEST(BxDole, FlashesItsFirstChildAndKeepsItHiddenBetweenFlashes) {
    TempLevels lv;
    lv.scene(
        "s",
        sceneOf(R"({"name": "Box", "position": [0, 0, 0.5], "components": [{"type": "bxDole"}], "children": [
        {"name": "Flash"}, {"name": "Lid", "position": [0, 0.14, 0]}]})"));
    std::set<int> shownFor;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        GameRun run(lv.dir(), seed);
        run.start("s");
        auto& b = run.get<bxDole>("/Box");
        GameObject& flash = run.at("/Box/Flash");
        int flashes = 0, visible = -1; // frames visible since the last flash; -1 before the first
        for (int f = 0; f < 2000; ++f) {
            if (!flash.activeSelf() && f % 3 == 0)
                flash.setActive(true); // someone else shows it
            run.frames(1);
            if (b.bt == 0) { // a flash this frame
                ++flashes;
                visible = 0;
                const Vec3 lid = run.at("/Box/Lid").transform().localPosition();
                EXPECT_LE(std::abs(lid.x), 0.051f);
                EXPECT_GE(lid.y, 0.1f);
                EXPECT_LE(lid.y, 0.18f);
                EXPECT_EQ(lid.z, 0.5f); // the box's own local z
            }
            if (flash.activeSelf()) {
                EXPECT_LE(b.bt, b.bt2); // never seen outside a flash, whoever shows it
                if (visible >= 0)
                    ++visible;
            } else if (visible > 0) {
                shownFor.insert(visible);
                EXPECT_EQ(visible, b.bt2 + 1);
                visible = -1;
            }
        }
        EXPECT_GE(flashes, 3);
    }
    EXPECT_GE(*shownFor.begin(), 10);
    EXPECT_LE(*shownFor.rbegin(), 25);
}

TEST(Candl, TipsOnEachTapAndRightsItselfAtTwentyFiveDegreesASecond) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "C", "components": [{"type": "candl"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(5);
    EXPECT_EQ(run.at("/C").transform().rotation(), Quat(1, 0, 0, 0)); // upright: still
    auto angle = [&] {
        const float z = run.at("/C").transform().eulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    run.pressAt(Vec2(100, 100)); // anywhere
    run.frames(1);
    EXPECT_NEAR(angle(), 5.5f, 1e-3f);
    run.release();
    run.frames(6); // 0.1 s
    EXPECT_NEAR(angle(), 3.0f, 1e-3f);
    run.pressAt(Vec2(900, 900)); // taps add up
    run.frames(1);
    EXPECT_NEAR(angle(), 3.0f - 25.0f / 60 + 5.5f, 1e-3f);
    run.release();
    run.frames(30);
    EXPECT_EQ(run.at("/C").transform().rotation(), Quat(1, 0, 0, 0)); // back upright exactly
    // Righted in the same frame as a tap: the tap still tips it.
    run.pressAt(Vec2(500, 500));
    run.frames(1);
    run.release();
    for (int i = 0; i < 13; ++i)
        run.frames(1); // 5.5 - 13 x 25/60 = 0.083 left
    run.script(std::to_string(run.frame() + 1) + " press 10 10\n");
    run.frames(1);
    EXPECT_NEAR(angle(), 5.5f, 1e-3f);
}

TEST(WinCup, RocksFourteenPointThreeDegreesClockwiseAndBackEveryFiftyTwoFrames) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Cup", "rotation": [0, 0, 10], "components": [{"type": "winCup"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    for (int cycle = 0; cycle < 4; ++cycle) {
        run.frames(26);
        EXPECT_NEAR(run.at("/Cup").transform().eulerAngles().z, wrapDegrees(10 - 14.3f), 1e-3f) << cycle;
        EXPECT_TRUE(run.get<winCup>("/Cup").gogo);
        run.frames(26);
        EXPECT_NEAR(run.at("/Cup").transform().eulerAngles().z, 10.0f, 1e-3f) << cycle;
        EXPECT_FALSE(run.get<winCup>("/Cup").gogo);
    }
}

} // namespace
} // namespace quirk::test
