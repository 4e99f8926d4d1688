// A tap on a picture to its spoken name ready to play: the game's own speech server on the
// loopback address, the download service polled once per 60 Hz frame as the game polls
// it, and the answer decoded; against the bare synthesis (voice, encoding, decoding).
#include "runtime/download_curl.h"
#include "runtime/mpeg.h"
#include "runtime/speech.h"
#include "runtime/speech_server.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace quirk {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);

struct TempDir {
    explicit TempDir(const char* what) {
        path = (fs::temp_directory_path() /
                ("quirk-bench-" + std::string(what) + "-" + std::to_string(::getpid())))
                   .string();
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string path;
};

// One server for the whole run, serving from a thread.
struct Server {
    TempDir dir{"speech"};
    SpeechServer server;
    std::thread thread;
    SpeechCertificate cert;
    bool ok = false;
    Server() {
        std::string why;
        ok = server.bind(dir.path, 0, QUIRK_BINARY, why) && ensureSpeechCertificate(dir.path, cert, why);
        if (ok)
            thread = std::thread([this] { server.serve(); });
    }
    ~Server() {
        server.stop();
        if (thread.joinable())
            thread.join();
    }
    std::string url(const std::string& word) const {
        return "https://127.0.0.1:" + std::to_string(server.port()) +
               "/translate_tts?ie=UTF-8&total=1&idx=0&textlen=32&client=tw-ob&q=" + word + "&tl=En-gb";
    }
    CurlDownloadOptions options() const {
        CurlDownloadOptions o;
        o.caFile = cert.cert;
        o.pinnedKey = cert.publicKey;
        o.loopbackOnly = true;
        return o;
    }
};

Server& server() {
    static Server s;
    return s;
}

// The word spoken, then encoded and decoded, with no network between.
void BM_SpeechSynthesis(benchmark::State& state) {
    for (auto _ : state) {
        Pcm pcm, decoded;
        std::string why;
        if (!speakWord("Owl", pcm, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        if (!decodeMpeg(encodeMp3(pcm), decoded, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        benchmark::DoNotOptimize(decoded.samples.data());
    }
}
BENCHMARK(BM_SpeechSynthesis)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tap starts the download in a frame; every later frame polls the service once, as a
// waiting routine does, until the audio decodes. Time is from the tap to the decoded audio;
// `frames` counts the frames that took, after the tap's own. Cold: a new service (a new
// connection) and no cache each time; cached: the word is in the cache already.
void tapToAudio(benchmark::State& state, bool cached) {
    Server& s = server();
    if (!s.ok) {
        state.SkipWithError("no speech server");
        return;
    }
    TempDir cache(cached ? "cached" : "cold");
    double frames = 0;
    for (auto _ : state) {
        CurlDownloadOptions o = s.options();
        if (cached)
            o.cacheDir = cache.path;
        CurlDownloads service(o);
        if (cached) { // fill the cache, untimed
            state.PauseTiming();
            auto first = std::make_shared<DownloadRequest>(s.url("Owl"));
            service.start(first);
            while (!first->finished()) {
                service.poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            state.ResumeTiming();
        }
        const auto tap = Clock::now();
        auto d = std::make_shared<DownloadRequest>(s.url("Owl"));
        service.start(d);
        int n = 0;
        for (auto next = tap + kFrame; !d->finished() && Clock::now() - tap < std::chrono::seconds(10);
             next += kFrame) {
            std::this_thread::sleep_until(next);
            ++n;
            service.poll();
        }
        Pcm pcm;
        std::string why;
        if (!d->ok() || !decodeMpeg(d->body(), pcm, why)) {
            state.SkipWithError(("no audio: " + d->error() + why).c_str());
            return;
        }
        frames += n;
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

void BM_TapToAudioCold(benchmark::State& state) {
    tapToAudio(state, false);
}
BENCHMARK(BM_TapToAudioCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_TapToAudioCached(benchmark::State& state) {
    tapToAudio(state, true);
}
BENCHMARK(BM_TapToAudioCached)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
} // namespace quirk

BENCHMARK_MAIN();
