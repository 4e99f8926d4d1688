// A press on the interface (a hint button, the home button, the banner, a shown hint's
// screen) is for the interface alone: the behaviours that take a tap anywhere in the play
// leave it alone, from its landing to its release.
#include "runtime/game.h"
#include "runtime/scene_file.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

// Where an object is and whether it shows, for every object outside the user interface:
// what a tap for the level would move.
json placesOf(GameRun& run) {
    json world = json::array();
    for (const json& o : dumpScene(run.game()))
        if (o.value("path", "").rfind("/Canvas", 0) != 0)
            world.push_back({o["path"], o["activeInScene"], o["position"], o["rotation"]});
    return world;
}

// [SECTION] Shipped levels

struct ButtonCase {
    std::string name;
    std::string level;
    std::string button;
};

// The whole world, behaviours' fields too, after a tap on the button or none.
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
    return c.level == "13" ? placesOf(run) : worldOf(run);
}

class TapOnAButton : public testing::TestWithParam<ButtonCase> {};

TEST_P(TapOnAButton, MovesNothingInTheLevel) {
    const ButtonCase& c = GetParam();
    const json tapped = worldAfter(c, true), untouched = worldAfter(c, false);
    // Compared whole, so that a failure names the level rather than print both worlds.
    EXPECT_TRUE(tapped == untouched) << "level " << c.level << ", " << c.button;
}

// The levels where a tap anywhere plays: the hint button at the top or the bottom, and
// the level's own hint screen over the play once the note shows.
INSTANTIATE_TEST_SUITE_P(Levels, TapOnAButton,
                         testing::Values(ButtonCase{"box16hint", "16", "/Canvas/Help/Button"},
                                         ButtonCase{"candle3hint", "3", "/Canvas/Help/Button"},
                                         ButtonCase{"frog8hint", "8", "/Canvas/Help/Button"},
                                         ButtonCase{"car11hint", "11", "/Canvas/Help/Button"},
                                         ButtonCase{"paddle13hint", "13", "/Canvas/Help/Button"},
                                         ButtonCase{"goat34hint", "34", "/Canvas/Help/Button"}),
                         CaseName());

// [SECTION] Each behaviour that takes a tap anywhere

// Every case's scene has this canvas: a button at the top and, off the play, a clear bar
// along the bottom as the banner's tap has it.
const char* kInterface = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Button", "position": [540, 1700, 0], "components": [{"type": "Image", "size": [300, 200]},
        {"type": "Button"}]},
    {"name": "Banner", "position": [540, 85, 0], "components": [{"type": "Image", "size": [1080, 170],
        "color": "#FFFFFF00"}, {"type": "Button"}]},
    {"name": "WinPanel", "active": false}]})";

struct AnywhereCase {
    std::string name;
    std::string objects; // the world: the behaviour on its object and what it needs
};

enum class Where { nowhere, button, banner, play };

// Where things are a few frames into a press (held for a second while moving a little)
// and after its release.
json placesAfter(const AnywhereCase& c, Where where) {
    TempLevels lv;
    lv.scene("s", sceneOf(c.objects + "," + kInterface));
    GameRun run(lv.dir(), 3);
    run.start("s");
    run.frames(5);
    const Vec2 at = where == Where::button   ? Vec2(540, 1700)
                    : where == Where::banner ? Vec2(300, 80)
                                             : Vec2(800, 700);
    if (where != Where::nowhere)
        run.pressAt(at);
    run.frames(3);
    json seen = json::array({placesOf(run)});
    run.frames(27);
    if (where != Where::nowhere)
        run.moveTo(at + Vec2(40, 10));
    run.frames(30);
    if (where != Where::nowhere)
        run.release();
    run.frames(20);
    seen.push_back(placesOf(run));
    return seen;
}

class TapAnywhere : public testing::TestWithParam<AnywhereCase> {};

TEST_P(TapAnywhere, ReactsToAPressOnThePlayButNotOnTheInterface) {
    const AnywhereCase& c = GetParam();
    const json still = placesAfter(c, Where::nowhere);
    EXPECT_NE(placesAfter(c, Where::play).dump(), still.dump()) << "a press on the play moves it";
    EXPECT_EQ(placesAfter(c, Where::button).dump(), still.dump()) << "a press on a button";
    EXPECT_EQ(placesAfter(c, Where::banner).dump(), still.dump()) << "a press on the banner";
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, TapAnywhere,
    testing::Values(AnywhereCase{"candl", R"({"name": "Candle", "components": [{"type": "candl"}]})"},
                    AnywhereCase{"car1", R"({"name": "Car", "position": [0, -3, 0], "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "mass": 0.035, "linearDamping": 2},
            {"type": "BoxCollider2D", "size": [1, 1]},
            {"type": "car1", "winPanl": "/Canvas/WinPanel"}]})"},
                    AnywhereCase{
                        "duet",
                        R"({"name": "Goat", "components": [{"type": "duet", "maxCount": 99, "speed": 4}]})"},
                    AnywhereCase{"followp", R"({"name": "Lead", "position": [3, 2, 0]},
            {"name": "Follower", "components": [{"type": "followp", "plyr": "/Lead", "mindistance": 1,
            "speed": 1}]})"},
                    AnywhereCase{"rott", R"({"name": "Dial", "rotation": [0, 0, 30]},
            {"name": "Hand", "components": [{"type": "rott", "target": "/Dial"}]})"},
                    AnywhereCase{"rot", R"({"name": "Pointer", "components": [{"type": "rot"}]})"},
                    AnywhereCase{"gun2", R"({"name": "Shot", "active": false},
            {"name": "Cannon", "position": [-2, -6, 0], "components": [{"type": "gun2", "bullet1": "/Shot"}]})"}),
    CaseName());

// [SECTION] A shown hint closes on the next tap

struct NoteCase {
    std::string name;
    std::string level;
    std::string under;  // what the tap after the note lands on: an object of the level
    Vec2 at;            // ... or a point of the play when `under` is empty
    std::string spared; // an object that the tap would have shown, were the note not there
};

class ShownNote : public testing::TestWithParam<NoteCase> {};

TEST_P(ShownNote, ClosesOnTheNextTapWhichReachesNothingElse) {
    const NoteCase& c = GetParam();
    auto play = [&](bool hint) {
        GameRun run(QUIRK_LEVELS_DIR, 7);
        run.start(c.level);
        run.frames(20);
        if (hint) {
            run.tap("/Canvas/Help/Button");
            run.frames(10);
            EXPECT_TRUE(run.shown("/Canvas/Help/Note"));
        }
        run.frames(10);
        if (c.under.empty()) {
            run.pressAt(c.at);
            run.frames(1);
            run.release();
        } else {
            run.tap(c.under);
        }
        run.frames(60);
        EXPECT_FALSE(run.shown("/Canvas/Help/Note"));
        return std::pair{placesOf(run), c.spared.empty() ? false : run.shown(c.spared)};
    };
    const auto withNote = play(true), without = play(false);
    if (!c.spared.empty()) {
        EXPECT_TRUE(without.second) << "the tap itself shows " << c.spared;
        EXPECT_FALSE(withNote.second) << "the tap that closed the note pressed " << c.spared;
        return;
    }
    EXPECT_NE(withNote.first, without.first) << "the tap plays when no note shows";
    GameRun still(QUIRK_LEVELS_DIR, 7);
    still.start(c.level);
    still.frames(20 + 10 + 10 + 1 + 60);
    EXPECT_EQ(withNote.first, placesOf(still)) << "the tap that closed the note played";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ShownNote,
    testing::Values(NoteCase{"shapes27", "27", "/Canvas/Check/Corners0", {}, "/Canvas/Check/Corners0/Mark"},
                    NoteCase{"box16", "16", "", Vec2(540, 900), ""}),
    CaseName());

} // namespace
} // namespace quirk::test
