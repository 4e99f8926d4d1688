// Downloads and the game's own speech server, on the loopback address only.
#include "matching/picture_names.h"
#include "runtime/download_curl.h"
#include "runtime/limits.h"
#include "runtime/mpeg.h"
#include "runtime/speech_host.h"
#include "runtime/speech_server.h"
#include "tests/support/fixture.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace quirk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct TempDir {
    TempDir() {
        path = (fs::temp_directory_path() /
                ("quirk_speech_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                   .string();
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string path;
    static inline int counter = 0;
};

// A speech server on a free loopback port, serving from a thread.
class LocalServer {
  public:
    explicit LocalServer(const std::string& voice = QUIRK_BINARY) {
        std::string why;
        ok = server.bind(dir.path, 0, voice, why);
        EXPECT_TRUE(ok) << why;
        if (ok)
            thread = std::thread([this] { server.serve(); });
        SpeechCertificate files;
        ensureSpeechCertificate(dir.path, files, why);
        cert = files;
    }
    ~LocalServer() {
        server.stop();
        if (thread.joinable())
            thread.join();
    }
    std::string url(const std::string& query) const {
        return "https://127.0.0.1:" + std::to_string(server.port()) + "/translate_tts?" + query;
    }
    CurlDownloadOptions trusting() const {
        CurlDownloadOptions o;
        o.caFile = cert.cert;
        o.pinnedKey = cert.publicKey;
        o.loopbackOnly = true;
        return o;
    }
    TempDir dir;
    SpeechServer server;
    std::thread thread;
    SpeechCertificate cert;
    bool ok = false;
};

// Polls until the request has finished (or ten seconds have passed: a broken transfer
// fails the test instead of hanging it).
void await(CurlDownloads& service, const Download& d) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!d->finished() && std::chrono::steady_clock::now() < until) {
        service.poll();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(d->finished()) << d->url();
}

Download fetch(CurlDownloads& service, const std::string& url) {
    auto d = std::make_shared<DownloadRequest>(url);
    service.start(d);
    await(service, d);
    return d;
}

const char* kOwl = "ie=UTF-8&total=1&idx=0&textlen=32&client=tw-ob&q=Owl&tl=En-gb";

TEST(SpeechServer, ASpokenWordIsMpegAudioThatDecodes) {
    LocalServer s;
    ASSERT_TRUE(s.ok);
    CurlDownloads service(s.trusting());
    for (const char* q :
         {"Owl", "Sea%20lion", "Caf%C3%A9", "Ice-cream", "O%27Neil", "%D0%A1%D0%BE%D0%B2%D0%B0"}) {
        auto d = fetch(service, s.url(std::string("ie=UTF-8&total=1&idx=0&textlen=32&client=tw-ob&q=") + q +
                                      "&tl=En-gb"));
        ASSERT_TRUE(d->ok()) << q << ": " << d->status() << " " << d->error();
        EXPECT_EQ(d->contentType(), "audio/mpeg");
        Pcm pcm;
        std::string why;
        ASSERT_TRUE(decodeMpeg(d->body(), pcm, why)) << q << ": " << why;
        EXPECT_GT(pcm.samples.size(), size_t(pcm.rate) / 10) << q << ": at least a tenth of a second";
    }
}

TEST(SpeechServer, ABadRequestGetsAClearStatusAndTheServerGoesOn) {
    LocalServer s;
    ASSERT_TRUE(s.ok);
    CurlDownloads service(s.trusting());
    const std::string shellFile = (fs::path(s.dir.path) / "ran").string();
    struct Case {
        std::string query;
        long status;
    };
    for (const Case& c :
         {Case{"ie=UTF-8&tl=En-gb", 400}, Case{"q=", 400}, Case{"q=" + std::string(65, 'a'), 400},
          Case{"q=%01Owl", 400}, Case{"q=%FF%FE", 400}, Case{"q=%3Cspeak%3E", 400}, Case{"q=%5B%D6%89", 400},
          Case{"q=%20-%27", 400}}) {
        auto d = fetch(service, s.url(c.query));
        EXPECT_EQ(d->status(), c.status) << c.query;
        EXPECT_FALSE(d->ok());
        EXPECT_EQ(d->contentType().rfind("text/plain", 0), 0u) << c.query;
    }
    // Shell syntax is only text to speak: nothing runs it.
    auto d = fetch(service, s.url("q=%24%28touch%20" + web::encode(shellFile) + "%29%60touch%20" +
                                  web::encode(shellFile) + "%60"));
    EXPECT_NE(d->status(), 0);
    EXPECT_FALSE(fs::exists(shellFile));
    auto other = fetch(service, "https://127.0.0.1:" + std::to_string(s.server.port()) + "/other");
    EXPECT_EQ(other->status(), 404);
    EXPECT_TRUE(fetch(service, s.url(kOwl))->ok()) << "the server still answers";
}

// What a word is made of: letters of any script, with spaces, hyphens and apostrophes.
TEST(SpeechServer, AWordIsLettersOfAnyScript) {
    const std::pair<const char*, bool> cases[] = {
        {"Owl", true},         {"sea lion", true},
        {"ice-cream", true},   {"O'Neil", true},
        {"l\u2019ours", true}, {"\u0421\u043e\u0432\u0430", true},
        {"\u732b", true},      {"\u03b3\u03ac\u03c4\u03b1", true},
        {"[\u0589", false},    {"Owl.", false},
        {"42", false},         {"<speak>", false},
        {"a\tb", false},       {" - ' ", false},
        {"", false},           {"caf\xc3", false},
        {"\xc0\xaf", false},   {"\xed\xa0\x80", false},
        {"a\x7f", false},      {"$(id)", false},
    };
    for (const auto& [word, ok] : cases)
        EXPECT_EQ(speakableWord(word), ok) << word;
}

// A synthesiser that crashes or never ends costs its own request only: the server
// answers 500 and serves the next request.
TEST(SpeechServer, AVoiceThatCrashesOrHangsEndsOnlyItsRequest) {
    TempDir bin;
    fs::create_directories(bin.path);
    for (const char* body : {"kill -SEGV $$", "exec sleep 60", "head -c 9000000 /dev/zero"}) {
        const std::string voice = bin.path + "/voice";
        fs::remove(voice);
        std::ofstream(voice) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(voice, fs::perms::owner_all);
        LocalServer s(voice);
        ASSERT_TRUE(s.ok);
        CurlDownloads service(s.trusting());
        auto d = fetch(service, s.url(kOwl));
        EXPECT_EQ(d->status(), 500) << body;
        auto other = fetch(service, "https://127.0.0.1:" + std::to_string(s.server.port()) + "/other");
        EXPECT_EQ(other->status(), 404) << body << ": the server still answers";
    }
}

// Each word is spoken by a process started ahead of it: every process speaks the word it
// was handed, in turn and at once from several threads, by the small voice program and by
// the game's own binary alike; and a voice that cannot start fails its word cleanly.
TEST(ContainedVoice, EveryProcessSpeaksTheWordItWasGiven) {
    // A fresh voice speaks each word the same way every time, and these words all differ
    // in length, so a word spoken by the wrong process shows.
    const std::vector<std::string> words = {"Owl", "Sea lion", "Owl", "Caf\u00e9", "Cat"};
    const std::string game = QUIRK_BINARY;
    const std::string small = (fs::path(game).parent_path() / "quirk-voice").string();
    ASSERT_TRUE(fs::exists(small));
    std::vector<size_t> first;
    for (const std::string& program : {small, game}) {
        ContainedVoice voice(program);
        std::vector<size_t> inTurn;
        for (const std::string& w : words) {
            Pcm pcm;
            std::string why;
            ASSERT_TRUE(voice.speak(w, pcm, why)) << program << " " << w << ": " << why;
            inTurn.push_back(pcm.samples.size());
        }
        EXPECT_EQ(inTurn[0], inTurn[2]) << program;
        EXPECT_EQ(std::set<size_t>(inTurn.begin(), inTurn.end()).size(), 4u) << program;
        if (first.empty())
            first = inTurn;
        EXPECT_EQ(inTurn, first) << program << " speaks as the small voice does";
        std::vector<size_t> atOnce(words.size());
        std::vector<std::thread> threads;
        for (size_t i = 0; i < words.size(); ++i)
            threads.emplace_back([&, i] {
                Pcm pcm;
                std::string why;
                if (voice.speak(words[i], pcm, why))
                    atOnce[i] = pcm.samples.size();
            });
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(atOnce, inTurn) << program << ": words spoken at once";
    }
    ContainedVoice none("/nonexistent/quirk-voice");
    Pcm pcm;
    std::string why;
    EXPECT_FALSE(none.speak("Owl", pcm, why));
    EXPECT_EQ(why, "the voice cannot start");
    EXPECT_FALSE(ContainedVoice(small).speak("not a word!", pcm, why));
    EXPECT_EQ(why, "not a word to speak");
}

// Idle connections are closed after the read timeout and never keep a good request
// waiting: each connection has its own thread, up to far more than a game opens.
TEST(SpeechServer, IdleConnectionsDoNotHoldAGoodRequest) {
    LocalServer s;
    ASSERT_TRUE(s.ok);
    std::vector<int> idle;
    for (int i = 0; i < 200; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(s.server.port()));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        idle.push_back(fd);
    }
    CurlDownloads service(s.trusting());
    EXPECT_TRUE(fetch(service, s.url(kOwl))->ok()) << "served beside 200 idle connections";
    // The server hangs up on an idle client (a guard of 20 s stops a server that never does).
    timeval guard{20, 0};
    ::setsockopt(idle[0], SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    char c;
    EXPECT_EQ(::recv(idle[0], &c, 1, 0), 0) << "closed by the server";
    for (int fd : idle)
        ::close(fd);
}

TEST(Downloads, AServerWithAnotherCertificateIsRefused) {
    LocalServer s;
    ASSERT_TRUE(s.ok);
    TempDir otherDir;
    SpeechCertificate other;
    std::string why;
    ASSERT_TRUE(ensureSpeechCertificate(otherDir.path, other, why)) << why;
    for (int pinOnly = 0; pinOnly < 2; ++pinOnly) {
        CurlDownloadOptions o = s.trusting();
        if (pinOnly)
            o.pinnedKey = other.publicKey; // the right authority, another key pinned
        else
            o.caFile = other.cert, o.pinnedKey = other.publicKey;
        CurlDownloads service(o);
        auto d = fetch(service, s.url(kOwl));
        EXPECT_FALSE(d->ok());
        EXPECT_EQ(d->status(), 0);
        EXPECT_FALSE(d->error().empty());
        EXPECT_TRUE(d->body().empty());
    }
    CurlDownloadOptions system;
    system.loopbackOnly = true; // the system's authorities do not know the game's server
    CurlDownloads service(system);
    EXPECT_FALSE(fetch(service, s.url(kOwl))->ok());
}

TEST(Downloads, ABodyOverItsCapEndsCleanly) {
    LocalServer s;
    ASSERT_TRUE(s.ok);
    CurlDownloadOptions o = s.trusting();
    o.maxBytes = 200;
    CurlDownloads service(o);
    auto d = fetch(service, s.url(kOwl));
    EXPECT_FALSE(d->ok());
    EXPECT_NE(d->error().find("longer than 200 bytes"), std::string::npos) << d->error();
    EXPECT_TRUE(d->body().empty());
}

TEST(Downloads, AServerThatNeverAnswersTimesOut) {
    // A listening socket that is never served: the connection opens, nothing comes back.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    CurlDownloadOptions o;
    o.loopbackOnly = true;
    o.totalTimeoutMs = 300;
    CurlDownloads service(o);
    const auto began = std::chrono::steady_clock::now();
    auto d =
        fetch(service, "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/translate_tts?q=Owl");
    EXPECT_FALSE(d->ok());
    EXPECT_NE(d->error().find("imed out"), std::string::npos) << d->error();
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
    ::close(fd);
}

TEST(Downloads, OnlyHttpsToTheLoopbackAddressIsStarted) {
    CurlDownloadOptions o;
    o.loopbackOnly = true;
    CurlDownloads service(o);
    for (const char* url : {"https://example.com/translate_tts?q=Owl", "http://127.0.0.1:1/translate_tts",
                            "ftp://127.0.0.1/x", "not an address"}) {
        auto d = std::make_shared<DownloadRequest>(url);
        service.start(d);
        EXPECT_TRUE(d->finished()) << url << " is refused at once, without a transfer";
        EXPECT_FALSE(d->ok());
        EXPECT_EQ(service.running(), 0u);
    }
}

TEST(Downloads, ASpokenWordIsKeptAndSpokenAtOnceTheNextTime) {
    LocalServer s;
    ASSERT_TRUE(s.ok);
    TempDir cache;
    CurlDownloadOptions o = s.trusting();
    o.cacheDir = cache.path;
    CurlDownloads service(o);
    auto first = fetch(service, s.url(kOwl));
    ASSERT_TRUE(first->ok());
    EXPECT_TRUE(fs::exists(cacheFileOf(cache.path, s.url(kOwl))));
    auto again = std::make_shared<DownloadRequest>(s.url(kOwl));
    service.start(again);
    EXPECT_TRUE(again->ok()) << "finished at once from the cache";
    EXPECT_EQ(again->body(), first->body());
    // An error page is never kept.
    auto bad = fetch(service, s.url("q="));
    EXPECT_FALSE(fs::exists(cacheFileOf(cache.path, s.url("q="))));
}

// A server that answers 200 audio/mpeg with a page that does not play: the word is
// never kept, so it is asked for again once the server is mended; a cached body that
// does not play (kept by an older game) is dropped and asked for again.
TEST(Downloads, OnlyAudioThatPlaysIsKept) {
    LocalServer s; // for its certificate
    ASSERT_TRUE(s.ok);
    httplib::SSLServer liar(s.cert.cert.c_str(), (fs::path(s.dir.path) / "key.pem").c_str());
    liar.Get("/translate_tts", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>Sorry, busy</body></html>", "audio/mpeg");
    });
    const int port = liar.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { liar.listen_after_bind(); });
    TempDir cache;
    CurlDownloadOptions o = s.trusting();
    o.cacheDir = cache.path;
    CurlDownloads service(o);
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/translate_tts?" + kOwl;
    auto d = fetch(service, url);
    EXPECT_EQ(d->status(), 200);
    EXPECT_FALSE(fs::exists(cacheFileOf(cache.path, url)));
    liar.stop();
    serving.join();
    // A bad body already in the cache is not served.
    fs::create_directories(cache.path);
    std::ofstream(cacheFileOf(cache.path, s.url(kOwl)), std::ios::binary) << "<html>old</html>";
    auto good = fetch(service, s.url(kOwl));
    ASSERT_TRUE(good->ok());
    Pcm pcm;
    std::string why;
    EXPECT_TRUE(decodeMpeg(good->body(), pcm, why)) << "asked the server again: " << why;
}

// Low-rate MPEG is a few bytes a second: the decoded length is bounded, not the body.
TEST(Downloads, DecodedSpeechIsBoundedInLength) {
    for (const auto& [seconds, decodes] :
         {std::pair{limits::kSpeechSeconds - 2, true}, std::pair{limits::kSpeechSeconds + 2, false}}) {
        Pcm pcm;
        pcm.rate = 8000;
        pcm.channels = 1;
        pcm.samples.assign(size_t(8000 * seconds), 0);
        for (size_t i = 0; i < pcm.samples.size(); ++i)
            pcm.samples[i] = int16_t(4000 * std::sin(double(i) * 0.07));
        const auto mp3 = encodeMp3(pcm);
        ASSERT_FALSE(mp3.empty());
        Pcm out;
        std::string why;
        EXPECT_EQ(decodeMpeg(mp3, out, why), decodes) << seconds << " s: " << why;
        if (!decodes) {
            EXPECT_NE(why.find("more than"), std::string::npos) << why;
            EXPECT_TRUE(out.samples.empty());
        }
    }
}

TEST(Downloads, TheSpeechHostIsASettingTheEnvironmentOverrides) {
    ::unsetenv("QUIRK_SPEECH_HOST");
    EXPECT_EQ(speechHost(), QUIRK_SPEECH_HOST);
    EXPECT_TRUE(speechHostIsLocal(speechHost())) << "out of the box the game's own server";
    ::setenv("QUIRK_SPEECH_HOST", "speech.example:8443", 1);
    EXPECT_EQ(speechHost(), "speech.example:8443");
    EXPECT_EQ(myNameIs::address("Owl"),
              "https://speech.example:8443/translate_tts?ie=UTF-8&total=1&idx=0&textlen=32"
              "&client=tw-ob&q=Owl&tl=En-gb");
    ::unsetenv("QUIRK_SPEECH_HOST");
    for (const char* local : {"127.0.0.1", "127.0.0.1:47683", "localhost:1", "[::1]:443", "[::1]"})
        EXPECT_TRUE(speechHostIsLocal(local)) << local;
    for (const char* other : {"example.com", "127.0.0.2:80", "localhost.example:443", "[::2]:443"})
        EXPECT_FALSE(speechHostIsLocal(other)) << other;
}

// The whole way: a press on a picture is heard through the game's download service.
TEST(Downloads, APressIsSpokenThroughTheLocalServer) {
    LocalServer s;
    ASSERT_TRUE(s.ok);
    ::setenv("QUIRK_SPEECH_HOST", ("127.0.0.1:" + std::to_string(s.server.port())).c_str(), 1);
    TempLevels lv;
    lv.scene("s", R"({"camera": {"components": [{"type": "AudioSource"}]}, "objects": [
        {"name": "Owl", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "myNameIs"}]}]})");
    GameRun run(lv.dir());
    run.game().addSystem(std::make_unique<CurlDownloads>(s.trusting()));
    run.start("s");
    run.tap("/Owl");
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (run.events("sound").empty() && std::chrono::steady_clock::now() < until) {
        run.frames(1);
        std::this_thread::sleep_for(2ms);
    }
    ::unsetenv("QUIRK_SPEECH_HOST");
    ASSERT_EQ(run.events("sound").size(), 1u);
    EXPECT_EQ(run.events("sound")[0]["path"], "/Camera");
    ASSERT_EQ(run.events("http").size(), 1u);
    auto done = run.events("http-done");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]["result"], "ok");
}

} // namespace
} // namespace quirk::test
