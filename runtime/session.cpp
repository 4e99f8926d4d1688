/*
 * Plays one run of the game from its options: a Game is built with its systems, a start scene is
 * loaded, and scripted input is fed in ahead of each frame. runHeadless shows the order the pieces
 * need: input script and trace opened first, then the game made, the trace attached, the scene
 * loaded and the frames run. RunFrames joins script and game, and its answer after each frame
 * tells the caller whether to go on. A headless run that fails at one of these steps prints a line
 * on standard error and returns 2.
 */
#include "runtime/session.h"

#include "runtime/ads.h"
#include "runtime/components.h"
#include "runtime/physics2d.h"
#include "runtime/physics3d.h"
#include "runtime/scene_file.h"
#include "runtime/text.h"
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

// A scene file wins over a scene name, and with neither the run starts at scene 0.
bool loadStartScene(Game& game, const RunOptions& o, std::string& error) {
    bool ok;
    if (!o.sceneFile.empty())
        ok = game.startFile(o.sceneFile, &error);
    else if (!o.scene.empty())
        ok = game.startAt(o.scene);
    else
        ok = game.startAt(0);
    // The startAt calls are not given `error`, so their reason comes from the game; a message
    // startFile wrote is kept.
    if (!ok && error.empty())
        error = game.fatalError();
    return ok;
}

// Under a Canvas the object's own position is taken as screen coordinates, so no camera is needed.
// It fails only for a world object when there is no main camera, and `out` is then left as it was.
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

// apply walks the events with a single index, so they must be in frame order. Frames 5, 2, 5
// become 2, 5, 5, with the two fives as they were written.
ScriptedInput::ScriptedInput(std::vector<InputEvent> events) : events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
}

void ScriptedInput::apply(Game& game, uint64_t frame) {
    Input& in = game.input();
    game.trace().setFrame(frame); // what the input logs belongs to the frame it feeds
    // Owed releases go in before the frame's own events, so a tap at frame 10 has let go before a
    // press scripted for frame 11.
    for (uint64_t f : releases_)
        if (f == frame)
            in.release();
    std::erase(releases_, frame);
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        ++looked_;
        const InputEvent& e = events_[next_];
        // With a first call for frame 1, an event for frame 0 is counted and dropped here.
        if (e.frame != frame)
            continue; // a frame already past: never fed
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
            // The path is looked up when the event is due, so the press lands where the object is
            // just before this frame runs.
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
    auto text = readStream(o.input); // a pipe or /dev/null is a script too
    if (!text)
        return error = o.input + ": cannot be read", false;
    std::string why;
    if (!parseInputScript(*text, events, why))
        return error = o.input + ": " + why, false;
    return true;
}

// The script is read before the trace is opened, because opening with "w" empties the file: a bad
// script leaves an earlier trace as it was.
bool RunFiles::open(const RunOptions& o) {
    std::string error;
    if (!loadInputScript(o, events_, error)) {
        std::fprintf(stderr, "quirk: %s\n", printable(error).c_str());
        return false;
    }
    if (o.trace == "-")
        trace_ = stdout;
    else if (!o.trace.empty() && !(trace_ = std::fopen(o.trace.c_str(), "w"))) {
        std::fprintf(stderr, "quirk: %s: cannot be written\n", printable(o.trace).c_str());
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
        std::fprintf(stderr, "quirk: %s\n", printable(line).c_str());
        game.trace().event("log", {{"text", line}});
    }
}

// Keeps a reference to the options, so they must outlive this object.
RunFrames::RunFrames(Game& game, const RunOptions& o, std::vector<InputEvent> script)
    : game_(game), options_(o), script_(std::move(script)) {
    game.input().move(Vec2(float(game.screenWidth()) * 0.5f, float(game.screenHeight()) * 0.5f));
}

RunFrames::Next RunFrames::next(float dt) {
    const uint64_t f = game_.frameCount() + 1;
    script_.apply(game_, f);
    game_.frame(dt);
    // Checked before the dumps, so a frame that ends in a fatal error is not dumped.
    if (!game_.fatalError().empty()) {
        std::fprintf(stderr, "quirk: %s\n", printable(game_.fatalError()).c_str());
        return Next::failed;
    }
    const auto& dumps = options_.dumpAt;
    if (std::find(dumps.begin(), dumps.end(), game_.frameCount()) != dumps.end())
        game_.trace().event("dump", {{"objects", dumpScene(game_)}});
    if (game_.quitRequested() || (options_.frames > 0 && game_.frameCount() >= options_.frames))
        return Next::done;
    return Next::more;
}

int runHeadless(const RunOptions& o, const std::function<int(Game&)>& atEnd) {
    // Declared before the game and so destroyed after it: the trace file stays open while the game
    // is torn down.
    RunFiles files;
    if (!files.open(o))
        return 2;
    // The game is made first, so the trace sees the start scene load at frame 0.
    const std::unique_ptr<Game> made = makeRunGame(gameOptions(o));
    Game& game = *made;
    files.attach(game);
    std::string error;
    if (!loadStartScene(game, o, error)) {
        std::fprintf(stderr, "quirk: %s\n", printable(error).c_str());
        return 2;
    }
    RunFrames frames(game, o, std::move(files.events()));
    for (uint64_t f = 1; f <= o.frames; ++f) {
        const RunFrames::Next next = frames.next(o.dt);
        if (next == RunFrames::Next::failed)
            return 2;
        if (next == RunFrames::Next::done || game.trace().failed())
            break;
    }
    // Trace output is buffered, so a full disk may show only at this flush; the run then returns 2
    // without calling atEnd.
    if (files.trace() && (std::fflush(files.trace()) != 0 || std::ferror(files.trace()))) {
        std::fprintf(stderr, "quirk: %s: cannot be written\n",
                     o.trace == "-" ? "standard output" : o.trace.c_str());
        return 2;
    }
    return atEnd ? atEnd(game) : 0;
}

} // namespace quirk
