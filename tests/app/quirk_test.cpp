// The quirk command: headless runs, their input scripts and traces, and the
// preferences store a run is given.
#include "runtime/prefs.h"
#include "tests/support/fixture.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace quirk::test {
namespace {

const std::string kReplay = std::string(QUIRK_TEST_DATA) + "/replay";

// Builds the shared command line. Tests append further options to it, and a second --input after
// this one has to take the place of the recorded script. The 200 frames leave room for the win
// panel at frame 83 and the scene loads after it.
std::string replayArgs(uint32_t seed = 3) {
    return "run --levels " + kReplay + "/levels --scene-file " + kReplay + "/levels/scenes/7.json --input " +
           kReplay + "/input.txt --frames 200 --dump-at 25 --trace - --seed " + std::to_string(seed);
}

uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    // The loop variable is unsigned char so that bytes above 127 are not sign-extended before the
    // XOR. The product wraps modulo 2^64, which is well defined for uint64_t.
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// Parses one JSON value per line. A line that is not JSON, even a blank one, makes the parse throw
// and fails the calling test, so the trace must hold nothing else. A final newline adds no extra
// entry.
std::vector<json> lines(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(json::parse(l));
    return out;
}

// The recorded replay of tests/data/replay: six marks shown through bound buttons, the
// win panel a second after the sixth, its Next button, level 8's redirect to the menu.
TEST(QuirkRun, ReplayIsByteForByteRepeatableAndMatchesItsRecording) {
    std::string first, second;
    ASSERT_EQ(runQuirk(replayArgs(), &first), 0);
    ASSERT_EQ(runQuirk(replayArgs(), &second), 0);
    EXPECT_EQ(first, second);

    std::vector<std::string> seen;
    // Keeps only the event kinds that tell the story of the run. Other kinds are skipped here but
    // still count in the byte comparison and the hash.
    for (const json& e : lines(first)) {
        const std::string ev = e["event"];
        if (ev == "pref")
            seen.push_back("pref " + e["key"].get<std::string>() + "=" + e["int"].dump());
        else if (ev == "load" || ev == "scene")
            seen.push_back(ev + " " + e["name"].get<std::string>());
        else if (ev == "active")
            seen.push_back(e["path"].get<std::string>() + "@" + e["frame"].dump());
    }
    // Order matters: M6 comes on before M5, and the panel follows at 23 + 60 = 83. The pref write
    // precedes the load of 8, and each load precedes its scene event. Scene 7 has no load event,
    // as the run opens it from a file.
    EXPECT_EQ(seen, (std::vector<std::string>{"scene 7", "/Canvas/M1@11", "/Canvas/M2@13", "/Canvas/M3@15",
                                              "/Canvas/M4@17", "/Canvas/M6@21", "/Canvas/M5@23",
                                              "/Canvas/WinPanel@83", "pref 8=1", "load 8", "scene 8",
                                              "load menu", "scene menu"}));
    // Recorded once; a change here means a run no longer repeats an earlier run's trace.
    EXPECT_EQ(fnv1a(first), 0xdaffd844f8773d59ull) << std::hex << "0x" << fnv1a(first) << "\n" << first;
}

TEST(QuirkRun, SeedDecidesTheDraws) {
    // reloadThis draws at started: across seeds the "showad" write comes and goes.
    int writes = 0;
    // The seeds are fixed, so the count is the same on each run of the test and the bounds below
    // cannot fail by chance.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        std::string out;
        ASSERT_EQ(runQuirk(replayArgs(seed), &out), 0);
        // Adds at most 1 per run, however many such writes it holds. The search text has no
        // spaces, so it depends on the trace being compact JSON.
        writes += out.find("\"key\":\"showad\"") != std::string::npos;
    }
    EXPECT_GT(writes, 0);
    EXPECT_LT(writes, 30);
}

struct BadLine {
    const char* line;
    const char* why;
};

TEST(QuirkRun, BadInputLineEndsTheRunNamingTheLine) {
    const BadLine cases[] = {
        {"x press 1 2", "frame number"}, {"0 press 1 2", "frame number"}, {"3 press 1", "press X Y"},
        {"3 press a b", "press X Y"},    {"3 jump", "unknown event"},     {"3 release now", "no arguments"},
        {"3 tap-on Canvas/B1", "/PATH"}, {"3", "expected an event"},      {"-1 back", "frame number"},
        {"12 move nan nan", "finite"},   {"3 press inf 1", "finite"},     {"3 press 1 -INF", "finite"},
        {"3 move 1e39 0", "move X Y"},
    };
    TempLevels lv;
    for (const BadLine& c : cases) {
        const std::string script = lv.path("input.txt");
        std::ofstream(script) << "# a comment\n\n2 press 10 10  # fine\n" << c.line << "\n";
        std::string err;
        EXPECT_EQ(runQuirk(replayArgs() + " --input " + script, nullptr, &err), 2) << c.line;
        EXPECT_NE(err.find(script + ": line 4: "), std::string::npos) << c.line << ": " << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << c.line << ": " << err;
    }
}

TEST(QuirkRun, PressOnAMissingObjectIsLoggedInTheFrameItFeeds) {
    TempLevels lv;
    const std::string script = lv.path("input.txt");
    std::ofstream(script) << "5 tap-on /Canvas/Nowhere\n";
    std::string out;
    // A missing target is not fatal: the run still exits 0.
    ASSERT_EQ(runQuirk(replayArgs() + " --input " + script, &out), 0);
    bool logged = false;
    for (const json& e : lines(out))
        if (e["event"] == "log") {
            EXPECT_EQ(e["frame"], 5);
            EXPECT_EQ(e["text"], "input line 1: no object at /Canvas/Nowhere");
            logged = true;
        }
    EXPECT_TRUE(logged);
}

TEST(QuirkRun, BadArgumentsExitTwoWithOneLine) {
    const char* cases[] = {"run --frames ten",
                           "run --dt 0",
                           "run --seed -1",
                           "run --bogus",
                           "run --scene nowhere",
                           "run --scene-file /nonexistent/x.json",
                           "run --scene a --scene-file b",
                           "run --input /nonexistent/input.txt",
                           "run --frames"};
    for (const char* args : cases) {
        std::string err;
        EXPECT_EQ(runQuirk(args, nullptr, &err), 2) << args;
        // Exactly one newline means one line of explanation, with no usage text after it.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << args << ": " << err;
    }
}

TEST(QuirkRun, WritesGoToTheStoreGivenWithPrefs) {
    TempLevels lv;
    const std::string prefs = lv.path("progress.db");
    ASSERT_EQ(runQuirk(replayArgs() + " --prefs " + prefs), 0);
    auto store = PrefsStore::open(prefs, nullptr);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("8"), 1);
    // hasInt tells a key never written from one holding a default value. The run plays scene 7 but
    // writes only the key for 8.
    EXPECT_FALSE(store->hasInt("7"));
}

TEST(QuirkRun, DamagedStoreIsMovedAsideWithAClearLine) {
    TempLevels lv;
    const std::string prefs = lv.path("progress.db");
    std::ofstream(prefs) << std::string(4096, 'x');
    std::string out, err;
    ASSERT_EQ(runQuirk(replayArgs() + " --prefs " + prefs, &out, &err), 0);
    EXPECT_NE(err.find(prefs), std::string::npos) << err;
    EXPECT_NE(err.find("moved it to"), std::string::npos) << err;
    // The same line is in the trace, at frame 0.
    const auto events = lines(out);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "log");
    EXPECT_EQ(events[0]["frame"], 0);
    EXPECT_NE(events[0]["text"].get<std::string>().find(prefs), std::string::npos);
    // Nothing is lost: the damaged bytes are kept beside, the run wrote to a fresh store.
    bool aside = false;
    // The dot ending the prefix keeps the fresh progress.db from matching, and the size of 4096
    // shows the damaged file was kept whole.
    for (const auto& e : fs::directory_iterator(lv.dir()))
        aside = aside ||
                (e.path().filename().string().starts_with("progress.db.") && fs::file_size(e.path()) == 4096);
    EXPECT_TRUE(aside);
    EXPECT_EQ(PrefsStore::open(prefs, nullptr)->getInt("8"), 1);
}

} // namespace
} // namespace quirk::test
