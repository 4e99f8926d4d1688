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
// boxes3d-N: the same in 3D on Bullet: a ground box 80 x 1 x 80 and N boxes 1 x 1 x 1 (mass 1,
// friction 0.3, no damping) in the same grid at z = 0; the game's Rigidbody3D and BoxCollider
// against Bullet's own bodies.
//
//     QUIRK_BENCH_FRAMES=60 build/bench_physics     # frames per run (default 240;
//                                                   # 5 with --benchmark_min_time, as CI runs it)
#include "app/game_types.h"
#include "runtime/game.h"
#include "runtime/physics2d.h"
#include "runtime/physics3d.h"
#include "runtime/session.h"
#include "runtime/types.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>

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

// [SECTION] boxes3d-N: the same wall of boxes in 3D, on Bullet

Vec3 gridPosition3D(int i) {
    return {-27.5f + 1.1f * float(i % 50), -8.0f + 1.1f * float(i / 50), 0};
}

// A static ground box 80 x 1 x 80 at (0, -10, 0) and N dynamic 1 x 1 x 1 boxes (mass 1,
// friction 0.3 on both sides, no damping) in the grid above; one step of 1/60 s a frame.
struct QuirkBoxes3D {
    std::unique_ptr<Game> game;
    System* world = nullptr;

    explicit QuirkBoxes3D(int n) {
        registerBenchTypes();
        GameOptions options;
        options.dt = kStep;
        game = makeRunGame(options);
        GameObject* ground = game->createObject("Ground");
        ground->setActive(false);
        ground->transform().setPosition({0, -10, 0});
        auto* floor = ground->add<BoxCollider>();
        floor->size = {80, 1, 80};
        floor->friction = 0.3f;
        ground->setActive(true);
        for (int i = 0; i < n; ++i) {
            GameObject* box = game->createObject("Box");
            box->setActive(false);
            box->transform().setPosition(gridPosition3D(i));
            auto* rb = box->add<Rigidbody3D>();
            rb->angularDrag = 0;
            box->add<BoxCollider>()->friction = 0.3f;
            game->createObject("Arm", box);
            box->add<benchTurner>();
            box->setActive(true);
        }
        world = physics3d::world();
        game->frame(0);
    }
    void frame() {
        world->fixedStep(kStep);
        game->frame(0);
    }
    double ysum() const {
        double y = 10;
        for (auto& root : game->roots())
            y += root->transform().position().y;
        return y;
    }
};

struct RawBoxes3D {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floor{btVector3(40, 0.5f, 40)};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::unique_ptr<btRigidBody> ground;
    std::vector<float> xs, ys, zs, arms;
    std::vector<btQuaternion> turns;

    explicit RawBoxes3D(int n) {
        world.setGravity(btVector3(0, -9.81f, 0));
        btRigidBody::btRigidBodyConstructionInfo g(0, nullptr, &floor);
        g.m_startWorldTransform.setIdentity();
        g.m_startWorldTransform.setOrigin(btVector3(0, -10, 0));
        g.m_friction = 0.3f;
        ground = std::make_unique<btRigidBody>(g);
        world.addRigidBody(ground.get(), int(btBroadphaseProxy::StaticFilter),
                           int(btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter));
        btVector3 inertia(0, 0, 0);
        box.calculateLocalInertia(1, inertia);
        for (int i = 0; i < n; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box, inertia);
            const Vec3 p = gridPosition3D(i);
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            info.m_friction = 0.3f;
            info.m_angularDamping = 0;
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get(), int(btBroadphaseProxy::DefaultFilter),
                               int(btBroadphaseProxy::AllFilter));
        }
        xs.resize(bodies.size());
        ys.resize(bodies.size());
        zs.resize(bodies.size());
        arms.resize(bodies.size());
        turns.resize(bodies.size());
    }
    ~RawBoxes3D() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        world.removeRigidBody(ground.get());
    }
    void frame() {
        world.stepSimulation(kStep, 0, kStep);
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (!bodies[i]->isActive())
                continue;
            const btTransform& xf = bodies[i]->getWorldTransform();
            xs[i] = float(xf.getOrigin().x());
            ys[i] = float(xf.getOrigin().y());
            zs[i] = float(xf.getOrigin().z());
            turns[i] = xf.getRotation();
            arms[i] += 1.0f;
        }
        benchmark::ClobberMemory();
    }
    double ysum() const {
        double y = 0;
        for (size_t i = 0; i < bodies.size(); ++i)
            y += float(bodies[i]->getWorldTransform().getOrigin().y());
        return y;
    }
};

template <class Boxes> void runBoxes(benchmark::State& state) {
    Boxes b(int(state.range(0)));
    for (auto _ : state)
        b.frame();
    // The same simulation in the game as in the engine alone: the sums of the heights match.
    state.counters["ysum"] = b.ysum();
}

double threadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Both versions side by side, frame by frame, so that both see the same machine load:
// the CPU time of each side per frame, and their ratio.
template <class Quirk, class Raw> void pairedBoxes(benchmark::State& state) {
    Quirk q(int(state.range(0)));
    Raw r(int(state.range(0)));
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
    struct Workload {
        std::string name;
        void (*quirk)(benchmark::State&), (*raw)(benchmark::State&), (*paired)(benchmark::State&);
    };
    std::vector<Workload> workloads;
    for (int n : {100, 1000, 5000})
        workloads.push_back({"boxes-" + std::to_string(n), runBoxes<QuirkBoxes>, runBoxes<RawBoxes>,
                             pairedBoxes<QuirkBoxes, RawBoxes>});
    for (int n : {100, 1000})
        workloads.push_back({"boxes3d-" + std::to_string(n), runBoxes<QuirkBoxes3D>, runBoxes<RawBoxes3D>,
                             pairedBoxes<QuirkBoxes3D, RawBoxes3D>});
    auto sizeOf = [](const std::string& name) { return std::atoi(name.c_str() + name.find('-') + 1); };
    for (const Workload& w : workloads) {
        const int n = sizeOf(w.name);
        for (auto [kind, fn] :
             {std::pair{"/quirk", w.quirk}, std::pair{"/raw", w.raw}, std::pair{"/paired", w.paired}})
            benchmark::RegisterBenchmark((w.name + kind).c_str(), fn)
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
    for (const Workload& w : workloads) {
        const std::string& base = w.name;
        const int n = sizeOf(base);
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
