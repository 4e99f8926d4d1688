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

// A texture's pixels held by a painter that draws in software: 0xAARRGGBB rows, and for
// each row its runs of opaque and of translucent pixels (the rest is transparent), so
// that opaque runs are copied and only translucent ones blended.
struct Pixels {
    struct Run {
        uint16_t x, n;
        bool opaque;
    };
    SDL_Surface* surface = nullptr; // ARGB8888
    // Blended as SDL blends a texture of another layout than the screen's (its rounding
    // differs by a step from that of a texture of the screen's own layout).
    bool otherLayout = false;
    uint64_t id = 0; // unique for the process
    // Tinted already, its colour multiplied by its alpha: drawn as the renderer draws a
    // tinted texture, with the tint's work done once.
    bool premultiplied = false;
    bool opaque = false;           // every pixel is
    std::vector<uint32_t> rowRuns; // row y's runs are runs[rowRuns[y]] .. runs[rowRuns[y + 1]]
    std::vector<Run> runs;
};

// Makes the pixels of a surface (which it takes), or null when it cannot.
Pixels* makePixels(SDL_Surface* surface);
void freePixels(Pixels* p);

// One frame as a painter without a renderer records it (draw order), for bands of the
// screen to draw in parallel, each only its rows.
struct DrawOp {
    enum class Kind : uint8_t { clear, sky, copy, fill, geometry, clip };
    Kind kind = Kind::copy;
    bool blend = true; // copy and geometry: the texture is blended
    bool wholeSource = true;
    bool clipped = false;                 // clip: a rectangle, or none
    const Pixels* pixels = nullptr;       // copy, geometry (may be null: untextured)
    SDL_Rect source{};                    // copy, unless wholeSource
    SDL_FRect dest{};                     // copy, fill
    SDL_Rect clip{};                      // clip
    SDL_Color colour{255, 255, 255, 255}; // copy: colour and alpha modulation; fill, clear: the colour
    Colour top{};                         // sky: the colour at the top
    float y0 = 0, y1 = 0;                 // geometry: the rows it reaches
    uint32_t firstVertex = 0, vertices = 0, firstIndex = 0, indices = 0;
};
struct DrawList {
    std::vector<DrawOp> ops;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void clear() { ops.clear(), vertices.clear(), indices.clear(); }
};

// Draws a recorded frame's rows y0.. (as many as the surface has) into a surface of those
// rows (ARGB8888): copies on whole pixels with the textures' own size, filled rectangles,
// untextured triangles and the sky by its own span routines, which give SDL's software
// renderer's pixels, leaving out what a later op covers and blending the win panel's
// backdrop in as pixels are first drawn (docs/window.md); the rest (textured triangles,
// stretches under a clip) through a software renderer on the surface whose viewport
// shifts the screen up by y0, with textures of its own made from the shared pixels.
class BandDrawer {
  public:
    BandDrawer(SDL_Surface* rows, SDL_Renderer* renderer, int y0, int width, int height);
    ~BandDrawer();
    BandDrawer(const BandDrawer&) = delete;
    void play(const DrawList& list);

  private:
    static constexpr size_t kNone = ~size_t(0);
    // Pixels [x0, x1) of a row, which op `before` overwrites with its own: ops before it
    // leave them out.
    struct Cover {
        int x0 = 0, x1 = 0;
        size_t before = 0;
    };
    static constexpr int kBlock = 16; // columns a bit of reached_ stands for

    void plan(const DrawList& list, size_t start);
    // Calls f(a, b) for the parts of columns [a, b) of row y (screen columns less `shift`)
    // that op i draws: all but what later ops cover.
    template <class F> void visible(int y, size_t i, int a, int b, int shift, F&& f) const;
    // Calls f(a, b, state) for the parts of columns [a, b) of row y: that no op between the
    // first op and the backdrop reaches, that some do, that one draws with the backdrop in.
    enum class Reach : uint8_t { clear, reached, owned };
    template <class F> void eachReach(int y, int a, int b, F&& f) const;
    // Calls f(a, b, owned) for the parts of columns [a, b) of row y that op i draws with the
    // backdrop blended in, and those it draws plainly.
    template <class F> void eachOwned(int y, size_t i, int a, int b, F&& f) const;
    template <class F> void spans(const DrawList& list, const DrawOp& op, F&& f) const;
    void base(const DrawOp& op, size_t i, const DrawOp* backdrop);
    // Op `i` of the list, leaving out what a later op covers.
    void copy(const DrawOp& op, size_t i);
    void fill(const DrawOp& op, size_t i);
    void rect(const SDL_FRect& dest, SDL_Color colour, size_t i); // filled, as the renderer fills it
    bool flat(const DrawList& list, const DrawOp& op, size_t i);  // false: left to the renderer
    void sky(Colour top);
    void viaRenderer(const DrawList& list, const DrawOp& op);
    bool covers(const DrawOp& op) const;     // with opaque pixels, all the band's rows
    bool spanCopied(const DrawOp& op) const; // a copy the span routines draw
    Uint32* row(int y) const;                // the screen's row y, within the band
    SDL_Texture* textureOf(const Pixels& p);

    SDL_Surface* rows_;
    SDL_Renderer* renderer_;
    int y0_, width_, height_;
    SDL_Rect clip_{};     // in screen pixels, within the band
    bool queued_ = false; // the renderer has drawing not yet flushed
    uint64_t frame_ = 0;
    std::vector<Cover> covered_;         // two per row of the band: the widest, the widest over the backdrop
    std::vector<uint64_t> reached_;      // per row of the band, a bit per kBlock columns
    int words_ = 0;                      // of reached_ per row
    int blocks_ = 0;                     // of kBlock columns in a row
    std::vector<uint32_t> owner_;        // per row and block: the op that draws it with the backdrop in, or 0
    std::vector<uint8_t> clipped_;       // per op: drawn under a clip rectangle
    std::vector<uint64_t> mine_, twice_; // as reached_: what one op reaches, and twice
    std::vector<size_t> stamp_;          // per row: the op mine_ and twice_ hold it for
    SDL_Color backdropColour_{0, 0, 0, 0};
    bool based_ = false;      // the first op drawn is the band's base (sky, picture, clear)
    size_t backdrop_ = kNone; // the backdrop blended into the base, or none
    struct Made {
        SDL_Texture* texture;
        uint64_t lastUsed;
    };
    std::unordered_map<uint64_t, Made> textures_;
};

class Painter {
  public:
    // Draws into the renderer's current target, which is `width` x `height` pixels.
    // Without a renderer the painter records each frame instead (`recorded()`), for
    // bands to draw (BandDrawer), and keeps its textures' pixels itself.
    // Only a painter that `logs` writes problems (missing sprites) to the game's log.
    Painter(SDL_Renderer* renderer, int width, int height, bool logs = true);
    ~Painter();
    Painter(const Painter&) = delete;

    void draw(Game& game);
    const DrawStats& stats() const { return stats_; }
    const DrawList& recorded() const { return list_; }

  private:
    struct SpriteSource;
    struct Texture {
        SDL_Texture* texture = nullptr;
        Pixels* px = nullptr; // instead of the texture, when recording
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        SDL_Surface* pixels = nullptr; // kept by software renderers, to turn from
        size_t bytes = 0;              // counted in keptTextureBytes()
        bool opaque = false;           // every pixel is
        uint64_t id = 0;
        bool ok() const { return texture || px; }
        // A sprite's texture is turned from the sprite's decode at this size (0 x 0: its
        // own), which the bands share, instead of a copy of its own.
        const SpriteSource* from = nullptr;
        int fromW = 0, fromH = 0;
    };
    // A sprite resource: its file, its native size, and its textures per drawn size
    // (SVGs are rasterised at the size they are drawn; other images have one texture).
    // A texture the budget released keeps its place, without pixels, and is made again as
    // it was when next drawn: the sizes a sprite is drawn from do not depend on releases.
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

    void paint(Game& game); // one walk of the frame: background, world, canvases, banner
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
    // A sprite's texture made from its file at the raster size `rw` x `rh` (0 x 0: its
    // own), for its place `size` in the sprite's sizes: one the frame's first walk asked
    // for, when made, or decoded now; `decoded` false when the file cannot be. While the
    // first walk notes what is missing, it is only noted (and nothing is made).
    Texture makeSprite(SpriteSource& s, std::pair<int, int> size, int rw, int rh, bool& decoded);
    // Makes the sprite textures the first walk asked for, side by side on threads.
    void makeWanted();
    SpriteSource* spriteSource(Game& game, const std::string& resource);
    Texture* roundedRect(int w, int h, int radius, Colour colour);
    Texture* sphereDisc();
    TTF_Font* font(const std::string& name, int size);
    Texture* textTexture(const Text& t, int fontSize, int wrap);
    void evict();
    // Frees the textures last drawn in frame `upTo` or before (native sprite sizes too:
    // they are made again when drawn).
    // Releases the cached textures `drop(texture, isASpritesOwnSize)` picks; the sprites'
    // sizes keep their places when `keepPlaces` (a release for the budget).
    template <class Drop> void releaseWhere(Drop drop, bool keepPlaces);
    void evictUpTo(uint64_t upTo);
    void keepWithinBudget();
    static bool blends(const Texture& t, float alpha);
    // What the painter draws: at once with a renderer, or recorded.
    void copy(Texture& t, const SDL_Rect* source, const SDL_FRect& dest, Colour tint, float alpha);
    void triangles(Texture* t, const SDL_Vertex* v, int n, const int* indices, int m, float alpha);
    void fillRect(const SDL_FRect& dest, SDL_Color colour);
    void clipTo(const SDL_Rect* rect);
    // A texture's part stretched to w x h as SDL's software renderer stretches it (linear),
    // kept while it is drawn frame after frame; null when it cannot be made.
    Pixels* stretched(Texture& t, const SDL_Rect& part, int w, int h);
    // Pixels tinted by a colour (and alpha) as the renderer tints a texture, premultiplied.
    Pixels* tintedPixels(const Pixels& p, SDL_Color tint);
    // `otherLayout`: recording, the surface (ARGB8888) was converted from another layout
    // with alpha, and is blended as that layout.
    Texture makeTexture(SDL_Surface* surface, bool keepPixels, bool otherLayout = false);
    void release(Texture& t);
    // A software renderer copies upright sprites fast but turns them slowly, so it keeps
    // turned copies (whole degrees) of the sprites it has drawn turned.
    Texture* turned(Texture& tex, int w, int h, int degrees, int flip);

    SDL_Renderer* renderer_;
    int width_, height_;
    bool logs_;
    bool software_ = false;
    bool recording_ = false;
    bool clipping_ = false; // recording with a clip rectangle set
    DrawList list_;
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
    std::map<std::tuple<uint64_t, int, int, int, int>, Texture> turned_;
    std::map<std::tuple<uint64_t, int, int, int, int, int, int>, Texture> stretched_;
    std::map<std::pair<uint64_t, uint32_t>, Texture> tinted_; // by the pixels' id and the tint
    // A frame that misses sprite textures is walked twice: the first walk only notes what it
    // misses (`collecting_`), which is then made side by side, and the second draws.
    struct Wanted {
        SpriteSource* source;
        std::pair<int, int> size; // its place in the source's sizes
        int rw, rh;               // the raster size (0 x 0: the file's own)
        Texture made;
    };
    bool collecting_ = false;
    std::vector<Wanted> wanted_;
    std::vector<SpriteSource*> guessed_; // rasters the first walk counted as made, taken back after it
};

} // namespace quirk::window
