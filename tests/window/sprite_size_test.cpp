// A sprite's own size, read from an SVG's root element where it says it in whole pixels,
// must be the size the decoder gives: the painter lays sprites out by it.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/window/decode.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace quirk::test {
namespace {

using Size = std::optional<std::pair<int, int>>;

// Decodes at the SVG's own size (the two zeros) and keeps only the dimensions, which are read
// before the surface is freed. A refused decode becomes an empty optional and its reason is
// dropped, so callers can compare "no size" like any other result.
Size decodedSize(const std::string& name, const std::string& bytes) {
    std::string why;
    SDL_Surface* s = window::decodeSprite("size-test/" + name, bytes, true, 0, 0, why);
    if (!s)
        return std::nullopt;
    const Size size = std::make_pair(s->w, s->h);
    SDL_FreeSurface(s);
    return size;
}

// The root is passed as an opening tag only, since the closing tag is added here. The nested root
// case relies on the second argument to put another svg element inside.
std::string svg(const std::string& root, const std::string& body = R"(<rect width="4" height="4"/>)") {
    return root + body + "</svg>";
}

// svgSize may decline to answer but may not answer wrongly: an empty result is accepted for sizes
// it leaves to the decoder, while a stated one must equal the decoded one.
TEST(SpriteSize, TheRootsSizeInWholePixelsOrNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        // Hence the double braces in the table: the inner pair is the size, the outer ones fill
        // the optional.
        Size said; // what svgSize reads
    };
    const Case cases[] = {
        {"plain", svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6">)"), {{8, 6}}},
        {"pixels", svg(R"(<svg width="30px" height="20px" viewBox="0 0 3 2">)"), {{30, 20}}},
        {"height first", svg(R"(<svg height="7" width="9">)"), {{9, 7}}},
        {"prolog, spaces, quotes",
         svg("<?xml version=\"1.0\"?>\n  <svg\n xmlns='http://www.w3.org/2000/svg' width = '12'\theight= "
             "\"5\">"),
         {{12, 5}}},
        {"a fraction", svg(R"(<svg width="7.5" height="6">)"), std::nullopt},
        {"a percentage", svg(R"(<svg width="50%" height="6" viewBox="0 0 8 6">)"), std::nullopt},
        {"millimetres", svg(R"(<svg width="10mm" height="10mm">)"), std::nullopt},
        {"no width", svg(R"(<svg height="6" viewBox="0 0 8 6">)"), std::nullopt},
        {"zero", svg(R"(<svg width="0" height="6">)"), std::nullopt},
        {"a nested root", svg(R"(<svg width="8" height="6">)", R"(<svg width="80" height="60"></svg>)"),
         std::nullopt},
        {"a comment first", "<!-- art -->" + svg(R"(<svg width="8" height="6">)"), std::nullopt},
        {"past the side limit", svg(R"(<svg width="5000" height="6">)"), std::nullopt},
        {"not the root", svg(R"(<svgx width="8" height="6">)"), std::nullopt},
        {"an unquoted value", svg(R"(<svg width=8 height="6">)"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window::svgSize(c.bytes), c.said);
        // Whatever it reads, spriteSize answers as the decoder does.
        int w = -1, h = -1;
        std::string why;
        const Size decoded = decodedSize(c.name, c.bytes);
        // The name differs from the one decodedSize used, so a result remembered by name could not
        // stand in for this one. Starting w and h at -1 means a success that leaves them unset
        // fails the comparison below.
        const bool ok = window::spriteSize(std::string("size-test/own/") + c.name, c.bytes, true, w, h, why);
        EXPECT_EQ(ok, decoded.has_value()) << why;
        if (ok && decoded) {
            EXPECT_EQ(std::make_pair(w, h), *decoded);
        }
        // Skipped when svgSize said nothing, as with a width of 7.5, or when nothing was decoded.
        if (c.said && decoded) {
            EXPECT_EQ(*c.said, *decoded);
        }
    }
}

// The game's own art says its size, so learning it costs no raster.
TEST(SpriteSize, EveryShippedSvgSaysTheSizeItDecodesTo) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QUIRK_LEVELS_DIR "/resources")) {
        if (entry.path().extension() != ".svg")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        const Size said = window::svgSize(bytes.str());
        // Stops at the first file without a stated size; the scoped trace names it.
        ASSERT_TRUE(said.has_value());
        EXPECT_EQ(said, decodedSize(entry.path().string(), bytes.str()));
        ++checked;
    }
    // Without this, a folder holding no SVG would pass with nothing compared.
    EXPECT_GT(checked, 0);
}

// Counts the allocations the size of a picture's pixels.
size_t pictureBytes = 0;
int pictureAllocations = 0;
// SDL's functions from before the swap. The wrappers hand their pointers through unchanged, so
// blocks allocated under either set can be freed under the other.
SDL_malloc_func plainMalloc;
SDL_calloc_func plainCalloc;
SDL_realloc_func plainRealloc;
SDL_free_func plainFree;
void* countingMalloc(size_t n) {
    // The comparison adds 0 or 1, and a request of exactly pictureBytes counts.
    pictureAllocations += n >= pictureBytes;
    return plainMalloc(n);
}
void* countingCalloc(size_t n, size_t size) {
    pictureAllocations += n * size >= pictureBytes;
    return plainCalloc(n, size);
}
void* countingRealloc(void* p, size_t n) {
    pictureAllocations += n >= pictureBytes;
    return plainRealloc(p, n);
}

TEST(SpriteSize, ASaidSizeIsNotRasterised) {
    const std::string big = svg(R"(<svg width="1000" height="900">)");
    // Four bytes a pixel: 1000 x 900 gives a threshold of 3,600,000 bytes, so small requests such
    // as those for the text are not counted.
    pictureBytes = size_t(1000) * 900 * 4;
    // A first decode puts the decoder's own allocation bounds in place, under the counter
    // (restoring the functions below keeps them).
    ASSERT_TRUE(decodedSize("first", svg(R"(<svg width="4" height="4">)")));
    // Must come before the swap, because the wrappers call through these pointers.
    SDL_GetMemoryFunctions(&plainMalloc, &plainCalloc, &plainRealloc, &plainFree);
    ASSERT_EQ(SDL_SetMemoryFunctions(countingMalloc, countingCalloc, countingRealloc, plainFree), 0);
    int w = 0, h = 0;
    std::string why;
    pictureAllocations = 0;
    const bool ok = window::spriteSize("size-test/big-said", big, true, w, h, why);
    // Taken between the two calls, so that the decode's count can be separated from the size
    // query's.
    const int forSize = pictureAllocations;
    SDL_Surface* s = window::decodeSprite("size-test/big-said", big, true, 0, 0, why);
    const int forPixels = pictureAllocations - forSize;
    // Put back before the assertions, since a failing ASSERT returns at once and would leave the
    // counting functions installed for later tests.
    SDL_SetMemoryFunctions(plainMalloc, plainCalloc, plainRealloc, plainFree);
    ASSERT_TRUE(ok) << why;
    ASSERT_NE(s, nullptr) << why;
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(1000, 900));
    EXPECT_EQ(forSize, 0);
    EXPECT_GT(forPixels, 0); // the counter sees a raster when there is one
    SDL_FreeSurface(s);
}

} // namespace
} // namespace quirk::test
#endif
