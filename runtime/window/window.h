// The desktop backend: a real window on SDL2, and offscreen screenshots.
#pragma once

#include "runtime/session.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quirk::window {

// What a platform gives a window's game (the link opener, the downloads, the speech):
// runs once the game is made, before its start scene loads. What it returns is kept
// until the game ends (a speech server to stop, say).
using PlatformSetUp = std::function<std::shared_ptr<void>(Game&)>;

// A game playing in a window, one displayed picture per call of frame(): the events
// since the last picture, the game frames the fixed clock owes (clock.h), then the
// picture if it changed. The desktop loop calls it until the play ends, resting between
// calls; the page calls it from the browser's animation frames.
class WindowPlay {
  public:
    // Opens the window and loads the options' start scene. Null, with a message on
    // standard error and `exitCode` set, when it cannot. `betweenFrames`, when given,
    // runs before each game frame (the level designer's reload). With `displayCheck`
    // a desktop without a display (SDL would fall back to its invisible offscreen
    // driver) is refused; a driver asked for by name (SDL_VIDEODRIVER) is kept.
    static std::unique_ptr<WindowPlay> open(const RunOptions& options, const PlatformSetUp& setUp,
                                            std::function<void(Game&)> betweenFrames, bool displayCheck,
                                            int& exitCode);
    ~WindowPlay();
    WindowPlay(const WindowPlay&) = delete;

    // One picture. False once the play is over (the window closed, the game quit, the
    // options' frames ran, a fatal error); exitCode() then says how it ended.
    bool frame();
    // Waits, taking events as they come, until the next game frame is due: for a loop
    // that the display does not pace (a virtual display, an unchanged picture).
    void rest();
    int exitCode() const;
    Game& game();
    // The game's back key, as the window's Escape or a phone's back key gives it.
    void back();

    struct State;

  private:
    explicit WindowPlay(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

// Plays in a window from the options' start scene until the window closes or the game
// quits; returns the exit code. `frames` 0 plays until then; more ends after that many.
// Game frames are 1/60 s each (the options' `dt` when above 0). The desktop's loop.
int play(const RunOptions& options, const PlatformSetUp& setUp = {},
         const std::function<void(Game&)>& betweenFrames = {});

// Renders the game's current frame offscreen (software renderer) to a PNG of the
// logical size; returns 0, or 2 with a message on standard error.
int screenshot(Game& game, const std::string& pngPath);

// A rendered frame: pixels of the logical screen.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, rows from the top of the screen down
    // The colour at a point of the logical screen (origin bottom left, y up).
    Colour at(int x, int y) const;
};

// What drawing has cost so far: counts of the slow steps the caches exist to avoid.
struct DrawStats {
    uint64_t textRenders = 0; // strings rasterised by the font engine
    uint64_t spriteLoads = 0; // sprite files decoded or rasterised (each SVG size counts)
    uint64_t frames = 0;
};

// An offscreen software renderer of the logical size that keeps its sprite and text
// caches from frame to frame (screenshots, drawing tests, the rendering benchmark).
// Needs no display.
class Offscreen {
  public:
    explicit Offscreen(int width = 1080, int height = 1920);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    // False (with `error()`) when the renderer could not be made.
    bool ok() const;
    const std::string& error() const;

    void draw(Game& game);
    Picture picture() const;
    // The last frame's pixels in place (0xAARRGGBB), rows of `pitch` bytes from the top.
    const void* pixels(int& pitch) const;
    bool savePng(const std::string& path, std::string& error) const;
    const DrawStats& stats() const;
    // The processor time of all drawing so far (the scene's walk and every band, added up:
    // what the frames cost the machine, not how long they took), in nanoseconds.
    uint64_t cpuNanoseconds() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace quirk::window
