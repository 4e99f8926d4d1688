// The game's own "pictures" scene.
#include "matching/pair_match.h"
#include "matching/picture_match.h"
#include "runtime/download.h"
#include "runtime/resources.h"
#include "tests/support/fixture.h"

#include <set>

namespace quirk::test {
namespace {

// Plays the scene as a player would, for several draws: each picture dragged to a word
// of its name, alternating sides; then the panel and its animation.
TEST(PicturesScene, FiveMatchesWinTheScene) {
    // `isWin::count` is not held by `run`, so the check for 5 below passes for the second and
    // later seeds only if each new run counts from 0 again.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        GameRun run(QUIRK_LEVELS_DIR, seed);
        run.start("pictures");
        run.frames(1);
        Camera* cam = mainCamera();
        auto screen = [&](GameObject& o) { return Vec2(cam->worldToScreen(o.transform().position())); };
        GameObject& pictures = run.at("/Pictures");
        GameObject& words = run.at("/Words");
        // If two pictures share a name, the second must take the next free word of that name, not
        // the one already matched.
        std::set<GameObject*> used;
        for (size_t i = 0; i < 5; ++i) {
            GameObject* pic = pictures.child(i);
            GameObject* word = nullptr;
            for (size_t j = 0; j < 5 && !word; ++j)
                if (words.child(j)->name() == pic->name() && !used.count(words.child(j)))
                    word = words.child(j);
            ASSERT_TRUE(word) << "seed " << seed << ": no word item for " << pic->name();
            used.insert(word);
            const Text& label = *word->get<myText>()->T;
            EXPECT_EQ(label.text, word->name());
            GameObject& from = i % 2 ? *word : *pic;
            GameObject& to = i % 2 ? *pic : *word;
            // A frame after each step lets the game handle the press, the halfway point, the
            // arrival and the release one by one.
            run.pressAt(screen(from));
            run.frames(1);
            run.moveTo((screen(from) + screen(to)) * 0.5f);
            run.frames(1);
            run.moveTo(screen(to));
            run.frames(1);
            run.release();
            run.frames(1);
            // Only the item the drag began on is checked: the picture for an even `i`, the word
            // for an odd one.
            EXPECT_TRUE(from.child(1)->activeInScene()) << seed << " " << from.name();
        }
        EXPECT_EQ(isWin::count, 5);
        EXPECT_EQ(run.game().getInt("pictures"), 1);
        EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
        run.seconds(3.1f);
        ASSERT_TRUE(run.shown("/Canvas/WinPanel"));
        // Held as a copy: a reference would follow the sprite as it changes, and the comparison
        // below could not tell the two moments apart.
        const std::string first = run.get<Image>("/Canvas/WinPanel/Rescue").sprite.resource;
        run.seconds(0.2f);
        EXPECT_NE(run.get<Image>("/Canvas/WinPanel/Rescue").sprite.resource, first) << "the star turns";
        EXPECT_TRUE(run.logs().size() >= 5u) << "each picture logs its name";
    }
}

TEST(PicturesScene, APressOnAPictureOrAWordAsksForItsName) {
    GameRun run(QUIRK_LEVELS_DIR);
    // The raw pointer is taken before the move empties `service`; it stays usable only while the
    // new owner keeps the object alive.
    auto service = std::make_unique<ManualDownloads>();
    ManualDownloads* downloads = service.get();
    run.game().addSystem(std::move(service));
    run.start("pictures");
    run.frames(1);
    GameObject& pic = *run.at("/Pictures").child(2);
    GameObject& word = *run.at("/Words").child(4);
    run.tap(pic.path());
    run.frames(3);
    run.tap(word.path());
    run.frames(3);
    const auto all = downloads->all();
    ASSERT_EQ(all.size(), 2u);
    // The name is encoded as in a URL, and the `&tl=` right after it pins its end, so a longer
    // query starting with the same name fails.
    EXPECT_NE(all[0]->url().find("&q=" + web::encode(pic.name()) + "&tl=En-gb"), std::string::npos)
        << all[0]->url();
    EXPECT_NE(all[1]->url().find("&q=" + web::encode(word.name()) + "&tl=En-gb"), std::string::npos)
        << all[1]->url();
}

} // namespace
} // namespace quirk::test
