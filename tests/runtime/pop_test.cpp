// A popping element's sound: played (and traced) once each time the element appears,
// whether it is shown itself or through a parent.
#include "runtime/pop.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

const char* kScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Group", "children": [
    {"name": "Panel", "active": false, "position": [540, 960, 0], "components": [
      {"type": "Image"}, {"type": "Pop", "sound": "sounds/success"}], "children": [
      {"name": "Sheet", "components": [{"type": "Image"}, {"type": "Pop", "from": 1}]}]}]},
  {"name": "Quiet", "active": false, "components": [{"type": "Pop", "sound": "sounds/failure", "enabled": false}]}]}]})";

class PopSound : public testing::Test {
  protected:
    void SetUp() override {
        lv.withGameAssets().scene("s", kScene);
        run = std::make_unique<GameRun>(lv.dir());
        run->start("s");
        run->frames(2);
    }
    // The frames of the sound events so far, each checked to be the panel's chime.
    std::vector<uint64_t> chimes() {
        std::vector<uint64_t> frames;
        for (const auto& e : run->events("sound")) {
            EXPECT_EQ(e["path"], "/Canvas/Group/Panel");
            EXPECT_EQ(e["clip"], "success");
            frames.push_back(e["frame"].get<uint64_t>());
        }
        return frames;
    }
    TempLevels lv;
    std::unique_ptr<GameRun> run;
};

TEST_F(PopSound, PlaysOncePerShowingAndNotWhileShownOrHidden) {
    EXPECT_TRUE(chimes().empty()) << "a hidden panel is silent at load";
    GameObject& panel = run->at("/Canvas/Group/Panel");
    panel.setActive(true);
    const uint64_t first = run->frame();
    run->frames(30);
    panel.setActive(false);
    run->frames(10);
    panel.setActive(true);
    const uint64_t second = run->frame();
    run->frames(5);
    panel.setActive(true); // already shown: nothing new
    run->frames(5);
    EXPECT_EQ(chimes(), (std::vector<uint64_t>{first, second}));
}

TEST_F(PopSound, ShowingAParentCountsAndADisabledPopIsSilent) {
    GameObject& group = run->at("/Canvas/Group");
    run->at("/Canvas/Group/Panel").setActive(true);
    group.setActive(false);
    run->frames(3);
    group.setActive(true); // the panel appears again through its parent
    run->at("/Canvas/Quiet").setActive(true);
    run->frames(3);
    EXPECT_EQ(chimes().size(), 2u);
}

} // namespace
} // namespace quirk::test
