// Running the game: options shared by headless runs, screenshots and the window.
#pragma once

#include "runtime/game.h"
#include "runtime/input.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quirk {

struct RunOptions {
    std::string scene;     // start at this scene of the build list
    std::string sceneFile; // or at this file
    std::string levels;    // the levels folder
    uint64_t frames = 600;
    float dt = 1.0f / 60.0f;
    uint32_t seed = 1;
    std::string input; // input script file
    std::string prefs; // store file; empty: a fresh temporary one
    std::string trace; // file, "-" for standard output, empty for none
    std::vector<uint64_t> dumpAt;
};

GameOptions gameOptions(const RunOptions& o);
// Makes the game of a run with the systems every run has, in frame order: the 2D world,
// the 3D world, the user-interface pointer dispatch and the ad service, picking world
// colliders with the ray from the main camera. Headless runs, the window, the checker, the tests, the
// benchmarks and the fuzz targets all make their game here; a game made any other way
// has no physics and no pointer dispatch.
std::unique_ptr<Game> makeRunGame(GameOptions options);
// Loads the start scene of the options (at frame 0). On failure sets `error` (one line
// naming the file and the place).
bool loadStartScene(Game& game, const RunOptions& o, std::string& error);

// Feeds the input script's events of one frame into the game.
class ScriptedInput {
  public:
    // The events in frame order (a script's lines of one frame keep their order).
    explicit ScriptedInput(std::vector<InputEvent> events);
    // Frames come in increasing order: each frame looks only at its own events, so a
    // script of millions of lines for later frames costs a frame nothing.
    void apply(Game& game, uint64_t frame);
    // Events looked at so far, fed or passed over.
    size_t looked() const { return looked_; }

  private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
    size_t looked_ = 0;
    std::vector<uint64_t> releases_; // frames of the releases that taps owe
};

// The screen point of an object: a user-interface element's centre, or a world
// object's position through the main camera.
bool screenPointOf(const GameObject& o, Vec2& out);

// What a run reads and writes besides the game: its input script and its trace file.
class RunFiles {
  public:
    // Reads the input script and opens the trace ("-" is standard output). On failure
    // prints one line naming the file on standard error and returns false.
    bool open(const RunOptions& o);
    ~RunFiles();
    std::vector<InputEvent>& events() { return events_; }
    std::FILE* trace() const { return trace_; }
    // Opens the game's trace on the file and reports the lines logged while the game
    // was set up (a damaged store moved aside): on standard error and in the trace.
    void attach(Game& game) const;

  private:
    std::vector<InputEvent> events_;
    std::FILE* trace_ = nullptr;
};

// The frames of a run, one call each: the input script's events of the frame, the game
// frame itself, the dumps asked for, and whether the run goes on. Headless runs, the
// window and the page all run their game frames through this, so they play the same
// frames from the same input.
class RunFrames {
  public:
    // The pointer rests at the middle of the screen until the first touch.
    RunFrames(Game& game, const RunOptions& o, std::vector<InputEvent> script);
    enum class Next { more, done, failed };
    // Runs the next game frame of `dt` seconds. `done` once the game has quit or the
    // options' frames (0: no end) have run; `failed` on a fatal error, which is printed
    // on standard error.
    Next next(float dt);

  private:
    Game& game_;
    const RunOptions& options_;
    ScriptedInput script_;
};

// `quirk run`: returns the exit code. `atEnd` runs after the last frame (screenshots).
int runHeadless(const RunOptions& o, const std::function<int(Game&)>& atEnd = {});

// Reads the input script file of the options.
bool loadInputScript(const RunOptions& o, std::vector<InputEvent>& events, std::string& error);

} // namespace quirk
