// Fuzzes sprite decoding in every format SDL_image reads (PNG, JPEG, GIF, BMP, PNM, TGA,
// TIFF, WebP, QOI, XPM, XCF, PCX, LBM, ICO/CUR, SVG...): the size checks before decoding
// and the decoders behind them. The first byte picks SVG and the drawn size.
#include "runtime/limits.h"
#include "runtime/window/decode.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace quirk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const bool svg = data[0] & 1;
    const int side = (data[0] >> 1) * 64; // 0 (its own size) to 8128: past the limit too
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    static int serial = 0;
    std::string why;
    // A fresh name each time: the decoder's cache would answer a repeated one.
    SDL_Surface* s = window::decodeSprite("fuzz/" + std::to_string(serial++), bytes, svg, side, side, why);
    if (s && (s->w > limits::kSpriteSide || s->h > limits::kSpriteSide))
        std::abort(); // a sprite past the limit was decoded
    SDL_FreeSurface(s);
    return 0;
}
