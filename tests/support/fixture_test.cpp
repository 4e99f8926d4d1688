// The shared fixture: a lookup that finds nothing fails the test and ends it, without
// handing out a reference to nothing.
#include "tests/support/fixture.h"

#include <gtest/gtest-spi.h>

namespace quirk::test {
namespace {

GameRun* run = nullptr;

TEST(Fixture, AMissingObjectOrComponentFailsTheTestAndEndsIt) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "A"})"));
    GameRun game(lv.dir());
    game.start("s");
    run = &game;
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(run->at("/Nowhere"), Missing), "no object at /Nowhere");
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(run->get<Camera>("/A"), Missing), "/A has no such component");
    EXPECT_EQ(&run->at("/A"), game.find("/A"));
    run = nullptr;
}

} // namespace
} // namespace quirk::test
