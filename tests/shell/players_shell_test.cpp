// The shell as a parent and a child meet it: the sound switch on the menu, the banner
// that opens the other-games panel, and a way out of every level.
#include "runtime/components.h"
#include "tests/support/fixture.h"
#include "tests/support/gate.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace quirk::test {
namespace {

const std::string kLevels = QUIRK_LEVELS_DIR;

TEST(SoundSwitch, TurnsEverySoundOffAndOnAndIsKeptInTheStore) {
    TempLevels scratch;
    const std::string prefs = scratch.path("p.db");
    {
        GameRun run(kLevels, 1, prefs);
        run.start("menu");
        run.frames(1);
        EXPECT_TRUE(run.shown("/Canvas/Sound/Icon"));
        EXPECT_FALSE(run.shown("/Canvas/Sound/IconOff"));
        run.tap("/Canvas/Sound");
        run.frames(2);
        EXPECT_EQ(run.game().getInt("mute"), 1);
        EXPECT_FALSE(run.shown("/Canvas/Sound/Icon"));
        EXPECT_TRUE(run.shown("/Canvas/Sound/IconOff"));
        const size_t heard = run.events("sound").size(); // the switch's own tap, before it switched
        run.tap("/Canvas/MoreGames");
        run.frames(30);
        EXPECT_TRUE(run.shown("/Canvas/GamesPanel"));
        EXPECT_EQ(run.events("sound").size(), heard) << "no tap, no pop sound while off";
    }
    {
        // The next run starts silent, in any scene: level 1's wrong answer shows its cross
        // without its buzz.
        GameRun run(kLevels, 1, prefs);
        run.start("1");
        run.frames(1);
        run.tap("/Canvas/OK");
        run.frames(2);
        EXPECT_TRUE(run.shown("/Canvas/Cross"));
        EXPECT_TRUE(run.events("sound").empty());
    }
    {
        GameRun run(kLevels, 1, prefs);
        run.start("menu");
        run.frames(1);
        EXPECT_TRUE(run.shown("/Canvas/Sound/IconOff"));
        run.tap("/Canvas/Sound");
        run.frames(2);
        EXPECT_EQ(run.game().getInt("mute"), 0);
        EXPECT_TRUE(run.shown("/Canvas/Sound/Icon"));
        run.tap("/Canvas/MoreGames");
        run.frames(2);
        EXPECT_FALSE(run.events("sound").empty());
    }
}

// A wrong answer is heard as well as seen: each showing of a level's cross buzzes once.
TEST(LevelCrosses, EachWrongAnswerBuzzes) {
    struct Case {
        const char* level;
        std::vector<std::string> wrong; // taps that give a wrong answer
    } cases[] = {{"1", {"/Canvas/OK"}},
                 {"2",
                  {"/Canvas/Check/Red", "/Canvas/Check/Yellow", "/Canvas/Check/Orange", "/Canvas/Check/Green",
                   "/Canvas/Check/Blue", "/Canvas/Check/Indigo", "/Canvas/Check/Violet", "/Canvas/Check"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GameRun run(kLevels);
        run.start(c.level);
        run.frames(1);
        for (size_t tries = 1; tries <= 2; ++tries) {
            for (const std::string& path : c.wrong) {
                run.tap(path);
                run.frames(2);
            }
            EXPECT_TRUE(run.shown("/Canvas/Cross"));
            size_t buzzes = 0;
            for (auto& e : run.events("sound"))
                buzzes += e["path"] == "/Canvas/Cross" && e["clip"] == "failure";
            EXPECT_EQ(buzzes, tries);
            run.seconds(0.6f); // the cross hides itself
            EXPECT_FALSE(run.shown("/Canvas/Cross"));
        }
    }
}

// From the splash to the menu, then into level 1: a tap on the banner opens the
// other-games panel over the level; no web address is opened until an entry is tapped.
TEST(HouseBanner, ATapOpensTheOtherGamesPanelAndOnlyItsEntriesOpenAddresses) {
    GameRun run(kLevels);
    run.startIndex(0);
    run.frames(70);
    ASSERT_EQ(run.game().sceneName(), "menu");
    run.tap("/Canvas/Play");
    run.frames(5);
    run.tap("/Canvas/Grid/Level1");
    run.frames(5);
    ASSERT_EQ(run.game().sceneName(), "1");
    EXPECT_FALSE(run.shown("/Ads/GamesPanel"));

    run.pressAt({540, 85});
    run.frames(1);
    run.release();
    run.frames(2);
    EXPECT_TRUE(run.shown("/Ads/GamesPanel"));
    EXPECT_TRUE(run.events("open-url").empty());
    int entries = 0;
    std::string firstShown;
    for (int i = 1; i <= 40; ++i) {
        const std::string entry = "/Ads/GamesPanel/Entries/Game" + std::to_string(i);
        if (run.shown(entry)) {
            ++entries;
            if (firstShown.empty())
                firstShown = entry;
        }
    }
    EXPECT_EQ(entries, 4);
    run.seconds(0.4f);
    run.tap(firstShown);
    run.frames(2);
    EXPECT_TRUE(run.events("open-url").empty()) << "the grown-ups' gate comes first";
    ASSERT_TRUE(run.shown("/Ads/GamesPanel/Gate/Check"));
    passGate(run, "/Ads/GamesPanel/Gate");
    ASSERT_EQ(run.events("open-url").size(), 1u);
    EXPECT_EQ(run.events("open-url")[0]["url"].get<std::string>().rfind("https://example.com/games/", 0), 0u);

    run.tap("/Ads/GamesPanel/Close");
    run.frames(2);
    EXPECT_FALSE(run.shown("/Ads/GamesPanel"));
    EXPECT_EQ(run.game().sceneName(), "1") << "the level goes on";
}

} // namespace
} // namespace quirk::test
