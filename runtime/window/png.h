// Writing a shot's pixels as a PNG, quickly: a shot is written once and read by tools,
// so it is deflated at zlib's fastest level, unfiltered, in strips side by side.
// Internal to the window backend.
#pragma once

#include <SDL.h>

#include <string>

namespace quirk::window {

// Writes an ARGB8888 surface to `path` as an 8-bit RGBA PNG of the same pixels. False
// with `error` set when it cannot.
bool writePng(const SDL_Surface* surface, const std::string& path, std::string& error);

} // namespace quirk::window
