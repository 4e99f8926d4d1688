// Audio on SDL2_mixer, played into SDL's silent "dummy" device.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/window/audio.h"
#include "tests/support/fixture.h"

#include <SDL.h>

#include <cstdlib>

namespace quirk::test {
namespace {

using window::MixerAudio;

// Gives each test a mixer of its own on the dummy device. A test may move `audio` into a game,
// after which the member is null.
class Audio : public testing::Test {
  protected:
    void SetUp() override {
        // Set before the mixer is opened, as SDL looks at the variable when it starts its audio. A
        // skip in SetUp also skips the test's body.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        audio = MixerAudio::open(why);
        if (!audio)
            GTEST_SKIP() << "no dummy audio device: " << why;
    }
    // Tests that run later in the same process get the usual driver choice back.
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    std::string sound(const std::string& name) {
        return std::string(QUIRK_LEVELS_DIR) + "/resources/sounds/" + name + ".wav";
    }
    std::unique_ptr<MixerAudio> audio;
    // Their addresses tell the sources apart; the values play no part.
    int a = 0, b = 0; // two sources
};

TEST_F(Audio, PlayingAgainCutsOffWhatTheSourceWasPlaying) {
    audio->play(&a, sound("success"), 1, true);
    EXPECT_EQ(audio->playing(), 1);
    // The same address as before, so the count stays at 1 instead of rising to 2.
    audio->play(&a, sound("failure"), 1, true);
    EXPECT_EQ(audio->playing(), 1);
    audio->play(&b, sound("tap"), 0.5f, true);
    EXPECT_EQ(audio->playing(), 2);
    audio->stop(&a);
    EXPECT_EQ(audio->playing(), 1);
    audio->stop(&a); // stopping twice is harmless
    audio->stop(&b);
    EXPECT_EQ(audio->playing(), 0);
    EXPECT_TRUE(audio->problems().empty());
}

TEST_F(Audio, ManySourcesEachGetAChannel) {
    // SDL_mixer starts out with 8 channels, so 40 sounds at once need more to be allocated.
    std::vector<int> sources(40);
    // By reference, so that &s is the element's own address and the sources are 40 different ones.
    for (int& s : sources)
        audio->play(&s, sound("pop"), 1, true);
    EXPECT_EQ(audio->playing(), 40);
}

TEST_F(Audio, BytesInMemoryPlayAndBadBytesAreReportedNotPlayed) {
    const auto wav = readFile(sound("bounce"));
    ASSERT_TRUE(wav);
    audio->playBytes(&a, std::vector<unsigned char>(wav->begin(), wav->end()), 1);
    EXPECT_EQ(audio->playing(), 1);
    // Bytes that are no sound add a problem and leave source a playing, so the count does not
    // move.
    audio->playBytes(&b, {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'}, 1);
    EXPECT_EQ(audio->playing(), 1);
    ASSERT_EQ(audio->problems().size(), 1u);
    // The same missing path twice adds one problem to the one from the bad bytes: 2, not 3.
    audio->play(&b, "/nowhere/sound.wav", 1, false);
    audio->play(&b, "/nowhere/sound.wav", 1, false);
    EXPECT_EQ(audio->problems().size(), 2u); // each problem once
}

TEST_F(Audio, AnAudioSourceOfTheSceneTracesAndPlays) {
    TempLevels lv;
    lv.withGameAssets().scene("s", R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "sounds/success", "loop": true}]}]})");
    GameRun run(lv.dir());
    // The game takes ownership on the next line, so a plain pointer is kept for asking what plays.
    MixerAudio* out = audio.get();
    run.game().setAudio(std::move(audio));
    run.start("s");
    run.game().find("/Speaker")->get<AudioSource>()->play();
    EXPECT_EQ(out->playing(), 1);
    run.game().find("/Speaker")->get<AudioSource>()->play();
    EXPECT_EQ(out->playing(), 1);
    // Both play() calls are traced, although the second replaced the first in the mixer.
    ASSERT_EQ(run.events("sound").size(), 2u);
    EXPECT_EQ(run.events("sound")[0]["clip"], "success");
    run.game().destroy(run.game().find("/Speaker"));
    run.frames(1);
    EXPECT_EQ(out->playing(), 0); // a source that leaves the scene stops
}

// A WAV of `seconds` of silence (8 kHz, 8-bit mono): long enough not to end mid-test.
std::string silence(int seconds) {
    // One byte a sample: 5 seconds make 40000 bytes.
    const uint32_t n = uint32_t(8000 * seconds);
    std::string w = "RIFF";
    // WAV numbers are little-endian; shifting out the low byte first gives that order on any
    // machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            w += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) { w += char(v & 0xFF), w += char(v >> 8); };
    // The size of what follows this field: 4 for "WAVE", 24 for the format chunk with its header,
    // 8 for the data header, then the samples.
    u32(36 + n);
    w += "WAVEfmt ";
    // A 16-byte format body: PCM, one channel, 8000 samples and 8000 bytes a second, 1 byte a
    // frame, 8 bits. The comma operator keeps the fields in this order.
    u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
    w += "data";
    u32(n);
    // 8-bit WAV samples are unsigned, so silence is the midpoint 0x80 and not 0.
    return w + std::string(n, char(0x80));
}

TEST_F(Audio, AClickSoundOutlivesAClickThatChangesTheSceneAndTapsShareAChannel) {
    TempLevels lv;
    lv.resource("sounds/hush.wav", silence(5))
        .scene("s", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Go", "position": [540, 960, 0], "components": [{"type": "Image", "size": [200, 200]},
            {"type": "Button", "clickSound": "sounds/hush",
             "onClick": [{"target": "/Canvas/Go", "type": "loadSinName", "call": "LoadWithSceneName", "arg": "t"}]},
            {"type": "loadSinName"}]}]}]})")
        .scene("t", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Tap", "position": [540, 960, 0], "components": [{"type": "Image", "size": [200, 200]},
            {"type": "Button", "clickSound": "sounds/hush"}]}]}]})");
    GameRun run(lv.dir());
    MixerAudio* out = audio.get();
    run.game().setAudio(std::move(audio));
    run.start("s");
    run.tap("/Canvas/Go");
    // The tap takes two frames, press and release; the third leaves room for the change of scene.
    run.frames(3);
    ASSERT_EQ(run.game().sceneName(), "t");
    EXPECT_EQ(out->playing(), 1) << "the tap goes on after its button has gone";
    run.tap("/Canvas/Tap");
    run.frames(3);
    // Two sounds traced but one playing means the second replaced the first: five seconds of
    // silence cannot have run out in between.
    EXPECT_EQ(run.events("sound").size(), 2u);
    EXPECT_EQ(out->playing(), 1) << "a second tap cuts off the first";
}

} // namespace
} // namespace quirk::test
#endif
