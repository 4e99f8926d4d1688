/*
 * Checks the banner object and the ads layer beneath it, mostly by reading back the events a game
 * run has traced. The banner tests start a small two-scene game, move it on by frames or by
 * writing the "showad" pref, and compare the ad calls, in order, with an expected list. The ads
 * tests call the layer's functions directly and ask which creative is being drawn. Expected lists
 * take banner ids to count from 1, so each test makes its own GameRun before the calls it wants to
 * see.
 */
#include "runtime/ads.h"
#include "shell/banner.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

#include <filesystem>
#include <optional>

namespace quirk::test {
namespace {

// The banner object in a first scene that moves on to "menu", as the game has it.
const char* kFirst = R"({"objects": [
  {"name": "Ads", "components": [{"type": "admob"}]},
  {"name": "Redirect", "components": [{"type": "redirect"}]}]})";

// The game assets hold the house creatives: without them a load finishes and still nothing is
// drawn. Tests declare this before the GameRun, so that the run is destroyed first, while its
// folder still exists.
struct AdLevels {
    TempLevels lv;
    AdLevels() {
        lv.withGameAssets();
        lv.scene("first", kFirst).scene("menu", R"({"objects": [{"name": "Title"}]})");
    }
};

// The `call` of every ad event, in order, with the banner id where there is one.
std::vector<std::string> adCalls(const GameRun& run) {
    std::vector<std::string> calls;
    for (auto& e : run.events("ad")) {
        std::string c = e["call"];
        // "initialize" and "request" carry no banner id and stay bare words; creating banner 1
        // reads "create 1".
        if (e.contains("banner"))
            c += " " + std::to_string(int(e["banner"]));
        calls.push_back(c);
    }
    return calls;
}

using Calls = std::vector<std::string>;
// What one start of the banner object traces. The request is built between creating the view and
// loading it, and belongs to no view, so it has no number.
const Calls kFirstBanner{"initialize", "create 1", "request", "load 1", "show 1"};

TEST(Banner, StartsTheServiceAndShowsOneBannerThatOutlivesSceneLoads) {
    AdLevels a;
    GameRun run(a.lv.dir());
    run.start("first");
    run.seconds(2);
    ASSERT_EQ(run.game().sceneName(), "menu");
    EXPECT_EQ(adCalls(run), kFirstBanner);
    // Indexes follow the list just compared: 0 is the initialize, with the app id, and 1 is the
    // create, with unit, size and position.
    auto ad = run.events("ad");
    EXPECT_EQ(ad[0]["appId"], QUIRK_AD_APP_ID);
    EXPECT_EQ(ad[1]["adUnit"], QUIRK_AD_BANNER_ID);
    EXPECT_EQ(ad[1]["size"], "full-width");
    EXPECT_EQ(ad[1]["position"], "bottom");
    // The object came along to the menu and still holds its banner.
    EXPECT_EQ(run.get<admob>("/Ads").bannerView.id, 1);
    EXPECT_NE(run.find("/Title"), nullptr);
}

// What is under "showad" before a frame, and whether that frame refreshes the banner.
struct ShowadCase {
    // nullopt leaves the key unwritten, which is a different case from a stored 0.
    std::optional<int> value;
    bool served;
    friend std::string caseName(const ShowadCase& c) {
        return c.value ? "value " + std::to_string(*c.value) : "missing";
    }
};

class Showad : public ::testing::TestWithParam<ShowadCase> {};

TEST_P(Showad, OnlyAOneIsServedAndCleared) {
    AdLevels a;
    GameRun run(a.lv.dir());
    run.start("first");
    run.frames(3);
    if (GetParam().value)
        run.game().setInt("showad", *GetParam().value);
    // Counted after the test's own write, so whatever that write traced is left out and a further
    // event can only come from the frame below.
    const size_t prefsBefore = run.events("pref").size();
    run.frames(1);
    // A refresh destroys the old view before it creates the next, so two never stand side by side,
    // and the service is not initialized again.
    const Calls refresh{"destroy 1", "create 2", "request", "load 2", "show 2"};
    Calls expected = kFirstBanner;
    if (GetParam().served)
        expected.insert(expected.end(), refresh.begin(), refresh.end());
    EXPECT_EQ(adCalls(run), expected);
    auto prefs = run.events("pref");
    if (GetParam().served) {
        // Stops on a wrong count, since back() below must be the event that the frame added.
        ASSERT_EQ(prefs.size(), prefsBefore + 1);
        EXPECT_EQ(prefs.back()["key"], "showad");
        EXPECT_EQ(prefs.back()["int"], 0);
    } else {
        EXPECT_EQ(prefs.size(), prefsBefore) << "an unserved value is never cleared";
    }
    // Many frames later nothing else has happened.
    run.frames(300);
    EXPECT_EQ(adCalls(run), expected);
    // A served value now reads 0 and a missing one has nothing to compare, so this covers 0, 2 and
    // -1.
    if (GetParam().value && !GetParam().served) {
        EXPECT_EQ(run.game().getInt("showad"), *GetParam().value);
    }
}

// The values around 1 are near misses: a check for nonzero would serve 2 and -1, and a check for
// above zero would serve 2.
INSTANTIATE_TEST_SUITE_P(Values, Showad,
                         ::testing::Values(ShowadCase{std::nullopt, false}, ShowadCase{0, false},
                                           ShowadCase{1, true}, ShowadCase{2, false}, ShowadCase{-1, false}),
                         CaseName());

TEST(Banner, TwoRequestsBeforeAFrameGiveOneRefreshAndEachReplacesTheLast) {
    AdLevels a;
    GameRun run(a.lv.dir());
    run.start("first");
    run.frames(2);
    // A request is a value under a key, not a queue entry: the second write leaves the same 1, and
    // the next frame finds one refresh to do. The write further down comes after the key was
    // cleared, so it counts again.
    run.game().setInt("showad", 1);
    run.game().setInt("showad", 1);
    run.frames(5);
    run.game().setInt("showad", 1);
    run.frames(1);
    EXPECT_EQ(adCalls(run),
              (Calls{"initialize", "create 1", "request", "load 1", "show 1", "destroy 1", "create 2",
                     "request", "load 2", "show 2", "destroy 2", "create 3", "request", "load 3", "show 3"}));
}

TEST(Banner, ARequestLeftByTheLastRunIsServedByTheFirstFrame) {
    AdLevels a;
    const std::string prefs = a.lv.path("prefs.db");
    {
        // Both runs are given the same prefs file, which carries the 1 across. The inner scope
        // ends this run before the next one opens the file.
        GameRun earlier(a.lv.dir(), 1, prefs);
        earlier.game().setInt("showad", 1);
    }
    GameRun run(a.lv.dir(), 1, prefs);
    run.start("first");
    run.frames(1);
    // The usual first banner still comes up, then the waiting 1 replaces it within the same frame,
    // leaving banner 2.
    EXPECT_EQ(adCalls(run), (Calls{"initialize", "create 1", "request", "load 1", "show 1", "destroy 1",
                                   "create 2", "request", "load 2", "show 2"}));
    EXPECT_EQ(run.game().getInt("showad"), 0);
}

TEST(Banner, ReloadThisRequestsReachTheBanner) {
    // Levels with a reloadThis button: about one start in ten asks for a fresh banner,
    // and the banner object serves every such request.
    AdLevels a;
    a.lv.scene("123", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Levels", "position": [540, 400, 0], "components": [
        {"type": "Image", "size": [300, 150]}, {"type": "Button"}, {"type": "reloadThis"}]}]}]})");
    GameRun run(a.lv.dir(), 7);
    run.start("first");
    run.frames(1);
    int requests = 0;
    for (int i = 0; i < 200; ++i) {
        run.game().loadScene("123");
        // Gives each visit time to ask and the banner time to answer. Two requests waiting under
        // the one key would merge, and the counts below would differ.
        run.frames(2);
    }
    for (auto& e : run.events("pref"))
        if (e["key"] == "showad" && e["int"] == 1)
            ++requests;
    // A refresh destroys exactly one view and the first banner destroys none, so destroys count
    // refreshes.
    int refreshes = 0;
    for (auto& e : run.events("ad"))
        if (e["call"] == "destroy")
            ++refreshes;
    // One in ten of 200 visits is about 20; the bounds leave wide room for chance but still catch
    // a button that asks never or every time.
    EXPECT_GT(requests, 5);
    EXPECT_LT(requests, 45);
    EXPECT_EQ(refreshes, requests);
    EXPECT_EQ(run.game().getInt("showad"), 0);
}

// [SECTION] The advertising layer itself

TEST(Ads, AShownBannerDrawsAHouseCreativeFullWidthAtTheBottomOnceLoaded) {
    AdLevels a;
    GameRun run(a.lv.dir());
    EXPECT_FALSE(ads::currentBanner()) << "no view yet";
    const auto view = ads::createBanner("unit", ads::AdSize::fullWidth, ads::AdPosition::bottom);
    ads::load(view, ads::buildRequest());
    // Waits for the load, so the next check does not depend on how fast the loading thread is.
    ads::finishLoading();
    EXPECT_FALSE(ads::currentBanner()) << "loaded but not shown";
    ads::show(view);
    auto b = ads::currentBanner();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->sprite, "ui/banner_house_1");
    EXPECT_EQ(b->min, Vec2(0, 0));
    EXPECT_EQ(b->size, Vec2(1080, 170));
    ads::destroy(view);
    EXPECT_FALSE(ads::currentBanner()) << "a destroyed banner disappears";
}

TEST(Ads, EachLoadServesTheNextHouseCreativeInTurn) {
    AdLevels a;
    GameRun run(a.lv.dir());
    std::vector<std::string> served;
    for (int i = 0; i < 4; ++i) {
        const auto view = ads::createBanner("unit", ads::AdSize::fullWidth, ads::AdPosition::bottom);
        ads::load(view, ads::buildRequest());
        // Shown before the load has finished, the reverse of the test above; either order must end
        // in a drawn banner. Three creatives take turns, so the fourth load is back at the first.
        ads::show(view);
        ads::finishLoading();
        auto b = ads::currentBanner();
        ASSERT_TRUE(b);
        served.push_back(b->sprite);
        ads::destroy(view);
    }
    EXPECT_EQ(served, (std::vector<std::string>{"ui/banner_house_1", "ui/banner_house_2", "ui/banner_house_3",
                                                "ui/banner_house_1"}));
}

TEST(Ads, ABannerWithoutACreativeShowsNothingAndTheGameGoesOn) {
    TempLevels lv; // no resources at all
    lv.scene("first", kFirst).scene("menu", R"({"objects": []})");
    GameRun run(lv.dir());
    run.start("first");
    run.frames(2);
    ads::finishLoading();
    EXPECT_FALSE(ads::currentBanner());
    EXPECT_EQ(adCalls(run), kFirstBanner);
    run.seconds(1);
    EXPECT_EQ(run.game().sceneName(), "menu");
}

TEST(Ads, CallsOnAViewThatIsGoneAreTracedAndHarmless) {
    AdLevels a;
    GameRun run(a.lv.dir());
    const auto view = ads::createBanner("unit", ads::AdSize::fullWidth, ads::AdPosition::bottom);
    ads::load(view, ads::buildRequest());
    ads::destroy(view); // while its load may still run
    // From here the id names a destroyed view. Calls on it are still traced with the 1, even a
    // second destroy, but nothing gets drawn.
    ads::load(view, ads::buildRequest());
    ads::show(view);
    ads::destroy(view);
    ads::finishLoading();
    EXPECT_FALSE(ads::currentBanner());
    EXPECT_EQ(adCalls(run), (Calls{"create 1", "request", "load 1", "destroy 1", "request", "load 1",
                                   "show 1", "destroy 1"}));
}

// Where there are no threads (the page) a creative loads in the first frame after its
// request, not in the frame that asked, and the same creatives are served in turn.
TEST(Ads, WithoutThreadsACreativeArrivesTheFrameAfterItsRequest) {
    ads::setLoading(ads::Loading::nextFrame);
    // The loading mode is not tied to a run, so it would carry over to later tests. A destructor
    // restores it even when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { ads::setLoading(ads::Loading::thread); }
    } restore;
    AdLevels a;
    GameRun run(a.lv.dir());
    // The menu has no banner object, so the views made here are the only ones.
    run.start("menu");
    std::vector<std::string> served;
    for (int i = 0; i < 2; ++i) {
        const auto view = ads::createBanner("unit", ads::AdSize::fullWidth, ads::AdPosition::bottom);
        ads::load(view, ads::buildRequest());
        ads::show(view);
        EXPECT_FALSE(ads::currentBanner()) << "not in the frame of the request";
        run.frames(1);
        auto b = ads::currentBanner();
        ASSERT_TRUE(b) << "load " << i;
        served.push_back(b->sprite);
        ads::destroy(view);
    }
    EXPECT_EQ(served, (std::vector<std::string>{"ui/banner_house_1", "ui/banner_house_2"}));
    // A load dropped before its frame is never run, and harms nothing.
    const auto view = ads::createBanner("unit", ads::AdSize::fullWidth, ads::AdPosition::bottom);
    ads::load(view, ads::buildRequest());
    ads::load(view, ads::buildRequest());
    ads::destroy(view);
    run.frames(1);
    EXPECT_FALSE(ads::currentBanner());
    // A screenshot's wait for the banner loads it at once.
    const auto shot = ads::createBanner("unit", ads::AdSize::fullWidth, ads::AdPosition::bottom);
    ads::load(shot, ads::buildRequest());
    ads::show(shot);
    ads::finishLoading();
    EXPECT_TRUE(ads::currentBanner());
}

} // namespace
} // namespace quirk::test
