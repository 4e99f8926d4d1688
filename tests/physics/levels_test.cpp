// The vehicle, rope and link levels as shipped: each recorded solution wins its level from
// load, and each recorded mistake loses it (or restarts it).
#include "tests/support/fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace quirk::test {

namespace {

struct Replay {
    const char* level;
    const char* script; // tests/data/solutions/<script>.txt
    const char* ends;   // "win", "lose" (the lose panel) or "restart" (the level loads again)
    int settle;         // frames after the script's last line within which it ends so
};

class VehicleLevel : public testing::TestWithParam<Replay> {};

TEST_P(VehicleLevel, ReplayEndsAsRecorded) {
    const Replay& r = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(r.level);
    uint64_t last = 0;
    run.script(readScript(r.script, last));
    ASSERT_GT(last, 0u);
    run.frames(int(last) - 1);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel")) << "won before the last step";
    EXPECT_EQ(run.events("load").size(), 0u);
    run.frames(r.settle + 1);
    const std::string ends = r.ends;
    EXPECT_EQ(run.shownAt("/Canvas/WinPanel") != -1, ends == "win");
    if (ends == "lose") {
        EXPECT_TRUE(run.shown("/Canvas/LosePanel"));
    }
    if (ends == "restart") {
        ASSERT_EQ(run.events("load").size(), 1u);
        EXPECT_EQ(run.events("load")[0]["index"], std::stoi(r.level));
    } else {
        EXPECT_EQ(run.events("load").size(), 0u);
    }
    EXPECT_EQ(run.game().sceneName(), r.level);
}

INSTANTIATE_TEST_SUITE_P(Levels, VehicleLevel,
                         testing::Values(Replay{"11", "11", "win", 10}, Replay{"14", "14", "win", 300},
                                         Replay{"14", "14-lose", "lose", 330}, Replay{"17", "17", "win", 5},
                                         Replay{"17", "17-lose", "lose", 30}, Replay{"20", "20", "win", 250},
                                         Replay{"20", "20-lose", "restart", 30},
                                         Replay{"25", "25", "win", 10}, Replay{"25", "25-lose", "lose", 10},
                                         Replay{"29", "29", "win", 60}, Replay{"29", "29-lose", "lose", 10},
                                         Replay{"34", "34", "win", 60},
                                         Replay{"34", "34-lose", "restart", 120}),
                         [](const testing::TestParamInfo<Replay>& i) {
                             std::string name = std::string("level") + i.param.script;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace quirk::test
