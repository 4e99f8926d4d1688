// The helpers' gallery: every tap, drag, motion, colour and ambient helper sits in it
// under a label that names it, and the page runs (and takes taps and drags) headless.
#include "tests/support/fixture.h"

#include <functional>
#include <set>

namespace quirk::test {
namespace {

// Each name is looked up twice in the first test: as the exact type name of a component in the
// scene, and as a substring of some label. A name added here therefore needs both an object
// carrying that component and a Text that mentions it.
const char* kHelpers[] = {"onClkDelMe", "onClkShowObj",  "dragMe",        "dragMe3d",     "UIElementDragger",
                          "followp",    "followCam",     "followCamXY",   "followYCam",   "followYplus",
                          "rot",        "rott",          "rotateTowards", "JustRotateIt", "zRot",
                          "move",       "moveInForward", "box1",          "alldn",        "adjustY",
                          "myColor",    "changeMyColor", "chngClr",       "aankhe",       "bxDole",
                          "candl",      "winCup"};

// Visits the parent before its children, depth first, so one call on a root reaches its whole
// subtree.
void walk(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    for (size_t i = 0; i < o.childCount(); ++i)
        walk(*o.child(i), fn);
}

TEST(Gallery, ShowsEveryHelperUnderALabelNamingIt) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("gallery");
    run.frames(2);
    std::set<std::string> types, labels;
    for (auto& root : run.game().roots())
        walk(*root, [&](GameObject& o) {
            for (size_t i = 0; i < o.componentCount(); ++i)
                types.insert(o.component(i)->type().name);
            // Objects without a Text give null here and add no label.
            if (auto* t = o.get<Text>())
                labels.insert(t->text);
        });
    for (const char* h : kHelpers) {
        EXPECT_TRUE(types.count(h)) << h << " is not in the gallery";
        bool named = false;
        for (const auto& l : labels)
            named |= l.find(h) != std::string::npos;
        EXPECT_TRUE(named) << h << " has no label";
    }
    EXPECT_EQ(run.game().buildList().back(), "gallery"); // listed after the levels, not on the menu
}

TEST(Gallery, RunsWithTapsAndDrags) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("gallery");
    run.frames(2);
    // Held by value, so the frames run below cannot change the starting point it is compared with.
    const Vec3 runner = run.at("/Runner").transform().position();
    run.tap("/TapAway");
    run.frames(2);
    EXPECT_EQ(run.find("/TapAway"), nullptr);
    run.tap("/Reveal");
    run.frames(2);
    EXPECT_TRUE(run.shown("/Revealed"));
    // Steps are stamped with absolute frame numbers, so they are offset from the current one: at
    // frame 10 the press falls on 11, the move on 13 and the release on 16.
    run.script(std::to_string(run.frame() + 1) + " press-on /Drag3d\n" + std::to_string(run.frame() + 3) +
               " move 500 700\n" + std::to_string(run.frame() + 6) + " release\n");
    // Runs well past the release at +6, so the checks below see the page after the drag has ended.
    run.frames(300);
    EXPECT_NE(run.at("/Runner").transform().position(), runner);
    // Compared exactly: the drag may move the object across the screen but must leave its depth at
    // zero.
    EXPECT_EQ(run.at("/Drag3d").transform().position().z, 0.0f);
    EXPECT_EQ(run.game().sceneName(), "gallery");
}

} // namespace
} // namespace quirk::test
