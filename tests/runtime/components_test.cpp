// User-interface hit testing, buttons' click sounds and the camera's conversions.
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

// Two overlapping canvases: /Back (sorting order -1) and /Front (order 0); elements at
// the screen centre unless placed elsewhere.
const char* kUiScene = R"({"objects": [
  {"name": "Front", "components": [{"type": "Canvas"}], "children": [
    {"name": "Wide", "position": [540, 960, 0], "components": [{"type": "Image", "size": [400, 400]}]},
    {"name": "Label", "position": [540, 960, 0], "components": [{"type": "Text", "size": [400, 400]}]},
    {"name": "Top", "position": [540, 960, 0], "components": [{"type": "Image", "size": [100, 100]}]},
    {"name": "Ghost", "position": [540, 960, 0], "components": [{"type": "Image", "raycastTarget": false}]},
    {"name": "Hidden", "active": false, "position": [540, 960, 0], "components": [{"type": "Image"}]},
    {"name": "Scaled", "position": [100, 100, 0], "scale": [2, 2, 1], "components": [{"type": "Image", "size": [50, 50]}]}]},
  {"name": "Back", "components": [{"type": "Canvas", "sortingOrder": -1}], "children": [
    {"name": "Under", "position": [540, 960, 0], "components": [{"type": "Image", "size": [1000, 1000]}]},
    {"name": "Low", "position": [540, 200, 0], "components": [{"type": "Image", "size": [100, 100]}]}]},
  {"name": "World", "position": [540, 960, 0], "components": [{"type": "Image", "size": [2000, 2000]}]}]})";

TEST(HitTest, FindsTheTopmostLiveTarget) {
    const struct {
        Vec2 at;
        const char* hit; // null: nothing
    } cases[] = {
        {{540, 960}, "/Front/Top"},   // the later sibling is on top; the ghost and the hidden one are skipped
        {{700, 960}, "/Front/Wide"},  // texts are no targets by default
        {{540, 1400}, "/Back/Under"}, // only the back canvas is there
        {{540, 200}, "/Back/Low"},    // a canvas of order -1 still takes presses
        {{148, 148}, "/Front/Scaled"}, {{152, 152}, nullptr}, // scale applies to the size
        {{10, 1910}, nullptr}, // an Image outside any canvas is not user interface
    };
    TempLevels lv;
    lv.scene("s", kUiScene);
    GameRun run(lv.dir());
    run.start("s");
    for (const auto& c : cases) {
        GameObject* hit = ui::hitTest(c.at);
        EXPECT_EQ(hit, c.hit ? run.find(c.hit) : nullptr)
            << c.at.x << "," << c.at.y << " hit " << (hit ? hit->path() : "nothing");
    }
}

// Buttons: /Canvas/Go taps and loads scene "t"; /Canvas/Mute has no click sound;
// /Canvas/Off is not interactable.
const char* kButtons = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Go", "position": [300, 960, 0], "components": [{"type": "Image", "size": [200, 200]},
    {"type": "Button", "clickSound": "sounds/tap",
     "onClick": [{"target": "/Canvas/Go", "type": "loadSinName", "call": "LoadWithSceneName", "arg": "t"}]},
    {"type": "loadSinName"}]},
  {"name": "Mute", "position": [780, 960, 0], "components": [{"type": "Image", "size": [200, 200]}, {"type": "Button"}]},
  {"name": "Off", "position": [540, 400, 0], "components": [{"type": "Image", "size": [200, 200]},
    {"type": "Button", "clickSound": "sounds/tap", "interactable": false}]}]}]})";

TEST(ButtonSound, AClickPlaysTheClickSoundOnceBeforeWhatTheClickDoes) {
    const struct {
        const char* name;
        std::vector<Vec2> pointer; // pressed at the first point, moved through the others, released
        bool sound;
    } cases[] = {
        {"a click", {{300, 960}}, true},
        {"pressed on it, released off it", {{300, 960}, {540, 1500}}, false},
        {"a button without a click sound", {{780, 960}}, false},
        {"a button that is not interactable", {{540, 400}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempLevels lv;
        lv.withGameAssets().scene("s", kButtons).scene("t", R"({"objects": []})");
        GameRun run(lv.dir());
        run.start("s");
        run.frames(2);
        run.pressAt(c.pointer.front());
        run.frames(1);
        for (size_t i = 1; i < c.pointer.size(); ++i) {
            run.moveTo(c.pointer[i]);
            run.frames(1);
        }
        run.release();
        run.frames(1);
        const uint64_t releasedAt = run.frame();
        run.frames(2);
        const auto sounds = run.events("sound");
        if (!c.sound) {
            EXPECT_TRUE(sounds.empty()) << sounds.front().dump();
            continue;
        }
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0]["path"], "/Canvas/Go");
        EXPECT_EQ(sounds[0]["clip"], "tap");
        EXPECT_EQ(sounds[0]["frame"], releasedAt);
        // Heard before the click's own work (here a load, in the same frame).
        std::vector<std::string> order;
        for (const auto& e : run.allEvents())
            if (e["event"] == "sound" || e["event"] == "load")
                order.push_back(e["event"]);
        EXPECT_EQ(order, (std::vector<std::string>{"sound", "load"}));
        EXPECT_EQ(run.game().sceneName(), "t");
    }
}

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
    TempLevels lv;
    lv.scene("o", R"({"camera": {"size": 5, "position": [1, 2, -10]}, "objects": []})")
        .scene("p", R"({"camera": {"projection": "perspective", "fieldOfView": 60, "position": [0, 0, -10]},
          "objects": []})");
    for (const char* scene : {"o", "p"}) {
        GameRun run(lv.dir());
        run.start(scene);
        const Camera& cam = *mainCamera();
        const Vec3 centre = cam.worldToScreen({1, 2, 0});
        if (std::string(scene) == "o") {
            EXPECT_NEAR(centre.x, 540, 1e-3);
            EXPECT_NEAR(centre.y, 960, 1e-3);
            EXPECT_NEAR(cam.worldToScreen({1, 7, 0}).y, 1920, 1e-3); // size is half the height
        }
        for (Vec3 w : {Vec3(1, 2, 0), Vec3(-3, 4, 2), Vec3(2.5f, -1, 5)}) {
            const Vec3 s = cam.worldToScreen(w);
            const Vec3 back = cam.screenToWorld(s);
            EXPECT_NEAR(back.x, w.x, 1e-3) << scene;
            EXPECT_NEAR(back.y, w.y, 1e-3) << scene;
            EXPECT_NEAR(back.z, w.z, 1e-3) << scene;
        }
    }
}

} // namespace
} // namespace quirk::test

namespace quirk::test {
namespace {

// A buzz that plays on awake, hidden at first; a button whose click taps; a panel that pops
// with a chime.
const char* kSounds = R"({"objects": [
  {"name": "Buzz", "active": false, "components": [
    {"type": "AudioSource", "clip": "sounds/failure", "playOnAwake": true}]},
  {"name": "Hum", "components": [{"type": "AudioSource", "clip": "sounds/whoosh", "playOnAwake": true}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Go", "position": [540, 960, 0], "components": [
      {"type": "Image", "size": [300, 300]}, {"type": "Button", "clickSound": "sounds/tap"}]},
    {"name": "Panel", "active": false, "position": [540, 500, 0], "components": [
      {"type": "Image"}, {"type": "Pop", "sound": "sounds/success"}]}]}]})";

size_t soundsOf(GameRun& run, const std::string& path) {
    size_t n = 0;
    for (auto& e : run.events("sound"))
        n += e["path"] == path;
    return n;
}

TEST(AudioSource, PlayOnAwakePlaysEachTimeItsObjectIsShown) {
    TempLevels lv;
    lv.withGameAssets().scene("s", kSounds);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    EXPECT_EQ(soundsOf(run, "/Hum"), 1u) << "once when it joins the scene active";
    EXPECT_EQ(soundsOf(run, "/Buzz"), 0u) << "not while hidden";
    for (size_t shown = 1; shown <= 2; ++shown) {
        run.find("/Buzz")->setActive(true);
        run.frames(1);
        EXPECT_EQ(soundsOf(run, "/Buzz"), shown);
        run.find("/Buzz")->setActive(false);
        run.frames(1);
        EXPECT_EQ(soundsOf(run, "/Buzz"), shown) << "hiding plays nothing";
    }
    EXPECT_EQ(soundsOf(run, "/Hum"), 1u);
}

// The sound switch: 1 under "mute" silences every kind of sound (sources, click sounds,
// pop sounds) and nothing else; any other value leaves sound on.
TEST(AudioSource, TheSoundSwitchSilencesEverySoundAndNothingElse) {
    for (int mute : {0, 1, 2}) {
        SCOPED_TRACE("mute " + std::to_string(mute));
        TempLevels lv;
        lv.withGameAssets().scene("s", kSounds);
        GameRun run(lv.dir());
        run.game().setInt(kSoundOffKey, mute);
        run.start("s");
        run.frames(1);
        run.find("/Buzz")->setActive(true);
        run.find("/Canvas/Panel")->setActive(true);
        run.tap("/Canvas/Go");
        run.frames(3);
        EXPECT_TRUE(run.shown("/Canvas/Panel"));
        EXPECT_EQ(run.events("sound").size(), mute == 1 ? 0u : 4u);
    }
}

} // namespace
} // namespace quirk::test

namespace quirk::test {
namespace {

// A tap on a world object that shows a panel: the panel's button, now under the finger,
// is not pressed by that touch, and its release clicks nothing. A second tap does.
TEST(PointerOrder, APanelShownByAWorldPressIsNotPressedByTheSameTouch) {
    TempLevels lv;
    lv.scene("s", R"({"objects": [
        {"name": "Crate", "components": [{"type": "BoxCollider2D", "size": [2, 2]},
                                         {"type": "onClkShowObj", "cross": "/Canvas/Panel"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Panel", "active": false, "children": [
            {"name": "Go", "position": [540, 960, 0], "components": [{"type": "Image", "size": [300, 300]},
              {"type": "Button", "onClick": [{"target": "/Canvas/Panel/Go", "type": "loadSinName",
                                              "call": "LoadWithSceneName", "arg": "t"}]},
              {"type": "loadSinName"}]}]}]}]})")
        .scene("t", R"({"objects": []})");
    GameRun run(lv.dir());
    run.start("s");
    run.frames(2);
    run.pressAt({540, 960});
    run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/Panel"));
    run.release();
    run.frames(2);
    EXPECT_EQ(run.game().sceneName(), "s") << "the touch that showed the panel clicked its button";
    run.pressAt({540, 960});
    run.frames(1);
    run.release();
    run.frames(2);
    EXPECT_EQ(run.game().sceneName(), "t");
}

} // namespace
} // namespace quirk::test
