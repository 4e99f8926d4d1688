/*
 * Runs the quit dialog and the hint buttons on small scenes written to temporary level folders,
 * and judges them by what is shown and by the recorded event trace. In most tests a GameRun starts
 * a scene, runs a frame or two so that its components are live, sends a back key or a tap, and
 * runs more frames before looking at the result. The quit button is tested through a scripted
 * headless run instead, since the point there is which frame the run ends on. The hint tests check
 * both the flag an object ends with and how many real changes it took to get there.
 */
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

#include <fstream>

namespace quirk::test {
namespace {

// A screen with the quit dialog (Stay / Menu / Quit) and a hint button pair.
const char* kDialogScene =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "QuitDialog", "components": [{"type": "rusure"}], "children": [
    {"name": "Dialog", "active": false, "children": [
      {"name": "Stay", "position": [300, 900, 0], "components": [{"type": "Image", "size": [200, 150]},
        {"type": "Button", "onClick": [{"target": "/Canvas/QuitDialog", "type": "rusure", "call": "rusureNo"}]}]},
      {"name": "Menu", "position": [540, 900, 0], "components": [{"type": "Image", "size": [200, 150]},
        {"type": "Button", "onClick": [{"target": "/Canvas/QuitDialog", "type": "rusure", "call": "rusureYES"}]}]},
      {"name": "Quit", "position": [780, 900, 0], "components": [{"type": "Image", "size": [200, 150]},
        {"type": "Button", "onClick": [{"target": "/Canvas/QuitDialog", "type": "rusure", "call": "Quit"}]}]}
    ]}
  ]}
]}]})";

// Counts openings over the whole run, not the present state: hiding the dialog is traced with
// value false and skipped. Open, Stay, open again therefore gives 2.
int dialogShows(const GameRun& run) {
    int n = 0;
    for (auto& e : run.events("active"))
        if (e["path"] == "/Canvas/QuitDialog/Dialog" && e["value"] == true)
            ++n;
    return n;
}

// The dialog sits in scene "123", and an empty "menu" gives the Menu button a scene to land on.
// Tests declare this before their GameRun, so the folder object is destroyed after the run that
// reads from it.
struct DialogLevels {
    TempLevels lv;
    DialogLevels() { lv.scene("123", kDialogScene).scene("menu", R"({"objects": []})"); }
};

TEST(QuitDialog, BackKeyOpensItOnceAndDoesNothingWhileOpen) {
    DialogLevels d;
    GameRun run(d.lv.dir());
    run.start("123");
    run.frames(2);
    EXPECT_FALSE(run.shown("/Canvas/QuitDialog/Dialog"));
    run.back();
    run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/QuitDialog/Dialog"));
    // Visibility alone could not tell an ignored press from one that closed and reopened the
    // dialog, so the opening count is checked too and must still be 1 after these three presses.
    for (int i = 0; i < 3; ++i) {
        run.back();
        run.frames(2);
    }
    EXPECT_TRUE(run.shown("/Canvas/QuitDialog/Dialog")) << "the back key does not close the dialog";
    EXPECT_EQ(dialogShows(run), 1);

    run.tap("/Canvas/QuitDialog/Dialog/Stay");
    run.frames(2);
    EXPECT_FALSE(run.shown("/Canvas/QuitDialog/Dialog"));
    run.back();
    run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/QuitDialog/Dialog")) << "after rusureNo the back key opens it again";
    EXPECT_EQ(dialogShows(run), 2);
    // Neither the back key nor Stay may leave the scene.
    EXPECT_TRUE(run.events("load").empty());
}

TEST(QuitDialog, AHiddenDialogObjectIgnoresTheBackKey) {
    // With the rusure object itself hidden its frame hook does not run.
    DialogLevels d;
    GameRun run(d.lv.dir());
    run.start("123");
    run.frames(1);
    // Hides the parent that carries rusure, not the Dialog child, which is already hidden by the
    // scene file. The count of 0 then means that the key press never activated the child.
    run.at("/Canvas/QuitDialog").setActive(false);
    run.back();
    run.frames(1);
    EXPECT_EQ(dialogShows(run), 0);
}

TEST(QuitDialog, YesGoesToTheMenu) {
    DialogLevels d;
    GameRun run(d.lv.dir());
    run.start("123");
    run.frames(1);
    run.back();
    run.frames(1);
    run.tap("/Canvas/QuitDialog/Dialog/Menu");
    // The extra frames let the click be delivered and the requested load take place before the
    // scene name is read.
    run.frames(3);
    EXPECT_EQ(run.game().sceneName(), "menu");
    EXPECT_TRUE(run.events("quit").empty());
}

TEST(QuitDialog, QuitEndsAHeadlessRunAtThatFrame) {
    DialogLevels d;
    const std::string script = d.lv.path("quit.txt");
    // Each script line is a frame number followed by an action. The dialog is opened at frame 5 so
    // that its Quit button is there to be pressed at frame 10.
    std::ofstream(script) << "5 back\n10 tap-on /Canvas/QuitDialog/Dialog/Quit\n";
    std::string out, err;
    // 600 frames are asked for, far more than are needed, so an end at frame 11 can only come from
    // the quit. The trace goes to standard output and is searched as text below.
    ASSERT_EQ(runQuirk("run --levels " + d.lv.dir() + " --scene 123 --frames 600 --trace - --input " + script,
                       &out, &err),
              0)
        << err;
    // The press is released at frame 11, the click quits, and no later frame runs.
    EXPECT_NE(out.find(R"({"frame":11,"event":"quit"})"), std::string::npos) << out;
    EXPECT_EQ(out.find(R"("frame":12)"), std::string::npos) << out;
}

// hint: a press gives Obj the active flag showHint, each press again.
struct HintCase {
    // The value given to the hint component, which is also the state HintText must have after
    // every press.
    bool showHint;
    // The state of HintText in the scene file, before any press.
    bool authoredActive;
    friend std::string caseName(const HintCase& c) {
        return std::string(c.showHint ? "showHint" : "hideHint") +
               (c.authoredActive ? " authored active" : " authored hidden");
    }
};

class Hint : public ::testing::TestWithParam<HintCase> {};

TEST_P(Hint, EachPressSetsTheFlagAndRepeatsChangeNothing) {
    const HintCase c = GetParam();
    TempLevels lv;
    // The two flags are spliced into the JSON as bare true or false, without quotes, so that they
    // are read as booleans.
    lv.scene("s",
             std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "HintText", "active": )") +
                 (c.authoredActive ? "true" : "false") + R"(, "position": [540, 1500, 0],
       "components": [{"type": "Text", "text": "Count the red ones"}]},
      {"name": "HintButton", "position": [540, 400, 0], "components": [
        {"type": "Image", "size": [200, 200]}, {"type": "Button"},
        {"type": "hint", "showHint": )" +
                 (c.showHint ? "true" : "false") + R"(, "Obj": "/Canvas/HintText"}]}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    for (int i = 0; i < 3; ++i) {
        run.tap("/Canvas/HintButton");
        run.frames(2);
        EXPECT_EQ(run.at("/Canvas/HintText").activeSelf(), c.showHint) << "press " << i;
    }
    // Only a real change is traced: at most the first press changed anything.
    EXPECT_EQ(run.events("active").size(), c.showHint != c.authoredActive ? 1u : 0u);
}

// All four combinations: in the first two the press changes the text, in the last two it is
// already as asked.
INSTANTIATE_TEST_SUITE_P(Flags, Hint,
                         ::testing::Values(HintCase{true, false}, HintCase{false, true}, HintCase{true, true},
                                           HintCase{false, false}),
                         CaseName());

// Close is a child of the panel it hides, so its press switches off its own parent and it can only
// be tapped while the panel is open. The second round shows that closing leaves the pair ready to
// be used again.
TEST(Hint, APairServesAsShowAndClose) {
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Open", "position": [300, 400, 0], "components": [
        {"type": "Image", "size": [200, 200]}, {"type": "Button"}, {"type": "hint", "showHint": true, "Obj": "/Canvas/Panel"}]},
      {"name": "Panel", "active": false, "position": [540, 1200, 0], "components": [{"type": "Image", "size": [600, 600]}],
       "children": [{"name": "Close", "components": [
        {"type": "Image", "size": [200, 200]}, {"type": "Button"}, {"type": "hint", "showHint": false, "Obj": "/Canvas/Panel"}]}]}
    ]}]})");
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    for (int round = 0; round < 2; ++round) {
        run.tap("/Canvas/Open");
        run.frames(2);
        ASSERT_TRUE(run.shown("/Canvas/Panel"));
        run.tap("/Canvas/Panel/Close");
        run.frames(2);
        ASSERT_FALSE(run.shown("/Canvas/Panel"));
    }
}

} // namespace
} // namespace quirk::test
