/*
 * Checks how a round's five pictures and words get their names, how a pressed item requests and
 * plays its spoken name, and how the win panel's frame animation runs. The naming tests load a
 * scene under many seeds and compare the two columns with the vocabulary; a seed gives the same
 * draw each time, which the missing-sprite test relies on. The speech tests put in a download
 * service that finishes a request only when the test says so, which lets them choose the order and
 * kind of the answers. The animation tests advance time in small steps and watch which sprite the
 * image holds.
 */
#include "matching/picture_match.h"
#include "matching/picture_names.h"

#include "runtime/download.h"
#include "runtime/mpeg.h"
#include "tests/support/dictionary.h"
#include "tests/support/fixture.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace quirk::test {
namespace {

// Splits the list at its commas. The extra comma added to the end pushes out the last name, so
// "Yak,Zebra" gives both; an empty entry would be kept as an empty name and upset the count of
// 248.
std::vector<std::string> vocabulary() {
    std::vector<std::string> out;
    std::string s = myChildrenName1::vocabulary, name;
    for (char c : s + ",") {
        if (c == ',') {
            out.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    return out;
}

const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><rect width="32" height="32"/></svg>)";

// The picture column (with five pictures named by the scene) and the word column.
std::string namingScene() {
    // P0 to P4 and W0 to W4 are placeholders that the component on Pictures replaces. A child that
    // still has one was not reached by the draw.
    std::string pictures, words;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        pictures += (i ? "," : "") + std::string(R"({"name": "P)") + n +
                    R"(", "components": [{"type": "SpriteRenderer"}]})";
        words += (i ? "," : "") + std::string(R"({"name": "W)") + n + R"("})";
    }
    return sceneOf(R"({"name": "Pictures", "components": [{"type": "myChildrenName1", "g": "/Words"}],
                       "children": [)" +
                   pictures + R"(]}, {"name": "Words", "children": [)" + words + "]}");
}

// A levels folder with a sprite for every name but those in `without`.
void writeSprites(TempLevels& lv, const std::set<std::string>& without = {}) {
    for (const std::string& name : vocabulary())
        if (!without.count(name))
            lv.resource("zz/" + name + ".svg", kSvg);
}

struct Drawn {
    std::vector<std::string> pictures; // by sibling order
    std::vector<std::string> sprites;
    std::vector<std::string> words;
};
// Sprites are recorded with their folder, as in zz/Owl, while the children carry the shown
// spelling. keyOf() and shownName() bring the two together for comparison.
Drawn columns(GameRun& run) {
    Drawn d;
    GameObject& p = run.at("/Pictures");
    GameObject& w = run.at("/Words");
    for (size_t i = 0; i < 5; ++i) {
        d.pictures.push_back(p.child(i)->name());
        d.sprites.push_back(p.child(i)->get<SpriteRenderer>()->sprite.resource);
        d.words.push_back(w.child(i)->name());
    }
    return d;
}

TEST(PictureNames, TheVocabularyHoldsItsNamesInOrder) {
    const auto names = vocabulary();
    ASSERT_EQ(names.size(), 248u);
    EXPECT_EQ(names.front(), "Alligator");
    EXPECT_EQ(names.back(), "Zebra");
    // A set drops repeats, so an equal size proves that no name is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 248u);
}

TEST(PictureNames, TheGameHasASpriteForEveryName) {
    // Reads the game's own levels folder, not a temporary one: a name without a sprite would cut a
    // round short, as the missing-sprite test below shows.
    const Resources game(QUIRK_LEVELS_DIR);
    for (const std::string& name : vocabulary())
        EXPECT_TRUE(game.exists("zz/" + name, Resources::Kind::sprite)) << name;
}

// The sprite's name, without its folder.
std::string keyOf(const std::string& resource) {
    return resource.substr(resource.find('/') + 1);
}

TEST(PictureNames, PicturesAndWordsCarryTheDrawnNamesOverManyLoads) {
    TempLevels lv;
    writeSprites(lv);
    lv.scene("pictures", namingScene());
    std::map<std::string, int> seen;
    bool shuffled = false;
    // The seeds are fixed, so a result repeats. Three hundred rounds of five make 1500 draws,
    // about six for each name if they fall evenly, which is why the names looked for below can be
    // expected to turn up.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        GameRun run(lv.dir(), seed);
        run.start("pictures");
        const Drawn d = columns(run);
        auto& self = run.get<myChildrenName1>("/Pictures");
        // The list is still complete after the round has been drawn, so drawing does not use names
        // up.
        ASSERT_EQ(self.names.size(), 248u);
        std::map<std::string, int> pictures, words;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(d.pictures[i], myChildrenName1::shownName(keyOf(d.sprites[i]))) << "seed " << seed;
            ++pictures[d.pictures[i]];
            ++words[d.words[i]];
            ++seen[keyOf(d.sprites[i])];
        }
        // Comparing counts by name ignores the order, since the two columns need not list the
        // names in the same rows.
        EXPECT_EQ(pictures, words) << "one word item per picture of that name, seed " << seed;
        EXPECT_EQ(pictures.size(), 5u) << "no picture twice in a round, seed " << seed;
        for (size_t i = 0; i < 5; ++i)
            for (size_t j = i + 1; j < 5; ++j)
                EXPECT_TRUE(myChildrenName1::canShareRound(keyOf(d.sprites[i]), keyOf(d.sprites[j])))
                    << "seed " << seed << ": " << d.sprites[i] << " beside " << d.sprites[j];
        // loadThis holds the draw order and d.sprites the order on screen. A single shuffle may
        // happen to change nothing, so one differing seed out of all is enough.
        shuffled |=
            d.sprites != std::vector<std::string>{self.loadThis[0].resource, self.loadThis[1].resource,
                                                  self.loadThis[2].resource, self.loadThis[3].resource,
                                                  self.loadThis[4].resource};
    }
    EXPECT_EQ(seen.count("Zebra"), 0u) << "the last name is never drawn";
    EXPECT_GT(seen.count("Yak"), 0u) << "the name before it is";
    EXPECT_GT(seen.count("Alligator"), 0u);
    EXPECT_TRUE(shuffled);
}

// Look-alikes: each pair of this table is kept apart, while names from different groups
// and names in no group share rounds as before.
TEST(PictureNames, LookAlikesNeverShareARound) {
    struct Case {
        const char* a;
        const char* b;
        bool together;
    };
    // Several pairs are also tried the other way round, because the answer must not depend on
    // which name was drawn first. A name beside itself is refused too, so the same rule keeps
    // repeats out of a round.
    for (const Case& c :
         {Case{"Cock", "Rooster", false}, Case{"Rooster", "Cock", false}, Case{"Mouse", "Rat", false},
          Case{"Crow", "Raven", false}, Case{"Raven", "Blackbird", false},
          Case{"Alligator", "Crocodile", false}, Case{"Raven", "Raven", false}, Case{"Cock", "Mouse", true},
          Case{"Owl", "Cat", true}, Case{"Crow", "Rat", true}})
        EXPECT_EQ(myChildrenName1::canShareRound(c.a, c.b), c.together) << c.a << " beside " << c.b;
}

// The game's own scene over many seeds (seed 54 drew Raven twice before): five different
// words under the pictures, each rightly spelt.
TEST(PictureNames, TheShippedSceneShowsNoRepeatOverManySeeds) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        GameRun run(QUIRK_LEVELS_DIR, seed);
        run.start("pictures");
        // Runs a frame before the label texts are read.
        run.frames(1);
        // Collects the text the player reads, not the sprite names, so two different sprites shown
        // under one word would also leave fewer than five entries.
        std::set<std::string> labels;
        for (size_t i = 0; i < 5; ++i) {
            const std::string& label = run.at("/Words").child(i)->get<myText>()->T->text;
            labels.insert(label);
            for (const std::string& old : myChildrenName1::respelt())
                EXPECT_NE(label, old) << "seed " << seed;
        }
        EXPECT_EQ(labels.size(), 5u) << "seed " << seed;
    }
}

// Every word shown under a picture and spoken for it is in Debian's American or British
// word list (tools/setup.sh installs both). The few names these lists lack are real words
// or names of games, listed here.
TEST(PictureNames, EveryShownNameIsSpeltRight) {
    // Stops here when the lists are absent; otherwise nearly every name would be reported as
    // misspelt.
    ASSERT_GT(dictionary().size(), 50000u) << "the word lists (Debian wamerican, wbritish) are missing";
    const std::set<std::string> notListed = {"Carrom",  "Ludo",     "Meerkat", "Peeler",
                                             "Seagull", "Seahorse", "Skincare"};
    for (const std::string& name : vocabulary()) {
        const std::string shown = myChildrenName1::shownName(name);
        if (notListed.count(shown))
            continue;
        // A name of several words is looked up word by word, so "Sea lion" passes if both "Sea"
        // and "lion" are listed.
        std::istringstream words(shown);
        for (std::string w; words >> w;)
            EXPECT_TRUE(inDictionary(w)) << "\"" << shown << "\" (sprite " << name << ")";
    }
    for (const std::string& old : myChildrenName1::respelt())
        EXPECT_NE(myChildrenName1::shownName(old), old) << old;
}

TEST(PictureNames, AMissingSpriteEndsTheDrawAtThatPictureUnshuffled) {
    // Find a seed whose third draw differs from the first two, then take its sprite away.
    TempLevels all;
    writeSprites(all);
    all.scene("pictures", namingScene());
    uint32_t seed = 1;
    std::vector<std::string> drawn;
    // The third name has to be new: if it equalled the first or second, removing its sprite would
    // end the draw earlier than index 2.
    for (;; ++seed) {
        GameRun run(all.dir(), seed);
        run.start("pictures");
        drawn.clear();
        for (auto& s : run.get<myChildrenName1>("/Pictures").loadThis)
            drawn.push_back(s.name());
        if (drawn[2] != drawn[0] && drawn[2] != drawn[1])
            break;
    }
    TempLevels lv;
    writeSprites(lv, {drawn[2]});
    lv.scene("pictures", namingScene());
    // The same seed repeats the first two draws, and the third now meets the missing sprite.
    GameRun run(lv.dir(), seed);
    run.start("pictures");
    const Drawn d = columns(run);
    // The fourth and fifth pictures keep their placeholders although only one sprite is gone,
    // because the draw ends there instead of skipping to another name. The first two stay in draw
    // order, so no shuffle took place.
    EXPECT_EQ(d.pictures, (std::vector<std::string>{drawn[0], drawn[1], "P2", "P3", "P4"}));
    EXPECT_EQ(d.words, (std::vector<std::string>{drawn[0], drawn[1], "W2", "W3", "W4"}));
    EXPECT_EQ(d.sprites[2], "") << "the picture gets no sprite";
    run.frames(2); // the scene goes on normally
}

// [SECTION] Spoken names

std::vector<unsigned char> toneMp3(float seconds = 0.25f) {
    Pcm pcm;
    pcm.rate = 22050;
    pcm.channels = 1;
    // The sample count is cut to a whole number, 5512 for 0.25 s. A step of 0.05 radians per
    // sample gives a tone of about 175 Hz, and the peak of 8000 stays well inside 16 bits.
    for (int i = 0; i < int(22050 * seconds); ++i)
        pcm.samples.push_back(int16_t(8000 * std::sin(i * 0.05)));
    return encodeMp3(pcm);
}

// The game owns the download service; downloads is a plain pointer to it, taken before the move
// and valid only as long as the game keeps the service. The service is added before the scene
// starts.
struct SpeechRun {
    explicit SpeechRun(const std::string& itemName = "Owl") {
        lv.scene(
            "s",
            R"({"camera": {"components": [{"type": "AudioSource"}]}, "objects": [
            {"name": ")" +
                itemName +
                R"(", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "myNameIs"}]}]})");
        run = std::make_unique<GameRun>(lv.dir());
        auto service = std::make_unique<ManualDownloads>();
        downloads = service.get();
        run->game().addSystem(std::move(service));
        run->start("s");
        run->frames(1);
    }
    void press() {
        // The item is the last root object, so its path is built from its current name and the
        // helper works for whatever itemName was given.
        run->tap("/" + run->game().roots().back()->name());
        run->frames(2);
    }
    std::vector<Trace::json> sounds() const { return run->events("sound"); }
    TempLevels lv;
    std::unique_ptr<GameRun> run;
    ManualDownloads* downloads = nullptr;
};

TEST(PictureSpeech, APressAsksForTheWordWithTheFixedQuery) {
    struct Case {
        const char* name;
        const char* q;
    };
    // The name is sent as UTF-8 with percent escapes: a space becomes %20 and é its two bytes C3
    // A9, while & and = are escaped so that they cannot split the query. The textlen stays 32
    // whatever the name's length.
    for (const Case& c : {Case{"Owl", "Owl"}, Case{"Sea lion", "Sea%20lion"}, Case{"Café", "Caf%C3%A9"},
                          Case{"A&b=c", "A%26b%3Dc"}}) {
        SpeechRun s(c.name);
        s.press();
        ASSERT_EQ(s.downloads->open().size(), 1u) << c.name;
        const std::string url = s.downloads->open()[0]->url();
        const std::string query =
            std::string("/translate_tts?ie=UTF-8&total=1&idx=0&textlen=32&client=tw-ob&q=") + c.q +
            "&tl=En-gb";
        EXPECT_EQ(url.substr(0, 8), "https://") << url;
        EXPECT_EQ(url.substr(url.find('/', 8)), query);
        auto http = s.run->events("http");
        ASSERT_EQ(http.size(), 1u);
        EXPECT_EQ(http[0]["url"], url);
    }
}

TEST(PictureSpeech, TwoQuickPressesPlayTheLaterFinishingLast) {
    SpeechRun s;
    s.press();
    s.press();
    auto open = s.downloads->open();
    ASSERT_EQ(open.size(), 2u) << "the second press does not stop the first";
    const auto first = toneMp3(0.25f), second = toneMp3(0.5f);
    ASSERT_FALSE(first.empty());
    // The later request is answered first, with the short tone, and the earlier one then gets the
    // long tone. The two lengths differ so that the clip's size can show which answer was kept.
    open[1]->finish(200, first, "audio/mpeg", "");
    s.run->frames(2);
    ASSERT_EQ(s.sounds().size(), 1u);
    open[0]->finish(200, second, "audio/mpeg", "");
    s.run->frames(2);
    auto sounds = s.sounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1]["path"], "/Camera");
    EXPECT_EQ(sounds[1]["clip"], "Owl");
    AudioSource& a = s.run->get<AudioSource>("/Camera");
    ASSERT_TRUE(a.clip.bytes);
    // RIFF is the opening of a WAV file, so the clip holds decoded sound and not the MPEG bytes
    // that arrived.
    EXPECT_EQ(std::string(a.clip.bytes->begin(), a.clip.bytes->begin() + 4), "RIFF") << "decoded from MPEG";
    std::string why;
    EXPECT_EQ(a.clip.bytes->size(), mpegClip("Owl", second, why).bytes->size()) << "the later-finishing word";
    EXPECT_EQ(s.run->events("http").size(), 2u) << "two requests";
    EXPECT_EQ(s.run->events("http-done").size(), 2u) << "two results";
}

TEST(PictureSpeech, WhatIsNotSpokenAudioPlaysNothingAndLogsOneLine) {
    struct Case {
        const char* name;
        long status;
        std::string body;
        const char* error;
    };
    const std::string html = "<html><body>Too many requests</body></html>";
    // The second case shows that a status of 200 is not enough for the body to count as speech;
    // the last stands for a transfer that got no HTTP answer at all.
    for (const Case& c : {Case{"error page", 429, html, ""}, Case{"html with status 200", 200, html, ""},
                          Case{"empty body", 200, "", ""}, Case{"transfer failed", 0, "", "timed out"}}) {
        SpeechRun s;
        s.press();
        ASSERT_EQ(s.downloads->open().size(), 1u);
        s.downloads->open()[0]->finish(c.status, std::vector<unsigned char>(c.body.begin(), c.body.end()),
                                       "text/html", c.error);
        // Counted after finish() but before the next frames, so the one extra line must come from
        // the game handling the result in a frame.
        const size_t before = s.run->logs().size();
        s.run->frames(3);
        EXPECT_TRUE(s.sounds().empty()) << c.name;
        ASSERT_EQ(s.run->logs().size(), before + 1) << c.name;
        EXPECT_NE(s.run->logs().back().find("myNameIs: no speech for \"Owl\""), std::string::npos) << c.name;
    }
}

TEST(PictureSpeech, WithoutADownloadServiceAPressIsQuiet) {
    TempLevels lv;
    lv.scene("s", R"({"camera": {"components": [{"type": "AudioSource"}]}, "objects": [
        {"name": "Owl", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "myNameIs"}]}]})");
    // Builds its own run because SpeechRun always adds a download service. The request and its end
    // are still recorded, one event each, though nothing is fetched.
    GameRun run(lv.dir());
    run.start("s");
    run.tap("/Owl");
    run.frames(3);
    EXPECT_TRUE(run.events("sound").empty());
    EXPECT_EQ(run.events("http").size(), 1u);
    EXPECT_EQ(run.events("http-done").size(), 1u);
}

// [SECTION] The win panel's animation

TEST(Rescue, StepsThroughTheFramesAndRestartsWhenShownAgain) {
    TempLevels lv;
    for (int k = 1; k <= 33; ++k)
        lv.resource("re/" + std::to_string(k) + ".svg", kSvg);
    lv.scene("s", sceneOf(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Star", "components": [{"type": "Image"}, {"type": "rescue"}]}]})"));
    GameRun run(lv.dir());
    run.start("s");
    Image& image = run.get<Image>("/Canvas/Star");
    // Frames of 0.05 s: each step of the animation is one frame. The routine starts in frame 1.
    const float dt = 0.05f;
    std::vector<std::pair<int, std::string>> changes; // frame, sprite
    std::string last;
    for (int f = 1; f <= 80; ++f) {
        run.frames(1, dt);
        // last starts out empty, so an image without a sprite is not recorded and the first entry
        // is the first real frame.
        if (image.sprite.resource != last)
            changes.push_back({f, last = image.sprite.resource});
    }
    ASSERT_GE(changes.size(), 34u);
    EXPECT_EQ(changes[0], (std::pair<int, std::string>{2, "re/1"}))
        << "0.05 s after the frame that started it";
    EXPECT_EQ(changes[32], (std::pair<int, std::string>{34, "re/33"})) << "1.65 s after it";
    // re/33 appears in frame 34, the routine is started again in frame 35, and its first step
    // falls in frame 36, so a full cycle takes 34 frames and not 33.
    EXPECT_EQ(changes[33], (std::pair<int, std::string>{36, "re/1"}))
        << "started again by the next frame hook, its first step 0.05 s later";

    // Hidden in the middle and shown again: from frame 1.
    run.frames(7, dt);
    ASSERT_NE(image.sprite.resource, "re/1");
    GameObject& star = run.at("/Canvas/Star");
    star.setActive(false);
    run.frames(3, dt);
    star.setActive(true);
    // The flag is already down again once the object is shown, which lets the next frame hook
    // start the routine afresh.
    EXPECT_FALSE(run.get<rescue>("/Canvas/Star").go);
    const std::string before = image.sprite.resource;
    run.frames(1, dt); // the frame hook starts it over
    // The restarting frame leaves the old sprite in place; re/1 comes only with the first step,
    // 0.05 s later.
    EXPECT_EQ(image.sprite.resource, before);
    run.frames(1, dt);
    EXPECT_EQ(image.sprite.resource, "re/1");
}

TEST(Rescue, AMissingFrameLeavesTheImageBlankAndGoesOn) {
    TempLevels lv;
    for (int k = 1; k <= 33; ++k)
        if (k != 2)
            lv.resource("re/" + std::to_string(k) + ".svg", kSvg);
    lv.scene("s", sceneOf(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Star", "components": [{"type": "Image"}, {"type": "rescue"}]}]})"));
    GameRun run(lv.dir());
    run.start("s");
    // The second and third steps are due 0.10 s and 0.15 s after the routine starts. Looking at
    // 0.125 s and then 0.175 s lands between steps and leaves some room for the frame that starts
    // it.
    run.seconds(0.125f);
    EXPECT_EQ(run.get<Image>("/Canvas/Star").sprite.resource, "");
    run.seconds(0.05f);
    EXPECT_EQ(run.get<Image>("/Canvas/Star").sprite.resource, "re/3");
}

} // namespace
} // namespace quirk::test
