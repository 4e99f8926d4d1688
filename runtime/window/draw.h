// Drawing one frame of the game with an SDL renderer: the camera background, the world
// (sprites, lines, 3D shapes) and the user-interface canvases, with caches of sprite and
// text textures. Internal to the window backend; docs/window.md gives the order.
#pragma once

#include "runtime/game.h"
#include "runtime/window/window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quirk {
class SpriteRenderer;
class LineRenderer;
class MeshRenderer;
class Image;
class Text;
} // namespace quirk

namespace quirk::window {

// Sets the SDL hints of offscreen drawing.
void headlessHints();

// The pixels every painter's textures hold together (all bands and windows of the
// process), and the budget they are kept within: before a frame, a painter over it frees
// its least recently drawn textures (those the frame needs are made again).
size_t keptTextureBytes();
size_t textureBudget();
void setTextureBudget(size_t bytes); // 256 MiB unless changed

class Painter {
  public:
    // Draws into the renderer's current target, which is `width` x `height` pixels.
    // Only a painter that `logs` writes problems (missing sprites) to the game's log.
    Painter(SDL_Renderer* renderer, int width, int height, bool logs = true);
    ~Painter();
    Painter(const Painter&) = delete;

    void draw(Game& game);
    const DrawStats& stats() const { return stats_; }
    // Only the rows y0..y1 (screen pixels from the top) are shown: textures drawn wholly
    // outside them are skipped. The whole screen by default.
    void showRows(int y0, int y1) { rowsFrom_ = y0, rowsTo_ = y1; }

  private:
    struct SpriteSource;
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        SDL_Surface* pixels = nullptr; // kept by software renderers, to turn from
        size_t bytes = 0;              // counted in keptTextureBytes()
        bool opaque = false;           // every pixel is
        // A sprite's texture is turned from the sprite's decode at this size (0 x 0: its
        // own), which the bands share, instead of a copy of its own.
        const SpriteSource* from = nullptr;
        int fromW = 0, fromH = 0;
    };
    // A sprite resource: its file, its native size, and its textures per drawn size
    // (SVGs are rasterised at the size they are drawn; other images have one texture).
    struct SpriteSource {
        bool failed = false;
        bool svg = false;
        std::string file;
        std::string bytes; // the file's
        int nativeW = 0, nativeH = 0;
        std::map<std::pair<int, int>, Texture> sizes;
        std::vector<uint64_t> recentRasters; // frames of recent rasterisations
    };
    struct TextKey {
        std::string text, font;
        int size, wrap, align;
        uint32_t colour;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        size_t operator()(const TextKey& k) const;
    };

    void background(Game& game);
    void world(Game& game);
    void canvases(Game& game);
    void banner(Game& game);
    void sprite(Game& game, const SpriteRenderer& r);
    void line(const LineRenderer& r);
    void mesh(const MeshRenderer& r);
    void image(Game& game, const Image& image);
    void text(const Text& text);
    // The look of a popping element and its children (runtime/pop.h): drawn scaled by
    // `k` about `centre` (screen pixels, y up) and faded by `alpha`.
    struct PopLook {
        Vec2 centre{0};
        float k = 1, alpha = 1;
        Vec2 at(Vec2 p) const { return centre + (p - centre) * k; }
    };
    // Draws a texture centred on a point (screen pixels, y down), turned clockwise by
    // `degrees`, mirrored by `flip` (SDL_RendererFlip bits), tinted.
    void quad(Texture& tex, Vec2 centre, float w, float h, float degrees, int flip, Colour colour);
    // Whether a w x h texture centred there lies wholly outside the rows shown.
    bool outside(Vec2 centre, float w, float h) const;

    // The texture of a sprite drawn at about `w` x `h` pixels (0: native size); null when
    // the resource is missing or unreadable (logged once).
    Texture* spriteTexture(Game& game, const std::string& resource, int w, int h);
    SpriteSource* spriteSource(Game& game, const std::string& resource);
    Texture* roundedRect(int w, int h, int radius, Colour colour);
    Texture* sphereDisc();
    TTF_Font* font(const std::string& name, int size);
    Texture* textTexture(const Text& t, int fontSize, int wrap);
    void evict();
    // Frees the textures last drawn in frame `upTo` or before (native sprite sizes too:
    // they are made again when drawn).
    // Releases the cached textures `drop(texture, isASpritesOwnSize)` picks.
    template <class Drop> void releaseWhere(Drop drop);
    void evictUpTo(uint64_t upTo);
    void keepWithinBudget();
    static void blendFor(const Texture& t, float alpha);
    Texture makeTexture(SDL_Surface* surface, bool keepPixels);
    void release(Texture& t);
    // A software renderer copies upright sprites fast but turns them slowly, so it keeps
    // turned copies (whole degrees) of the sprites it has drawn turned.
    Texture* turned(Texture& tex, int w, int h, int degrees, int flip);

    SDL_Renderer* renderer_;
    int width_, height_;
    bool logs_;
    bool software_ = false;
    int rowsFrom_ = 0, rowsTo_ = 1 << 30;
    PopLook pop_; // of the element being drawn
    uint64_t frame_ = 0;
    DrawStats stats_;
    std::unordered_map<std::string, SpriteSource> sprites_;
    std::map<std::tuple<int, int, int, uint32_t>, Texture> rounded_;
    Texture sphere_;
    Texture gradient_;
    Colour gradientColour_{-1, -1, -1, -1};
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_set<std::string> missingFonts_;
    std::unordered_map<TextKey, Texture, TextKeyHash> texts_;
    std::map<std::tuple<SDL_Texture*, int, int, int, int>, Texture> turned_;
};

} // namespace quirk::window
