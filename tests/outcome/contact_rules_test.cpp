/*
 * Runs contact, overlap and timer rules in small headless scenes and checks what they show, remove
 * and log. The contact tests share dropScene, which lets a tagged ball fall onto a block that
 * carries the rule under test. PlayerMiddle is steered indirectly, by moving the four objects
 * whose centre it follows, so that it enters or leaves the trigger areas. Delays are checked in
 * frames, often read back from the run's record of log lines and shown objects. Levels and run are
 * built anew for each case, so no state carries over.
 */
#include "tests/support/fixture.h"

#include "outcome/contact_rules.h"
#include "runtime/physics2d.h"

namespace quirk::test {
namespace {

// Gives the frame of the first log line equal to the text, or -1 if there is none, so a test can
// run frames until the result is no longer negative.
int firstLogAt(const GameRun& run, const std::string& text) {
    for (const auto& e : run.events("log"))
        if (e["text"] == text)
            return e["frame"].get<int>();
    return -1;
}

int logCount(const GameRun& run, const std::string& text) {
    const auto logs = run.logs();
    return int(std::count(logs.begin(), logs.end(), text));
}

// A ball of the given tag dropped onto a rule's block.
std::string dropScene(const std::string& rule, const std::string& ballTag, bool firstShown) {
    // The rule must be one whole component object, since it is pasted behind the collider in the
    // block's list. The block's top is at 0.5 and the ball's lowest point at 1, so the ball falls
    // half a unit before it touches.
    return sceneOf(std::string(R"({"name": "First", "active": )") + (firstShown ? "true" : "false") + R"(},
        {"name": "Second", "active": false},
        {"name": "Block", "components": [{"type": "BoxCollider2D", "size": [6, 1]}, )" +
                   rule + R"(]},
        {"name": "Ball", "tag": ")" +
                   ballTag + R"(", "position": [0, 1.5, 0], "components": [
          {"type": "CircleCollider2D", "radius": 0.5}, {"type": "Rigidbody2D"}]})");
}

// [SECTION] col

struct ColCase {
    const char* what;
    const char* ballTag;
    bool firstShown;
    // The delOnCol test reuses this struct and reads this field as whether the block is removed.
    bool secondShown;
};

TEST(col, ShowsSecondOnATaggedContactUnlessFirstShows) {
    const ColCase cases[] = {
        {"tagged contact", "Player", false, true},
        {"another tag", "Enemy", false, false},
        {"tag compared exactly", "player", false, false},
        {"first already showing", "Player", true, false},
    };
    for (const auto& c : cases) {
        TempLevels lv;
        lv.scene("s",
                 dropScene(R"({"type": "col", "first": "/First", "second": "/Second", "tagRa": "Player"})",
                           c.ballTag, c.firstShown));
        GameRun run(lv.dir());
        run.start("s");
        run.seconds(1);
        EXPECT_EQ(run.shown("/Second"), c.secondShown) << c.what;
        // The ball comes to rest on the block, yet the line is written just once: the rule answers
        // the start of a contact, not its duration.
        EXPECT_EQ(logCount(run, "ko"), c.secondShown ? 1 : 0) << c.what;
    }
}

TEST(col, AContactThatBeganWhileFirstShowedDoesNotRetry) {
    TempLevels lv;
    lv.scene("s", dropScene(R"({"type": "col", "first": "/First", "second": "/Second", "tagRa": "Player"})",
                            "Player", true));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(1); // landed and resting
    // Hiding First while the ball still rests on the block starts no new contact, so the rule is
    // not asked again.
    run.at("/First").setActive(false);
    run.seconds(1);
    EXPECT_FALSE(run.shown("/Second"));
}

// [SECTION] colStay

const char* kColStay = R"({"type": "colStay", "first": "/First", "second": "/Second", "tagRa": "Player"})";

TEST(colStay, ALastingContactArmsAfterOneHundredFramesThenShowsSecond) {
    TempLevels lv;
    lv.scene("s", dropScene(kColStay, "Player", false));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(4);
    const int counting = firstLogAt(run, "===0"); // the first lasting contact
    ASSERT_GT(counting, 0);
    // Its four lines, in order.
    auto logs = run.logs();
    auto it = std::find(logs.begin(), logs.end(), "===0");
    ASSERT_LE(std::distance(it, logs.end()), long(logs.size()));
    // The count is logged before it goes up, which is why the first contact writes 0 and the
    // following frame 1.
    EXPECT_EQ(std::vector<std::string>(it, it + 4),
              (std::vector<std::string>{"===0", "gogo1False", "False", "False"}));
    EXPECT_EQ(firstLogAt(run, "===1"), counting + 1);
    // 100 frames counted, the first in the frame of that contact.
    EXPECT_EQ(firstLogAt(run, "am i here"), counting + 99);
    // If counting began in frame 30, the rule would be armed in frame 129 and Second would show in
    // frame 130 or 131.
    const int shown = run.shownAt("/Second");
    EXPECT_GE(shown, counting + 100);
    EXPECT_LE(shown, counting + 101); // the next step with the contact
    EXPECT_EQ(firstLogAt(run, "pro55blem"), shown);
    EXPECT_TRUE(run.get<colStay>("/Block").gogo1);
    EXPECT_EQ(run.get<colStay>("/Block").bt, 100);
    EXPECT_GT(logCount(run, "am i here"), 100); // written every frame once armed
}

TEST(colStay, TheCountdownRunsOnAfterTheContactEnds) {
    TempLevels lv;
    lv.scene("s", dropScene(kColStay, "Player", false));
    GameRun run(lv.dir());
    run.start("s");
    while (firstLogAt(run, "===0") < 0)
        run.frames(1);
    const int counting = firstLogAt(run, "===0");
    // Lift the ball away and hold it there.
    run.get<Rigidbody2D>("/Ball").bodyType = "kinematic";
    run.at("/Ball").transform().setPosition({0, 8, 0});
    // 150 frames outlast the count of 100, so it completes while the ball is in the air. As a
    // kinematic body the ball does not fall back meanwhile.
    run.frames(150);
    EXPECT_EQ(firstLogAt(run, "am i here"), counting + 99);
    EXPECT_FALSE(run.shown("/Second"));
    // Back on the block, the first continuing contact shows second.
    run.get<Rigidbody2D>("/Ball").bodyType = "dynamic";
    // At y 1 the ball's lowest point is level with the block's top at 0.5, so they touch almost at
    // once. Ten frames are enough because the rule is already armed and does not count again.
    run.at("/Ball").transform().setPosition({0, 1.0f, 0});
    run.frames(10);
    EXPECT_TRUE(run.shown("/Second"));
}

TEST(colStay, ArmedItShowsNothingWhileFirstShows) {
    TempLevels lv;
    lv.scene("s", dropScene(kColStay, "Player", true));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(4);
    EXPECT_TRUE(run.get<colStay>("/Block").gogo1);
    // The line is written even though nothing gets shown, so it marks an armed contact and not a
    // successful one.
    EXPECT_GT(logCount(run, "pro55blem"), 0);
    EXPECT_FALSE(run.shown("/Second"));
}

TEST(colStay, ContactsOfAnotherTagAreIgnored) {
    TempLevels lv;
    lv.scene("s", dropScene(kColStay, "Enemy", false));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(3);
    // An empty log means that the tag is checked before anything is logged or counted.
    EXPECT_TRUE(run.logs().empty());
    EXPECT_FALSE(run.get<colStay>("/Block").gogo);
}

// [SECTION] delOnCol and delMi

TEST(delOnCol, RemovesItsObjectOnAnExactTagMatch) {
    const ColCase cases[] = {
        {"same tag", "Player", false, true},
        {"other case", "PLAYER", false, false},
        {"untagged", "Untagged", false, false},
    };
    for (const auto& c : cases) {
        TempLevels lv;
        lv.scene("s", dropScene(R"({"type": "delOnCol", "tagRa": "Player"})", c.ballTag, false));
        GameRun run(lv.dir());
        run.start("s");
        run.seconds(1);
        EXPECT_EQ(run.find("/Block") == nullptr, c.secondShown) << c.what;
    }
}

TEST(delMi, RemovesItsObjectSecondsAfterItsFirstFrame) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Now", "components": [{"type": "delMi", "seconds": 0}]},
        {"name": "Later", "components": [{"type": "delMi", "seconds": 2}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    EXPECT_EQ(run.find("/Now"), nullptr); // at the end of its first frame
    ASSERT_EQ(run.events("destroy").size(), 1u);
    EXPECT_EQ(run.events("destroy")[0]["frame"], 1);
    // Asked for in frame 1, the removal is due 2 x 60 = 120 frames later, in frame 121. These 119
    // frames end at frame 120, the last one with the object in place.
    run.frames(119);
    EXPECT_NE(run.find("/Later"), nullptr); // asked again every frame, not postponed
    run.frames(1);
    EXPECT_EQ(run.find("/Later"), nullptr);
}

// [SECTION] PlayerMiddle

const char* kMiddleScene = R"({"objects": [
    {"name": "Win", "active": false}, {"name": "Lose", "active": false},
    {"name": "Goal", "tag": "Finish", "position": [10, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]},
    {"name": "Pit", "tag": "Respawn", "position": [-10, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]},
    {"name": "G1", "position": [-1, -1, 3]}, {"name": "G2", "position": [1, -1, -2]},
    {"name": "G3", "position": [1, 1, 5]}, {"name": "G4", "position": [-1, 1, 0]},
    {"name": "Player", "position": [0, 0, 7], "components": [
      {"type": "CircleCollider2D", "radius": 0.3}, {"type": "Rigidbody2D", "bodyType": "kinematic"},
      {"type": "PlayerMiddle", "g1": "/G1", "g2": "/G2", "g3": "/G3", "g4": "/G4", "winPanl": "/Win", "losePanl": "/Lose"}]}]})";

// Moves the four corners so that their centre is at (x, y).
void centreAt(GameRun& run, float x, float y) {
    // The offsets add up to zero on both axes, so the mean of the corners is (x, y). Their depths
    // run from 0 to 3 and must not reach the player.
    const float dx[] = {-1, 1, 1, -1}, dy[] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i)
        run.at("/G" + std::to_string(i + 1)).transform().setPosition({x + dx[i], y + dy[i], float(i)});
}

TEST(PlayerMiddle, FollowsTheCentreOfTheFourAtZeroDepth) {
    TempLevels lv;
    lv.scene("s", kMiddleScene);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    EXPECT_EQ(run.at("/Player").transform().position(), Vec3(0, 0, 0));
    run.at("/G1").transform().setPosition({3, 4, 1});
    run.frames(1);
    // x is (3 + 1 + 1 - 1) / 4 = 1 and y is (4 - 1 + 1 + 1) / 4 = 1.25; the corners' depths are
    // left out.
    EXPECT_EQ(run.at("/Player").transform().position(), Vec3(1, 1.25f, 0));
}

TEST(PlayerMiddle, FinishWinsAfterOneSecond) {
    TempLevels lv;
    lv.scene("s", kMiddleScene);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    centreAt(run, 10, 0);
    // Leaves time for the player to follow the corners and for the overlap to be noticed before
    // the delay is measured.
    run.frames(3);
    run.seconds(0.9f);
    EXPECT_FALSE(run.shown("/Win"));
    run.seconds(0.2f);
    EXPECT_TRUE(run.shown("/Win"));
    EXPECT_FALSE(run.shown("/Lose"));
}

TEST(PlayerMiddle, RespawnSoonAfterFinishLosesAndSuppressesTheWin) {
    TempLevels lv;
    lv.scene("s", kMiddleScene);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    centreAt(run, 10, 0);
    run.frames(3);
    run.seconds(0.5f);
    centreAt(run, -10, 0);
    run.frames(3);
    run.seconds(0.2f);
    EXPECT_TRUE(run.shown("/Lose"));
    // The wait begun at the finish would end within these two seconds, so only the loss can have
    // kept the win hidden.
    run.seconds(2);
    EXPECT_FALSE(run.shown("/Win"));
    // A later finish never wins either.
    centreAt(run, 10, 0);
    run.frames(3);
    run.seconds(2);
    EXPECT_FALSE(run.shown("/Win"));
}

TEST(PlayerMiddle, EveryFinishOverlapStartsItsOwnWin) {
    TempLevels lv;
    lv.scene("s", kMiddleScene);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    for (int i = 0; i < 3; ++i) {
        centreAt(run, 10, 0);
        run.frames(3);
        // The player has to leave the goal, because only entering it again starts another wait.
        // The three rounds take 18 frames, 0.3 seconds, so none of the waits has ended when they
        // are counted.
        centreAt(run, 0, 0);
        run.frames(3);
    }
    EXPECT_EQ(run.game().routineCount(), 3);
    run.seconds(1.1f);
    EXPECT_TRUE(run.shown("/Win"));
    EXPECT_EQ(run.game().routineCount(), 0);
}

// [SECTION] timr

TEST(timr, FillsByARandomAmountEachFrameAndWinsTheFrameAfterItIsFull) {
    TempLevels lv;
    // The 0.5 of the image and the 7 of the rule must both be dropped at the start: the loop below
    // measures the first step from 0.
    lv.scene("s", sceneOf(R"({"name": "Win", "active": false},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Bar", "components": [{"type": "Image", "fillAmount": 0.5}, {"type": "timr", "winPanl": "/Win", "fillAmount": 7}]}]})"));
    GameRun run(lv.dir(), 7);
    run.start("s");
    auto& t = run.get<timr>("/Canvas/Bar");
    auto& bar = run.get<Image>("/Canvas/Bar");
    float last = 0;
    int fullAt = -1;
    // Steps of 0.0001 would need about 10000 frames to fill the bar and steps of 0.001 about 1000,
    // which gives the bounds checked after the loop. The limit of 12000 ends it if the bar does
    // not fill.
    for (int f = 1; f <= 12000 && fullAt < 0; ++f) {
        run.frames(1);
        const float step = t.fillAmount - last;
        // The factors 0.999 and 1.001 absorb the float rounding in the difference of two nearly
        // equal fills.
        ASSERT_GE(step, 0.0001f * 0.999f) << "frame " << f;
        ASSERT_LE(step, 0.001f * 1.001f) << "frame " << f;
        ASSERT_EQ(bar.fillAmount, t.fillAmount);
        ASSERT_FALSE(run.shown("/Win")) << "frame " << f;
        last = t.fillAmount;
        if (t.fillAmount > 1)
            fullAt = f;
    }
    ASSERT_GT(fullAt, 1000);
    ASSERT_LT(fullAt, 10000);
    run.frames(1);
    // Fullness is noticed one frame late: the frame that passes 1 only raises the fill, and the
    // next one shows the panel instead of adding more.
    EXPECT_EQ(run.shownAt("/Win"), fullAt + 1);
    EXPECT_EQ(t.fillAmount, last); // full: it grows no more
}

} // namespace
} // namespace quirk::test
