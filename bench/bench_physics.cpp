// boxes-N: a static ground box 80 x 1 at (0, -10) (friction 0.3 too) and N dynamic 1 x 1 boxes (density 1,
// friction 0.3) in a grid of 50 columns from (-27.5, -8), spacing 1.1. Each frame: one
// step of 1/60 s (8 velocity, 3 position iterations), every object's transform synced
// from its body, and a frame hook on each object turning a child by 1 degree.
//
// "quirk" runs it through the game's runtime (scene objects, Rigidbody2D,
// BoxCollider2D, a behaviour per box); "raw" runs the same steps on Box2D with a plain
// loop copying the poses into arrays. Both start from the same state and run the same
// number of frames, so they simulate the same thing. "paired" runs both side by side,
// frame by frame, timing each with the thread's CPU clock, so that both see the same
// machine load; its ratio is the one to quote. A table is printed at the end.
//
//     QUIRK_BENCH_FRAMES=60 build/bench_physics     # frames per run (default 240;
//                                                   # 5 with --benchmark_min_time, as CI runs it)
#include "app/game_types.h"
#include "runtime/game.h"
#include "runtime/physics2d.h"
#include "runtime/session.h"
#include "runtime/types.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quirk;

constexpr float kStep = 1.0f / 60.0f;

Vec2 gridPosition(int i) {
    return {-27.5f + 1.1f * float(i % 50), -8.0f + 1.1f * float(i / 50)};
}

// Turns its object's first child by one degree a frame.
class benchTurner : public Behaviour {
  public:
    void frame() override {
        static const Quat degree = fromEuler({0, 0, 1});
        Transform& arm = gameObject().child(0)->transform();
        arm.setLocalRotation(arm.localRotation() * degree); // rotateOwn({0, 0, 1}) without the trigonometry
    }
};

void registerBenchTypes() {
    registerGameTypes();
    static bool done = false;
    if (!done)
        types().add<benchTurner>("benchTurner");
    done = true;
}

// The game's version of the scene, built through the runtime.
struct QuirkBoxes {
    std::unique_ptr<Game> game;
    System* world = nullptr;

    explicit QuirkBoxes(int n) {
        registerBenchTypes();
        GameOptions options;
        options.dt = kStep;
        game = makeRunGame(options);
        GameObject* ground = game->createObject("Ground");
        ground->transform().setPosition({0, -10, 0});
        ground->setActive(false);
        auto* floor = ground->add<BoxCollider2D>();
        floor->size = {80, 1};
        floor->friction = 0.3f;
        ground->setActive(true);
        for (int i = 0; i < n; ++i) {
            GameObject* box = game->createObject("Box");
            box->setActive(false); // fields are read when the object joins physics
            box->transform().setPosition(Vec3(gridPosition(i), 0));
            auto* rb = box->add<Rigidbody2D>();
            rb->useAutoMass = true;
            rb->angularDamping = 0;
            auto* c = box->add<BoxCollider2D>();
            c->friction = 0.3f;
            c->density = 1;
            game->createObject("Arm", box);
            box->add<benchTurner>();
            box->setActive(true);
        }
        world = physics2d::world();
        game->frame(0); // starts the behaviours
    }
    void frame() {
        world->fixedStep(kStep);
        game->frame(0); // frame hooks, routines, late frame; no physics step at dt 0
    }
    double ysum() const {
        double y = 10; // without the ground
        for (auto& root : game->roots())
            y += root->transform().position().y;
        return y;
    }
};

// The same scene on Box2D alone, with a plain loop for the sync and the turning.
struct RawBoxes {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;
    std::vector<float> xs, ys, angles, arms;

    explicit RawBoxes(int n) {
        b2BodyDef gdef;
        gdef.position.Set(0, -10);
        b2Body* ground = world.CreateBody(&gdef);
        b2PolygonShape floor;
        floor.SetAsBox(40, 0.5f);
        b2FixtureDef gfd;
        gfd.shape = &floor;
        gfd.friction = 0.3f;
        ground->CreateFixture(&gfd);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        for (int i = 0; i < n; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            const Vec2 p = gridPosition(i);
            def.position.Set(p.x, p.y);
            b2Body* b = world.CreateBody(&def);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1;
            fd.friction = 0.3f;
            b->CreateFixture(&fd);
            bodies.push_back(b);
        }
        const size_t count = bodies.size();
        xs.resize(count);
        ys.resize(count);
        angles.resize(count);
        arms.resize(count);
    }
    void frame() {
        world.Step(kStep, 8, 3);
        for (size_t i = 0; i < bodies.size(); ++i) {
            const b2Transform& xf = bodies[i]->GetTransform();
            xs[i] = xf.p.x;
            ys[i] = xf.p.y;
            angles[i] = bodies[i]->GetAngle();
            arms[i] += 1.0f;
        }
        benchmark::ClobberMemory();
    }
    double ysum() const {
        double y = 0;
        for (float v : ys)
            y += v;
        return y;
    }
};

void quirkBoxes(benchmark::State& state) {
    QuirkBoxes q(int(state.range(0)));
    for (auto _ : state)
        q.frame();
    // The same simulation as the raw run: the sums of the heights match.
    state.counters["ysum"] = q.ysum();
}

void rawBoxes(benchmark::State& state) {
    RawBoxes r(int(state.range(0)));
    for (auto _ : state)
        r.frame();
    state.counters["ysum"] = r.ysum();
}

double threadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Both versions side by side, frame by frame, so that both see the same machine load:
// the CPU time of each side per frame, and their ratio.
void pairedBoxes(benchmark::State& state) {
    QuirkBoxes q(int(state.range(0)));
    RawBoxes r(int(state.range(0)));
    double quirkTime = 0, rawTime = 0;
    int frames = 0;
    for (auto _ : state) {
        double t0 = threadSeconds();
        q.frame();
        double t1 = threadSeconds();
        r.frame();
        double t2 = threadSeconds();
        quirkTime += t1 - t0;
        rawTime += t2 - t1;
        ++frames;
    }
    state.counters["quirk_ms"] = quirkTime / frames * 1e3;
    state.counters["raw_ms"] = rawTime / frames * 1e3;
    state.counters["ratio"] = rawTime > 0 ? quirkTime / rawTime : 0;
    if (q.ysum() != r.ysum())
        state.SkipWithError("the two simulations differ");
}

// Prints the usual table and keeps the CPU time per frame of every run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> cpu; // run name -> CPU time per iteration, in the run's unit (ms)
    std::map<std::string, std::map<std::string, double>> counters;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
            for (auto& [k, c] : r.counters)
                counters[r.benchmark_name()][k] = c.value;
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    int frames = 240;
    if (const char* f = std::getenv("QUIRK_BENCH_FRAMES"))
        frames = std::max(1, std::atoi(f));
    else
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]).rfind("--benchmark_min_time", 0) == 0)
                frames = 5; // a brief run (CI)
    const int sizes[] = {100, 1000, 5000};
    for (int n : sizes) {
        const std::string name = "boxes-" + std::to_string(n);
        benchmark::RegisterBenchmark((name + "/quirk").c_str(), quirkBoxes)
            ->Arg(n)
            ->Iterations(frames)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/raw").c_str(), rawBoxes)
            ->Arg(n)
            ->Iterations(frames)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/paired").c_str(), pairedBoxes)
            ->Arg(n)
            ->Iterations(frames)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU time per frame (%d frames per run; medians with --benchmark_repetitions):\n", frames);
    std::printf("  %-12s %10s %10s %7s   %10s %10s %7s\n", "", "quirk", "raw", "ratio", "paired q",
                "paired r", "ratio");
    for (int n : sizes) {
        const std::string base = "boxes-" + std::to_string(n);
        auto key = [&](const std::string& kind) {
            const std::string k =
                base + "/" + kind + "/" + std::to_string(n) + "/iterations:" + std::to_string(frames);
            return reporter.cpu.count(k + "_median") ? k + "_median" : k;
        };
        const std::string qk = key("quirk"), rk = key("raw"), pk = key("paired");
        if (!reporter.cpu.count(qk) || !reporter.cpu.count(rk) || !reporter.counters.count(pk))
            continue;
        const double q = reporter.cpu[qk], r = reporter.cpu[rk];
        auto& p = reporter.counters[pk];
        std::printf("  %-12s %7.3f ms %7.3f ms %6.3fx   %7.3f ms %7.3f ms %6.3fx\n", base.c_str(), q, r,
                    q / r, p["quirk_ms"], p["raw_ms"], p["ratio"]);
    }
    benchmark::Shutdown();
    return 0;
}
