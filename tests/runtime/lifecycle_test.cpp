// Hook order and activation rules, timed routines and destroy timing, observed
// through a probe behaviour that records every hook it gets.
#include "app/game_types.h"
#include "runtime/types.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

std::vector<std::string>& hookLog() {
    static std::vector<std::string> log;
    return log;
}

// Records "<object name>.<hook>" for every hook but frame / lateFrame, which it counts.
class HookProbe : public Behaviour {
  public:
    int frames = 0, lateFrames = 0;
    void created() override { rec("created"); }
    void activated() override { rec("activated"); }
    void deactivated() override { rec("deactivated"); }
    void started() override { rec("started"); }
    void frame() override {
        if (frames++ == 0)
            rec("frame");
    }
    void lateFrame() override { ++lateFrames; }

  private:
    void rec(const char* hook) { hookLog().push_back(object().name() + "." + hook); }
};

// A behaviour without any frame hook, and one that shows an object in its frame.
class Quiet : public Behaviour {};
class Shower : public Behaviour {
  public:
    ObjectRef target;
    void frame() override {
        if (target)
            target->setActive(true);
    }
    static void describe(Fields<Shower>& f) { f.field("target", &Shower::target); }
};

// In its first frame, hides the objects of its list (one before it in the frame order and
// one after it).
class Hider : public Behaviour {
  public:
    ObjectRef first, second;
    bool done = false;
    void frame() override {
        if (done)
            return;
        done = true;
        first->setActive(false);
        second->setActive(false);
    }
    static void describe(Fields<Hider>& f) {
        f.field("first", &Hider::first).field("second", &Hider::second);
    }
};

// Counts routine steps: `ticker` every 0.5 s; `selfHider` hides its own object in its
// first step and would go on afterwards.
class Ticker : public Behaviour {
  public:
    int ticks = 0, afterHide = 0, afterLoad = 0;
    std::string mode = "ticker";
    static void describe(Fields<Ticker>& f) { f.field("mode", &Ticker::mode); }
    void started() override {
        if (mode == "ticker")
            start(tick());
        if (mode == "selfHider")
            start(hideSelf());
        if (mode == "loader")
            start(loadThenWait());
    }
    Routine tick() {
        for (;;) {
            co_await wait(0.5f);
            ++ticks;
        }
    }
    Routine hideSelf() {
        co_await wait(0.5f);
        gameObject().setActive(false);
        co_await wait(0.0f);
        ++afterHide;
    }
    Routine loadThenWait() {
        co_await wait(0.5f);
        game().loadScene("other");
        co_await wait(0.0f);
        ++afterLoad;
    }
};

void registerProbes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    registerGameTypes();
    types().add<HookProbe>("HookProbe");
    types().add<Quiet>("Quiet");
    types().add<Shower>("Shower");
    types().add<Ticker>("Ticker");
    types().add<Hider>("Hider");
}

// A shown, B its child, C hidden, D with a disabled probe, E shown during frame 1.
const char* kProbeScene = R"({"objects": [
  {"name": "A", "components": [{"type": "HookProbe"}], "children": [
    {"name": "B", "components": [{"type": "HookProbe"}]}]},
  {"name": "C", "active": false, "components": [{"type": "HookProbe"}]},
  {"name": "D", "components": [{"type": "HookProbe", "enabled": false}]},
  {"name": "E", "active": false, "components": [{"type": "HookProbe"}]},
  {"name": "S", "components": [{"type": "Shower", "target": "/E"}]}
]})";

struct HookTest : ::testing::Test {
    TempLevels lv;
    std::unique_ptr<GameRun> run;
    void SetUp() override {
        registerProbes();
        hookLog().clear();
        lv.scene("probe", kProbeScene).scene("other", R"({"objects": []})");
        run = std::make_unique<GameRun>(lv.dir());
        run->start("probe");
    }
    HookProbe& probe(const std::string& path) { return run->get<HookProbe>(path); }
    std::vector<std::string> take() { return std::exchange(hookLog(), {}); }
};

TEST_F(HookTest, LoadingSceneRunsCreatedThenActivatedThenStartedThenFrame) {
    // The load itself (frame 0): created of every shown object, the disabled one too,
    // then activated of the enabled ones; nothing for hidden objects.
    EXPECT_EQ(take(), (std::vector<std::string>{"A.created", "B.created", "D.created", "A.activated",
                                                "B.activated"}));
    run->frames(1);
    // Frame 1: started once, before the first frame; E, shown by S's frame hook, gets
    // created and activated at once and starts in the next frame.
    EXPECT_EQ(take(), (std::vector<std::string>{"A.started", "B.started", "A.frame", "B.frame", "E.created",
                                                "E.activated"}));
    EXPECT_EQ(probe("/E").frames, 0);
    run->frames(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"E.started", "E.frame"}));
    EXPECT_EQ(probe("/A").frames, 3);
    EXPECT_EQ(probe("/A").lateFrames, 3);
    EXPECT_EQ(probe("/C").frames, 0);
    EXPECT_EQ(probe("/D").frames, 0);
}

TEST_F(HookTest, ReactivationCallsActivatedAgainButNotStarted) {
    run->frames(2);
    take();
    run->at("/A").setActive(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"A.deactivated", "B.deactivated"}));
    run->frames(2);
    EXPECT_EQ(probe("/A/B").frames, 2);
    run->at("/A").setActive(true);
    run->frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"A.activated", "B.activated"}));
    EXPECT_EQ(probe("/A/B").frames, 3);
}

TEST_F(HookTest, DisabledBehaviourGetsItsFirstHooksWhenEnabled) {
    run->frames(3);
    EXPECT_EQ(probe("/D").frames, 0);
    take();
    probe("/D").setEnabled(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"D.activated"}));
    run->frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"D.started", "D.frame"}));
    probe("/D").setEnabled(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"D.deactivated"}));
    run->frames(1);
    EXPECT_EQ(probe("/D").frames, 1);
}

// Behaviours that leave the frame lists inside a frame hook: one already called this frame
// keeps its call, one not yet called gets none (nor a late frame), and once shown again
// each is called exactly once a frame, the places they left being gone.
TEST(FrameLists, LeavingInsideAFrameAndComingBack) {
    registerProbes();
    TempLevels lv;
    lv.scene("s", R"({"objects": [
      {"name": "Before", "components": [{"type": "HookProbe"}]},
      {"name": "H", "components": [{"type": "Hider", "first": "/Before", "second": "/After"}]},
      {"name": "After", "components": [{"type": "HookProbe"}]},
      {"name": "Last", "components": [{"type": "HookProbe"}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1); // starts, the first frame hooks and the hiding
    auto& before = run.get<HookProbe>("/Before");
    auto& after = run.get<HookProbe>("/After");
    auto& last = run.get<HookProbe>("/Last");
    EXPECT_EQ(before.frames, 1);
    EXPECT_EQ(before.lateFrames, 0);
    EXPECT_EQ(after.frames, 0);
    EXPECT_EQ(after.lateFrames, 0);
    EXPECT_EQ(last.frames, 1);
    EXPECT_EQ(last.lateFrames, 1);
    run.frames(2);
    EXPECT_EQ(before.frames, 1);
    EXPECT_EQ(last.frames, 3);
    run.at("/After").setActive(true);
    run.at("/Before").setActive(true);
    run.frames(3);
    EXPECT_EQ(before.frames, 4);
    EXPECT_EQ(before.lateFrames, 3);
    EXPECT_EQ(after.frames, 3);
    EXPECT_EQ(after.lateFrames, 3);
    EXPECT_EQ(last.frames, 6);
    EXPECT_EQ(last.lateFrames, 6);
}

// The lifecycle keeps each behaviour's record apart and reuses the records of destroyed
// ones: a behaviour made after others were destroyed starts fresh, and the places the
// destroyed ones left in the frame lists are not its own.
TEST_F(HookTest, ABehaviourMadeAfterDestroyedOnesGetsItsOwnFirstHooks) {
    run->frames(2);
    run->game().destroy(&run->at("/A")); // A and B, both started and in the frame lists
    run->frames(1);
    take();
    GameObject* n = run->game().createObject("N");
    auto* fresh = n->add<HookProbe>();
    EXPECT_FALSE(fresh->isStarted());
    EXPECT_EQ(take(), (std::vector<std::string>{"N.created", "N.activated"}));
    run->frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"N.started", "N.frame"}));
    EXPECT_TRUE(fresh->isStarted());
    n->setActive(false);
    run->frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"N.deactivated"}));
    EXPECT_EQ(fresh->frames, 1);
    EXPECT_EQ(probe("/E").frames, 4); // its place kept through the compaction
}

TEST_F(HookTest, HiddenObjectShownLaterIsCreatedThenStarts) {
    run->frames(2);
    take();
    run->at("/C").setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"C.created", "C.activated"}));
    run->frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"C.started", "C.frame"}));
}

TEST_F(HookTest, ShownAndHiddenBeforeItsFirstFrameNeverStarts) {
    run->at("/C").setActive(true);
    run->at("/C").setActive(false);
    run->frames(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"A.created", "B.created", "D.created", "A.activated",
                                                "B.activated", "C.created", "C.activated", "C.deactivated",
                                                "A.started", "B.started", "A.frame", "B.frame", "E.created",
                                                "E.activated", "E.started", "E.frame"}));
}

TEST_F(HookTest, ReparentingUnderAHiddenParentDeactivates) {
    run->frames(1);
    take();
    run->at("/A/B").setParent(&run->at("/C"));
    EXPECT_EQ(take(), (std::vector<std::string>{"B.deactivated"}));
    run->at("/C").setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"C.created", "C.activated", "B.activated"}));
}

TEST_F(HookTest, HookMaskHoldsExactlyTheOverriddenHooks) {
    EXPECT_EQ(types().find("Quiet")->hooks, 0u);
    EXPECT_EQ(types().find("HookProbe")->hooks & hook::frame, unsigned(hook::frame));
    EXPECT_EQ(types().find("Shower")->hooks, unsigned(hook::frame));
}

// [SECTION] Routines

struct RoutineTest : ::testing::Test {
    TempLevels lv;
    std::unique_ptr<GameRun> run;
    void start(const std::string& mode) {
        registerProbes();
        lv.scene("r", R"({"objects": [{"name": "T", "components": [{"type": "Ticker", "mode": ")" + mode +
                          R"("}]}]})")
            .scene("other", R"({"objects": []})");
        run = std::make_unique<GameRun>(lv.dir());
        run->start("r");
    }
    Ticker& ticker() { return run->get<Ticker>("/T"); }
};

TEST_F(RoutineTest, WaitsInGameSeconds) {
    start("ticker");
    run->frames(30); // started at frame 1: the first step is due half a second later
    EXPECT_EQ(ticker().ticks, 0);
    run->frames(1);
    EXPECT_EQ(ticker().ticks, 1);
    run->seconds(1.0f);
    EXPECT_EQ(ticker().ticks, 3);
}

TEST_F(RoutineTest, HidingStopsForGood) {
    start("ticker");
    run->seconds(0.6f);
    EXPECT_EQ(ticker().ticks, 1);
    run->at("/T").setActive(false);
    EXPECT_EQ(run->game().routineCount(), 0);
    run->seconds(1.0f);
    run->at("/T").setActive(true); // showing again does not resume it
    run->seconds(2.0f);
    EXPECT_EQ(ticker().ticks, 1);
}

TEST_F(RoutineTest, DestroyingStops) {
    start("ticker");
    run->seconds(0.6f);
    run->game().destroy(&run->at("/T"));
    run->frames(1);
    EXPECT_EQ(run->find("/T"), nullptr);
    EXPECT_EQ(run->game().routineCount(), 0);
    run->seconds(1.0f); // under the sanitizers: no resumption of a freed routine
}

TEST_F(RoutineTest, RoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
    start("selfHider");
    run->seconds(2.0f);
    EXPECT_FALSE(run->shown("/T"));
    EXPECT_EQ(ticker().afterHide, 0);
    EXPECT_EQ(run->game().routineCount(), 0);
}

TEST_F(RoutineTest, SceneLoadEndsTheRoutinesOfTheLeavingScene) {
    start("loader");
    run->seconds(1.0f);
    EXPECT_EQ(run->game().sceneName(), "other");
    EXPECT_EQ(run->game().routineCount(), 0);
}

// [SECTION] Destroying

TEST(Destroy, AtTheEndOfTheFrameAndRefsReadEmptyAfter) {
    TempLevels lv;
    lv.scene("d", R"({"objects": [{"name": "P", "children": [{"name": "K"}]}]})");
    GameRun run(lv.dir());
    run.start("d");
    run.frames(1);
    ObjectRef p = &run.at("/P");
    ObjectRef k = &run.at("/P/K");
    run.game().destroy(p.get());
    EXPECT_TRUE(p); // still there for the rest of the frame
    EXPECT_NE(run.find("/P/K"), nullptr);
    run.frames(1);
    EXPECT_FALSE(p);
    EXPECT_FALSE(k);
    EXPECT_EQ(p.get(), nullptr);
    EXPECT_EQ(run.find("/P"), nullptr);
    ASSERT_EQ(run.events("destroy").size(), 1u);
    EXPECT_EQ(run.events("destroy")[0]["path"], "/P");
    EXPECT_EQ(run.events("destroy")[0]["frame"], 2);
    // A new object in the freed slot is not the old reference.
    run.game().createObject("New");
    EXPECT_FALSE(p);
    EXPECT_FALSE(k);
}

struct DelayCase {
    const char* name;
    std::vector<std::pair<float, float>> requests; // (at game second, delay)
    float goneAt;                                  // game second at which it is gone
};

class DelayedDestroy : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedDestroy, GoesAtTheEarliestRequestedTime) {
    const DelayCase& c = GetParam();
    TempLevels lv;
    lv.scene("d", R"({"objects": [{"name": "X"}]})");
    GameRun run(lv.dir());
    run.start("d");
    const float dt = 0.05f;
    double goneClock = -1;
    for (int f = 1; f <= 200 && goneClock < 0; ++f) {
        for (auto [at, delay] : c.requests)
            if (std::abs(run.game().clock() - double(at)) < 1e-6)
                run.game().destroy(run.find("/X"), delay);
        run.frames(1, dt);
        if (!run.find("/X"))
            goneClock = run.game().clock();
    }
    EXPECT_NEAR(goneClock, c.goneAt, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, DelayedDestroy,
    ::testing::Values(DelayCase{"one", {{0.5f, 1.0f}}, 1.5f},
                      DelayCase{"laterLongerDoesNotPostpone", {{0.5f, 1.0f}, {1.0f, 2.0f}}, 1.5f},
                      DelayCase{"laterShorterComesFirst", {{0.5f, 2.0f}, {1.0f, 0.25f}}, 1.25f},
                      DelayCase{"immediateOverridesDelayed", {{0.5f, 2.0f}, {1.0f, 0.0f}}, 1.05f}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace quirk::test
