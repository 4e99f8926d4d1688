/*
 * Loads a column of six children and checks that matchItem::placeOnRow takes an item's world
 * height from its sibling index, keeps its world x and sets its world z to 0.
 */
#include "matching/match_item.h"

#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

TEST(MatchItem, RowsByIndexKeepXAndFlattenZ) {
    TempLevels lv;
    lv.scene("rows", R"({"objects": [{"name": "Column", "position": [1, 2, 3], "children": [
        {"name": "A", "position": [-4, 7, 5]}, {"name": "B", "position": [-4, 7, 5]}, {"name": "C", "position": [0.5, 0, 0]},
        {"name": "D"}, {"name": "E"}, {"name": "F", "position": [2, 42, 1]}]}]})");
    GameRun run(lv.dir());
    run.start("rows");
    const float ys[] = {9, 5.25f, 1.5f, -2.25f, -6};
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        GameObject& o = run.at(std::string("/Column/") + name);
        const Vec3 before = o.transform().position();
        matchItem::placeOnRow(o);
        const int row = o.siblingIndex();
        if (row < 5) {
            // The numbers are world ones: A has x -4 under a column at x 1, so it must land at
            // (-3, 9, 0).
            EXPECT_EQ(o.transform().position(), Vec3(before.x, ys[row], 0)) << name;
        } else {
            EXPECT_EQ(o.transform().position(), before) << "a sixth item is not moved";
        }
    }
}

} // namespace
} // namespace quirk::test
