// Decoding sprite files for drawing, once for every drawing band, within the sprite limits
// (runtime/limits.h). Internal to the window backend.
#pragma once

#include <SDL.h>

#include <string>

namespace quirk::window {

// Why a sprite file may not be decoded ("" when it may): a PNG over the size limit by
// its header, an SVG over its byte or element budget. Reads only the bytes given.
std::string spriteRefusal(const std::string& bytes, bool svg);

// The decoded pixels of a sprite file, as a surface the caller owns. `w` and `h` give
// the size to rasterise an SVG at (0: its own size); other images have one size. Every
// band of a frame asks for the same sprites: the first decode is kept and later asks get
// a copy. Returns null with `why` set when the file is refused or cannot be decoded.
// Call with the drawing lock held.
SDL_Surface* decodeSprite(const std::string& file, const std::string& bytes, bool svg, int w, int h,
                          std::string& why);

// The size of a sprite file's own decode (as decodeSprite with 0 x 0 gives it), without a
// copy of its pixels. False with `why` set as decodeSprite. Call with the drawing lock held.
bool spriteSize(const std::string& file, const std::string& bytes, bool svg, int& w, int& h,
                std::string& why);

} // namespace quirk::window
