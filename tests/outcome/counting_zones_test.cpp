/*
 * Plays scenes frame by frame and checks the components that count trigger exits, coins, presses,
 * box contacts and bell rings. Except for the bell tests, each test writes its scene as JSON into
 * a TempLevels folder, starts it in a GameRun and then alternates between changing objects and
 * running frames. Results are read from component fields, logs, shownAt and frame-stamped events.
 * The bell tests load level 23 from the levels directory and aim its cannon by screen position.
 */
#include "tests/support/fixture.h"

#include "outcome/counting_zones.h"
#include "outcome/outcome.h"
#include "runtime/physics2d.h"
#include "runtime/physics3d.h"

#include <cmath>

namespace quirk::test {
namespace {

// A fragment of an object list: a test that adds objects has to start its own text with a comma.
// Both panels start hidden, so shownAt gives -1 until one shows.
const char* kPanels = R"({"name": "Win", "active": false}, {"name": "Lose", "active": false})";

// [SECTION] EntryCounter

TEST(EntryCounter, CountsExitsNotEntriesWhateverTheTag) {
    TempLevels lv;
    // The zone reaches from -2 to 2 on both axes, and both bodies start well outside it. Only
    // Passer has a tag, yet exits of either body count.
    lv.scene("s", sceneOf(R"({"name": "Zone", "components": [
          {"type": "BoxCollider2D", "size": [4, 4], "isTrigger": true}, {"type": "EntryCounter"}]},
        {"name": "Stayer", "position": [10, 0, 0], "components": [
          {"type": "CircleCollider2D", "radius": 0.2}, {"type": "Rigidbody2D", "bodyType": "kinematic"}]},
        {"name": "Passer", "tag": "Player", "position": [-10, 0, 0], "components": [
          {"type": "CircleCollider2D", "radius": 0.2}, {"type": "Rigidbody2D", "bodyType": "kinematic"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    auto& counter = run.get<EntryCounter>("/Zone");
    // Set before the first frame, so it must not survive: the component puts Count back to 0 as it
    // starts.
    counter.Count = 9;
    run.frames(2);
    EXPECT_EQ(counter.Count, 0); // reset at started
    auto moveAndStep = [&](const char* path, Vec3 to) {
        run.at(path).transform().setPosition(to);
        run.frames(3);
    };
    moveAndStep("/Stayer", {0.5f, 0, 0}); // enters and stays
    EXPECT_EQ(counter.Count, 0);
    moveAndStep("/Passer", {-1, 0, 0});
    moveAndStep("/Passer", {-10, 0, 0});
    EXPECT_EQ(counter.Count, 1);
    moveAndStep("/Passer", {1, 1, 0});
    moveAndStep("/Passer", {10, 10, 0});
    EXPECT_EQ(counter.Count, 2);
    EXPECT_EQ(run.logs(), (std::vector<std::string>{"1Zone", "2Zone"}));

    counter.Count = 255; // wraps
    // Stayer leaves for the first time only now; its entry counted nothing. Count is eight bits
    // wide, so 255 + 1 gives 0.
    moveAndStep("/Stayer", {20, 0, 0});
    EXPECT_EQ(counter.Count, 0);
    EXPECT_EQ(run.logs().back(), "0Zone");
}

// [SECTION] result1

struct JudgeCase {
    const char* what;
    // The first area is full at maxCount. The second area's count is then held against minCount:
    // at or below it wins, above it loses.
    int maxCount, minCount;
    int firstCountAt;     // frame at which the first area reaches maxCount (0: never set)
    int secondBefore;     // second area's count when the first area reaches maxCount
    int secondDuringWait; // exits added to the second area 1 s into the wait
    const char* shown;    // "Win", "Lose" or ""
};

// Counts are written straight into the counters, so the rule is tested apart from the physics. The
// third row shows when the second count is read: 1 at the start of the wait would win, but 1 + 2 =
// 3 is above 2 when the wait ends, so it loses.
TEST(result1, JudgesByTheSecondAreaThreeSecondsAfterTheFirstIsFull) {
    const JudgeCase cases[] = {
        {"equal to minCount wins", 3, 2, 10, 2, 0, "Win"},
        {"one more loses", 3, 2, 10, 3, 0, "Lose"},
        {"exits during the wait count", 3, 2, 10, 1, 2, "Lose"},
        {"maxCount 0 judges from the first frame", 0, 0, 0, 0, 0, "Win"},
        {"never full, never judged", 5, 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        TempLevels lv;
        lv.scene("s", sceneOf(std::string(kPanels) + R"(, {"name": "Judge", "components": [{"type": "result1",
              "winPanl": "/Win", "losePanl": "/Lose", "maxCount": )" +
                              std::to_string(c.maxCount) + R"(, "minCount": )" + std::to_string(c.minCount) +
                              R"(}],
            "children": [
              {"name": "A", "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "EntryCounter"}]},
              {"name": "B", "position": [5, 0, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "EntryCounter"}]}
            ]})"));
        GameRun run(lv.dir());
        run.start("s");
        auto& a = run.get<EntryCounter>("/Judge/A");
        auto& b = run.get<EntryCounter>("/Judge/B");
        // With maxCount 0 the empty first area is already full in frame 1, so the panel is due in
        // frame 181.
        int fullAt = 1;
        if (c.firstCountAt > 0) {
            // Stops one frame short, so that the counts written below are first seen in frame
            // firstCountAt: nine frames run, frame 10 starts the wait and the panel is due in
            // frame 190. Running frames first also gets the counters' reset at start over with,
            // which would wipe these values.
            run.frames(c.firstCountAt - 1);
            a.Count = uint8_t(c.maxCount);
            b.Count = uint8_t(c.secondBefore);
            fullAt = c.firstCountAt;
        }
        run.frames(60);
        b.Count = uint8_t(b.Count + c.secondDuringWait);
        run.frames(400);
        if (!*c.shown) {
            EXPECT_EQ(run.shownAt("/Win"), -1) << c.what;
            EXPECT_EQ(run.shownAt("/Lose"), -1) << c.what;
            // waitingHelp is set when the wait starts and stays set after the judging, so false
            // here means that no wait ever began.
            EXPECT_FALSE(run.get<result1>("/Judge").waitingHelp) << c.what;
            continue;
        }
        const std::string other = std::string(c.shown) == "Win" ? "/Lose" : "/Win";
        EXPECT_EQ(run.shownAt(other), -1) << c.what;
        // Judged in the frame 3 s (180 frames) after the one that started the wait.
        EXPECT_EQ(run.shownAt(std::string("/") + c.shown), fullAt + 180) << c.what;
        EXPECT_TRUE(run.get<result1>("/Judge").waitingHelp) << c.what;
    }
}

// The wait does start, as waitingHelp shows, and four seconds outlast its three. But B carries no
// EntryCounter to judge by, so neither panel may show.
TEST(result1, WithoutASecondCounterShowsNothing) {
    TempLevels lv;
    lv.scene("s", sceneOf(std::string(kPanels) + R"(, {"name": "Judge", "components": [{"type": "result1",
          "winPanl": "/Win", "losePanl": "/Lose"}], "children": [
          {"name": "A", "components": [{"type": "EntryCounter"}]}, {"name": "B"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(4);
    EXPECT_TRUE(run.get<result1>("/Judge").waitingHelp);
    EXPECT_EQ(run.shownAt("/Win"), -1);
    EXPECT_EQ(run.shownAt("/Lose"), -1);
}

// [SECTION] coinsCollector

TEST(coinsCollector, CountsEveryArrivalUntilTheWinPanelShows) {
    TempLevels lv;
    lv.scene("s", sceneOf(std::string(kPanels) + R"(,
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Tally", "components": [{"type": "Text", "text": "0"}]},
          {"name": "Final", "components": [{"type": "Text"}]}]},
        {"name": "Cup", "components": [{"type": "SphereCollider", "radius": 1, "isTrigger": true},
          {"type": "coinsCollector", "winPanl": "/Win", "txt": "/Canvas/Tally", "txtFinal": "/Canvas/Final"}]},
        {"name": "Coin", "position": [10, 0, 0], "components": [
          {"type": "SphereCollider", "radius": 0.3}, {"type": "Rigidbody3D", "isKinematic": true}]},
        {"name": "Other", "position": [-10, 0, 0], "components": [
          {"type": "BoxCollider"}, {"type": "Rigidbody3D", "isKinematic": true}]})"));
    GameRun run(lv.dir());
    run.start("s");
    // One call is one arrival: the object is put at the centre of the cup's trigger and taken out
    // again. It has to leave, since an object that stayed inside could not arrive a second time.
    auto visit = [&](const char* path, Vec3 away) {
        run.at(path).transform().setPosition({0, 0, 0});
        run.frames(3);
        run.at(path).transform().setPosition(away);
        run.frames(3);
    };
    visit("/Coin", {10, 0, 0});
    visit("/Coin", {10, 0, 0}); // the same coin again
    visit("/Other", {-10, 0, 0});
    EXPECT_EQ(run.get<coinsCollector>("/Cup").counter, 3);
    EXPECT_EQ(run.get<Text>("/Canvas/Tally").text, "3");
    EXPECT_EQ(run.get<Text>("/Canvas/Final").text, "Coins Collected : 3");
    run.at("/Win").setActive(true);
    visit("/Coin", {10, 0, 0});
    EXPECT_EQ(run.get<coinsCollector>("/Cup").counter, 3);
    EXPECT_EQ(run.get<Text>("/Canvas/Tally").text, "3");
}

// [SECTION] bbl1

const char* kBubbleScene = R"({"objects": [
    {"name": "Marks", "children": [
      {"name": "M0", "active": false}, {"name": "M1", "active": false}, {"name": "M2", "active": false},
      {"name": "M3", "active": false}, {"name": "M4", "active": false}]},
    {"name": "Bubble", "scale": [0.3, 0.3, 0.3], "components": [
      {"type": "CircleCollider2D", "radius": 2}, {"type": "SpriteRenderer"},
      {"type": "bbl1", "coinCollector": "/Marks"}]}]})";

TEST(bbl1, FivePressesPopTheBubbleIntoTheNextMark) {
    TempLevels lv;
    lv.scene("s", kBubbleScene);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    auto& bubble = run.get<bbl1>("/Bubble");
    auto press = [&] {
        run.tap("/Bubble");
        run.frames(2);
    };
    for (int i = 0; i < 4; ++i)
        press();
    // Each press adds 0.1 to the starting 0.3, so four give 0.7 without a pop. The sum is built up
    // in floats, hence the tolerance.
    EXPECT_NEAR(bubble.scl, 0.7f, 1e-6f);
    EXPECT_FALSE(bubble.gogo);
    EXPECT_FALSE(run.shown("/Marks/M0"));
    const Colour before = run.get<SpriteRenderer>("/Bubble").color;

    // The fifth press makes the pop due; the frame hooks of the same frame (they run
    // after the pointer hooks) pop it.
    run.tap("/Bubble");
    // One frame only, unlike in press(), so a pop put off to the next frame would fail here. The
    // pop also puts the size back to 0.3, ready for the next five presses.
    run.frames(1);
    EXPECT_TRUE(run.shown("/Marks/M0"));
    EXPECT_FALSE(run.shown("/Marks/M1"));
    EXPECT_FLOAT_EQ(bubble.scl, 0.3f);
    EXPECT_EQ(run.at("/Bubble").transform().localScale(), Vec3(0.3f));
    EXPECT_FALSE(bubble.gogo);
    EXPECT_NE(run.get<SpriteRenderer>("/Bubble").color, before);
}

TEST(bbl1, TheFifthPopShowsTheLastMarkAndRemovesTheBubble) {
    TempLevels lv;
    lv.scene("s", kBubbleScene);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    for (int pop = 0; pop < 5; ++pop)
        for (int i = 0; i < 5; ++i) {
            run.tap("/Bubble");
            run.frames(2);
        }
    for (const char* m : {"/Marks/M0", "/Marks/M1", "/Marks/M2", "/Marks/M3", "/Marks/M4"})
        EXPECT_TRUE(run.shown(m)) << m;
    EXPECT_EQ(run.find("/Bubble"), nullptr);
}

TEST(bbl1, PressesAreIgnoredOnceTheLastMarkShows) {
    TempLevels lv;
    lv.scene("s", kBubbleScene);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    run.at("/Marks/M4").setActive(true); // shown by someone else
    // Six presses are one more than a pop needs, so an unchanged scl and a hidden M0 show that
    // none of them was taken.
    for (int i = 0; i < 6; ++i) {
        run.tap("/Bubble");
        run.frames(2);
    }
    EXPECT_FLOAT_EQ(run.get<bbl1>("/Bubble").scl, 0.3f);
    EXPECT_FALSE(run.shown("/Marks/M0"));
}

// [SECTION] deleteBox

std::string boxes(int n, bool hiddenLast) {
    std::string s =
        R"({"name": "Ground", "position": [0, -14, 0], "components": [{"type": "BoxCollider2D", "size": [60, 1]}]})";
    for (int i = 0; i < n; ++i) {
        s += R"(, {"name": "Box)" + std::to_string(i) + R"(")";
        if (hiddenLast && i == n - 1)
            s += R"(, "active": false)";
        s +=
            R"(, "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}, {"type": "deleteBox"}]})";
    }
    return sceneOf(s);
}

TEST(deleteBox, EveryBoxCountsItselfOnceOnItsFirstContact) {
    TempLevels lv;
    lv.scene("s", boxes(5, false));
    GameRun run(lv.dir());
    // count is static: all boxes share it and it outlives a run. The stale value shows that
    // starting boxes set it to 0.
    deleteBox::count = 42; // left over from an earlier scene
    run.start("s");
    run.frames(1);
    EXPECT_EQ(deleteBox::count, 0);
    for (int i = 0; i < 5; ++i) {
        const Vec3 p = run.at("/Box" + std::to_string(i)).transform().position();
        EXPECT_GE(p.x, -8.0f);
        EXPECT_LE(p.x, 8.0f);
        EXPECT_GE(p.y, -11.0f);
        EXPECT_LE(p.y, 25.0f);
    }
    // The longest fall, from 25 to the ground's top at -14 + 0.5 = -13.5, has to fit into these
    // four seconds.
    run.seconds(4);
    EXPECT_EQ(deleteBox::count, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(run.find("/Box" + std::to_string(i)), nullptr);
}

TEST(deleteBox, TwoBoxesTouchingEachOtherBothGo) {
    TempLevels lv;
    lv.scene("s", boxes(2, false));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    // Placed after the first frame, when the boxes have started and count has been reset. They
    // close in at about 5 units a second, so the 1.2 between their centres is used up within 15
    // frames. Twenty frames are too few to reach the ground over 18 units below, so both counts
    // come from this one contact.
    run.at("/Box0").transform().setPosition({0, 5, 0});
    run.at("/Box1").transform().setPosition({0, 6.2f, 0});
    run.get<Rigidbody2D>("/Box1").velocity = Vec2(0, -5); // catches up with the lower box
    run.frames(20);
    EXPECT_EQ(deleteBox::count, 2);
    EXPECT_EQ(run.find("/Box0"), nullptr);
    EXPECT_EQ(run.find("/Box1"), nullptr);
}

TEST(deleteBox, ABoxShownLaterResetsTheCount) {
    TempLevels lv;
    lv.scene("s", boxes(3, true));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(4);
    EXPECT_EQ(deleteBox::count, 2);
    run.at("/Box2").setActive(true);
    // Starting Box2 sets the shared count back to 0 and drops the 2 counted so far, so only its
    // own contact is counted afterwards.
    run.frames(1);
    EXPECT_EQ(deleteBox::count, 0);
    run.seconds(4);
    EXPECT_EQ(deleteBox::count, 1);
}

// [SECTION] tally (the bell of level 23)

// Level 23 as shipped, with the cannon fired from screen x `aimX`: the frames in which the
// shot first touches the bell's trigger and the owl's (-1 for never), seen from the
// shot's own position, and what shows in the frames after.
struct Flight {
    int bellAt = -1, owlAt = -1;
};

// Presses, gives the press a frame, releases, then follows the shot until it is hidden or 360
// frames have passed. Arrivals are worked out from the shot's position and not from what the bell
// or owl does, so a late answer from them can be measured.
Flight fireOnce(GameRun& run, float aimX) {
    run.pressAt({aimX, 400});
    run.frames(1);
    run.release();
    run.frames(1);
    Flight f;
    for (int i = 0; i < 6 * 60 && run.shown("/Shot"); ++i) {
        const float y = run.at("/Shot").transform().position().y;
        const float x = run.at("/Shot").transform().position().x;
        // The 0.25 allows for the shot's own size. It meets the owl from y = -0.15 upwards, as 0.7
        // - 0.6 - 0.25 gives, while its x is within 0.75 of the middle. It meets the bell from y =
        // 1.95, whatever its x. Testing for a negative value keeps the first frame only.
        if (f.owlAt < 0 && std::abs(x) < 0.5f + 0.25f && y + 0.25f >= 0.7f - 0.6f)
            f.owlAt = int(run.frame());
        if (f.bellAt < 0 && y + 0.25f >= 3.0f - 0.8f)
            f.bellAt = int(run.frame());
        run.frames(1);
    }
    return f;
}

// A ring is answered as the shot reaches the bell, not when the next shot is fired: the
// spark shows with its sound and the next little bell lights; the third ring wins.
TEST(BellLevel, EveryRingShowsAndSoundsAsTheShotArrives) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("23");
    run.frames(10);
    for (int ring = 1; ring <= 3; ++ring) {
        SCOPED_TRACE("ring " + std::to_string(ring));
        const size_t soundsBefore = run.events("sound").size();
        const Flight f = fireOnce(run, 646);
        ASSERT_GE(f.bellAt, 0) << "the shot never reached the bell";
        EXPECT_EQ(f.owlAt, -1);
        const int dingAt = run.shownAt("/Judge/Bell/Ding");
        bool dingNow = false;
        // The same spark answers every ring, so the events are searched for a showing within two
        // frames of this arrival.
        for (const auto& e : run.events("active"))
            dingNow |= e["path"] == "/Judge/Bell/Ding" && e["value"] == true &&
                       e["frame"].get<int>() >= f.bellAt && e["frame"].get<int>() <= f.bellAt + 2;
        EXPECT_TRUE(dingNow) << "first spark at " << dingAt << ", the shot arrived at " << f.bellAt;
        const auto sounds = run.events("sound");
        ASSERT_GT(sounds.size(), soundsBefore);
        EXPECT_EQ(sounds[soundsBefore]["path"], "/Judge/Bell/Ding");
        EXPECT_LE(sounds[soundsBefore]["frame"].get<int>(), f.bellAt + 2);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(run.get<Image>("/Canvas/Rings/Ring" + std::to_string(i)).color == colours::white,
                      i <= ring)
                << "little bell " << i;
        if (ring < 3) {
            EXPECT_FALSE(winOnItsWay(run.at("/Canvas")));
        }
    }
    // fireOnce runs on until the shot is gone, which can outlast the wait before the win panel, so
    // the panel may already be up.
    EXPECT_TRUE(winOnItsWay(run.at("/Canvas")) || run.shown("/Canvas/WinPanel"));
    run.seconds(kResultSeconds + 0.1f);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_EQ(run.shownAt("/Canvas/LosePanel"), -1);
}

// A shot into the owl loses there and then, whatever the bell has rung; after that
// the bell answers nothing and cannot win.
TEST(BellLevel, WakingTheOwlLosesAtOnce) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("23");
    run.frames(10);
    fireOnce(run, 646); // one ring first
    const Flight f = fireOnce(run, 540);
    ASSERT_GE(f.owlAt, 0) << "the shot from under the middle missed the owl";
    const int lostAt = run.shownAt("/Canvas/LosePanel");
    ASSERT_GE(lostAt, 0);
    EXPECT_LE(lostAt - f.owlAt, 2) << "the owl's waking is told late";
    EXPECT_EQ(run.get<Text>("/Canvas/LosePanel/Title").text, "Oh no! The owl woke up");
    fireOnce(run, 646);
    fireOnce(run, 646);
    // The ring before the loss and the two shots after it would make the three that win. A count
    // still at 1 shows that the later shots were not taken.
    EXPECT_EQ(run.get<tally>("/Judge").counted, 1);
    run.seconds(3);
    EXPECT_EQ(run.shownAt("/Canvas/WinPanel"), -1);
    EXPECT_FALSE(winOnItsWay(run.at("/Canvas")));
}

} // namespace
} // namespace quirk::test
