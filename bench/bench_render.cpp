// Rendering: one frame of 1,000 sprites and 100 unchanging texts with the software
// renderer at the logical size (1080 x 1920). The goal is one 60 Hz frame (16.7 ms).
// And every scene of the build list as its recorded solution leaves it (or after 600
// frames), its frame's processor time over all bands against a full-frame memcpy.
#include <benchmark/benchmark.h>

#ifdef QUIRK_HAS_WINDOW
#include "app/game_types.h"
#include "runtime/session.h"
#include "runtime/window/window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <time.h>
#include <vector>

namespace fs = std::filesystem;
using namespace quirk;

namespace {

// A levels folder with the game's resources and one scene of `sprites` sprites (the
// game's balls, boxes, coins and birds at their usual sizes, a quarter of them turned)
// and `texts` texts.
class BenchLevels {
  public:
    BenchLevels(int sprites, int texts) {
        char tmpl[] = "/tmp/quirk-bench-XXXXXX";
        dir_ = mkdtemp(tmpl);
        fs::create_directories(dir_ + "/scenes");
        fs::create_directory_symlink(std::string(QUIRK_LEVELS_DIR) + "/resources", dir_ + "/resources");
        std::ofstream(dir_ + "/build.json") << R"({"scenes": ["bench"]})";
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-5.4f, 5.4f), y(-9.6f, 9.6f), turn(0, 360);
        const char* art[] = {"art/ball_red", "art/ball_blue", "art/box",
                             "art/coin",     "art/bird",      "art/bubble"};
        std::ofstream s(dir_ + "/scenes/bench.json");
        s << R"({"camera": {"projection": "orthographic", "size": 9.6, "position": [0, 0, -10]}, "objects": [)";
        for (int i = 0; i < sprites; ++i) {
            s << R"({"name": "S)" << i << R"(", "position": [)" << x(rng) << ", " << y(rng)
              << R"(, 0], "rotation": [0, 0, )" << (i % 4 == 0 ? turn(rng) : 0.0f)
              << R"(], "components": [{"type": "SpriteRenderer", "sprite": ")" << art[i % 6]
              << R"(", "sortingOrder": )" << i % 3 << "}]},";
        }
        s << R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)";
        for (int i = 0; i < texts; ++i) {
            s << (i ? "," : "") << R"({"name": "T)" << i << R"(", "position": [)" << 140 + (i % 5) * 200
              << ", " << 100 + (i / 5) * 90 << R"(, 0], "components": [{"type": "Text", "text": "Level )"
              << i + 1 << R"(", "font": ")" << (i % 2 ? "title" : "words")
              << R"(", "fontSize": 48, "size": [200, 80]}]})";
        }
        s << "]}]}";
    }
    ~BenchLevels() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
};

void drawFrames(benchmark::State& state, const std::string& levels, const std::string& scene) {
    registerGameTypes();
    GameOptions options;
    options.levelsDir = levels;
    const std::unique_ptr<Game> made = makeRunGame(options);
    Game& game = *made;
    if (!game.startAt(scene)) {
        state.SkipWithError("the scene does not load");
        return;
    }
    game.frame(1.0f / 60.0f);
    window::Offscreen off(game.screenWidth(), game.screenHeight());
    if (!off.ok()) {
        state.SkipWithError(off.error().c_str());
        return;
    }
    off.draw(game); // fills the caches, as the first frame of a scene does
    for (auto _ : state)
        off.draw(game);
    // Texts rasterised over all the frames: the scene's own texts, once.
    state.counters["text_renders"] = double(off.stats().textRenders);
}

void bench_render_1000_sprites_100_texts(benchmark::State& state) {
    BenchLevels levels(1000, 100);
    drawFrames(state, levels.dir(), "bench");
}
BENCHMARK(bench_render_1000_sprites_100_texts)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts on their own: sprites only, texts only, the sky alone.
void bench_render_parts(benchmark::State& state) {
    BenchLevels levels(int(state.range(0)), int(state.range(1)));
    drawFrames(state, levels.dir(), "bench");
}
BENCHMARK(bench_render_parts)
    ->Args({1000, 0})
    ->Args({0, 100})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A real screen: the main menu.
void bench_render_menu(benchmark::State& state) {
    drawFrames(state, QUIRK_LEVELS_DIR, "menu");
}
BENCHMARK(bench_render_menu)->Unit(benchmark::kMillisecond)->UseRealTime();

uint64_t threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return uint64_t(t.tv_sec) * 1000000000u + uint64_t(t.tv_nsec);
}

// A scene as its recorded solution leaves it (tests/data/solutions/NAME.txt, played to its
// end and a second after; 600 frames at least), drawn again and again: each iteration is one
// frame drawn by all bands and one memcpy of a frame's pixels (1080 x 1920 x 4 bytes),
// each timed by processor time, so that both see the same machine. `cpu_ms` is the frame's
// processor time over all bands (their total), `memcpy_ms` the copy's, `x_memcpy` the ratio.
void bench_render_level(benchmark::State& state, const std::string& scene) {
    registerGameTypes();
    RunOptions o;
    o.levels = QUIRK_LEVELS_DIR;
    o.scene = scene;
    std::vector<InputEvent> events;
    const std::string solution = std::string(QUIRK_LEVELS_DIR) + "/../tests/data/solutions/" + scene + ".txt";
    if (fs::exists(solution)) {
        o.input = solution;
        std::string error;
        if (!loadInputScript(o, events, error))
            return state.SkipWithError(error.c_str());
    }
    uint64_t frames = 600;
    for (const InputEvent& e : events)
        frames = std::max(frames, e.frame + 60);
    const std::unique_ptr<Game> made = makeRunGame(gameOptions(o));
    Game& game = *made;
    std::string error;
    if (!loadStartScene(game, o, error))
        return state.SkipWithError(error.c_str());
    ScriptedInput input(std::move(events));
    for (uint64_t f = 1; f <= frames; ++f) {
        input.apply(game, f);
        game.frame(o.dt);
    }
    window::Offscreen off(game.screenWidth(), game.screenHeight());
    if (!off.ok())
        return state.SkipWithError(off.error().c_str());
    off.draw(game); // fills the caches
    std::vector<uint32_t> from(size_t(game.screenWidth()) * size_t(game.screenHeight()), 0xFF336699u),
        to(from.size());
    uint64_t drawNs = 0, copyNs = 0;
    const uint64_t drawn0 = off.cpuNanoseconds();
    for (auto _ : state) {
        const uint64_t t0 = threadCpuNs();
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        copyNs += threadCpuNs() - t0;
        off.draw(game);
    }
    drawNs = off.cpuNanoseconds() - drawn0;
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["cpu_ms"] = double(drawNs) / n / 1e6;
    state.counters["memcpy_ms"] = double(copyNs) / n / 1e6;
    state.counters["x_memcpy"] = copyNs ? double(drawNs) / double(copyNs) : 0;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerGameTypes();
    std::vector<std::string> scenes;
    {
        Game probe(GameOptions{QUIRK_LEVELS_DIR});
        scenes = probe.buildList();
    }
    for (const std::string& scene : scenes)
        benchmark::RegisterBenchmark(("bench_render_level/" + scene).c_str(),
                                     [scene](benchmark::State& s) { bench_render_level(s, scene); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
#else // a build without the window backend has nothing to draw
BENCHMARK_MAIN();
#endif
