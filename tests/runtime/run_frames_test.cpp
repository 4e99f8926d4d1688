// One game frame of a run, as headless runs, the window and the page all play them.
#include "runtime/session.h"
#include "tests/support/fixture.h"

#include <gtest/gtest.h>

namespace quirk::test {
namespace {

// Before the first touch the pointer rests at the middle of the screen, so that what
// follows it does not start in a corner.
TEST(RunFrames, ThePointerStartsAtTheMiddleOfTheScreen) {
    TempLevels lv;
    lv.scene("s", R"({"objects": []})");
    GameRun run(lv.dir());
    run.start("s");
    RunOptions o;
    RunFrames frames(run.game(), o, {});
    EXPECT_EQ(run.game().input().pointer(), Vec2(540, 960));
    EXPECT_EQ(frames.next(1.0f / 60.0f), RunFrames::Next::more);
    EXPECT_EQ(run.game().input().pointer(), Vec2(540, 960)) << "no frame moves it on its own";
}

// Each call is the next frame: the script's events of that frame, the dumps asked for,
// and the end once the options' frames have run (0: no end).
TEST(RunFrames, EachCallIsTheNextFrameWithItsInputAndDumps) {
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "A"}]})");
    struct Case {
        uint64_t frames;
        int calls;
        RunFrames::Next last;
    };
    for (const Case c : {Case{3, 3, RunFrames::Next::done}, Case{0, 5, RunFrames::Next::more}}) {
        GameRun run(lv.dir());
        run.start("s");
        RunOptions o;
        o.frames = c.frames;
        o.dumpAt = {2, 99};
        std::vector<InputEvent> script;
        std::string error;
        ASSERT_TRUE(parseInputScript("2 press 100 200\n3 move 300 400\n", script, error)) << error;
        RunFrames frames(run.game(), o, std::move(script));
        RunFrames::Next next = RunFrames::Next::more;
        for (int i = 1; i <= c.calls; ++i) {
            ASSERT_EQ(next, RunFrames::Next::more) << "ended before call " << i;
            next = frames.next(1.0f / 60.0f);
            EXPECT_EQ(run.frame(), uint64_t(i));
            if (i == 2) {
                EXPECT_EQ(run.game().input().pointer(), Vec2(100, 200));
            }
            if (i == 3) {
                EXPECT_EQ(run.game().input().pointer(), Vec2(300, 400));
            }
        }
        EXPECT_EQ(next, c.last) << c.frames << " frames";
        const auto dumps = run.events("dump");
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(dumps[0]["frame"], 2);
    }
}

} // namespace
} // namespace quirk::test
