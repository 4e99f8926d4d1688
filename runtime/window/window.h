// The desktop backend: a real window on SDL2, and offscreen screenshots.
#pragma once

#include "runtime/session.h"

#include <string>

namespace quirk::window {

// Plays in a window from the options' start scene until the window closes or the game
// quits; returns the exit code.
int play(const RunOptions& options);

// Renders the game's current frame offscreen (software renderer) to a PNG of the
// logical size; returns 0, or 2 with a message on standard error.
int screenshot(Game& game, const std::string& pngPath);

} // namespace quirk::window
