// Decoding sprite files for drawing, once for every painter of the process, within the
// sprite limits (runtime/limits.h). Safe on any thread: several sprites decode side by
// side. Internal to the window backend.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>

namespace quirk::window {

// Why a sprite file may not be decoded ("" when it may): a PNG over the size limit by
// its header, an SVG over its byte or element budget. Reads only the bytes given.
std::string spriteRefusal(const std::string& bytes, bool svg);

// The size an SVG's root element gives in whole pixels ("1080" or "1080px"), the size it
// decodes to at its own size, read without rasterising it; nothing when the file says it
// otherwise (another unit, a fraction, no size, a nested <svg>) or says more than a sprite's
// limits, and only decoding can tell.
std::optional<std::pair<int, int>> svgSize(const std::string& bytes);

// The decoded pixels of a sprite file, as a surface the caller owns. `w` and `h` give
// the size to rasterise an SVG at (0: its own size); other images have one size. The
// first decode is kept (within a budget) and later asks, from any painter, get a copy.
// Returns null with `why` set when the file is refused or cannot be decoded.
SDL_Surface* decodeSprite(const std::string& file, const std::string& bytes, bool svg, int w, int h,
                          std::string& why);

// As decodeSprite, the copy in the screen's layout (ARGB8888, SDL's conversion of the
// decode) whatever the decoder's; `otherLayout` tells that the decode had another layout
// with alpha (which the bands blend as SDL blends a texture of that layout).
SDL_Surface* decodeSpriteArgb(const std::string& file, const std::string& bytes, bool svg, int w, int h,
                              bool& otherLayout, std::string& why);

// The size of a sprite file's own decode (as decodeSprite with 0 x 0 gives it), without a
// copy of its pixels; an SVG whose size svgSize reads is not rasterised for it. False with
// `why` set as decodeSprite.
bool spriteSize(const std::string& file, const std::string& bytes, bool svg, int& w, int& h,
                std::string& why);

} // namespace quirk::window
