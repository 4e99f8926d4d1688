// boxes-N: a static ground box 80 x 1 at (0, -10) (friction 0.3 too) and N dynamic 1 x 1 boxes (density 1,
// friction 0.3) in a grid of 50 columns from (-27.5, -8), spacing 1.1. Each frame: one
// step of 1/60 s (8 velocity, 3 position iterations), every object's transform synced
// from its body, and a frame hook on each object turning a child by 1 degree.
//
// "quirk" runs it through the game's runtime (scene objects, Rigidbody2D,
// BoxCollider2D, a behaviour per box); "raw" runs the same steps on Box2D with a plain
// loop copying the poses into arrays. Both start from the same state and run the same
// number of frames, so they simulate the same thing. The ratio of their CPU times per
// frame is printed at the end.
//
//     QUIRK_BENCH_FRAMES=60 build/bench_physics     # frames per run (default 240)
#include "app/game_types.h"
#include "runtime/game.h"
#include "runtime/physics2d.h"
#include "runtime/types.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace quirk;

constexpr float kStep = 1.0f / 60.0f;

Vec2 gridPosition(int i) { return {-27.5f + 1.1f * float(i % 50), -8.0f + 1.1f * float(i / 50)}; }

// Turns its object's first child by one degree a frame.
class benchTurner : public Behaviour {
public:
    void frame() override { gameObject().child(0)->transform().rotateOwn({0, 0, 1}); }
};

void registerBenchTypes() {
    registerGameTypes();
    static bool done = false;
    if (!done) types().add<benchTurner>("benchTurner");
    done = true;
}

void quirkBoxes(benchmark::State& state) {
    const int n = int(state.range(0));
    registerBenchTypes();
    GameOptions options;
    options.dt = kStep;
    Game game(options);

    GameObject* ground = game.createObject("Ground");
    ground->transform().setPosition({0, -10, 0});
    ground->setActive(false);
    auto* floor = ground->add<BoxCollider2D>();
    floor->size = {80, 1};
    floor->friction = 0.3f;
    ground->setActive(true);
    for (int i = 0; i < n; ++i) {
        GameObject* box = game.createObject("Box");
        box->setActive(false); // fields are read when the object joins physics
        box->transform().setPosition(Vec3(gridPosition(i), 0));
        auto* rb = box->add<Rigidbody2D>();
        rb->useAutoMass = true;
        rb->angularDamping = 0;
        auto* c = box->add<BoxCollider2D>();
        c->friction = 0.3f;
        c->density = 1;
        game.createObject("Arm", box);
        box->add<benchTurner>();
        box->setActive(true);
    }
    System* world = physics2d::world();
    game.frame(0); // starts the behaviours
    for (auto _ : state) {
        world->fixedStep(kStep);
        game.frame(0); // frame hooks, routines, late frame; no physics step at dt 0
    }
    // The same simulation as the raw run: the sum of the heights must match.
    double ysum = 0;
    for (auto& root : game.roots()) ysum += root->transform().position().y;
    state.counters["ysum"] = ysum + 10; // without the ground
}

void rawBoxes(benchmark::State& state) {
    const int n = int(state.range(0));
    b2World world(b2Vec2(0, -9.81f));
    {
        b2BodyDef def;
        def.position.Set(0, -10);
        b2Body* ground = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(40, 0.5f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.3f;
        ground->CreateFixture(&fd);
    }
    std::vector<b2Body*> bodies;
    bodies.reserve(size_t(n));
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
    const size_t count = size_t(n);
    std::vector<float> xs(count), ys(count), angles(count), arms(count);
    for (auto _ : state) {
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
    double ysum = 0;
    for (float v : ys) ysum += v;
    state.counters["ysum"] = ysum;
}

// Prints the usual table and keeps the CPU time per frame of every run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> cpu; // run name -> CPU time per iteration, in the run's unit (ms)
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
};

} // namespace

int main(int argc, char** argv) {
    int frames = 240;
    if (const char* f = std::getenv("QUIRK_BENCH_FRAMES")) frames = std::max(1, std::atoi(f));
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
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nquirk / raw Box2D, CPU time per frame (%d frames per run):\n", frames);
    for (int n : sizes) {
        const std::string base = "boxes-" + std::to_string(n);
        // With --benchmark_repetitions, the medians.
        auto find = [&](const std::string& kind) {
            const std::string key = base + "/" + kind + "/" + std::to_string(n) + "/iterations:" + std::to_string(frames);
            auto it = reporter.cpu.find(key + "_median");
            return it != reporter.cpu.end() ? it : reporter.cpu.find(key);
        };
        auto q = find("quirk");
        auto r = find("raw");
        if (q == reporter.cpu.end() || r == reporter.cpu.end() || r->second <= 0) continue;
        std::printf("  %-12s %8.3f ms  %8.3f ms  %.3fx\n", base.c_str(), q->second, r->second,
                    q->second / r->second);
    }
    benchmark::Shutdown();
    return 0;
}
