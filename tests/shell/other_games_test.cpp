/*
 * Checks the panel of links to other games, from choosing the entries to starting the browser.
 * Opening the panel switches on one group of four entries; pressing an entry brings up the
 * grown-ups' gate, and the right answer makes the game ask for the address. The desktop platform
 * then hands web addresses to an opener program. Asking and opening are separate steps: the game
 * traces "open-url" for every request, even when the platform refuses it or no platform is
 * installed. The tests follow that path, with a recording script as the opener at its end.
 */
#include "runtime/platform_desktop.h"
#include "shell/other_games.h"
#include "shell/scene_flow.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"
#include "tests/support/gate.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace quirk::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A menu with an open button, and the panel: child 0 (not an entry), 40 entries and
// one child past them. `authoredActive` lists the children the scene leaves active.
std::string panelScene(const std::set<int>& authoredActive = {}) {
    json children = json::array();
    for (int i = 0; i <= 41; ++i) {
        json c = {{"name", "C" + std::to_string(i)}, {"active", authoredActive.count(i) > 0}};
        // Children 1 to 40 make ten groups of four. Children 0 and 41 stay bare on either side, to
        // show whether the panel ever reaches beyond its entries.
        if (i >= 1 && i <= 40)
            c["components"] = {{{"type", "Image"}, {"size", {600, 150}}},
                               {{"type", "Button"}},
                               {{"type", "openUrl"}, {"url", "https://example.com/g" + std::to_string(i)}}};
        // Gives the four members of a group different heights, so they do not overlap: children 1
        // to 4 land at y 1500, 1300, 1100 and 900, and child 5 is back at 1500.
        c["position"] = {540, 1500 - ((i + 3) % 4) * 200, 0};
        children.push_back(c);
    }
    json scene = {
        {"objects",
         {{{"name", "Canvas"},
           {"components", {{{"type", "Canvas"}}}},
           {"children",
            {{{"name", "Menu"}, {"components", {{{"type", "otherOrThis"}, {"otherGames", "/Canvas/Panel"}}}}},
             {{"name", "Panel"},
              {"active", false},
              {"components", {{{"type", "games"}}}},
              {"children", children}}}}}}}};
    return scene.dump();
}

// Reads each child's own active flag, which does not depend on the panel being open. An empty
// result after closing therefore means the children themselves were switched off.
std::set<int> shownChildren(GameRun& run) {
    std::set<int> s;
    GameObject& panel = run.at("/Canvas/Panel");
    for (size_t i = 0; i < panel.childCount(); ++i)
        if (panel.child(i)->activeSelf())
            s.insert(int(i));
    return s;
}

// Groups count from 1: group 1 is children 1 to 4 and group 10 is children 37 to 40.
std::set<int> group(int k) {
    return {4 * k - 3, 4 * k - 2, 4 * k - 1, 4 * k};
}

TEST(OtherGames, EveryOpeningShowsExactlyOneGroupAndClosingHidesAll) {
    TempLevels lv;
    lv.scene("menu", panelScene());
    GameRun run(lv.dir(), 3);
    run.start("menu");
    run.frames(1);
    auto& menu = run.get<otherOrThis>("/Canvas/Menu");
    auto& panel = run.get<games>("/Canvas/Panel");
    std::set<int> drawn;
    // No group has number 0, so the first opening cannot count as a repeat.
    int repeats = 0, last = 0;
    for (int i = 0; i < 300; ++i) {
        menu.EnaOdrGems();
        const int k = panel.bt;
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 10);
        ASSERT_EQ(shownChildren(run), group(k)) << "opening " << i;
        drawn.insert(k);
        repeats += k == last;
        last = k;
        // Closing is just deactivating the object. No frame runs in this loop, so both opening and
        // closing must have changed the children by the time the call returns.
        run.at("/Canvas/Panel").setActive(false);
        ASSERT_TRUE(shownChildren(run).empty()) << "closing " << i;
    }
    // If the draw is even, 300 openings have next to no chance of missing one of ten groups, and
    // about 30 of them repeat the group before.
    EXPECT_EQ(drawn.size(), 10u) << "every group comes up";
    EXPECT_GT(repeats, 0) << "the same group may come twice in a row";
}

TEST(OtherGames, ChildrenLeftActiveStayAtTheFirstOpeningOnlyAndChildZeroNeverComesBack) {
    TempLevels lv;
    lv.scene("menu", panelScene({0, 2, 41}));
    GameRun run(lv.dir(), 5);
    run.start("menu");
    run.frames(1);
    auto& menu = run.get<otherOrThis>("/Canvas/Menu");
    auto& panel = run.get<games>("/Canvas/Panel");
    menu.EnaOdrGems();
    std::set<int> expected = group(panel.bt);
    // Opening switches children on but none off, so those the scene left active stand beside the
    // drawn group. The set absorbs child 2 if group 1 was drawn.
    expected.insert({0, 2, 41});
    EXPECT_EQ(shownChildren(run), expected);
    // The first closing switches the leftovers off as well. No group holds 0 or 41, so they stay
    // away, while child 2 returns with group 1 alone.
    for (int i = 0; i < 50; ++i) {
        run.at("/Canvas/Panel").setActive(false);
        menu.EnaOdrGems();
        ASSERT_EQ(shownChildren(run), group(panel.bt)) << "opening " << i + 2;
    }
}

TEST(OtherGames, APanelWithTooFewChildrenShowsWhatItHas) {
    TempLevels lv;
    lv.scene("menu", R"({"objects": [{"name": "Panel", "active": false, "components": [{"type": "games"}],
      "children": [{"name": "C0", "active": false}, {"name": "C1", "active": false}, {"name": "C2", "active": false}]}]})");
    GameRun run(lv.dir(), 1);
    run.start("menu");
    for (int i = 0; i < 30; ++i) {
        run.at("/Panel").setActive(true);
        const int k = run.get<games>("/Panel").bt;
        // The panel has children 0 to 2. Group 1 finds 1 and 2 and lacks 3 and 4; the other groups
        // start at 5 or higher and find nothing.
        EXPECT_EQ(run.at("/Panel/C1").activeSelf(), k == 1);
        EXPECT_EQ(run.at("/Panel/C2").activeSelf(), k == 1);
        run.at("/Panel").setActive(false);
    }
}

// A panel with two entries behind the grown-ups' gate (one of them with an empty
// address) and one entry that has no gate.
std::string gatedPanel() {
    // Nine number keys in a row, 100 apart and 90 wide: Key3 is centred at x 300 and spans 255 to
    // 345. Each calls "key" on the gate with its own digit. Every piece begins with a comma
    // because the keys are appended after the Back button in the card's list of children.
    std::string keys;
    for (int d = 1; d <= 9; ++d)
        keys +=
            R"(, {"name": "Key)" + std::to_string(d) + R"(", "position": [)" + std::to_string(100 * d) +
            R"(, 400, 0], "components": [{"type": "Image", "size": [90, 90]}, {"type": "Button", "onClick": [
                    {"target": "/Canvas/Panel/Gate", "type": "grownUps", "call": "key", "arg": )" +
            std::to_string(d) + "}]}]}";
    // The grownUps component sits on Gate, which stays active, while what the player sees is its
    // child Check, inactive at first. The tests look at Check to tell whether a question is open.
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "children": [
        {"name": "Good", "position": [300, 900, 0], "components": [{"type": "Image", "size": [200, 200]},
          {"type": "Button"}, {"type": "openUrl", "url": "https://example.com/games/rocket-hop",
          "gate": "/Canvas/Panel/Gate"}]},
        {"name": "Empty", "position": [700, 900, 0], "components": [{"type": "Image", "size": [200, 200]},
          {"type": "Button"}, {"type": "openUrl", "url": "", "gate": "/Canvas/Panel/Gate"}]},
        {"name": "Loose", "position": [500, 1300, 0], "components": [{"type": "Image", "size": [200, 200]},
          {"type": "Button"}, {"type": "openUrl", "url": "https://example.com/games/loose"}]},
        {"name": "Gate", "components": [{"type": "grownUps", "question": "/Canvas/Panel/Gate/Check/Card/Question",
          "entered": "/Canvas/Panel/Gate/Check/Card/Entered"}], "children": [
          {"name": "Check", "active": false, "children": [
            {"name": "Dim", "position": [540, 960, 0], "components": [{"type": "Image", "size": [1080, 1920]}]},
            {"name": "Card", "children": [
              {"name": "Question", "components": [{"type": "Text"}]},
              {"name": "Entered", "components": [{"type": "Text"}]},
              {"name": "Back", "position": [540, 200, 0], "components": [{"type": "Image", "size": [200, 150]},
                {"type": "Button", "onClick": [{"target": "/Canvas/Panel/Gate", "type": "grownUps", "call": "close"}]}]})" +
           keys + R"(]}]}]}]}]}]})";
}

const std::string kGate = "/Canvas/Panel/Gate";

// Goes through the gate's own pointer to the text, so the scene must have started and the path
// given in "question" must have been found.
std::string question(GameRun& run) {
    return run.get<grownUps>(kGate).question->text;
}

// Nothing leaves the game until a grown-up has answered the gate: an entry without a
// gate opens nothing, a wrong answer or Back closes the gate with nothing opened, and the
// right answer opens the entry's own address, once (an empty one too: the browser is asked).
TEST(OtherGames, AnEntryOpensItsAddressOnlyPastTheGrownUpsGate) {
    TempLevels lv;
    lv.scene("menu", gatedPanel());
    GameRun run(lv.dir());
    run.start("menu");
    run.frames(1);
    const std::string check = kGate + "/Check";

    run.tap("/Canvas/Panel/Loose");
    run.frames(2);
    EXPECT_FALSE(run.shown(check));
    EXPECT_TRUE(run.events("open-url").empty()) << "no gate, no address";

    run.tap("/Canvas/Panel/Good");
    run.frames(2);
    ASSERT_TRUE(run.shown(check));
    const std::string asked = question(run);
    // Searching backwards from position 0 can only match at the very beginning, so this tests that
    // the question starts with "Tap ".
    EXPECT_EQ(asked.rfind("Tap ", 0), 0u) << asked;
    EXPECT_EQ(asked.find_first_of("0123456789"), std::string::npos)
        << "numbers in words, not numerals: " << asked;
    const std::string answer = gateAnswer(asked);
    ASSERT_EQ(answer.size(), 3u) << asked;
    EXPECT_EQ(run.get<Text>(kGate + "/Check/Card/Entered").text, "_  _  _");

    // A wrong last number closes the gate.
    std::string wrong = answer;
    // Picks a different digit that still has a key, since the pad runs from 1 to 9: an answer 372
    // becomes 373, and 379 becomes 371.
    wrong.back() = wrong.back() == '9' ? '1' : char(wrong.back() + 1);
    // These two digits are right, so the gate stays open and fills its blanks from the left: 3 and
    // 7 would show as "3  7  _".
    tapOnGate(run, kGate, wrong.substr(0, 2));
    EXPECT_EQ(run.get<Text>(kGate + "/Check/Card/Entered").text,
              wrong.substr(0, 1) + "  " + wrong.substr(1, 1) + "  _");
    tapOnGate(run, kGate, wrong.substr(2));
    EXPECT_FALSE(run.shown(check));
    EXPECT_TRUE(run.events("open-url").empty());

    // Back closes it too; the pad then does nothing.
    run.tap("/Canvas/Panel/Good");
    run.frames(2);
    ASSERT_TRUE(run.shown(check));
    run.tap(kGate + "/Check/Card/Back");
    run.frames(2);
    EXPECT_FALSE(run.shown(check));
    EXPECT_TRUE(run.events("open-url").empty());

    // Hiding the panel with the gate open forgets the question.
    run.tap("/Canvas/Panel/Good");
    run.frames(2);
    run.at("/Canvas/Panel").setActive(false);
    run.frames(1);
    run.at("/Canvas/Panel").setActive(true);
    run.frames(1);
    EXPECT_FALSE(run.shown(check));
    // Looking at the hidden card is not enough: a gate that was merely hidden would still hold the
    // old question's digits.
    EXPECT_TRUE(run.get<grownUps>(kGate).answer.empty());

    run.tap("/Canvas/Panel/Good");
    run.frames(2);
    passGate(run, kGate);
    EXPECT_FALSE(run.shown(check));
    run.tap("/Canvas/Panel/Empty");
    run.frames(2);
    passGate(run, kGate);
    // The trace covers the whole test, so a count of two also means that the entry without a gate,
    // the wrong answer, Back and the hidden panel opened nothing later on.
    const auto opened = run.events("open-url");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]["url"], "https://example.com/games/rocket-hop");
    EXPECT_EQ(opened[1]["url"], "");
    EXPECT_TRUE(run.events("load").empty());
}

// Each opening asks afresh: over many openings the questions differ, so an answer seen
// once (or learnt by heart) does not pass the next time.
TEST(OtherGames, TheGateAsksANewQuestionEachTime) {
    TempLevels lv;
    lv.scene("menu", gatedPanel());
    GameRun run(lv.dir());
    run.start("menu");
    run.frames(1);
    std::set<std::string> asked;
    for (int i = 0; i < 20; ++i) {
        run.tap("/Canvas/Panel/Good");
        run.frames(2);
        asked.insert(question(run));
        // Leaves the question unanswered, so a new one must come from reopening the gate and not
        // from having passed it.
        run.tap(kGate + "/Check/Card/Back");
        run.frames(2);
    }
    // The set drops repeats. A random draw may ask the same thing twice, so at least 16 different
    // questions out of 20 are enough.
    EXPECT_GT(asked.size(), 15u);
}

// [SECTION] The desktop browser

// A stand-in for xdg-open that records its arguments, one file per call.
struct FakeOpener {
    std::string dir;
    FakeOpener() {
        // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/quirk-opener-XXXXXX";
        dir = mkdtemp(tmpl);
        // The script writes the number of arguments and then each argument on a line of its own,
        // into a file named after its process id. It writes to ".tmp" and renames to ".txt" when
        // done, so a reader that takes only ".txt" files never meets half a record.
        std::ofstream(dir + "/opener")
            << "#!/bin/sh\n"
               "f=\"" +
                   dir +
                   "/call-$$\"\n"
                   "printf '%s\\n' \"$#\" \"$@\" > \"$f.tmp\" && mv \"$f.tmp\" \"$f.txt\"\n";
        // The stream above was a temporary and closed at the end of its statement, so the script
        // is complete here. A newly written file has no execute bit, and without one the opener
        // could not be started.
        chmod((dir + "/opener").c_str(), 0755);
    }
    ~FakeOpener() {
        // With an error_code, a failed removal is reported there and not thrown; an exception
        // leaving a destructor would end the test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string path() const { return dir + "/opener"; }
    // Every recorded call's lines, waiting (up to a generous limit) for `n` of them.
    std::vector<std::vector<std::string>> calls(size_t n) const {
        std::vector<std::vector<std::string>> out;
        // The opener is a process of its own and may write its record after openUrl has returned.
        // 500 tries of 10 ms wait about five seconds at most; with n = 0 the first look is enough.
        for (int tries = 0; tries < 500; ++tries) {
            // Every try lists the folder from the start, so results kept from the last one would
            // appear twice.
            out.clear();
            // Directory listings have no fixed order, so several calls do not come back in the
            // order they were made.
            for (auto& e : fs::directory_iterator(dir)) {
                if (e.path().extension() != ".txt")
                    continue;
                std::ifstream in(e.path());
                std::vector<std::string> lines;
                for (std::string l; std::getline(in, l);)
                    lines.push_back(l);
                out.push_back(lines);
            }
            if (out.size() >= n)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return out;
    }
};

struct UrlCase {
    const char* url;
    bool opened;
    friend std::string caseName(const UrlCase& c) { return c.url; }
};

class DesktopBrowser : public ::testing::TestWithParam<UrlCase> {};

TEST_P(DesktopBrowser, OpensOnlyWebAddressesAsOneArgument) {
    const UrlCase c = GetParam();
    FakeOpener opener;
    TempLevels lv;
    GameRun run(lv.dir());
    run.game().setPlatform(makeDesktopPlatform(opener.path()));
    run.game().openUrl(c.url);
    ASSERT_EQ(run.events("open-url").size(), 1u) << "the game asks in every case";
    if (c.opened) {
        auto calls = opener.calls(1);
        ASSERT_EQ(calls.size(), 1u);
        // The "1" is the argument count: the address has to arrive whole. The one with "&", "$("
        // and ";" would be split or altered if it passed through a shell.
        EXPECT_EQ(calls[0], (std::vector<std::string>{"1", c.url}));
        EXPECT_TRUE(run.logs().empty());
    } else {
        ASSERT_EQ(run.logs().size(), 1u);
        EXPECT_NE(run.logs()[0].find("Not opening"), std::string::npos) << run.logs()[0];
        // Give a wrongly started opener time to show up before checking that none did.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(opener.calls(0).empty());
    }
}

// Accepted addresses have the scheme http or https, in either case of letters, and a host after
// the slashes. Refused are other schemes or none, a missing host, a space or line break inside,
// and a leading dash, which a program could take for an option.
INSTANTIATE_TEST_SUITE_P(
    Addresses, DesktopBrowser,
    ::testing::Values(UrlCase{"https://example.com/games/rocket-hop", true},
                      UrlCase{"http://example.com/a?b=1&c=$(touch%20x);d", true},
                      UrlCase{"HTTPS://example.com/", true}, UrlCase{"", false},
                      UrlCase{"example.com", false}, UrlCase{"ftp://example.com/file", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"https://", false}, UrlCase{"https:///path", false},
                      UrlCase{"https://example.com/a b", false},
                      UrlCase{"https://example.com/\n--help", false}, UrlCase{"-https://example.com", false}),
    CaseName());

TEST(DesktopBrowserSetup, AMissingOpenerIsLoggedAndTheGameGoesOn) {
    TempLevels lv;
    GameRun run(lv.dir());
    run.game().setPlatform(makeDesktopPlatform("quirk-no-such-opener"));
    run.game().openUrl("https://example.com/");
    // Nothing is waited for and no frame runs, so the failed start must already be logged when
    // openUrl returns.
    ASSERT_EQ(run.logs().size(), 1u);
    EXPECT_NE(run.logs()[0].find("Cannot open"), std::string::npos) << run.logs()[0];
}

TEST(DesktopBrowserSetup, HeadlessRunsOnlyTrace) {
    // No platform is installed by `quirk run`: an address is traced and nothing starts.
    TempLevels lv;
    lv.scene("menu", gatedPanel());
    // The gate's question at this seed, as the same run asks it.
    std::string answer;
    {
        // A rehearsal to learn the answer. The question follows from the seed, so seed, scene and
        // the tap at frame 3 must match the command-line run below, or the digits may not fit.
        GameRun run(lv.dir(), 1);
        run.start("menu");
        run.script("3 tap-on /Canvas/Panel/Good\n");
        run.frames(5);
        answer = gateAnswer(question(run));
        ASSERT_EQ(answer.size(), 3u);
    }
    const std::string script = lv.path("in.txt");
    std::ofstream in(script);
    in << "3 tap-on /Canvas/Panel/Good\n";
    // One key every second frame, at 6, 8 and 10, after the gate was opened by the tap at 3. The
    // last digit leads to the address being traced at frame 11.
    for (size_t i = 0; i < answer.size(); ++i)
        in << 6 + 2 * i << " tap-on " << kGate << "/Check/Card/Key" << answer[i] << "\n";
    // Closed by hand so that the buffered lines are in the file before the run below reads it.
    in.close();
    std::string out, err;
    // The trace goes to standard output, where it is searched below, and 14 frames reach past the
    // expected event.
    ASSERT_EQ(runQuirk("run --levels " + lv.dir() + " --scene menu --seed 1 --frames 14 --trace - --input " +
                           script,
                       &out, &err),
              0)
        << err;
    EXPECT_NE(out.find(R"({"frame":11,"event":"open-url","url":"https://example.com/games/rocket-hop"})"),
              std::string::npos)
        << out;
}

} // namespace
} // namespace quirk::test
