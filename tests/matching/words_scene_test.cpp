// The game's own "words" scene and word lists.
#include "matching/pair_match.h"
#include "matching/words.h"
#include "runtime/resources.h"
#include "tests/support/case_name.h"
#include "tests/support/dictionary.h"
#include "tests/support/fixture.h"

#include <algorithm>
#include <map>
#include <set>

namespace quirk::test {
namespace {

class GameLists : public ::testing::TestWithParam<std::string> {};

TEST_P(GameLists, ReadWholeWithDistinctWords) {
    const std::string list = GetParam();
    const auto bytes = readFile(std::string(QUIRK_LEVELS_DIR) + "/resources/" + list + ".txt");
    ASSERT_TRUE(bytes);
    ASSERT_GE(bytes->size(), 2u);
    EXPECT_EQ(bytes->back(), '\n');
    EXPECT_NE((*bytes)[bytes->size() - 2], '\n') << "one line feed at the end, not two";
    EXPECT_EQ(bytes->find('\r'), std::string::npos);

    GameRun run(QUIRK_LEVELS_DIR);
    run.game().setString("file", list);
    run.start("words");
    EXPECT_TRUE(run.logs().empty()) << run.logs()[0];
    const auto& w = run.get<words>("/Left");
    EXPECT_GE(w.op1.size(), 25u);
    EXPECT_EQ(w.op1.size(), w.op2.size());
    std::set<std::string> seen;
    for (size_t i = 0; i < w.op1.size(); ++i) {
        EXPECT_TRUE(seen.insert(w.op1[i]).second) << w.op1[i];
        EXPECT_TRUE(seen.insert(w.op2[i]).second) << w.op2[i];
    }
    // Spelt right: every word is in Debian's American or British word list.
    ASSERT_GT(dictionary().size(), 50000u) << "the word lists (Debian wamerican, wbritish) are missing";
    for (const std::string& word : seen)
        EXPECT_TRUE(inDictionary(word)) << word;
}

// A right answer is never buzzed as wrong: no round shows a word on two rows.
TEST_P(GameLists, NoRoundShowsAWordTwice) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        GameRun run(QUIRK_LEVELS_DIR, seed);
        run.game().setString("file", GetParam());
        run.start("words");
        run.frames(1);
        std::set<std::string> left, right;
        for (int i = 0; i < 5; ++i) {
            left.insert(run.get<leftSide>("/Left/Left" + std::to_string(i)).myText->text);
            right.insert(run.get<leftSide>("/Left/Left" + std::to_string(i)).rightText->text);
        }
        EXPECT_EQ(left.size(), 5u) << "seed " << seed;
        EXPECT_EQ(right.size(), 5u) << "seed " << seed;
    }
}

// Words that both fit one partner never share a screen (Soft fits Loud as well as Quiet
// does): at most one first word of each of the list's kept-apart groups shows per round,
// over many rounds; and every word of the table is a first word of the list, so the table
// cannot silently go stale when the list changes.
TEST_P(GameLists, WordsThatFitOnePartnerNeverShareAScreen) {
    const auto& groups = words::keptApart(GetParam());
    {
        GameRun run(QUIRK_LEVELS_DIR);
        run.game().setString("file", GetParam());
        run.start("words");
        const auto& w = run.get<words>("/Left");
        for (const auto& group : groups)
            for (const std::string& first : group)
                EXPECT_NE(std::find(w.op1.begin(), w.op1.end(), first), w.op1.end()) << first;
    }
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        GameRun run(QUIRK_LEVELS_DIR, seed);
        run.game().setString("file", GetParam());
        run.start("words");
        run.frames(1);
        std::set<std::string> left;
        for (int i = 0; i < 5; ++i)
            left.insert(run.get<leftSide>("/Left/Left" + std::to_string(i)).myText->text);
        for (const auto& group : groups) {
            int shown = 0;
            for (const std::string& first : group)
                shown += int(left.count(first));
            EXPECT_LE(shown, 1) << "seed " << seed << ": two of " << group[0] << "'s group";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, GameLists, ::testing::Values("o", "r", "s"), CaseName());

// Plays the scene as a player would: five drags, alternating sides, then the panel.
TEST(WordsScene, FiveMatchesWinTheScene) {
    GameRun run(QUIRK_LEVELS_DIR, 7);
    run.game().setString("file", "r");
    run.start("words");
    run.frames(1);
    Camera* cam = mainCamera();
    auto screen = [&](const std::string& path) {
        return Vec2(cam->worldToScreen(run.at(path).transform().position()));
    };
    for (int i = 0; i < 5; ++i) {
        const std::string a = "/Left/Left" + std::to_string(i), b = "/Right/Right" + std::to_string(i);
        const bool fromLeft = i % 2 == 0;
        run.pressAt(screen(fromLeft ? a : b));
        run.frames(1);
        run.moveTo((screen(a) + screen(b)) * 0.5f);
        run.frames(1);
        run.moveTo(screen(fromLeft ? b : a));
        run.frames(1);
        run.release();
        run.frames(1);
        EXPECT_TRUE(run.shown(a + "/Matched")) << a;
        EXPECT_TRUE(run.shown(b + "/Matched")) << b;
    }
    EXPECT_EQ(isWin::count, 5);
    EXPECT_EQ(run.game().getInt("words"), 1);
    EXPECT_EQ(run.events("sound").size(), 5u);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    run.seconds(3);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_FALSE(run.shown("/Canvas/WinPanel/Next"));

    run.tap("/Canvas/WinPanel/Reload"); // a new round of the same list
    run.frames(3);
    EXPECT_EQ(run.game().sceneName(), "words");
    EXPECT_EQ(isWin::count, 0);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
}

} // namespace
} // namespace quirk::test
