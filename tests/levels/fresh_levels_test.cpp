// The lamp, the magic fish and the singing frog as shipped: what lights the lamp and what
// does not, which fish the net catches, and a pond that only the dragonfly's flight shows.
// Their recordings are replayed in tests/levels/replay_test.cpp.
#include "tests/support/fixture.h"

#include "runtime/components.h"

#include <map>

namespace quirk::test {
namespace {

Vec2 screenOf(GameRun& run, const std::string& path) {
    return Vec2(mainCamera()->worldToScreen(run.at(path).transform().position()));
}

bool onScreen(Vec2 p) {
    return p.x >= 0 && p.x <= 1080 && p.y >= 0 && p.y <= 1920;
}

// A press, a drag through the given points in steps of 20 px, one a frame, and the release.
void dragThrough(GameRun& run, Vec2 from, std::initializer_list<Vec2> points) {
    run.pressAt(from);
    run.frames(1);
    for (Vec2 to : points) {
        const int steps = std::max(1, int(glm::length(to - from) / 20.0f));
        for (int i = 1; i <= steps; ++i) {
            run.moveTo(from + (to - from) * (float(i) / float(steps)));
            run.frames(1);
        }
        from = to;
    }
    run.release();
    run.frames(1);
}

// [SECTION] 12: the lamp

TEST(LampLevel, TheBulbIsTheHintButtonsOwnAndATapOnItStillAsksForTheHint) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("12");
    run.frames(2);
    const Vec2 bulb(run.at("/Canvas/Bulb").transform().position());
    const Vec2 button(run.at("/Canvas/Help/Button").transform().position());
    EXPECT_LT(glm::length(bulb - button), 10.0f) << "the bulb lies in the hint button";
    EXPECT_FALSE(run.shown("/Canvas/Help/Button/Glyph")) << "the button draws no second bulb";
    run.tap("/Canvas/Help/Button");
    run.frames(2);
    EXPECT_TRUE(run.shown("/Canvas/Help/Note"));
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
}

TEST(LampLevel, ABulbLetGoAnywhereButTheLampStaysThereAndCanBeTakenOnToTheLamp) {
    const Vec2 lamp(540, 1000);
    struct Case {
        const char* where;
        Vec2 via; // on the way there, clear of the lamp
        Vec2 at;
    };
    const Case cases[] = {{"beside the socket", {960, 1000}, {540 + 150, 1000}},
                          {"under the socket", {960, 850}, {540, 1000 - 150}},
                          {"on the teddy", {960, 700}, {780, 520}},
                          {"over the title", {960, 1600}, {540, 1600}},
                          {"on the window", {250, 1500}, {250, 1180}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        GameRun run(QUIRK_LEVELS_DIR);
        run.start("12");
        run.frames(2);
        dragThrough(run, Vec2(run.at("/Canvas/Bulb").transform().position()), {c.via, c.at});
        run.frames(180);
        EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
        EXPECT_FALSE(run.shown("/Canvas/Help/Note")) << "a drop is not a tap on the hint";
        const Vec2 left(run.at("/Canvas/Bulb").transform().position());
        EXPECT_LT(glm::length(left - c.at), 1.0f) << "the bulb stays where it was let go";
        dragThrough(run, left, {lamp});
        run.frames(130); // the lit lamp stays in sight a second before the panel
        EXPECT_TRUE(run.shown("/Canvas/WinPanel")) << "then taken on to the lamp";
    }
}

TEST(LampLevel, OnlyAPressThatStaysPutOnTheBulbShowsTheHint) {
    // A finger always wobbles a little: under a tap's slop the press is still a tap.
    struct Case {
        const char* what;
        Vec2 by;
        bool hint;
    };
    const Case cases[] = {{"still", {0, 0}, true},
                          {"a small wobble", {-12, -10}, true},
                          {"a short drag", {-60, -60}, false},
                          {"a long drag", {-400, -700}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run(QUIRK_LEVELS_DIR);
        run.start("12");
        run.frames(2);
        const Vec2 bulb(run.at("/Canvas/Bulb").transform().position());
        dragThrough(run, bulb, {bulb + c.by});
        run.frames(2);
        EXPECT_EQ(run.shown("/Canvas/Help/Note"), c.hint);
        EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    }
}

// [SECTION] 37: the magic fish

const char* const kPlainFish[] = {"Red", "Yellow", "Green", "Orange", "Violet", "White"};

// The net taken onto a fish as it swims (a fish off the screen is waited for).
void netTheFish(GameRun& run, const std::string& fish) {
    for (int i = 0; i < 60 * 20 && !onScreen(screenOf(run, fish)); ++i)
        run.frames(1);
    for (int i = 0; i < 60 * 20; ++i) {
        const Vec2 p = screenOf(run, fish);
        if (p.x > 250 && p.x < 830)
            break;
        run.frames(1);
    }
    run.pressAt(screenOf(run, "/Net"));
    run.frames(1);
    run.moveTo(screenOf(run, fish));
    run.frames(1);
    run.release();
    run.frames(1);
}

TEST(MagicFishLevel, EveryPlainFishBumpsTheNetWithTheCrossAndNeverWins) {
    for (const char* name : kPlainFish) {
        SCOPED_TRACE(name);
        GameRun run(QUIRK_LEVELS_DIR);
        run.start("37");
        run.frames(2);
        netTheFish(run, std::string("/Fish/") + name);
        run.frames(3);
        EXPECT_TRUE(run.shown("/Canvas/Cross"));
        run.frames(120);
        EXPECT_EQ(run.shownAt("/Canvas/WinPanel"), -1);
        EXPECT_FALSE(run.shown("/Canvas/LosePanel"));
    }
}

TEST(MagicFishLevel, TheNetCatchesTheMagicFishWithoutACross) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("37");
    run.frames(2);
    netTheFish(run, "/Fish/Magic");
    run.frames(130); // the catch stays in sight a second before the panel
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_EQ(run.shownAt("/Canvas/Cross"), -1);
}

TEST(MagicFishLevel, OnlyTheMagicFishChangesColourAndItComesBackEveryTenSeconds) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("37");
    run.frames(2);
    auto colourOf = [&](const std::string& name) { return run.get<SpriteRenderer>("/Fish/" + name).color; };
    std::map<std::string, Colour> first;
    for (const char* name : kPlainFish)
        first[name] = colourOf(name);
    const Colour magicFirst = colourOf("Magic");
    const Vec3 magicAt = run.at("/Fish/Magic").transform().position();
    int changes = 0;
    int lastChange = -1000;
    Colour last = magicFirst;
    for (int f = 0; f < 600; ++f) {
        run.frames(1);
        if (!(colourOf("Magic") == last)) {
            ++changes;
            // No flashing: fewer than three changes a second means at least 20 frames apart.
            EXPECT_GE(f - lastChange, 20) << "a change at frame " << f;
            lastChange = f;
        }
        last = colourOf("Magic");
    }
    EXPECT_GE(changes, 5) << "ten seconds of a colour that never stays";
    for (const char* name : kPlainFish)
        EXPECT_TRUE(colourOf(name) == first[name]) << name << " keeps its colour";
    // Ten seconds later the magic fish has been round the pond once and is where it began.
    const Vec3 now = run.at("/Fish/Magic").transform().position();
    EXPECT_NEAR(now.x, magicAt.x, 0.1f);
    EXPECT_NEAR(now.y, magicAt.y, 1e-4f);
}

// [SECTION] 41: the frog out of sight

TEST(SingingFrogLevel, TheFrogIsOutOfSightUntilTheDragonflyIsHeldTowardsIt) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("41");
    run.frames(2);
    EXPECT_FALSE(onScreen(screenOf(run, "/Frog"))) << "the first screen shows no frog";
    run.frames(60 * 5); // left alone, the view stays where it is
    EXPECT_FALSE(onScreen(screenOf(run, "/Frog")));

    // Held still up and to the right of the middle, the dragonfly keeps going that way
    // and the view keeps following it.
    run.pressAt(screenOf(run, "/Dragonfly"));
    run.frames(1);
    run.moveTo({960, 1250});
    bool seen = false;
    for (int f = 0; f < 60 * 4 && !seen; ++f) {
        run.frames(1);
        const Vec2 frog = screenOf(run, "/Frog");
        seen = frog.x > 100 && frog.x < 980 && frog.y > 800 && frog.y < 1500;
    }
    EXPECT_TRUE(seen) << "the frog comes into the open part of the screen";
    run.release();
    run.frames(60 * 4);
    // Let go, the view comes to rest on the dragonfly.
    const Vec3 cam = run.at("/Camera").transform().position();
    const Vec3 fly = run.at("/Dragonfly").transform().position();
    EXPECT_NEAR(cam.x, fly.x, 0.2f);
    EXPECT_NEAR(cam.y, fly.y, 0.2f);
}

TEST(SingingFrogLevel, EachTileAnswersWithItsWholeWord) {
    // Not a spelling: one tap on any tile of a word is the choice of that word.
    struct Case {
        const char* word;
        const char* tiles;
        bool wins;
    };
    const Case cases[] = {{"Singing", "SINGING", true}, {"Jumping", "JUMPING", false}};
    for (const Case& c : cases) {
        for (int i = 0; c.tiles[i]; ++i) {
            const std::string tile =
                std::string("/Canvas/") + c.word + "/" + c.tiles[i] + std::to_string(i + 1);
            SCOPED_TRACE(tile);
            GameRun run(QUIRK_LEVELS_DIR);
            run.start("41");
            run.frames(2);
            run.tap(tile);
            run.frames(63); // a win's panel comes a second after it
            EXPECT_EQ(run.shown("/Canvas/WinPanel"), c.wins);
            EXPECT_EQ(run.shownAt("/Canvas/Cross") >= 0, !c.wins);
        }
    }
}

// [SECTION] all three

TEST(FreshLevels, LeftAloneAMinuteTheyStillWinByTheirRecordingPlayedLate) {
    for (const char* level : {"12", "37", "41"}) {
        SCOPED_TRACE(std::string("level ") + level);
        GameRun run(QUIRK_LEVELS_DIR);
        run.start(level);
        run.frames(60 * 60);
        EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
        EXPECT_EQ(run.shownAt("/Canvas/Cross"), -1) << "nothing answers a player who did nothing";
        uint64_t lastStep = 0, last = 0;
        run.script(shiftedScript(readScript(level, lastStep), run.frame(), last));
        while (run.frame() < last + 600 && !run.shown("/Canvas/WinPanel"))
            run.frames(1);
        EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
        EXPECT_EQ(run.shownAt("/Canvas/Cross"), -1);
    }
}

} // namespace
} // namespace quirk::test
