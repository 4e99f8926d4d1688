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

// Sets the SDL hints that keep the backend away from a display when there is none.
void headlessHints();

class Painter {
public:
    // Draws into the renderer's current target, which is `width` x `height` pixels.
    Painter(SDL_Renderer* renderer, int width, int height);
    ~Painter();
    Painter(const Painter&) = delete;

    void draw(Game& game);
    const DrawStats& stats() const { return stats_; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    // A sprite resource: its file, its native size, and its textures per drawn size
    // (SVGs are rasterised at the size they are drawn; other images have one texture).
    struct SpriteSource {
        bool failed = false;
        bool svg = false;
        std::string bytes; // SVG source
        int nativeW = 0, nativeH = 0;
        std::map<std::pair<int, int>, Texture> sizes;
        std::vector<uint64_t> recentRasters; // frames of recent rasterisations
    };
    struct TextKey {
        std::string text, font;
        int size, wrap, align;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        size_t operator()(const TextKey& k) const;
    };

    void background(Game& game);
    void world(Game& game);
    void canvases(Game& game);
    void sprite(Game& game, const SpriteRenderer& r);
    void line(const LineRenderer& r);
    void mesh(const MeshRenderer& r);
    void image(Game& game, const Image& image);
    void text(const Text& text);

    // The texture of a sprite drawn at about `w` x `h` pixels (0: native size); null when
    // the resource is missing or unreadable (logged once).
    Texture* spriteTexture(Game& game, const std::string& resource, int w, int h);
    SpriteSource* spriteSource(Game& game, const std::string& resource);
    Texture* roundedRect(int w, int h, int radius);
    Texture* sphereDisc();
    TTF_Font* font(const std::string& name, int size);
    Texture* textTexture(const Text& t, int wrap);
    void evict();

    SDL_Renderer* renderer_;
    int width_, height_;
    uint64_t frame_ = 0;
    DrawStats stats_;
    std::unordered_map<std::string, SpriteSource> sprites_;
    std::map<std::tuple<int, int, int>, Texture> rounded_;
    Texture sphere_;
    Texture gradient_;
    Colour gradientColour_{-1, -1, -1, -1};
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_set<std::string> missingFonts_;
    std::unordered_map<TextKey, Texture, TextKeyHash> texts_;
};

} // namespace quirk::window
