// The shot's PNG writer: whatever the size (one strip of rows or several deflated side by
// side), the file is a PNG that any reader decodes to the frame's pixels, alpha included.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/window/png.h"
#include "runtime/window/window.h"
#include "tests/support/fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <random>
#include <string>

namespace quirk::test {
namespace {

TEST(ShotPng, TheFileDecodesToThePixelsWrittenAtAnySize) {
    TempLevels lv;
    std::mt19937 random(3);
    // One row, fewer rows than a strip, rows shared unevenly by the strips, a screen.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 63}, std::pair{333, 777}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(s);
        // Flat runs (which deflate far) between noise (which does not), every alpha.
        for (int y = 0; y < h; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
            for (int x = 0; x < w; ++x)
                row[x] = (x / 16 + y / 16) % 3 ? 0xFF000000u | uint32_t(y * 97) : uint32_t(random());
        }
        const std::string path = lv.path("shot-" + std::to_string(w) + ".png");
        std::string error;
        ASSERT_TRUE(window::writePng(s, path, error)) << error;
        SDL_Surface* read = IMG_Load(path.c_str());
        ASSERT_TRUE(read) << IMG_GetError();
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_TRUE(argb);
        ASSERT_EQ(argb->w, w);
        ASSERT_EQ(argb->h, h);
        size_t differ = 0;
        for (int y = 0; y < h; ++y)
            differ += std::memcmp(static_cast<uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch),
                                  static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                                  size_t(w) * 4) != 0;
        EXPECT_EQ(differ, 0u) << "rows differ";
        SDL_FreeSurface(argb);
        SDL_FreeSurface(read);
        SDL_FreeSurface(s);
    }
}

TEST(ShotPng, AnUnwritablePathIsAnErrorNamingIt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    std::string error;
    EXPECT_FALSE(window::writePng(s, "/nonexistent/dir/x.png", error));
    EXPECT_NE(error.find("/nonexistent/dir/x.png"), std::string::npos) << error;
    SDL_FreeSurface(s);
}

} // namespace
} // namespace quirk::test
#endif
