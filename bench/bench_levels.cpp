// Every scene of the build list, played headless as `quirk run` plays it: its load,
// 600 frames (longer where its recorded solution needs more) with that solution's input
// where there is one (tests/data/solutions/NAME.txt), how many of those frames change the
// picture (what the window draws), and the software renderer's cost of
// drawing the last frame, with as many bands as the machine has cores and with two.
//
//     build/bench_levels                  one run of every scene, a row per scene
//     build/bench_levels --markdown       the same, and the table for bench/README.md
//     build/bench_levels --benchmark_filter='levels/22/'
#include "app/game_types.h"
#include "runtime/game.h"
#include "runtime/session.h"

#include <benchmark/benchmark.h>

#ifdef QUIRK_HAS_WINDOW
#include "runtime/window/still.h"
#include "runtime/window/window.h"
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace quirk;

namespace {

constexpr uint64_t kFrames = 600;
constexpr int kDraws = 5; // timed draws of the last frame, after one that fills the caches
// A brief run (CI's --benchmark_min_time=0.01) plays 60 frames and draws once.
bool brief = false;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Row {
    std::string scene;
    bool solution = false;
    uint64_t frames = 0;
    double loadMs = 0;
    double frameMedianUs = 0, frameP99Us = 0, frameWorstUs = 0;
    double drawMs = 0, draw2Ms = 0; // all bands; two bands
    uint64_t changed = 0;           // frames whose picture differs from the frame before
    int bands = 0;
};
std::vector<Row> rows;

std::string solutionFile(const std::string& scene) {
    return std::string(QUIRK_LEVELS_DIR) + "/../tests/data/solutions/" + scene + ".txt";
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

#ifdef QUIRK_HAS_WINDOW
// An offscreen renderer with `bands` software renderers (0: one per core, as `quirk shot`
// draws), kept for the whole run so that art the scenes share is rasterised once.
window::Offscreen& offscreen(int bands) {
    static std::unique_ptr<window::Offscreen> all, two;
    auto& slot = bands == 2 ? two : all;
    if (!slot) {
        const char* was = std::getenv("QUIRK_RENDER_BANDS");
        const std::string saved = was ? was : "";
        if (bands > 0)
            setenv("QUIRK_RENDER_BANDS", std::to_string(bands).c_str(), 1);
        slot = std::make_unique<window::Offscreen>(1080, 1920);
        if (was)
            setenv("QUIRK_RENDER_BANDS", saved.c_str(), 1);
        else
            unsetenv("QUIRK_RENDER_BANDS");
    }
    return *slot;
}

// The median time of drawing the game's frame, after a draw that fills the caches.
double drawMs(Game& game, int bands, int draws, std::string& error) {
    window::Offscreen& off = offscreen(bands);
    if (!off.ok())
        return error = off.error(), 0;
    off.draw(game); // fills the caches, as the first frame of a scene does
    std::vector<double> times;
    for (int i = 0; i < draws; ++i) {
        const auto t0 = Clock::now();
        off.draw(game);
        times.push_back(msSince(t0));
    }
    return percentile(times, 0.5);
}
#endif

void playScene(benchmark::State& state, const std::string& scene) {
    Row row;
    row.scene = scene;
    for (auto _ : state) {
        RunOptions o;
        o.levels = QUIRK_LEVELS_DIR;
        o.scene = scene;
        std::vector<InputEvent> events;
        if (fs::exists(solutionFile(scene))) {
            o.input = solutionFile(scene);
            std::string error;
            if (!loadInputScript(o, events, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            row.solution = true;
        }
        // A solution that runs longer than the frames plays to its end, and a second after.
        row.frames = brief ? 60 : kFrames;
        for (const InputEvent& e : events)
            if (!brief)
                row.frames = std::max(row.frames, e.frame + 60);

        const std::unique_ptr<Game> made = makeRunGame(gameOptions(o));
        Game& game = *made;
        std::string error;
        const auto t0 = Clock::now();
        if (!loadStartScene(game, o, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        row.loadMs = msSince(t0);
        ScriptedInput input(std::move(events));
        std::vector<double> frameUs;
        [[maybe_unused]] uint64_t lastKey = 0;
        frameUs.reserve(row.frames);
        for (uint64_t f = 1; f <= row.frames; ++f) {
            const auto start = Clock::now();
            input.apply(game, f);
            game.frame(o.dt);
            frameUs.push_back(msSince(start) * 1000.0);
#ifdef QUIRK_HAS_WINDOW
            // What the window would draw: frames whose picture changed.
            const uint64_t key = window::pictureKey(game);
            row.changed += f == 1 || key != lastKey;
            lastKey = key;
#endif
            if (!game.fatalError().empty()) {
                state.SkipWithError(game.fatalError().c_str());
                return;
            }
        }
        row.frameMedianUs = percentile(frameUs, 0.5);
        row.frameP99Us = percentile(frameUs, 0.99);
        row.frameWorstUs = *std::max_element(frameUs.begin(), frameUs.end());
#ifdef QUIRK_HAS_WINDOW
        row.drawMs = drawMs(game, 0, brief ? 1 : kDraws, error);
        row.draw2Ms = drawMs(game, 2, brief ? 1 : kDraws, error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
#endif
    }
    state.counters["load_ms"] = row.loadMs;
    state.counters["frame_med_us"] = row.frameMedianUs;
    state.counters["frame_p99_us"] = row.frameP99Us;
    state.counters["frame_worst_us"] = row.frameWorstUs;
    state.counters["draw_ms"] = row.drawMs;
    state.counters["draw_2bands_ms"] = row.draw2Ms;
    state.counters["frames"] = double(row.frames);
    state.counters["changed_frames"] = double(row.changed);
    rows.push_back(row);
}

void printMarkdown() {
    std::printf("\n| Scene | Input | Frames | Changed | Load | Frame median | p99 | worst | Draw | Draw, 2 "
                "bands |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Row& r : rows)
        std::printf("| %s | %s | %llu | %llu | %.2f ms | %.1f us | %.1f us | %.0f us | %.2f ms | %.2f ms |\n",
                    r.scene.c_str(), r.solution ? "solution" : "none", (unsigned long long)r.frames,
                    (unsigned long long)r.changed, r.loadMs, r.frameMedianUs, r.frameP99Us, r.frameWorstUs,
                    r.drawMs, r.draw2Ms);
}

} // namespace

int main(int argc, char** argv) {
    bool markdown = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--markdown") == 0) {
            markdown = true;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_min_time=", 21) == 0 && std::atof(argv[i] + 21) < 0.1)
            brief = true;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerGameTypes();
    std::vector<std::string> scenes;
    {
        Game probe(GameOptions{QUIRK_LEVELS_DIR});
        scenes = probe.buildList();
    }
    // One run per scene: its frames are the samples.
    for (const std::string& scene : scenes)
        benchmark::RegisterBenchmark(("levels/" + scene).c_str(),
                                     [scene](benchmark::State& s) { playScene(s, scene); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (markdown)
        printMarkdown();
    return 0;
}
