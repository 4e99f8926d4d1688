// A level designer's loop: while the game plays, a change to any file of the levels
// folder reloads the current scene in the same game, so the window, the preferences
// store and the random generator carry on. A scene that no longer loads keeps the one
// that plays, and the problem is shown over it and printed on standard error.
#pragma once

#include <cstdint>
#include <string>

namespace quirk {

class Game;

class LevelWatch {
  public:
    explicit LevelWatch(std::string levelsDir);

    // True when a file below the folder has been added, removed or rewritten since the
    // last call (or since the watch began).
    bool changed();

    // Reloads the current scene (from `sceneFile` when the game started from a file
    // outside the build list). Returns "" when it loaded, else the first problem; the
    // scene that was playing then stays, with the problem shown over it.
    std::string reload(Game& game, const std::string& sceneFile = {});

    // Once per frame of the window: looks at the folder every `interval` seconds of game
    // time and reloads on a change.
    void poll(Game& game, const std::string& sceneFile = {}, double interval = 0.5);

    // The name of the object that shows a problem over the scene.
    static constexpr const char* overlayName = "LevelWatchProblem";

  private:
    uint64_t fingerprint() const;
    std::string dir_;
    uint64_t seen_ = 0;
    double nextLook_ = 0;
};

} // namespace quirk
