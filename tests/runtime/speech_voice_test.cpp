// The game's voice answering its own speech requests (the page has no speech server),
// and the WAV bodies it answers with.
#include "matching/picture_names.h"
#include "runtime/speech_host.h"
#include "runtime/speech_voice.h"
#include "tests/support/fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace quirk::test {
namespace {

// Host and port together: the tests below put it into their URLs and also hand it to the code
// under test, which has to match the two.
constexpr const char* kHost = "127.0.0.1:47683";

// The query goes in as it is, so callers must write their own percent escapes.
std::string speechUrl(const std::string& query) {
    return std::string("https://") + kHost + "/translate_tts?" + query;
}

TEST(SpeechRequest, TheWordIsTakenOnlyFromTheSpeechHostsAddress) {
    struct Case {
        std::string url;
        bool forTheVoice;
        std::string word;
    };
    // Scheme, host with its port, and path must all match: another port, a longer host name or the
    // host appearing inside a path is not enough. In the word, both "+" and "%20" become a space,
    // "%C3%A9" becomes the two UTF-8 bytes of one letter, and a "#" ends the query.
    const std::vector<Case> cases{
        {speechUrl("ie=UTF-8&total=1&q=Owl&tl=En-gb"), true, "Owl"},
        {speechUrl("q=Sea%20lion"), true, "Sea lion"},
        {speechUrl("q=Sea+lion"), true, "Sea lion"},
        {speechUrl("q=Caf%C3%A9&tl=En-gb"), true, "Caf\xC3\xA9"},
        {speechUrl("q=Owl#part"), true, "Owl"},
        {std::string("http://") + kHost + "/translate_tts?q=Owl", true, "Owl"},
        {speechUrl("tl=En-gb"), true, ""}, // the voice's, and answered as a bad request
        {speechUrl("q=%4"), false, ""},    // a broken escape
        {speechUrl("q=%zz"), false, ""},
        {speechUrl("q=Owl&q=Cat"), false, ""}, // one word a request
        {"https://127.0.0.1:9/translate_tts?q=Owl", false, ""},
        {std::string("https://") + kHost + "/other?q=Owl", false, ""},
        {std::string("https://") + kHost + ".example.com/translate_tts?q=Owl", false, ""},
        {std::string("https://evil.example/") + kHost + "/translate_tts?q=Owl", false, ""},
        {std::string("ftp://") + kHost + "/translate_tts?q=Owl", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that the row without a q proves the word is cleared, not just left
        // alone.
        std::string word = "left over";
        EXPECT_EQ(speechRequestWord(c.url, kHost, word), c.forTheVoice) << c.url;
        if (c.forTheVoice) {
            EXPECT_EQ(word, c.word) << c.url;
        }
    }
}

TEST(Wav, SpokenSamplesComeBackFromTheirBytes) {
    for (int channels : {1, 2}) {
        Pcm pcm;
        pcm.rate = 22050;
        pcm.channels = channels;
        // Six samples divide evenly into frames for one channel (six) and for two (three). The
        // values include both ends of the 16-bit range, and -1 next to 1 would show a lost sign.
        pcm.samples = {0, 1, -1, 32767, -32768, 1234};
        Pcm back;
        std::string why;
        ASSERT_TRUE(decodeWav(wavBytes(pcm), back, why)) << why;
        EXPECT_EQ(back.rate, pcm.rate);
        EXPECT_EQ(back.channels, channels);
        EXPECT_EQ(back.samples, pcm.samples);
    }
}

TEST(Wav, AnythingButWholeSixteenBitPcmIsRefused) {
    Pcm pcm;
    pcm.rate = 22050;
    pcm.channels = 1;
    pcm.samples = {5, 6, 7, 8};
    const std::vector<unsigned char> good = wavBytes(pcm);
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> spoil;
    };
    // Each row spoils one thing in a good file of 52 bytes: a 44-byte header and four samples of
    // two bytes. Numbers in the header are stored low byte first, so one byte is enough to turn 16
    // bits into 8 or one channel into six. Cutting two bytes off the end leaves a data chunk that
    // still claims eight bytes where six remain.
    const std::vector<Case> cases{
        {"empty", [](auto& b) { b.clear(); }},
        {"an error page",
         [](auto& b) {
             b.assign({'N', 'o', 't', ' ', 'f', 'o', 'u', 'n', 'd'});
         }},
        {"cut in its header", [](auto& b) { b.resize(30); }},
        {"a data chunk longer than the file", [](auto& b) { b.resize(b.size() - 2); }},
        {"8-bit samples", [](auto& b) { b[34] = 8; }},
        {"not PCM", [](auto& b) { b[20] = 3; }},
        {"six channels", [](auto& b) { b[22] = 6; }},
        {"a rate of 0", [](auto& b) { b[24] = b[25] = b[26] = b[27] = 0; }},
        {"no samples",
         [](auto& b) {
             // The data length is set to 0 along with the cut, so header and file agree and the
             // lack of samples is the only thing left to refuse.
             b.resize(44);
             b[40] = b[41] = b[42] = b[43] = 0;
         }},
        {"data before its format", [](auto& b) { std::copy_n("data", 4, b.begin() + 12); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, so that one row's damage does not carry over into the next.
        auto bytes = good;
        c.spoil(bytes);
        Pcm out;
        std::string why;
        EXPECT_FALSE(decodeWav(bytes, out, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// The page's downloads: speech requests are answered by the voice in the game, at the
// next poll; everything else goes on to the other service, untouched.
TEST(LocalVoice, SpeechRequestsAreAnsweredInTheGameAndOthersPassOn) {
    TempLevels lv;
    lv.scene("s", R"({"objects": []})");
    GameRun run(lv.dir());
    auto others = std::make_unique<ManualDownloads>();
    // Taken before the move below. The voice owns the service from then on, so this pointer is
    // good only while `voice` lives.
    ManualDownloads* passed = others.get();
    LocalVoiceDownloads voice(kHost, std::move(others));
    run.start("s");

    struct Case {
        std::string url;
        long status; // 0: passed on
        std::string contentType;
    };
    // The words answered with 400 come in well-formed URLs on the voice's own host, so they are
    // refused there and not passed on: none at all, an empty one, 65 letters, one with a control
    // character, and one that decodes to "<speak>". The speech rows come first, which lets the
    // events be checked by row number further down.
    const std::vector<Case> cases{
        {speechUrl("ie=UTF-8&q=Owl&tl=En-gb"), 200, "audio/wav"},
        {speechUrl("q=Caf%C3%A9"), 200, "audio/wav"},
        {speechUrl("tl=En-gb"), 400, "text/plain"},
        {speechUrl("q="), 400, "text/plain"},
        {speechUrl("q=" + std::string(65, 'a')), 400, "text/plain"},
        {speechUrl("q=%01Owl"), 400, "text/plain"},
        {speechUrl("q=%3Cspeak%3E"), 400, "text/plain"},
        {"https://example.com/banner.png", 0, ""},
        {"https://127.0.0.1:9/translate_tts?q=Owl", 0, ""},
    };
    std::vector<Download> asked;
    for (const Case& c : cases) {
        asked.push_back(std::make_shared<DownloadRequest>(c.url));
        voice.start(asked.back());
        // A request must not finish while start() is still running; its result only appears with
        // poll().
        EXPECT_FALSE(asked.back()->finished()) << c.url << ": not inside start";
    }
    voice.poll();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Download& d = asked[i];
        if (c.status == 0) {
            // Nothing finishes the downloads handed to the other service here, so a finished one
            // would mean the voice had answered it.
            EXPECT_FALSE(d->finished()) << c.url;
            continue;
        }
        ASSERT_TRUE(d->finished()) << c.url;
        EXPECT_EQ(d->status(), c.status) << c.url;
        EXPECT_EQ(d->contentType(), c.contentType) << c.url;
        EXPECT_EQ(d->ok(), c.status == 200) << c.url;
        if (c.status == 200) {
            Pcm pcm;
            std::string why;
            ASSERT_TRUE(decodeWav(d->body(), pcm, why)) << c.url << ": " << why;
            // At a rate of 22050, for example, this asks for more than 2205 samples, so a valid
            // but nearly empty sound does not pass.
            EXPECT_GT(pcm.samples.size(), size_t(pcm.rate) / 10) << c.url << ": at least a tenth of a second";
        }
    }
    ASSERT_EQ(passed->all().size(), 2u);
    EXPECT_EQ(passed->all()[0]->url(), "https://example.com/banner.png");
    // Each answer is traced as a download's result is.
    const auto http = run.events("http-done");
    // Seven of the nine requests are the voice's: two spoken and five refused. The two passed on
    // leave no result.
    ASSERT_EQ(http.size(), 7u);
    EXPECT_EQ(http[0]["url"], cases[0].url);
    EXPECT_EQ(http[0]["result"], "ok");
    EXPECT_EQ(http[2]["result"], "failed");
    EXPECT_EQ(http[2]["status"], 400);
}

// The whole way in a game: a press on a picture asks the voice, and its answer comes in
// a later frame, traced as the request and its result.
TEST(LocalVoice, APressAsksTheVoiceAndTheAnswerComesInALaterFrame) {
    TempLevels lv;
    lv.scene("s", R"({"camera": {"components": [{"type": "AudioSource"}]}, "objects": [
        {"name": "Owl", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "myNameIs"}]}]})");
    GameRun run(lv.dir());
    // The request's URL is made by the game here, not by speechUrl, so the voice gets speechHost()
    // and not kHost. There is no other service behind it.
    run.game().addSystem(std::make_unique<LocalVoiceDownloads>(speechHost(), nullptr));
    run.start("s");
    run.tap("/Owl");
    for (int i = 0; i < 5; ++i)
        run.frames(1);
    const auto asked = run.events("http");
    const auto answered = run.events("http-done");
    // One press must give exactly one request and one answer, so the two events compared below
    // belong together.
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(asked[0]["method"], "GET");
    EXPECT_EQ(answered[0]["result"], "ok");
    EXPECT_EQ(answered[0]["status"], 200);
    // Strictly greater: an answer in the same frame as its request would fail.
    EXPECT_GT(answered[0]["frame"].get<int>(), asked[0]["frame"].get<int>());
}

} // namespace
} // namespace quirk::test
