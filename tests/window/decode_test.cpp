// Decoding sprites side by side: several threads decoding at once (the painter's first
// frame, several painters of one process) get the pixels one decode alone gives.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/window/decode.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace quirk::test {
namespace {

// A picture with anti-aliased edges, a gradient and translucency: every pixel tells.
std::string detailedSvg(int side) {
    const std::string s = std::to_string(side);
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + s + R"(" height=")" + s + R"(">)" +
           R"(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#20A0FF"/>)" +
           R"(<stop offset="1" stop-color="#FFE040" stop-opacity="0.6"/></linearGradient></defs>)" +
           R"(<rect width=")" + s + R"(" height=")" + s + R"svg(" fill="url(#g)"/>)svg" + R"(<circle cx=")" +
           std::to_string(side / 2.0 + 0.3) + R"(" cy=")" + std::to_string(side / 3.0) + R"(" r=")" +
           std::to_string(side / 4.0) + R"(" fill="#C02060" opacity="0.7"/></svg>)";
}

std::vector<uint8_t> bytesOf(const SDL_Surface* s) {
    std::vector<uint8_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
        out.insert(out.end(), row, row + size_t(s->w) * s->format->BytesPerPixel);
    }
    return out;
}

TEST(SpriteDecode, DecodesOnSeveralThreadsAtOnceGiveThePixelsOfOneAlone) {
    struct Job {
        std::string file, bytes;
        int w, h;
        std::vector<uint8_t> alone, together, again;
        uint32_t format = 0;
    };
    std::vector<Job> jobs;
    for (int side : {64, 300, 1100}) // one of them large: its pixels in a block of their own
        for (int drawn : {0, side / 2 + 1}) {
            Job j;
            j.file = "decode-test/" + std::to_string(side) + "-" + std::to_string(drawn);
            j.bytes = detailedSvg(side);
            j.w = j.h = drawn;
            jobs.push_back(j);
        }
    // Alone: each decoded under a name of its own, one after the other.
    for (Job& j : jobs) {
        std::string why;
        SDL_Surface* s = window::decodeSprite(j.file + "/alone", j.bytes, true, j.w, j.h, why);
        ASSERT_TRUE(s) << why;
        j.alone = bytesOf(s);
        j.format = s->format->format;
        SDL_FreeSurface(s);
    }
    // Together: every job on its own thread, twice each, under the same names (the second
    // ask of a name is the kept decode's copy, whichever thread decoded it).
    std::vector<std::thread> threads;
    for (Job& j : jobs)
        for (int k = 0; k < 2; ++k)
            threads.emplace_back([&j, k] {
                std::string why;
                SDL_Surface* s = window::decodeSprite(j.file + "/together", j.bytes, true, j.w, j.h, why);
                ASSERT_TRUE(s) << why;
                EXPECT_EQ(s->format->format, j.format);
                (k ? j.again : j.together) = bytesOf(s);
                SDL_FreeSurface(s);
            });
    for (auto& t : threads)
        t.join();
    for (const Job& j : jobs) {
        EXPECT_TRUE(j.together == j.alone) << j.file;
        EXPECT_TRUE(j.again == j.alone) << j.file;
    }
}

// The SVG decoder gives red, green, blue, alpha in byte order; the painter draws 0xAARRGGBB
// words: a decode in that layout is SDL's own conversion of it, translucent pixels and all,
// at any size (large ones are converted in strips of rows side by side).
TEST(SpriteDecode, TheScreensLayoutIsSdlsConversionOfTheDecode) {
    for (int side : {1, 37, 301, 1100}) {
        SCOPED_TRACE(side);
        const std::string file = "decode-test/layout-" + std::to_string(side), bytes = detailedSvg(side);
        std::string why;
        SDL_Surface* decoded = window::decodeSprite(file, bytes, true, side, side + 3, why);
        ASSERT_TRUE(decoded) << why;
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        bool otherLayout = false;
        SDL_Surface* argb = window::decodeSpriteArgb(file, bytes, true, side, side + 3, otherLayout, why);
        ASSERT_TRUE(argb && expected) << why;
        EXPECT_EQ(argb->format->format, uint32_t(SDL_PIXELFORMAT_ARGB8888));
        EXPECT_EQ(otherLayout, decoded->format->format != SDL_PIXELFORMAT_ARGB8888);
        EXPECT_TRUE(bytesOf(argb) == bytesOf(expected));
        SDL_FreeSurface(argb);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(decoded);
    }
}

} // namespace
} // namespace quirk::test
#endif
