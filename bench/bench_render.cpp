// Rendering: one frame of 1,000 sprites and 100 unchanging texts with the software
// renderer at the logical size (1080 x 1920). The goal is one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#ifdef QUIRK_HAS_WINDOW
#include "app/game_types.h"
#include "runtime/window/window.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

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

} // namespace
#endif // a build without the window backend has nothing to draw

BENCHMARK_MAIN();
