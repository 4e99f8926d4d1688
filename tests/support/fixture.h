// Test fixtures: a levels folder made on the fly and a headless game driven frame by
// frame with scripted input, fixed frame time and a seeded random generator.
#pragma once

#include "runtime/components.h"
#include "runtime/game.h"
#include "runtime/session.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quirk::test {

// A temporary levels folder, removed with the object.
class TempLevels {
  public:
    TempLevels();
    ~TempLevels();
    const std::string& dir() const { return dir_; }
    // Writes scenes/NAME.json.
    TempLevels& scene(const std::string& name, const std::string& json);
    // Writes prefabs/NAME.json.
    TempLevels& prefab(const std::string& name, const std::string& json);
    // Writes resources/PATH (PATH with its extension, e.g. "o.txt").
    TempLevels& resource(const std::string& path, const std::string& bytes);
    // Writes build.json; without a call, the build list is every scene written, in order.
    TempLevels& build(const std::vector<std::string>& names);
    // Links the game's own prefabs and ui/art/sounds resources into this folder.
    TempLevels& withGameAssets();
    std::string path(const std::string& rel) const { return dir_ + "/" + rel; }

  private:
    void writeBuild();
    std::string dir_;
    std::vector<std::string> scenes_;
    bool explicitBuild_ = false;
};

// A scene file holding these objects (a comma-separated list of OBJECT texts).
std::string sceneOf(const std::string& objects);

// What at() and get() throw after failing the test when there is nothing to return:
// gtest ends the test there instead of letting it go on with a reference to nothing.
struct Missing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A headless game. Keeps every trace event in memory.
class GameRun {
  public:
    explicit GameRun(const std::string& levelsDir, uint32_t seed = 1, std::string prefsPath = {});
    ~GameRun();
    Game& game() { return *game_; }

    // Loads the start scene (frame 0); fails the test when it cannot be loaded.
    void start(const std::string& scene);
    void startIndex(int index);
    // Queues an input script (frames counted from the game's frame 1, as with --input).
    void script(const std::string& text);
    // Runs n frames of dt seconds.
    void frames(int n, float dt = 1.0f / 60.0f);
    // Runs frames until the game clock has advanced by `seconds`.
    void seconds(float seconds, float dt = 1.0f / 60.0f);
    uint64_t frame() const { return game_->frameCount(); }

    // Pointer helpers acting on the next frame.
    void tap(const std::string& path); // press on the next frame, release on the one after
    void pressAt(Vec2 screen);         // pointer down at the next frame
    void moveTo(Vec2 screen);
    void release();
    void back();

    GameObject* find(const std::string& path) { return game_->find(path); }
    GameObject& at(const std::string& path); // fails the test (and throws Missing) when missing
    template <class T> T& get(const std::string& path) {
        T* c = at(path).get<T>();
        if (!c) {
            ADD_FAILURE() << path << " has no such component";
            throw Missing(path + " has no such component");
        }
        return *c;
    }
    bool shown(const std::string& path) { return at(path).activeInScene(); }

    std::vector<Trace::json> events(const std::string& kind) const { return game_->trace().of(kind); }
    // The frame in which the object at `path` was first shown, or -1.
    int shownAt(const std::string& path) const;
    const std::vector<Trace::json>& allEvents() const { return game_->trace().events(); }
    std::vector<std::string> logs() const { return game_->logLines(); }
    // The trace, one JSON object per line, as `quirk run --trace` writes it.
    std::string traceText() const;

  private:
    std::unique_ptr<Game> game_;
    std::unique_ptr<ScriptedInput> script_;
    std::vector<InputEvent> pending_;
};

// The recorded input script tests/data/solutions/NAME.txt, and the frame of its last line.
std::string readScript(const std::string& name, uint64_t& lastFrame);
// The same for an input script file anywhere.
std::string readScriptFile(const std::string& path, uint64_t& lastFrame);
// An input script with every frame number moved on by `offset`, and the frame of its last
// line (comments and blank lines left out).
std::string shiftedScript(const std::string& script, uint64_t offset, uint64_t& lastFrame);

// Runs the quirk command with arguments; returns its exit code, output in `out`.

int runQuirk(const std::string& args, std::string* out = nullptr, std::string* err = nullptr);

} // namespace quirk::test
