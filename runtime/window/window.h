// The desktop backend: a real window on SDL2, and offscreen screenshots.
#pragma once

#include "runtime/session.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quirk::window {

// Plays in a window from the options' start scene until the window closes or the game
// quits; returns the exit code. `frames` 0 plays until then; more ends after that many.
// `betweenFrames`, when given, runs before each frame (the level designer's reload).
int play(const RunOptions& options, const std::function<void(Game&)>& betweenFrames = {});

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

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace quirk::window
