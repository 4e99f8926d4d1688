// Resources that are missing, empty or cut short: each is told once on the log, and the
// game goes on drawing and playing everything else.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/resources.h"
#include "runtime/window/audio.h"
#include "runtime/window/window.h"
#include "tests/support/fixture.h"

#include <cstdlib>
#include <filesystem>

namespace quirk::test {
namespace {

using window::Offscreen;

// Keeps the leading part, rounded down: half of 1001 bytes is 500. A file that cannot be read
// gives an empty string.
std::string cut(const std::string& path, double keep) {
    const std::string bytes = readFile(path).value_or("");
    return bytes.substr(0, size_t(double(bytes.size()) * keep));
}

TEST(BadResources, BrokenSpritesAreToldOnceAndTheRestIsDrawn) {
    const std::string art = std::string(QUIRK_LEVELS_DIR) + "/resources/ui/";
    const std::vector<std::pair<std::string, std::string>> sprites = {
        {"bad/empty.png", ""},
        {"bad/cut.png", "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"},
        {"bad/nothing.svg", ""},
        {"bad/half.svg", cut(art + "star.svg", 0.5)},
    };
    TempLevels lv;
    std::string children = R"({"name": "Good", "position": [540, 960, 0], "components": [
        {"type": "Image", "sprite": "good", "size": [200, 200]}]})";
    lv.resource("good.svg", readFile(art + "star.svg").value_or(""));
    int i = 0;
    for (const auto& [path, bytes] : sprites) {
        lv.resource(path, bytes);
        // Scenes name a sprite without its extension, so "bad/half.svg" is asked for as
        // "bad/half".
        const std::string name = path.substr(0, path.rfind('.'));
        // The list already holds the good star, so each further object starts with a comma. The
        // broken ones are named B0 to B3.
        children += R"(, {"name": "B)" + std::to_string(i++) +
                    R"(", "components": [{"type": "Image", "sprite": ")" + name +
                    R"(", "size": [100, 100]}]})";
    }
    lv.scene("s", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                      children + "]}]}");
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    Offscreen off;
    ASSERT_TRUE(off.ok()) << off.error();
    // Drawn twice, because a problem that was not remembered would be logged again by the second
    // drawing.
    off.draw(run.game());
    off.draw(run.game());
    std::vector<std::string> told;
    // rfind from position 0 matches at the start of the line alone, so lines about other things
    // are not counted.
    for (const std::string& line : run.logs())
        if (line.rfind("Sprite resource \"bad/", 0) == 0)
            told.push_back(line);
    EXPECT_EQ(told.size(), sprites.size()) << testing::PrintToString(run.logs());
    // The middle of the good star's 200 by 200 image.
    const Colour c = off.picture().at(540, 960);
    EXPECT_GT(c.r, 0.8f) << "the good star is drawn";
}

TEST(BadResources, BrokenSoundsAreToldOnceAndSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto audio = window::MixerAudio::open(why);
    // The variable matters while the device is opened. It is cleared before the skip below, so
    // that leaving early does not pass it on to other tests.
    unsetenv("SDL_AUDIODRIVER");
    if (!audio)
        GTEST_SKIP() << "no dummy audio device: " << why;
    TempLevels lv;
    // Two ways to be broken: no bytes at all, and 20 bytes, which end before any sample because a
    // WAV's RIFF and format headers alone take 36.
    lv.resource("sounds/empty.wav", "")
        .resource(
            "sounds/cut.wav",
            readFile(std::string(QUIRK_LEVELS_DIR) + "/resources/sounds/pop.wav").value_or("").substr(0, 20));
    int a = 0;
    // Six plays of three broken names, the third of which has no file; three problems show that
    // the second round added none.
    for (int round = 0; round < 2; ++round)
        for (const char* name : {"empty", "cut", "none"})
            audio->play(&a, lv.path(std::string("resources/sounds/") + name + ".wav"), 1, false);
    EXPECT_EQ(audio->problems().size(), 3u) << testing::PrintToString(audio->problems());
    // The same source that failed six times, so the failures must not have left it unusable.
    audio->play(&a, std::string(QUIRK_LEVELS_DIR) + "/resources/sounds/pop.wav", 1, false);
    EXPECT_EQ(audio->playing(), 1) << "a good sound still plays";
}

TEST(BadResources, AnEmptyWordListIsToldAndTheScreenStaysUsable) {
    TempLevels lv;
    lv.withGameAssets().resource("o.txt", "");
    // withGameAssets() links ui, art and sounds and nothing else, so this folder has to be linked
    // separately.
    std::filesystem::create_directory_symlink(std::string(QUIRK_LEVELS_DIR) + "/resources/matching",
                                              lv.path("resources/matching"));
    for (const char* scene : {"words"}) {
        const auto text = readFile(std::string(QUIRK_LEVELS_DIR) + "/scenes/" + scene + ".json");
        ASSERT_TRUE(text);
        lv.scene(scene, *text);
    }
    GameRun run(lv.dir());
    // Chooses the empty list by its name without extension, before the scene starts; the message
    // expected below quotes the same "o".
    run.game().setString("file", "o");
    run.start("words");
    run.frames(30);
    // A single line after 30 frames: the message does not come back with every frame.
    ASSERT_EQ(run.logs().size(), 1u) << testing::PrintToString(run.logs());
    EXPECT_EQ(run.logs()[0], "words: list \"o\" holds no word pairs");
}

} // namespace
} // namespace quirk::test
#endif
