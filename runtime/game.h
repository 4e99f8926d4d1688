// The game: runs the frame over its scene tree (runtime/scene_tree.h), its lifecycle
// scheduler (runtime/lifecycle.h) and the systems a run added (runtime/system.h), and
// offers the services behaviours reach: scene loads, the clock, the random generator,
// the developer log, the store, the screen, audio and the platform.
#pragma once

#include "runtime/behaviour.h"
#include "runtime/input.h"
#include "runtime/lifecycle.h"
#include "runtime/random.h"
#include "runtime/resources.h"
#include "runtime/scene.h"
#include "runtime/scene_tree.h"
#include "runtime/system.h"
#include "runtime/trace.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quirk {

class PrefsStore;

// Audio output. The headless backend has none: playing is only traced.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void play(const void* source, const std::string& resourcePath, float volume, bool loop) = 0;
    virtual void playBytes(const void* source, const std::vector<unsigned char>& bytes, float volume) = 0;
    virtual void stop(const void* source) = 0;
};

// Opens web addresses and ends the application; the headless backend only traces.
class Platform {
  public:
    virtual ~Platform() = default;
    virtual void openUrl(const std::string& url) = 0;
};

struct GameOptions {
    std::string levelsDir;
    uint32_t seed = 1;
    float dt = 1.0f / 60.0f; // fixed frame time; 0 = measured by the window
    std::string prefsPath;   // empty: a fresh temporary store
};

// What a run gives its game besides the options: its systems, in frame order, and where
// the ray for picking world colliders comes from (none: no world collider is pressed).
// A run makes them in one place (makeRunGame, runtime/session.h).
struct GameSystems {
    std::vector<std::unique_ptr<System>> systems;
    std::function<std::optional<PickRay>(Vec2 screen)> pickRay;
};

class Game : public SceneTree {
  public:
    explicit Game(GameOptions options, GameSystems systems = {});
    ~Game();
    Game(const Game&) = delete;

    // The game of this process. There is one at a time.
    static Game& current();
    static bool exists();

    // [SECTION] Scenes
    // Starts at the scene of that build index or name, or a scene file outside the
    // build list. Returns false (and logs) when it cannot be loaded.
    bool startAt(int buildIndex);
    bool startAt(const std::string& sceneName);
    bool startFile(const std::string& path, std::string* error);

    // Requests a load, carried out at the end of the frame. An unknown name or index
    // logs an error and keeps the current scene.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const { return sceneIndex_; } // -1 for a scene outside the build list
    const std::vector<std::string>& buildList() const { return buildList_; }

    // [SECTION] Objects
    // Making objects, the lookups (find, findByName, roots, resolve, persist) and the
    // object table come from the scene tree.
    // Removes the object and its children at the end of the frame, or `delay` seconds
    // from now. A later request never postpones an earlier one.
    void destroy(GameObject* object, float delay = 0) { lifecycle_.destroy(object, delay); }

    // [SECTION] The frame
    // Runs one frame: input, starts, physics, pointer hooks, frame, routines, lateFrame,
    // destroys and loads (docs/frame.md).
    void frame(float dt);
    uint64_t frameCount() const { return lifecycle_.frameCount(); }
    float deltaTime() const { return dt_; }
    float timeScale() const { return 1.0f; }
    double clock() const { return lifecycle_.clock(); } // seconds of game time since the start
    float time() const { return float(lifecycle_.clock()); }

    Input& input() { return input_; }
    // Whether the pointer's press landed on a user-interface element that takes presses (a
    // button, a dialog's backdrop, an open hint's screen): a tap meant for the interface,
    // not for the level. It holds from the frame of that press through the frame of its
    // release, so that what a level does on a hold or a release can leave it alone too.
    bool pressOnInterface() const { return pressOnInterface_; }
    Random& random() { return random_; }
    Trace& trace() { return trace_; }
    const Resources& resources() const { return resources_; }

    void log(const std::string& text);
    const std::vector<std::string>& logLines() const { return logLines_; }

    // [SECTION] Preferences (every write is traced and durable)
    int getInt(const std::string& key) const;
    std::string getString(const std::string& key) const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    // [SECTION] Services
    // Adds a service a run sets up after the game is made (downloads); the engine's own
    // systems come with the game.
    void addSystem(std::unique_ptr<System> system);
    template <class T> T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }
    void setAudio(std::unique_ptr<AudioOutput> audio) { audio_ = std::move(audio); }
    AudioOutput* audio() const { return audio_.get(); }
    void setPlatform(std::unique_ptr<Platform> p) { platform_ = std::move(p); }
    void openUrl(const std::string& url);
    void quit();
    bool quitRequested() const { return quit_; }

    // Screen size in pixels of the logical screen.
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    void setScreenSize(int w, int h) { screenW_ = w, screenH_ = h; }

    // [SECTION] For runs and tests
    int routineCount() const { return lifecycle_.routineCount(); }
    // The error that ends a headless run (a scene that cannot be loaded), or "".
    const std::string& fatalError() const { return fatalError_; }
    // The level watch shows a failed reload over the game instead of ending it.
    void clearFatalError() { fatalError_.clear(); }

  private:
    static constexpr float fixedDt = 0.02f; // seconds of one physics step
    int buildIndexOf(const std::string& name) const;
    bool loadNow(const std::string& name, int index, const std::string& file, std::string* error);
    void runPointer();
    void endOfFrame();

    GameOptions options_;
    Resources resources_;
    Random random_;
    Trace trace_;
    Input input_;
    Lifecycle lifecycle_{*this, trace_};
    std::unique_ptr<PrefsStore> prefs_;
    std::string tempPrefsDir_;
    std::string lastPrefsError_; // the last failed store write reported
    // The store asked for, while it could not be opened and a temporary one stands in.
    std::string wantedPrefs_;
    uint64_t nextStoreTry_ = 0; // frame of the next try of the wanted store or of unsaved writes
    void retryStore();
    void reportUnsaved();
    void afterPrefWrite(Trace::json event);

    std::vector<std::string> buildList_;
    std::string sceneName_;
    int sceneIndex_ = -1;
    struct LoadRequest {
        std::string name;
        int index = -1;
    };
    std::optional<LoadRequest> pendingLoad_;

    std::vector<std::unique_ptr<System>> systems_;
    std::function<std::optional<PickRay>(Vec2)> pickRay_;
    std::vector<System*> stepping_, picking_, pointing_, loading_; // by what they take part in
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<Platform> platform_;

    float dt_ = 0;
    float physicsAccumulator_ = 0;
    int screenW_ = 1080, screenH_ = 1920;
    bool quit_ = false;
    std::string fatalError_;
    std::vector<std::string> logLines_;

    ObjectId pointerTarget_; // collider object pressed
    bool pressOnInterface_ = false;
};

// Short forms for behaviours.
inline Game& game() {
    return Game::current();
}

} // namespace quirk
