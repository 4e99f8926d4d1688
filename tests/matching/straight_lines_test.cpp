// A child draws a straight line from an item to the one it means. In both matching
// scenes, over many draws, a straight drag in small steps from the centre of every item
// to the centre of every item of the other column, at every row distance, is judged at
// the item it is aimed at: its partner matches, any other item buzzes at once.
#include "matching/match_item.h"
#include "matching/pair_match.h"
#include "matching/picture_match.h"
#include "tests/support/fixture.h"

#include <cmath>
#include <set>

namespace quirk::test {
namespace {

struct MatchingScene {
    std::string scene;
    std::string left, right; // the columns' roots
};

class StraightLines : public ::testing::TestWithParam<MatchingScene> {};

// The item a drag from `from` has to reach: the designated partner in the words scene,
// the item of the same name in the pictures scene.
GameObject* partnerOf(GameObject& from, GameObject& otherColumn) {
    if (auto* l = from.get<leftSide>())
        return l->rightWala.get();
    if (auto* r = from.get<rightSide>())
        return r->leftWala.get();
    for (size_t i = 0; i < otherColumn.childCount(); ++i)
        if (otherColumn.child(i)->name() == from.name())
            return otherColumn.child(i);
    return nullptr;
}

size_t failures(const GameRun& run) {
    size_t n = 0;
    for (auto& e : run.events("sound"))
        if (e["clip"].get<std::string>().find("failure") != std::string::npos)
            ++n;
    return n;
}

// Presses at the centre of `from` and moves in steps of at most 12 px, one a frame, to the
// centre of `to`, without releasing.
void dragStraight(GameRun& run, GameObject& from, GameObject& to) {
    Camera* cam = mainCamera();
    const Vec2 a(cam->worldToScreen(from.transform().position()));
    const Vec2 b(cam->worldToScreen(to.transform().position()));
    run.pressAt(a);
    run.frames(1);
    const int steps = std::max(1, int(std::ceil(glm::length(b - a) / 12.0f)));
    for (int k = 1; k <= steps; ++k) {
        run.moveTo(a + (b - a) * (float(k) / float(steps)));
        run.frames(1);
    }
}

int rowOf(GameObject& o) {
    return int(o.siblingIndex());
}

TEST_P(StraightLines, AStraightDragIsJudgedAtTheItemItIsAimedAt) {
    const MatchingScene& s = GetParam();
    std::set<int> distances; // row distances of the partners reached
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        for (bool fromLeft : {true, false}) {
            GameRun run(QUIRK_LEVELS_DIR, seed);
            run.game().setString("file", "o");
            run.start(s.scene);
            run.frames(1);
            GameObject& own = run.at(fromLeft ? s.left : s.right);
            GameObject& other = run.at(fromLeft ? s.right : s.left);
            int matches = 0;
            for (size_t i = 0; i < own.childCount(); ++i) {
                GameObject& from = *own.child(i);
                GameObject* partner = partnerOf(from, other);
                ASSERT_TRUE(partner) << from.path();
                for (size_t j = 0; j < other.childCount(); ++j) {
                    GameObject& to = *other.child(j);
                    if (&to == partner || matchItem::matched(to))
                        continue;
                    const size_t before = failures(run);
                    dragStraight(run, from, to);
                    EXPECT_EQ(failures(run), before + 1)
                        << "seed " << seed << ": a drag from " << from.path() << " (row " << rowOf(from)
                        << ") to " << to.path() << " (row " << rowOf(to) << ") is not buzzed on arrival";
                    run.release();
                    run.frames(12); // the shake is over
                    EXPECT_FALSE(matchItem::matched(from)) << "seed " << seed << ": " << from.path();
                    EXPECT_EQ(isWin::count, matches);
                }
                const size_t before = failures(run);
                dragStraight(run, from, *partner);
                EXPECT_EQ(failures(run), before)
                    << "seed " << seed << ": a straight drag from " << from.path() << " (row " << rowOf(from)
                    << ") to its partner " << partner->path() << " (row " << rowOf(*partner)
                    << ") is refused";
                EXPECT_TRUE(matchItem::matched(from) || matchItem::matched(*partner))
                    << "seed " << seed << ": " << from.path() << " to " << partner->path();
                EXPECT_EQ(isWin::count, ++matches);
                distances.insert(std::abs(rowOf(from) - rowOf(*partner)));
                run.release();
                run.frames(2);
            }
        }
    }
    EXPECT_EQ(distances, (std::set<int>{0, 1, 2, 3, 4})) << "the draws reach every row distance";
}

INSTANTIATE_TEST_SUITE_P(Scenes, StraightLines,
                         ::testing::Values(MatchingScene{"words", "/Left", "/Right"},
                                           MatchingScene{"pictures", "/Pictures", "/Words"}),
                         [](const ::testing::TestParamInfo<MatchingScene>& p) { return p.param.scene; });

} // namespace
} // namespace quirk::test
