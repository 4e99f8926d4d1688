// A level where a tap anywhere drives the level (16: the box goes up or down): a tap on
// the hint button is for the button alone.
#include "runtime/game.h"
#include "runtime/scene_file.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

struct ButtonCase {
    std::string name;
    std::string level;
    std::string button;
};

// The level's world, without the user interface: what a tap for the level would move.
json worldOf(GameRun& run) {
    json world = json::array();
    for (const json& o : dumpScene(run.game()))
        if (o.value("path", "").rfind("/Canvas", 0) != 0)
            world.push_back(o);
    return world;
}

json worldAfter(const ButtonCase& c, bool tap) {
    GameRun run(QUIRK_LEVELS_DIR, 7);
    run.start(c.level);
    run.frames(30);
    if (tap)
        run.tap(c.button);
    run.frames(90);
    return worldOf(run);
}

class TapOnAButton : public testing::TestWithParam<ButtonCase> {};

TEST_P(TapOnAButton, MovesNothingInTheLevel) {
    const ButtonCase& c = GetParam();
    EXPECT_EQ(worldAfter(c, true), worldAfter(c, false)) << "level " << c.level << ", " << c.button;
}

INSTANTIATE_TEST_SUITE_P(Levels, TapOnAButton,
                         testing::Values(ButtonCase{"box16hint", "16", "/Canvas/Help/Button"}), CaseName());

} // namespace
} // namespace quirk::test
