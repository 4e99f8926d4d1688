// Runtime core benchmarks: frame dispatch against plain loops of virtual calls,
// heap allocations of a steady-state frame, and loading a 1,000-object scene file.
//
//     build/bench_core --benchmark_min_time=0.5
#include "app/game_types.h"
#include "runtime/game.h"
#include "runtime/level_check.h"
#include "runtime/scene_file.h"
#include "runtime/session.h"
#include "runtime/types.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <vector>

namespace fs = std::filesystem;

// [SECTION] Counting heap allocations

namespace {
std::atomic<uint64_t> allocations{0};
bool steadyFrameAllocated = false; // makes the run fail, so that CI notices
} // namespace

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace quirk {
namespace {

// A behaviour with a frame hook that does a little work, and one without hooks.
class Spinner : public Behaviour {
  public:
    float angle = 0;
    void frame() override { angle += 1.0f; }
};
class Idle : public Behaviour {
  public:
    float angle = 0;
};
// Waits for a panel that is never set: its frame returns at the empty reference.
class WaitingForPanel : public Behaviour {
  public:
    ObjectRef panel;
    float angle = 0;
    void frame() override {
        if (!panel)
            return;
        angle += 1.0f;
    }
};
// Keeps a routine waiting, resuming twice a second.
class Waiter : public Behaviour {
  public:
    int steps = 0;
    void started() override { start(loop()); }
    Routine loop() {
        for (;;) {
            co_await wait(0.5f);
            ++steps;
        }
    }
};

void registerBenchTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    registerGameTypes();
    types().add<Spinner>("Spinner");
    types().add<Idle>("Idle");
    types().add<Waiter>("Waiter");
    types().add<WaitingForPanel>("WaitingForPanel");
}

enum class Hook { none, spin, emptyRef };

struct World {
    std::unique_ptr<Game> game;
    std::vector<Behaviour*> behaviours;
    World(int n, bool hook, int waiters = 0) : World(n, hook ? Hook::spin : Hook::none, waiters) {}
    World(int n, Hook hook, int waiters = 0) {
        registerBenchTypes();
        game = makeRunGame(GameOptions{});
        for (int i = 0; i < n; ++i) {
            GameObject* o = game->createObject("o" + std::to_string(i));
            behaviours.push_back(hook == Hook::spin       ? static_cast<Behaviour*>(o->add<Spinner>())
                                 : hook == Hook::emptyRef ? static_cast<Behaviour*>(o->add<WaitingForPanel>())
                                                          : o->add<Idle>());
        }
        for (int i = 0; i < waiters; ++i)
            game->createObject("w" + std::to_string(i))->add<Waiter>();
        game->frame(1.0f / 60.0f); // starts
        game->frame(1.0f / 60.0f);
    }
};

// [SECTION] Frame dispatch

// The baseline: a plain loop of indirect virtual calls over small heap objects, each
// doing what a Spinner's frame does. This file is built with
// -fno-devirtualize-speculatively, so the compiler cannot guess the one override.
class Small {
  public:
    virtual ~Small() = default;
    virtual void frame() = 0;
};
class SmallSpinner : public Small {
  public:
    float angle = 0;
    void frame() override { angle += 1.0f; }
};
// A hook that returns at its first empty reference, like a behaviour waiting for a panel.
class SmallWaiting : public Small {
  public:
    Small* panel = nullptr;
    float angle = 0;
    void frame() override {
        if (!panel)
            return;
        angle += 1.0f;
    }
};

template <class T> void smallObjectLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Small>> objects;
    for (int i = 0; i < state.range(0); ++i)
        objects.push_back(std::make_unique<T>());
    std::vector<Small*> list;
    for (auto& o : objects)
        list.push_back(o.get());
    for (auto _ : state) {
        for (Small* o : list)
            o->frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_SmallObjectLoop(benchmark::State& state) {
    smallObjectLoop<SmallSpinner>(state);
}
BENCHMARK(BM_SmallObjectLoop)->Arg(1000)->Arg(10000)->Arg(100000);

// One game frame over N objects, each with a Spinner.
void BM_FrameDispatch(benchmark::State& state) {
    World w(int(state.range(0)), true);
    for (auto _ : state)
        w.game->frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameDispatch)->Arg(1000)->Arg(10000)->Arg(100000);

// Both side by side, in alternating batches of frames, each batch timed with the thread's
// CPU clock, so that both see the same load of a shared machine: the game frame's time
// over the small-object loop's is the ratio to quote (counter `ratio`; `frame_us` and
// `loop_us` per frame). Each side is a batch of about 100,000 calls.
// The processor time this thread has used, in seconds: what the paired benchmarks time,
// so that neither side of a pair is charged for the machine giving its core away.
double threadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_FrameDispatchPaired(benchmark::State& state) {
    const int n = int(state.range(0));
    World w(n, true);
    std::vector<std::unique_ptr<Small>> objects;
    std::vector<Small*> list;
    for (int i = 0; i < n; ++i)
        list.push_back(objects.emplace_back(std::make_unique<SmallSpinner>()).get());
    const int batch = std::max(1, 100000 / n);
    double frameTime = 0, loopTime = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        for (int k = 0; k < batch; ++k)
            w.game->frame(1.0f / 60.0f);
        const double t1 = threadSeconds();
        for (int k = 0; k < batch; ++k) {
            for (Small* o : list)
                o->frame();
            benchmark::ClobberMemory();
        }
        const double t2 = threadSeconds();
        frameTime += t1 - t0;
        loopTime += t2 - t1;
        frames += batch;
    }
    state.counters["frame_us"] = frameTime / double(frames) * 1e6;
    state.counters["loop_us"] = loopTime / double(frames) * 1e6;
    state.counters["ratio"] = loopTime > 0 ? frameTime / loopTime : 0;
}
BENCHMARK(BM_FrameDispatchPaired)->Arg(1000)->Arg(10000)->Arg(100000);

// Empty references: a plain loop over small objects whose hook returns at a null
// pointer, against a game frame whose behaviours return at an empty ObjectRef.
void BM_SmallObjectLoopNullCheck(benchmark::State& state) {
    smallObjectLoop<SmallWaiting>(state);
}
BENCHMARK(BM_SmallObjectLoopNullCheck)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FrameDispatchEmptyRef(benchmark::State& state) {
    World w(int(state.range(0)), Hook::emptyRef);
    for (auto _ : state)
        w.game->frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameDispatchEmptyRef)->Arg(1000)->Arg(10000)->Arg(100000);

// The game's own behaviour objects, their frame hooks called from a plain vector by a
// virtual call: what the frame costs besides walking the behaviours themselves.
void BM_PlainVirtualLoop(benchmark::State& state) {
    World w(int(state.range(0)), true);
    for (auto _ : state) {
        for (Behaviour* b : w.behaviours)
            b->frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000);

// Behaviours without a frame hook: the frame costs what an empty scene's costs.
void BM_FrameWithoutHooks(benchmark::State& state) {
    World w(int(state.range(0)), false);
    for (auto _ : state)
        w.game->frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithoutHooks)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000);

// [SECTION] Allocations of a steady-state frame: 10,000 frame hooks and 100 waiting routines.

void BM_SteadyFrameAllocations(benchmark::State& state) {
    World w(10000, true, 100);
    for (int i = 0; i < 60; ++i)
        w.game->frame(1.0f / 60.0f); // routines settle into their waits
    const uint64_t before = allocations.load();
    for (auto _ : state)
        w.game->frame(1.0f / 60.0f);
    const uint64_t made = allocations.load() - before;
    state.counters["allocs_per_frame"] = double(made) / double(state.iterations());
    state.counters["allocs_total"] = double(made);
    if (made != 0) {
        steadyFrameAllocated = true;
        state.SkipWithError("a steady-state frame allocated");
    }
}
BENCHMARK(BM_SteadyFrameAllocations);

// [SECTION] Loading and reloading a scene file of 1,000 to 100,000 objects

struct SceneFile {
    std::string dir, path, text;
    explicit SceneFile(int objects) {
        char tmpl[] = "/tmp/quirk-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        fs::create_directories(dir + "/scenes");
        std::ofstream(dir + "/build.json") << R"({"scenes": ["big"]})";
        // Groups of a parent and 9 children; each object has a transform, a renderer or
        // a text, and a behaviour with references; every child is a static box collider.
        std::string s = R"({"camera": {"size": 12}, "objects": [)";
        for (int g = 0; g < objects / 10; ++g) {
            s += std::string(g ? "," : "") + R"({"name": "G)" + std::to_string(g) + R"(", "position": [)" +
                 std::to_string(g % 10) + ", " + std::to_string(g / 10) + R"(, 0], "components": [
                  {"type": "finish", "winPanl": "/G0", "g": "C1"}], "children": [)";
            for (int c = 1; c <= 9; ++c)
                s +=
                    std::string(c > 1 ? "," : "") + R"({"name": "C)" + std::to_string(c) +
                    R"(", "tag": "Player", "position": [0.5, 0.25, 0], "rotation": [0, 0, 30], "scale": [1, 2, 1],
                     "components": [{"type": "SpriteRenderer", "color": "#FF8800", "sortingOrder": 2},
                                    {"type": "BoxCollider2D", "size": [1, 1]},
                                    {"type": "showWinPanl", "winPanl": "../../G0", "on": "..", "tw": "../C1"}]})";
            s += "]}";
        }
        s += "]}";
        text = s;
        path = dir + "/scenes/big.json";
        std::ofstream(path) << text;
    }
    ~SceneFile() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// A scene's first load into an empty game.
void BM_LoadScene(benchmark::State& state) {
    registerBenchTypes();
    SceneFile file(int(state.range(0)));
    GameOptions o;
    o.levelsDir = file.dir;
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = makeRunGame(o);
        state.ResumeTiming();
        std::string error;
        if (!game->startFile(file.path, &error))
            state.SkipWithError(error.c_str());
        state.PauseTiming();
        objects = dumpScene(*game).size();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same scene loaded again over itself: the unload of the previous copy, then the load.
// A scene file of N objects, loaded once into a game of its own, to be loaded again.
struct LoadedScene {
    SceneFile file;
    std::unique_ptr<Game> game;
    explicit LoadedScene(benchmark::State& state) : file(int(state.range(0))) {
        GameOptions o;
        o.levelsDir = file.dir;
        game = makeRunGame(o);
        reload(state);
    }
    void reload(benchmark::State& state) {
        std::string error;
        if (!game->startFile(file.path, &error))
            state.SkipWithError(error.c_str());
    }
};

void BM_ReloadScene(benchmark::State& state) {
    registerBenchTypes();
    LoadedScene scene(state);
    for (auto _ : state)
        scene.reload(state);
    state.counters["objects"] = double(dumpScene(*scene.game).size());
}
BENCHMARK(BM_ReloadScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ParseJson(benchmark::State& state) {
    SceneFile file(int(state.range(0)));
    for (auto _ : state) {
        json j;
        std::string error;
        benchmark::DoNotOptimize(parseJson(file.text, j, error));
    }
}
BENCHMARK(BM_ParseJson)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A reload and the parse of the same text, one after the other in every iteration, each
// timed on the thread's processor clock: on a shared machine the two rows above are timed
// minutes apart, and their ratio swings with whatever else runs meanwhile.
void BM_ReloadScenePaired(benchmark::State& state) {
    registerBenchTypes();
    LoadedScene scene(state);
    double reloadTime = 0, parseTime = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        scene.reload(state);
        const double t1 = threadSeconds();
        {
            json j;
            std::string error;
            benchmark::DoNotOptimize(parseJson(scene.file.text, j, error));
        }
        const double t2 = threadSeconds();
        reloadTime += t1 - t0;
        parseTime += t2 - t1;
        ++rounds;
    }
    state.counters["reload_ms"] = reloadTime / double(rounds) * 1e3;
    state.counters["parse_ms"] = parseTime / double(rounds) * 1e3;
    state.counters["ratio"] = parseTime > 0 ? reloadTime / parseTime : 0;
}
BENCHMARK(BM_ReloadScenePaired)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Checking a folder whose scene has N plain roots: building, then taking them down one
// by one as the checker does. Linear in N: 4x the roots, about 4x the time.
void BM_CheckManyRoots(benchmark::State& state) {
    registerBenchTypes();
    char tmpl[] = "/tmp/quirk-bench-roots-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    fs::create_directories(dir + "/scenes");
    std::ofstream(dir + "/build.json") << R"({"scenes": ["a"]})";
    std::string s = R"({"objects": [)";
    for (int64_t i = 0; i < state.range(0); ++i)
        s += std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) + "\"}";
    std::ofstream(dir + "/scenes/a.json") << s << "]}";
    for (auto _ : state)
        benchmark::DoNotOptimize(checkLevels(dir).size());
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_CheckManyRoots)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quirk

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return steadyFrameAllocated ? 1 : 0;
}
