/*
 * Checks how the cross pops up on the canvas: showing it sets half size at once, its scale then
 * grows evenly to full size, and it hides itself on arriving. The parameterised test repeats this
 * over several frame lengths and leftover scales, within one run, so state left by one showing
 * could spoil the next. Two plain tests cover a pop cut short and a cross that is never shown.
 */
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

#include <cmath>

namespace quirk::test {
namespace {

// The scale of 2 differs from both the pop's start and its end, so an untouched cross can be told
// from one that has popped.
const char* kCrossScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Cross", "active": false, "position": [540, 960, 0], "scale": [2, 2, 2], "components": [
      {"type": "Image", "size": [400, 400]}, {"type": "cross"}]}
  ]}]})";

// The distance is taken through all three axes: sqrt(3 * 0.5^2) = 0.866, and 0.866 / 2.5 gives
// about 0.346 s.
const float kPopSeconds = std::sqrt(0.75f) / 2.5f; // from (0.5, 0.5, 0.5) to (1, 1, 1) at 2.5 per second

struct Showing {
    float dt;
    Vec3 scaleBefore; // whatever the scale was before the cross is shown
};
// Adding 0.5 before the cast rounds to nearest, so 1/60 s reads as 17 ms, not 16.
std::string caseName(const Showing& s) {
    return "frames of " + std::to_string(int(s.dt * 1000 + 0.5f)) + " ms from scale " +
           std::to_string(int(s.scaleBefore.x * 10 + 0.5f)) + " " +
           std::to_string(int(s.scaleBefore.y * 10 + 0.5f)) + " tenths";
}

class CrossPop : public testing::TestWithParam<Showing> {};

// Each showing starts from half size, grows evenly, and the cross hides itself in the
// frame in which it reaches full size.
TEST_P(CrossPop, StartsFromHalfSizeAndHidesAtFullSize) {
    const Showing p = GetParam();
    TempLevels lv;
    lv.scene("s", kCrossScene);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1, p.dt);
    GameObject& cross = run.at("/Canvas/Cross");
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        cross.transform().setLocalScale(p.scaleBefore);
        cross.setActive(true);
        // No frame has run since the activation, so the reset must happen within setActive itself.
        EXPECT_EQ(cross.transform().localScale(), Vec3(0.5f));
        int frames = 0;
        float last = 0.5f;
        // The cap ends the loop if the cross never hides; the activeSelf check below then fails.
        while (cross.activeSelf() && frames < 1000) {
            run.frames(1, p.dt);
            ++frames;
            const Vec3 s = cross.transform().localScale();
            EXPECT_EQ(s.x, s.y);
            EXPECT_EQ(s.x, s.z);
            EXPECT_GT(s.x, last);
            last = s.x;
        }
        EXPECT_EQ(cross.transform().localScale(), Vec3(1.0f));
        EXPECT_FALSE(cross.activeSelf());
        // Hidden in the first frame whose clock reaches the end of the pop.
        EXPECT_GE(float(frames) * p.dt, kPopSeconds - 1e-5f);
        // Both bounds together leave one possible count: at 1/60 s, 20 frames give 0.333 s and 21
        // give 0.35 s, so 21.
        EXPECT_LT(float(frames - 1) * p.dt, kPopSeconds);
        run.frames(3, p.dt);
        EXPECT_EQ(cross.transform().localScale(), Vec3(1.0f)); // nothing moves while hidden
    }
}

// A 0.5 s frame outlasts the whole pop, so the cross must stop at exactly 1 and hide after one
// frame.
INSTANTIATE_TEST_SUITE_P(Cases, CrossPop,
                         testing::Values(Showing{1.0f / 60.0f, Vec3(2.0f)}, Showing{1.0f / 60.0f, Vec3(1.0f)},
                                         Showing{1.0f / 30.0f, Vec3(0.1f, 3.0f, 1.0f)},
                                         Showing{0.1f, Vec3(0.5f)}, Showing{0.5f, Vec3(0.7f)}),
                         CaseName());

TEST(Cross, ShownAgainMidPopStartsOverFromHalfSize) {
    TempLevels lv;
    lv.scene("s", kCrossScene);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    GameObject& cross = run.at("/Canvas/Cross");
    cross.setActive(true);
    run.frames(10);
    ASSERT_TRUE(cross.activeSelf());
    ASSERT_GT(cross.transform().localScale().x, 0.7f);
    // Hidden and shown with no frame between, so the restart cannot rely on an update noticing the
    // gap.
    cross.setActive(false);
    cross.setActive(true);
    EXPECT_EQ(cross.transform().localScale(), Vec3(0.5f));
}

TEST(Cross, NeverShownNothingHappens) {
    TempLevels lv;
    lv.scene("s", kCrossScene);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(120);
    EXPECT_EQ(run.at("/Canvas/Cross").transform().localScale(), Vec3(2.0f));
    EXPECT_TRUE(run.events("active").empty());
}

} // namespace
} // namespace quirk::test
