// Every vocabulary picture and animation frame renders right with the game's own SVG
// loader: compared with a reference rasteriser (rsvg-convert), a sprite fails when it
// comes out empty or visibly different.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/resources.h"
#include "tests/support/fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace quirk::test {
namespace {

namespace fs = std::filesystem;

constexpr int kSide = 128; // the longer side both rasterisers draw at

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

SurfacePtr rgba(SDL_Surface* s) {
    if (!s)
        return {nullptr, SDL_FreeSurface};
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return {c, SDL_FreeSurface};
}

// The game's loader, as the window draws a sprite at a size: first at the file's own
// size (which gives its proportions), then at the size compared.
SurfacePtr gameRaster(const std::string& file, int& w, int& h) {
    auto bytes = readFile(file);
    if (!bytes)
        return {nullptr, SDL_FreeSurface};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    SDL_Surface* native = IMG_LoadTyped_RW(rw, 0, "SVG");
    if (!native) {
        SDL_RWclose(rw);
        return {nullptr, SDL_FreeSurface};
    }
    const int side = std::max(native->w, native->h);
    w = std::max(1, native->w * kSide / side);
    h = std::max(1, native->h * kSide / side);
    SDL_FreeSurface(native);
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return rgba(s);
}

SurfacePtr referenceRaster(const std::string& file, const std::string& png, int w, int h) {
    const std::string cmd = "rsvg-convert -w " + std::to_string(w) + " -h " + std::to_string(h) + " '" +
                            file + "' -o '" + png + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0)
        return {nullptr, SDL_FreeSurface};
    return rgba(IMG_Load(png.c_str()));
}

struct Comparison {
    double coverage = 0;          // share of pixels the game draws
    double referenceCoverage = 0; // share the reference draws
    double differing = 0;         // share of pixels visibly different
};

Comparison compare(SDL_Surface* game, SDL_Surface* ref) {
    Comparison out;
    if (game->w != ref->w || game->h != ref->h) {
        out.differing = 1;
        return out;
    }
    const int n = game->w * game->h;
    int drawn = 0, refDrawn = 0, off = 0;
    for (int y = 0; y < game->h; ++y) {
        const auto* a = static_cast<const uint8_t*>(game->pixels) + y * game->pitch;
        const auto* b = static_cast<const uint8_t*>(ref->pixels) + y * ref->pitch;
        for (int x = 0; x < game->w; ++x, a += 4, b += 4) {
            drawn += a[3] > 32;
            refDrawn += b[3] > 32;
            // Colours compared premultiplied, so that fully transparent pixels agree.
            int worst = std::abs(a[3] - b[3]);
            for (int k = 0; k < 3; ++k)
                worst = std::max(worst, std::abs(a[k] * a[3] / 255 - b[k] * b[3] / 255));
            off += worst > 64;
        }
    }
    out.coverage = double(drawn) / n;
    out.referenceCoverage = double(refDrawn) / n;
    out.differing = double(off) / n;
    return out;
}

std::vector<std::string> spriteFiles(const std::string& folder) {
    std::vector<std::string> files;
    const fs::path dir = fs::path(QUIRK_LEVELS_DIR) / "resources" / folder;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".svg")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

void checkFolder(const std::string& folder, size_t expected) {
    ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null"), 0)
        << "rsvg-convert (librsvg2-bin) is needed";
    const auto files = spriteFiles(folder);
    EXPECT_EQ(files.size(), expected) << folder;
    const std::string png =
        (fs::temp_directory_path() / ("quirk_ref_" + std::to_string(::getpid()) + ".png")).string();
    for (const std::string& file : files) {
        int w = 0, h = 0;
        SurfacePtr game = gameRaster(file, w, h);
        ASSERT_TRUE(game) << file << ": the game's loader cannot read it: " << IMG_GetError();
        SurfacePtr ref = referenceRaster(file, png, w, h);
        ASSERT_TRUE(ref) << file << ": the reference rasteriser cannot read it";
        const Comparison c = compare(game.get(), ref.get());
        EXPECT_GT(c.coverage, 0.05) << file << " draws (almost) nothing";
        if (getenv("QUIRK_SPRITE_REPORT"))
            std::printf("%s %.4f %.3f %.3f\n", file.c_str(), c.differing, c.coverage, c.referenceCoverage);
        EXPECT_LT(c.differing, 0.04) << file << " differs from the reference in " << c.differing * 100
                                     << "% of its pixels";
    }
    std::remove(png.c_str());
}

TEST(SpritesRender, EveryVocabularyPicture) {
    checkFolder("zz", 248);
}

TEST(SpritesRender, EveryFrameOfTheWinAnimation) {
    checkFolder("re", 33);
}

} // namespace
} // namespace quirk::test
#endif
