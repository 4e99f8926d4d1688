#include "runtime/session.h"

#include "runtime/ads.h"
#include "runtime/components.h"
#include "runtime/physics2d.h"
#include "runtime/physics3d.h"
#include "runtime/scene_file.h"
#include "runtime/ui_pointer.h"

#include <algorithm>
#include <cstdio>

namespace quirk {

GameOptions gameOptions(const RunOptions& o) {
    GameOptions g;
    g.levelsDir = o.levels;
    g.seed = o.seed;
    g.dt = o.dt;
    g.prefsPath = o.prefs;
    return g;
}

std::unique_ptr<Game> makeRunGame(GameOptions options) {
    GameSystems systems;
    systems.systems.push_back(makePhysics2D());
    systems.systems.push_back(makePhysics3D());
    systems.systems.push_back(makeUiPointer());
    systems.systems.push_back(ads::makeService());
    systems.pickRay = mainCameraRay;
    return std::make_unique<Game>(std::move(options), std::move(systems));
}

bool loadStartScene(Game& game, const RunOptions& o, std::string& error) {
    bool ok;
    if (!o.sceneFile.empty())
        ok = game.startFile(o.sceneFile, &error);
    else if (!o.scene.empty())
        ok = game.startAt(o.scene);
    else
        ok = game.startAt(0);
    if (!ok && error.empty())
        error = game.fatalError();
    return ok;
}

bool screenPointOf(const GameObject& o, Vec2& out) {
    if (o.getInParent<Canvas>()) {
        if (auto* g = o.get<Graphic>()) {
            Vec2 c, e;
            g->rect(c, e);
            out = c;
        } else {
            out = Vec2(o.transform().position());
        }
        return true;
    }
    Camera* cam = mainCamera();
    if (!cam)
        return false;
    out = Vec2(cam->worldToScreen(o.transform().position()));
    return true;
}

void ScriptedInput::apply(Game& game, uint64_t frame) {
    Input& in = game.input();
    game.trace().setFrame(frame); // what the input logs belongs to the frame it feeds
    for (uint64_t f : releases_)
        if (f == frame)
            in.release();
    std::erase(releases_, frame);
    for (const InputEvent& e : events_) {
        if (e.frame != frame)
            continue;
        switch (e.kind) {
        case InputEvent::Kind::press:
            in.press(e.at);
            break;
        case InputEvent::Kind::move:
            in.move(e.at);
            break;
        case InputEvent::Kind::release:
            in.release();
            break;
        case InputEvent::Kind::back:
            in.back();
            break;
        case InputEvent::Kind::pressOn:
        case InputEvent::Kind::tapOn: {
            GameObject* target = game.find(e.path);
            Vec2 at;
            if (!target || !screenPointOf(*target, at)) {
                game.log("input line " + std::to_string(e.line) + ": no object at " + e.path);
                break;
            }
            in.press(at);
            if (e.kind == InputEvent::Kind::tapOn)
                releases_.push_back(frame + 1);
            break;
        }
        }
    }
}

bool loadInputScript(const RunOptions& o, std::vector<InputEvent>& events, std::string& error) {
    if (o.input.empty())
        return true;
    auto text = readFile(o.input);
    if (!text)
        return error = o.input + ": cannot be read", false;
    std::string why;
    if (!parseInputScript(*text, events, why))
        return error = o.input + ": " + why, false;
    return true;
}

bool RunFiles::open(const RunOptions& o) {
    std::string error;
    if (!loadInputScript(o, events_, error)) {
        std::fprintf(stderr, "quirk: %s\n", error.c_str());
        return false;
    }
    if (o.trace == "-")
        trace_ = stdout;
    else if (!o.trace.empty() && !(trace_ = std::fopen(o.trace.c_str(), "w"))) {
        std::fprintf(stderr, "quirk: %s: cannot be written\n", o.trace.c_str());
        return false;
    }
    return true;
}

RunFiles::~RunFiles() {
    if (trace_ && trace_ != stdout)
        std::fclose(trace_);
}

void RunFiles::attach(Game& game) const {
    game.trace().open(trace_, false);
    for (const std::string& line : game.logLines()) {
        std::fprintf(stderr, "quirk: %s\n", line.c_str());
        game.trace().event("log", {{"text", line}});
    }
}

int runHeadless(const RunOptions& o, const std::function<int(Game&)>& atEnd) {
    RunFiles files;
    if (!files.open(o))
        return 2;
    // The game is made first, so the trace sees the start scene load at frame 0.
    const std::unique_ptr<Game> made = makeRunGame(gameOptions(o));
    Game& game = *made;
    files.attach(game);
    std::string error;
    if (!loadStartScene(game, o, error)) {
        std::fprintf(stderr, "quirk: %s\n", error.c_str());
        return 2;
    }
    ScriptedInput input(std::move(files.events()));
    for (uint64_t f = 1; f <= o.frames; ++f) {
        input.apply(game, f);
        game.frame(o.dt);
        if (!game.fatalError().empty()) {
            std::fprintf(stderr, "quirk: %s\n", game.fatalError().c_str());
            return 2;
        }
        if (std::find(o.dumpAt.begin(), o.dumpAt.end(), f) != o.dumpAt.end())
            game.trace().event("dump", {{"objects", dumpScene(game)}});
        if (game.trace().failed())
            break;
        if (game.quitRequested())
            break;
    }
    if (files.trace() && (std::fflush(files.trace()) != 0 || std::ferror(files.trace()))) {
        std::fprintf(stderr, "quirk: %s: cannot be written\n",
                     o.trace == "-" ? "standard output" : o.trace.c_str());
        return 2;
    }
    return atEnd ? atEnd(game) : 0;
}

} // namespace quirk
