// Every recorded input of the shipped scenes, played once from the scene's load. A
// recording's name says how it ends: solutions/N.txt wins scene N (a level, or a named
// scene such as "pictures"); solutions/N-lose.txt and losing/N.txt lose level N, by its
// lose panel, its cross or a restart of the level. Some recordings say more (how soon
// they end, which way they lose, that they hold for other seeds): the table below.
#include "outcome/outcome.h"
#include "tests/support/fixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace quirk::test {
namespace {

// How a losing recording loses.
enum class Loses { anyWay, losePanel, cross, restart };

// What a recording says besides winning or losing.
struct Detail {
    int within = 0;              // frames after its last step within which it is won or lost; 0: kSettle
    bool openAtLastStep = false; // a win comes only after the frame of the last step
    Loses loses = Loses::anyWay;
    std::vector<uint32_t> seeds{1}; // each seed is a game of its own; others draw other flights
};

// The slowest rules wait seconds (a judged zone, a timer bar) before they decide.
constexpr int kSettle = 60 * 45;
// A win panel shows a second after the win (the result stays in sight first): the frames
// a win takes in the table below are counted to the win, the panel comes this much later.
constexpr int kResultFrames = int(kResultSeconds * 60.0f);

// Whether the level's win panel is on its way (won, the result in sight).
bool winHeldBack(GameRun& run) {
    GameObject* canvas = run.find("/Canvas");
    return canvas && winOnItsWay(*canvas);
}

// By recording: "14" for solutions/14.txt, "14-lose" for solutions/14-lose.txt.
const std::map<std::string, Detail>& details() {
    static const std::map<std::string, Detail> table = {
        // Taps and drags: the win follows the last tap at once.
        {"3", {.within = 29}},
        {"5", {.within = 29}},
        {"7", {.within = 29}},
        // Jumpers, pushers and shooters: the win takes a landing or a flight.
        {"8", {.within = 5 * 60, .openAtLastStep = true}},
        {"8-lose", {.within = 4 * 60, .loses = Loses::losePanel}},
        {"10", {.within = 12 * 60, .openAtLastStep = true}},
        {"10-lose", {.within = 11 * 60, .loses = Loses::losePanel}},
        {"13", {.within = 3 * 60, .openAtLastStep = true}},
        {"13-lose", {.within = 4 * 60, .loses = Loses::losePanel}},
        {"16", {.within = 4 * 60, .openAtLastStep = true}},
        {"16-lose", {.within = 4 * 60, .loses = Loses::restart}},
        {"19", {.within = 6 * 60, .openAtLastStep = true}},
        {"19-lose", {.within = 6 * 60, .loses = Loses::restart}},
        {"23", {.within = 6 * 60, .openAtLastStep = true}},
        {"23-lose", {.within = 6 * 60, .loses = Loses::losePanel}},
        {"28", {.within = 3 * 60, .openAtLastStep = true}},
        // Vehicles, ropes and links.
        {"11", {.within = 10}},
        {"14", {.within = 300}},
        {"14-lose", {.within = 330, .loses = Loses::losePanel}},
        {"17", {.within = 5}},
        {"17-lose", {.within = 30, .loses = Loses::losePanel}},
        {"20", {.within = 250}},
        // A level that starts over shows its "Try again!" card a second before the reload.
        // The reversing car reaches the cone 40 frames into the hold.
        {"20-lose", {.within = 50 + 60, .loses = Loses::restart}},
        {"25", {.within = 10}},
        {"25-lose", {.within = 10, .loses = Loses::losePanel}},
        {"29", {.within = 60}},
        {"29-lose", {.within = 10, .loses = Loses::losePanel}},
        {"34", {.within = 60}},
        {"34-lose", {.within = 120 + 60, .loses = Loses::restart}},
        // Things that turn to face something: the look or the beam that lands wins at once;
        // the mouse runs for a few seconds while the finger is held, or is caught at once.
        {"18", {.within = 5}},
        {"33", {.within = 5}},
        {"38", {.within = 4 * 60, .openAtLastStep = true}},
        {"38-lose", {.within = 10 + 60, .loses = Loses::restart}},
        // The bubble lifts the frog over the rock; it slides down to its pad.
        {"4", {.within = 5 * 60, .openAtLastStep = true}},
        // Held and stepping: the rocket and the car win on touching the finish while held; the
        // breathing ball a second after it reaches the star.
        {"24", {.within = 5}},
        {"24-lose", {.within = 60, .loses = Loses::restart}},
        {"39", {.within = 3 * 60}},
        {"39-lose", {.within = 2 * 60, .loses = Loses::restart}},
        {"40", {.within = 5}},
        {"40-lose", {.within = 60, .loses = Loses::restart}},
        // Throwing and hovering in 3D: the last step lands, whatever the seed draws.
        {"22", {.within = 3, .openAtLastStep = true, .seeds = {1, 7, 12345}}},
        {"31", {.within = 3, .openAtLastStep = true, .seeds = {1, 7, 12345}}},
        // Wrong answers show the cross (docs/levels.md, "Lost by").
        {"losing/6", {.loses = Loses::cross}},
        {"losing/22", {.loses = Loses::cross, .seeds = {1, 7, 12345}}},
        {"losing/9", {.loses = Loses::cross}},
        {"losing/27", {.loses = Loses::cross}},
        {"losing/30", {.loses = Loses::cross}},
        {"losing/32", {.loses = Loses::cross}},
        {"losing/35", {.loses = Loses::cross}},
        {"losing/37", {.loses = Loses::cross}},
        {"losing/41", {.loses = Loses::cross}},
        {"losing/42", {.loses = Loses::cross}},
        // Hazards and the wrong button show the lose panel.
        {"losing/21", {.loses = Loses::losePanel}},
        {"losing/26", {.loses = Loses::losePanel}},
        {"losing/36", {.loses = Loses::losePanel}},
    };
    return table;
}

struct Recording {
    std::string scene;  // the scene it plays, from its load
    std::string path;   // the input script
    std::string key;    // in details()
    bool wins = false;  // else it loses
    std::string name;   // of the test case
    int levelIndex = 0; // the scene's build index, for a restart; -1 for a named scene
};

void PrintTo(const Recording& r, std::ostream* os) {
    *os << r.path;
}

bool wholeNumber(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The stems of the .txt files of a folder of the tests' data.
std::vector<std::string> stems(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::string(QUIRK_TEST_DATA) + "/" + folder, ec))
        if (e.path().extension() == ".txt")
            out.push_back(e.path().stem().string());
    return out;
}

// Every recording of both folders, in level order (named scenes last).
std::vector<Recording> recordings() {
    const std::string data = QUIRK_TEST_DATA;
    std::vector<Recording> out;
    auto add = [&](std::string scene, const std::string& file, std::string key, bool wins) {
        Recording r;
        r.levelIndex = wholeNumber(scene) ? std::stoi(scene) : -1;
        r.name = (r.levelIndex >= 0 ? "Level" + scene : scene) + (wins ? "_wins" : "_loses");
        r.scene = std::move(scene);
        r.path = data + "/" + file;
        r.key = std::move(key);
        r.wins = wins;
        out.push_back(std::move(r));
    };
    for (const std::string& stem : stems("solutions")) {
        const size_t dash = stem.find("-lose");
        if (dash != std::string::npos && dash + 5 == stem.size())
            add(stem.substr(0, dash), "solutions/" + stem + ".txt", stem, false);
        else
            add(stem, "solutions/" + stem + ".txt", stem, true);
    }
    for (const std::string& stem : stems("losing"))
        add(stem, "losing/" + stem + ".txt", "losing/" + stem, false);
    std::sort(out.begin(), out.end(), [](const Recording& a, const Recording& b) {
        const auto order = [](const Recording& r) {
            return std::make_tuple(r.levelIndex < 0, r.levelIndex, r.scene, !r.wins);
        };
        return order(a) < order(b);
    });
    return out;
}

Detail detailOf(const Recording& r) {
    const auto it = details().find(r.key);
    return it == details().end() ? Detail{} : it->second;
}

bool showing(GameRun& run, const char* path) {
    GameObject* o = run.find(path);
    return o && o->activeInScene();
}

// Whether the scene has loaded again since its start, and only itself.
bool startedOver(GameRun& run, const Recording& r, std::string& other) {
    const auto loads = run.events("load");
    for (const auto& e : loads)
        if (e.value("index", -2) != r.levelIndex)
            other = e.dump();
    return !loads.empty();
}

class Replay : public testing::TestWithParam<Recording> {};

TEST_P(Replay, EndsAsItsNameSays) {
    const Recording& r = GetParam();
    const Detail d = detailOf(r);
    uint64_t last = 0;
    const std::string script = readScriptFile(r.path, last);
    ASSERT_GT(last, 0u) << r.path << " has no step";
    const int within = (d.within > 0 ? d.within : kSettle) + (r.wins ? kResultFrames + 1 : 0);
    for (uint32_t seed : d.seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameRun run(QUIRK_LEVELS_DIR, seed);
        run.start(r.scene);
        run.script(script);
        std::string otherLoad;
        if (r.wins) {
            // Won only by the last step, and within its time after it; nothing on the way
            // loses, restarts or leaves the scene.
            run.frames(int(last) - 1);
            EXPECT_FALSE(run.shown("/Canvas/WinPanel")) << "won before the last step";
            if (d.openAtLastStep) {
                run.frames(1);
                EXPECT_FALSE(run.shown("/Canvas/WinPanel")) << "won at the frame of the last step";
            }
            int wonAt = winHeldBack(run) ? int(run.frame()) : -1;
            while (run.frame() < last + uint64_t(within) && !run.shown("/Canvas/WinPanel")) {
                run.frames(1);
                if (wonAt < 0 && winHeldBack(run))
                    wonAt = int(run.frame());
            }
            EXPECT_TRUE(run.shown("/Canvas/WinPanel"))
                << r.path << " does not win within " << within << " frames of its last step";
            // Every level's win goes the one way: its result in sight for a second, then the
            // panel (a level that showed its panel itself would have no second).
            ASSERT_GE(wonAt, 0) << r.path << ": the win panel showed without its second of result";
            const int shownAt = run.shownAt("/Canvas/WinPanel");
            EXPECT_GE(shownAt - wonAt, kResultFrames) << r.path;
            EXPECT_LE(shownAt - wonAt, kResultFrames + 1) << r.path;
            EXPECT_FALSE(startedOver(run, r, otherLoad)) << "the scene loaded again";
            for (const auto& e : run.events("active")) {
                EXPECT_NE(e["path"], "/Canvas/Cross");
                EXPECT_NE(e["path"], "/Canvas/LosePanel");
            }
        } else {
            // Lost the way the recording loses, within its time after the last step; never won.
            auto lost = [&] {
                const bool restart = startedOver(run, r, otherLoad);
                const bool panel = showing(run, "/Canvas/LosePanel");
                switch (d.loses) {
                case Loses::losePanel:
                    return panel;
                case Loses::cross:
                    return showing(run, "/Canvas/Cross");
                case Loses::restart:
                    return restart;
                case Loses::anyWay:
                    break;
                }
                return restart || panel || showing(run, "/Canvas/Cross");
            };
            while (run.frame() < last + uint64_t(within) && !lost())
                run.frames(1);
            EXPECT_TRUE(lost()) << r.path << " does not lose within " << within << " frames of its last step";
            if (!startedOver(run, r, otherLoad)) {
                run.frames(200); // nothing wins afterwards either
                EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
            }
            EXPECT_EQ(run.shownAt("/Canvas/WinPanel"), -1) << "won on the way";
        }
        EXPECT_EQ(otherLoad, "") << "another scene was asked for";
        EXPECT_EQ(run.game().sceneName(), r.scene);
    }
}

class LosingReplay : public testing::TestWithParam<Recording> {};

std::vector<Recording> losingRecordings() {
    std::vector<Recording> out;
    for (const Recording& r : recordings())
        if (!r.wins)
            out.push_back(r);
    return out;
}

// A lost level stays lost: played on well past its loss (the slowest win routine of a level
// comes half a minute after the loss it should have been stopped by), a losing recording
// never shows the win panel or plays the win chime, and the loss is heard (the failure
// sound at the first sign of it or after, or, for a level that starts over, in the two
// seconds before the reload). A level that starts over shows its "Try again!" card first,
// long enough to read; a lose panel stays until the player leaves it.
TEST_P(LosingReplay, ALossIsHeardAndNeverFollowedByAWin) {
    const Recording& r = GetParam();
    uint64_t last = 0;
    const std::string script = readScriptFile(r.path, last);
    for (uint32_t seed : detailOf(r).seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameRun run(QUIRK_LEVELS_DIR, seed);
        run.start(r.scene);
        run.script(script);
        std::string otherLoad;
        int lostAt = -1, wonAfterLoss = -1;
        const uint64_t end = last + uint64_t(kSettle) + 60 * 40;
        while (run.frame() < end) {
            run.frames(1);
            if (lostAt < 0 && (startedOver(run, r, otherLoad) || showing(run, "/Canvas/LosePanel") ||
                               showing(run, "/Canvas/Cross")))
                lostAt = int(run.frame());
            if (startedOver(run, r, otherLoad))
                break; // the level began again: a new game
            if (lostAt >= 0 && wonAfterLoss < 0 && showing(run, "/Canvas/LosePanel") && winHeldBack(run))
                wonAfterLoss = int(run.frame());
        }
        ASSERT_GE(lostAt, 0) << r.path << " never loses";
        // A win refused leaves nothing half-run: no win on its way behind the lose panel.
        EXPECT_EQ(wonAfterLoss, -1) << r.path << ": a win on its way behind the lose panel";
        EXPECT_EQ(run.shownAt("/Canvas/WinPanel"), -1)
            << r.path << ": a win after the loss at frame " << lostAt;
        bool failureHeard = false;
        for (const auto& e : run.events("sound")) {
            EXPECT_NE(e["clip"], "success") << r.path << ": the win chime at frame " << e["frame"];
            if (e["clip"] == "failure" && e["frame"].get<int>() >= lostAt - 120)
                failureHeard = true;
        }
        EXPECT_TRUE(failureHeard) << r.path << ": the loss at frame " << lostAt << " is silent";
        if (startedOver(run, r, otherLoad)) {
            // Said before it was done: the card showed, and the level loaded a while later.
            const int card = run.shownAt("/Canvas/TryAgain");
            EXPECT_GE(card, 0) << r.path << " starts over without its \"Try again!\" card";
            EXPECT_GE(lostAt - card, 30) << r.path << ": the card is gone before it can be read";
        } else if (run.shownAt("/Canvas/LosePanel") >= 0) {
            EXPECT_TRUE(showing(run, "/Canvas/LosePanel"))
                << r.path << ": the lose panel went away by itself";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Recordings, Replay, testing::ValuesIn(recordings()),
                         [](const testing::TestParamInfo<Recording>& p) { return p.param.name; });
INSTANTIATE_TEST_SUITE_P(Recordings, LosingReplay, testing::ValuesIn(losingRecordings()),
                         [](const testing::TestParamInfo<Recording>& p) { return p.param.name; });

// Every level of the run has its winning recording, and every recording the table speaks
// of exists (a renamed file would otherwise lose its checks without a word).
TEST(Recordings, EveryLevelWinsOnRecordAndTheTableNamesOnlyRecordings) {
    const std::vector<Recording> all = recordings();
    auto has = [&](const std::string& key) {
        return std::any_of(all.begin(), all.end(), [&](const Recording& r) { return r.key == key; });
    };
    for (int level = 1; level <= 42; ++level)
        EXPECT_TRUE(has(std::to_string(level))) << "level " << level << " has no winning recording";
    for (const auto& [key, detail] : details())
        EXPECT_TRUE(has(key)) << "the table names " << key << ", which is not recorded";
}

} // namespace
} // namespace quirk::test
