// The bands' own drawing routines give SDL's software renderer's pixels: a recorded frame
// drawn by bands of uneven heights is compared, pixel for pixel, with the same drawing
// done by SDL's renderer on the whole screen at once.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/window/draw.h"
#include "runtime/window/window.h"
#include "tests/support/fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace quirk::test {
namespace {

using window::BandDrawer;
using window::DrawList;
using window::DrawOp;
using window::Pixels;

// The coordinates in the cases below are chosen for this size. With the tops that follow, the
// bands cover rows 0 to 22, 23 to 40 and 41 to 63.
constexpr int kW = 64, kH = 64;
const int kBandTops[] = {0, 23, 41}; // uneven, so that drawing crosses band edges

uint32_t* row(SDL_Surface* s, int y) {
    // The pitch counts bytes, not pixels, so the step is taken on a byte pointer before the cast.
    // This fits 32-bit surfaces, which are the ones made here.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
}

// A seeded screen of every colour, partly translucent (as a frame's alpha becomes after
// blending), and a sprite with transparent, translucent and opaque pixels in runs.
SDL_Surface* screen(std::mt19937& rng) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    // About half the pixels get alpha 255 outright and the others 200 to 255, over any colour.
    // What lies underneath is thus different nearly everywhere, and a pixel that one side misses
    // shows up in the comparison.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            row(s, y)[x] = (rng() % 2 ? 0xFF000000u : uint32_t(200 + rng() % 56) << 24) | (rng() & 0xFFFFFF);
    return s;
}
SDL_Surface* sprite(std::mt19937& rng, Uint32 layout, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, layout);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            // Runs of 1 to 5 pixels of one kind: transparent, opaque or translucent. The inner
            // loop moves x on, and a run is cut at the end of the row.
            const int run = 1 + int(rng() % 5), kind = int(rng() % 3);
            for (int k = 0; k < run && x < w; ++k, ++x) {
                // Translucent alpha is kept within 1 to 254, so it cannot turn into one of the
                // other two kinds.
                const Uint8 a = kind == 0 ? 0 : kind == 1 ? 255 : Uint8(1 + rng() % 254);
                // Packs the channels in the surface's own order, so the same code fills both
                // layouts. Transparent pixels get a colour as well, which must not show when
                // blended.
                row(s, y)[x] = SDL_MapRGBA(s->format, Uint8(rng()), Uint8(rng()), Uint8(rng()), a);
            }
        }
    return s;
}

// Cuts one surface into three bands that share its pixels, each with its own renderer and drawer.
// The surface belongs to the caller and must outlive this object.
struct Bands {
    SDL_Surface* whole;
    std::vector<SDL_Surface*> rows;
    std::vector<SDL_Renderer*> renderers;
    std::vector<std::unique_ptr<BandDrawer>> drawers;
    explicit Bands(SDL_Surface* s) : whole(s) {
        for (size_t i = 0; i < std::size(kBandTops); ++i) {
            // The last band has no next top to end at, so it ends at the screen's height.
            const int y0 = kBandTops[i], y1 = i + 1 < std::size(kBandTops) ? kBandTops[i + 1] : kH;
            // No pixels are copied: the band points into the whole surface and keeps its pitch, so
            // what is drawn lands in place. Freeing such a surface leaves the pixels alone.
            rows.push_back(SDL_CreateRGBSurfaceWithFormatFrom(row(s, y0), kW, y1 - y0, 32, s->pitch,
                                                              SDL_PIXELFORMAT_ARGB8888));
            renderers.push_back(SDL_CreateSoftwareRenderer(rows.back()));
            // Moves the screen up by the band's top, so that renderer calls can keep whole-screen
            // coordinates: row 30 lands on row 7 of the band that starts at 23.
            const SDL_Rect shifted{0, -y0, kW, kH};
            SDL_RenderSetViewport(renderers.back(), &shifted);
            drawers.push_back(std::make_unique<BandDrawer>(rows.back(), renderers.back(), y0, kW, kH));
        }
    }
    ~Bands() {
        // Taken down in the reverse order of use: the drawers hold the renderers and surfaces, and
        // a renderer draws into its surface.
        drawers.clear();
        for (SDL_Renderer* r : renderers)
            SDL_DestroyRenderer(r);
        for (SDL_Surface* s : rows)
            SDL_FreeSurface(s);
    }
    // Each band gets the whole list, so keeping to its own rows is up to the drawer.
    void play(const DrawList& list) {
        for (auto& d : drawers)
            d->play(list);
    }
};

// One thing drawn both ways: `record` adds it to the list, `sdl` draws it with SDL.
struct Case {
    const char* name;
    // Draws with SDL and records the same operations. Pixels the list points to are put in the
    // last argument, because they have to live until the bands have played; the test frees them.
    std::function<void(std::mt19937&, DrawList&, SDL_Renderer*, std::vector<Pixels*>&)> draw;
};

// Copies of a sprite (in a layout) at several places, some across band edges and the
// screen's, with a tint and a blend as the painter records them.
Case copies(const char* name, Uint32 layout, SDL_Color tint, bool blend, float scale = 1) {
    // Captures by value, since the case is run long after this function has returned.
    return {name, [=](std::mt19937& rng, DrawList& list, SDL_Renderer* r, std::vector<Pixels*>& kept) {
                SDL_Surface* s = sprite(rng, layout, 13, 9);
                // freePixels later disposes of the surface given here, so it gets a duplicate and
                // the sprite can still be freed below.
                Pixels* p = window::makePixels(SDL_DuplicateSurface(s));
                kept.push_back(p);
                SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
                // Blend, tint and alpha are texture state in SDL but fields of the op in the list;
                // the two have to be set alike or the comparison means nothing.
                SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(t, tint.a);
                // The sprite is 9 rows high, so at y = 18 it covers rows 18 to 26 and crosses the
                // edge at 23, and at y = 37 it crosses the one at 41. The first and fourth places
                // hang over the screen's corners.
                for (SDL_FPoint at : {SDL_FPoint{-5, -3}, {20, 18}, {40, 37}, {58, 60}, {3, 21}, {30, 40}}) {
                    // A scale of 1.7 makes this 22.1 by 15.3, which forces both sides to resample.
                    const SDL_FRect dest{at.x, at.y, 13 * scale, 9 * scale};
                    DrawOp op;
                    op.kind = DrawOp::Kind::copy;
                    op.pixels = p, op.blend = blend, op.dest = dest, op.colour = tint;
                    list.ops.push_back(op);
                    SDL_RenderCopyF(r, t, nullptr, &dest);
                }
                SDL_DestroyTexture(t);
                SDL_FreeSurface(s);
            }};
}

// The same triangles recorded and drawn by SDL.
void geometry(DrawList& list, SDL_Renderer* r, const std::vector<SDL_Vertex>& v,
              const std::vector<int>& order) {
    DrawOp op;
    op.kind = DrawOp::Kind::geometry;
    // The offsets are read before the new vertices and indices are appended, so they name where
    // this op's share begins.
    op.firstVertex = uint32_t(list.vertices.size()), op.vertices = uint32_t(v.size());
    op.firstIndex = uint32_t(list.indices.size()), op.indices = uint32_t(order.size());
    // The range starts inside out, so that the first vertex sets both ends.
    op.y0 = 1e9f, op.y1 = -1e9f;
    for (const SDL_Vertex& p : v)
        op.y0 = std::min(op.y0, p.position.y), op.y1 = std::max(op.y1, p.position.y);
    list.vertices.insert(list.vertices.end(), v.begin(), v.end());
    // Indices are stored as given, counted from the op's own first vertex and not from the start
    // of the list.
    list.indices.insert(list.indices.end(), order.begin(), order.end());
    list.ops.push_back(op);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, v.data(), int(v.size()), order.data(), int(order.size()));
}
// A quad of corners a, b, c, d in one colour.
void face(DrawList& list, SDL_Renderer* r, std::vector<SDL_FPoint> at, SDL_Color c) {
    std::vector<SDL_Vertex> v;
    for (SDL_FPoint p : at)
        v.push_back({p, c, {0, 0}});
    // Two triangles that share the diagonal from the first corner to the third, so the corners
    // have to be given in order around the quad.
    geometry(list, r, v, {0, 1, 2, 0, 2, 3});
}
// The whole screen cleared to one colour, as the renderer clears.
void clearBoth(DrawList& list, SDL_Renderer* r, SDL_Color c) {
    DrawOp clear;
    clear.kind = DrawOp::Kind::clear, clear.colour = c;
    list.ops.push_back(clear);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    // SDL's clear replaces the pixels whatever the blend mode, so a clear needs no blend setting.
    SDL_RenderClear(r);
}
void fillBoth(DrawList& list, SDL_Renderer* r, SDL_FRect rect, SDL_Color c) {
    DrawOp op;
    op.kind = DrawOp::Kind::fill, op.dest = rect, op.colour = c;
    list.ops.push_back(op);
    // A renderer starts out with blending off, and the colour's alpha would then be written
    // instead of mixed.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r, &rect);
}
// A sprite's pixels copied at its own size, blended unless `blend` is off.
void copyBoth(DrawList& list, SDL_Renderer* r, std::vector<Pixels*>& kept, SDL_Surface* s, SDL_FPoint at,
              bool blend = true) {
    // Duplicated so that the caller keeps `s`, may copy it again elsewhere, and frees it itself.
    Pixels* p = window::makePixels(SDL_DuplicateSurface(s));
    kept.push_back(p);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // The destination has the sprite's own size, so nothing is stretched. Neither side sets a
    // tint.
    const SDL_FRect dest{at.x, at.y, float(s->w), float(s->h)};
    DrawOp op;
    op.kind = DrawOp::Kind::copy, op.pixels = p, op.blend = blend, op.dest = dest;
    list.ops.push_back(op);
    SDL_RenderCopyF(r, t, nullptr, &dest);
    SDL_DestroyTexture(t);
}
// An opaque picture of the whole screen, and a panel: opaque inside, with translucent and
// transparent corners.
SDL_Surface* picture(std::mt19937& rng) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            row(s, y)[x] = 0xFF000000u | (rng() & 0xFFFFFF);
    return s;
}
SDL_Surface* panel(std::mt19937& rng, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The distance to the nearest side. The outermost ring is transparent, the next has
            // alpha 90 to 189, and the rest is opaque: a 40 by 34 panel has a solid middle of 36
            // by 30.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            const uint32_t a = edge == 0 ? 0 : edge == 1 ? 90 + rng() % 100 : 255;
            row(s, y)[x] = a << 24 | (rng() & 0xFFFFFF);
        }
    return s;
}

TEST(BandDrawer, DrawsWhatTheSoftwareRendererDraws) {
    // This comes before any texture is made, because SDL reads its scaling hint when it creates
    // one.
    window::headlessHints(); // stretched linearly, as the game's shots are
    const Case cases[] = {
        copies("a sprite of the screen's layout", SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 255}, true),
        copies("a sprite of another layout", SDL_PIXELFORMAT_ABGR8888, {255, 255, 255, 255}, true),
        copies("a tinted sprite", SDL_PIXELFORMAT_ARGB8888, {200, 77, 255, 255}, true),
        copies("a faded sprite of another layout", SDL_PIXELFORMAT_ABGR8888, {255, 255, 255, 130}, true),
        copies("a tinted and faded sprite", SDL_PIXELFORMAT_ABGR8888, {90, 255, 10, 40}, true),
        copies("a stretched sprite (the renderer's own way)", SDL_PIXELFORMAT_ABGR8888, {255, 255, 255, 255},
               true, 1.7f),
        {"filled rectangles, translucent and opaque, at fractional corners",
         [](std::mt19937&, DrawList& list, SDL_Renderer* r, std::vector<Pixels*>&) {
             SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
             // The first rectangle starts left of the screen and crosses both band edges, the
             // second covers the screen exactly, and the third is 0.4 wide, from 30.9 to 31.3,
             // where rounding decides what is filled.
             for (auto [rect, c] :
                  {std::pair{SDL_FRect{-3.5f, 10.2f, 40.7f, 30.9f}, SDL_Color{20, 30, 200, 140}},
                   {SDL_FRect{0, 0, 64, 64}, SDL_Color{0, 0, 0, 90}},
                   {SDL_FRect{30.9f, 20.1f, 0.4f, 30}, SDL_Color{255, 0, 0, 255}}}) {
                 DrawOp op;
                 op.kind = DrawOp::Kind::fill, op.dest = rect, op.colour = c;
                 list.ops.push_back(op);
                 SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                 SDL_RenderFillRectF(r, &rect);
             }
         }},
        {"flat triangles: faces in perspective, thin slivers, an upright rectangle, one far off screen",
         [](std::mt19937& rng, DrawList& list, SDL_Renderer* r, std::vector<Pixels*>&) {
             SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
             // The screen with a margin of 20 on each side, so that many random corners fall
             // outside it.
             std::uniform_real_distribution<float> at(-20, 84);
             // In order: a face reaching 9000 pixels out to both sides, where edge arithmetic
             // meets large numbers; an upright rectangle; and a sliver between 0.4 and 0.6 high,
             // which covers few pixel centres.
             std::vector<std::vector<SDL_FPoint>> quads = {
                 {{-9000, 70}, {10, 30.5f}, {50, 30.5f}, {9000, 70}},
                 {{5.5f, 5}, {50.2f, 5}, {50.2f, 12.7f}, {5.5f, 12.7f}},
                 {{0, 40}, {64, 41}, {64, 41.6f}, {0, 40.4f}}};
             for (int i = 0; i < 12; ++i)
                 quads.push_back(
                     {{at(rng), at(rng)}, {at(rng), at(rng)}, {at(rng), at(rng)}, {at(rng), at(rng)}});
             for (size_t i = 0; i < quads.size(); ++i) {
                 // Odd quads are opaque, even ones get a random alpha, so both ways of writing
                 // pixels are met.
                 const SDL_Color c{Uint8(rng()), Uint8(rng()), Uint8(rng()), Uint8(i % 2 ? 255 : rng())};
                 SDL_Vertex v[4];
                 for (int k = 0; k < 4; ++k)
                     v[k] = {quads[i][size_t(k)], c, {0, 0}};
                 static const int order[6] = {0, 1, 2, 0, 2, 3};
                 DrawOp op;
                 op.kind = DrawOp::Kind::geometry;
                 op.firstVertex = uint32_t(list.vertices.size()), op.vertices = 4;
                 op.firstIndex = uint32_t(list.indices.size()), op.indices = 6;
                 // Claims every row, unlike geometry(), which gives the exact range. Each band
                 // must then cope with triangles that may not touch it at all.
                 op.y0 = -1e9f, op.y1 = 1e9f;
                 list.vertices.insert(list.vertices.end(), v, v + 4);
                 list.indices.insert(list.indices.end(), order, order + 6);
                 list.ops.push_back(op);
                 SDL_RenderGeometry(r, nullptr, v, 4, order, 6);
             }
         }},
        {"triangles whose colour runs along them: lines across the screen, upright and slanting, "
         "opaque and fading",
         [](std::mt19937& rng, DrawList& list, SDL_Renderer* r, std::vector<Pixels*>&) {
             std::uniform_real_distribution<float> at(-20, 84);
             auto colour = [&](bool opaque) {
                 return SDL_Color{Uint8(rng()), Uint8(rng()), Uint8(rng()), Uint8(opaque ? 255 : rng())};
             };
             // A line's strip: two corners at each end, a colour at each end.
             auto strip = [&](SDL_FPoint a, SDL_FPoint b, float half, SDL_Color ca, SDL_Color cb) {
                 // The two ends must differ, since the length is divided by below.
                 const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
                 // The line's normal, scaled to half its width. For the upright strip from (30.2,
                 // -9) to (30.2, 70) with half 3.5 it is (-3.5, 0), which puts the sides at x =
                 // 26.7 and 33.7.
                 const float nx = -dy / len * half, ny = dx / len * half;
                 // The corners zigzag from side to side here, so the triangles share the edge
                 // between corners 1 and 2, unlike the quads of face().
                 geometry(list, r,
                          {{{a.x + nx, a.y + ny}, ca, {0, 0}},
                           {{a.x - nx, a.y - ny}, ca, {0, 0}},
                           {{b.x + nx, b.y + ny}, cb, {0, 0}},
                           {{b.x - nx, b.y - ny}, cb, {0, 0}}},
                          {0, 1, 2, 1, 3, 2});
             };
             strip({30.2f, -9}, {30.2f, 70}, 3.5f, colour(true), colour(true)); // upright
             strip({-5, 60}, {70, 2.5f}, 4, colour(true), colour(true));
             strip({2, 10}, {60, 58}, 2.2f, colour(false), colour(false));
             // One end is opaque and the other has a random alpha, so the alpha has to run along
             // the strip as the colours do.
             strip({10, 50}, {55, 50}, 6, colour(true), colour(false)); // level
             for (int i = 0; i < 8; ++i) {
                 // Four of the eight are opaque and four have a random alpha at each corner.
                 const bool opaque = i % 2 == 0;
                 geometry(list, r,
                          {{{at(rng), at(rng)}, colour(opaque), {0, 0}},
                           {{at(rng), at(rng)}, colour(opaque), {0, 0}},
                           {{at(rng), at(rng)}, colour(opaque), {0, 0}}},
                          {0, 1, 2});
             }
         }},
        {"upright rectangles of two triangles each (filled as rectangles), in either order of corners, "
         "two in one op, a flat one, one whose corners differ in colour",
         [](std::mt19937&, DrawList& list, SDL_Renderer* r, std::vector<Pixels*>&) {
             // Reaches far past the screen on the left, right and bottom, so it has to be cut down
             // before it is filled.
             face(list, r, {{-60.5f, 40.2f}, {1100.5f, 40.2f}, {1100.5f, 2300}, {-60.5f, 2300}},
                  {70, 48, 28, 255});
             // Begins at the lower right corner and goes left, then up, so the first corner cannot
             // be taken for the upper left one.
             face(list, r, {{50.7f, 30.1f}, {20.2f, 30.1f}, {20.2f, 5.6f}, {50.7f, 5.6f}},
                  {30, 200, 90, 130});
             // All four corners lie at y = 10, so there is no area to fill.
             face(list, r, {{10, 10}, {10, 10}, {30, 10}, {30, 10}}, {255, 0, 0, 255});
             // Eight corners for two separate rectangles, the second running off the right of the
             // screen. Treating the op as a single rectangle would also fill the gap between them.
             std::vector<SDL_Vertex> two;
             for (SDL_FPoint p : {SDL_FPoint{3, 50},
                                  {12.5f, 50},
                                  {12.5f, 61},
                                  {3, 61},
                                  {40, 45.5f},
                                  {70, 45.5f},
                                  {70, 50},
                                  {40, 50}})
                 two.push_back({p, {250, 220, 10, 255}, {0, 0}});
             geometry(list, r, two, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
             // The shape is an upright rectangle, but its corners differ in colour, so a plain
             // fill would be wrong and the colours have to be interpolated.
             geometry(list, r,
                      {{{5, 20}, {255, 0, 0, 255}, {0, 0}},
                       {{25, 20}, {0, 255, 0, 255}, {0, 0}},
                       {{25, 35}, {0, 0, 255, 255}, {0, 0}},
                       {{5, 35}, {255, 255, 0, 255}, {0, 0}}},
                      {0, 1, 2, 0, 2, 3});
         }},
        {"a picture, sprites on it, the backdrop over the whole screen and an opaque panel over that",
         [](std::mt19937& rng, DrawList& list, SDL_Renderer* r, std::vector<Pixels*>& kept) {
             SDL_Surface* back = picture(rng);
             // Copied without blending over the whole screen, so nothing of the random start
             // remains and all that follows lies on known opaque pixels.
             copyBoth(list, r, kept, back, {0, 0}, false);
             SDL_Surface* s = sprite(rng, SDL_PIXELFORMAT_ABGR8888, 13, 9);
             // Rows 20 to 28 cross the first band edge and rows 38 to 46 the second; the last copy
             // ends exactly on the bottom row, 63.
             for (SDL_FPoint at : {SDL_FPoint{-4, 20}, {50, 38}, {20, 55}})
                 copyBoth(list, r, kept, s, at);
             face(list, r, {{3.5f, 30}, {14, 27}, {16.5f, 44}, {2, 47}}, {200, 10, 60, 255});
             fillBoth(list, r, {40.5f, 2, 9, 30}, {20, 200, 70, 120});
             // A translucent fill over everything drawn so far; the panel after it hides part of
             // the result again.
             fillBoth(list, r, {0, 0, 64, 64}, {36, 52, 71, 166});
             SDL_Surface* p = panel(rng, 40, 34);
             // Covers x 10 to 49 and y 15 to 48, so it reaches into all three bands. Its opaque
             // part is x 12 to 47 and y 17 to 46; around that the backdrop still shows through.
             copyBoth(list, r, kept, p, {10, 15});
             copyBoth(list, r, kept, s, {22, 20}); // on the panel
             fillBoth(list, r, {46, 50, 30, 5.5f}, {255, 240, 0, 255});
             // The list refers to the duplicates in `kept`, so the originals can go as soon as
             // recording is done.
             for (SDL_Surface* f : {back, s, p})
                 SDL_FreeSurface(f);
         }},
        {"a picture larger than the screen, opaque only where it shows, part of it drawn, the backdrop "
         "over it",
         [](std::mt19937& rng, DrawList& list, SDL_Renderer* r, std::vector<Pixels*>& kept) {
             // Opaque for x 8 to 79 and y 6 to 73, with a border of alpha 0 to 199 around that.
             SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 90, 80, 32, SDL_PIXELFORMAT_ARGB8888);
             for (int y = 0; y < 80; ++y)
                 for (int x = 0; x < 90; ++x)
                     row(big, y)[x] =
                         (x < 8 || y < 6 || x >= 80 || y >= 74 ? uint32_t(rng() % 200) << 24 : 0xFF000000u) |
                         (rng() & 0xFFFFFF);
             Pixels* p = window::makePixels(SDL_DuplicateSurface(big));
             kept.push_back(p);
             SDL_Texture* t = SDL_CreateTextureFromSurface(r, big);
             SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
             // The same size as the destination, so nothing is stretched. Source pixel (8, 6)
             // lands on (0, 0), and the screen shows source columns 8 to 71 and rows 6 to 69, all
             // of them opaque, although the part as a whole is not.
             const SDL_Rect part{3, 2, 84, 75};
             const SDL_FRect dest{-5, -4, 84, 75};
             DrawOp op;
             // wholeSource is turned off so that the part given is used instead of the full
             // picture.
             op.kind = DrawOp::Kind::copy, op.pixels = p, op.wholeSource = false, op.source = part,
             op.dest = dest;
             list.ops.push_back(op);
             SDL_RenderCopyF(r, t, &part, &dest);
             SDL_DestroyTexture(t);
             SDL_Surface* s = sprite(rng, SDL_PIXELFORMAT_ARGB8888, 13, 9);
             copyBoth(list, r, kept, s, {25, 30});
             // Placed so that the left border covers columns 0 to 5 and the lower one starts at
             // row 61. Those pixels have to blend with what is underneath.
             copyBoth(list, r, kept, big, {-2, -13}); // its translucent edge shows
             fillBoth(list, r, {0, 0, 64, 64}, {10, 20, 30, 100});
             for (SDL_Surface* f : {big, s})
                 SDL_FreeSurface(f);
         }},
        {"opaque things between the first op and the backdrop, wide enough to take it in as they are "
         "drawn: a rectangle, faces, a picture, some partly under later ones, a fan of one colour",
         [](std::mt19937& rng, DrawList& list, SDL_Renderer* r, std::vector<Pixels*>& kept) {
             clearBoth(list, r, {207, 239, 255, 255});
             // Ends at y = 24.2, just past the first band edge, so the second band gets a thin
             // strip of it.
             fillBoth(list, r, {-2.5f, 3.2f, 50.7f, 21}, {120, 30, 90, 255});
             // The corners lie far outside, so across the screen the edges are nearly level but
             // still slanting, and the face spans its full width.
             face(list, r, {{-400, 30.5f}, {400, 29.2f}, {400, 45}, {-400, 46}}, {76, 194, 255, 255});
             face(list, r, {{20, 20}, {44, 8}, {47, 40}, {18, 33}}, {156, 107, 63, 255}); // over both
             SDL_Surface* block = picture(rng);
             // Cuts a 40 by 20 piece out of the opaque picture. Every source pixel has alpha 255,
             // so the blit carries them over unchanged.
             SDL_Rect part{0, 0, 40, 20};
             SDL_Surface* piece = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
             SDL_BlitSurface(block, &part, piece, nullptr);
             copyBoth(list, r, kept, piece, {21, 44}); // across the face's lower edge
             SDL_Surface* s = sprite(rng, SDL_PIXELFORMAT_ARGB8888, 13, 9);
             copyBoth(list, r, kept, s, {30, 48}); // over the picture
             // The centre comes first, then 12 points on a circle of radius 9, 0.5236 radians or
             // 30 degrees apart.
             std::vector<SDL_Vertex> fan{{{10, 52}, {250, 250, 0, 255}, {0, 0}}};
             for (int k = 0; k < 12; ++k)
                 fan.push_back(
                     {{10 + 9 * std::cos(float(k) * 0.5236f), 52 + 9 * std::sin(float(k) * 0.5236f)},
                      {250, 250, 0, 255},
                      {0, 0}});
             std::vector<int> order;
             for (int k = 0; k < 12; ++k)
                 order.insert(order.end(), {0, 1 + k, 1 + (k + 1) % 12});
             geometry(list, r, fan, order);
             fillBoth(list, r, {0, 0, 64, 64}, {36, 52, 71, 166});
             for (SDL_Surface* f : {block, piece, s})
                 SDL_FreeSurface(f);
         }},
        {"an opaque rectangle over the whole screen as the first thing drawn, a sprite, the backdrop",
         [](std::mt19937& rng, DrawList& list, SDL_Renderer* r, std::vector<Pixels*>& kept) {
             // Spans -0.5 to 64.7 across and -0.7 to 65.3 down, so it covers the screen without a
             // clear before it. The random start underneath shows up wherever a pixel is missed.
             fillBoth(list, r, {-0.5f, -0.7f, 65.2f, 66}, {40, 90, 20, 255});
             SDL_Surface* s = sprite(rng, SDL_PIXELFORMAT_ABGR8888, 13, 9);
             copyBoth(list, r, kept, s, {20, 21});
             fillBoth(list, r, {0, 0, 64, 64}, {36, 52, 71, 166});
             SDL_FreeSurface(s);
         }},
        {"nothing at all (the screen stays as it was)",
         [](std::mt19937&, DrawList&, SDL_Renderer*, std::vector<Pixels*>&) {}},
        {"a cleared screen, the backdrop straight over it, a panel over part",
         [](std::mt19937& rng, DrawList& list, SDL_Renderer* r, std::vector<Pixels*>& kept) {
             clearBoth(list, r, {90, 140, 230, 255});
             // Larger than the screen on every side and translucent, so the cleared colour is
             // darkened everywhere.
             fillBoth(list, r, {-3, -2, 70, 80}, {0, 0, 0, 90});
             SDL_Surface* p = panel(rng, 30, 50);
             // Covers x -6 to 23 and y 7 to 56: it is cut off at the left, crosses both band edges
             // and leaves the rest of the backdrop in sight.
             copyBoth(list, r, kept, p, {-6, 7});
             SDL_FreeSurface(p);
         }},
        {"opaque faces over a cleared screen (a sea and a beach across the bands), things between",
         [](std::mt19937& rng, DrawList& list, SDL_Renderer* r, std::vector<Pixels*>& kept) {
             clearBoth(list, r, {207, 239, 255, 255});
             SDL_Surface* s = sprite(rng, SDL_PIXELFORMAT_ARGB8888, 13, 9);
             // Drawn before the sea, whose upper edge lies near y = 19.8 here, so of rows 18 to 26
             // just the top two stay visible.
             copyBoth(list, r, kept, s, {30, 18});
             // Lies wholly under the sea and the beach that follow, so nothing of it may be left
             // in the result.
             fillBoth(list, r, {5, 35, 20, 12}, {250, 100, 0, 200});
             face(list, r, {{-400, 20.5f}, {400, 19.2f}, {400, 40}, {-400, 41}}, {76, 194, 255, 255});
             // Overlaps the lower edge of the sea and widens downwards far past the screen, so it
             // fills the rest of the rows.
             face(list, r, {{-30, 38.6f}, {94, 38.6f}, {300, 700}, {-240, 700}}, {255, 211, 110, 255});
             copyBoth(list, r, kept, s, {8, 37});                                         // on the beach
             // Alpha 160, so what lies under this face still counts, unlike with the two opaque
             // ones.
             face(list, r, {{20, 10}, {44, 8}, {47, 30}, {18, 33}}, {156, 107, 63, 160}); // see-through
             SDL_FreeSurface(s);
         }},
        {"a sprite copied under a clip rectangle",
         [](std::mt19937& rng, DrawList& list, SDL_Renderer* r, std::vector<Pixels*>& kept) {
             SDL_Surface* s = sprite(rng, SDL_PIXELFORMAT_ABGR8888, 30, 30);
             Pixels* p = window::makePixels(SDL_DuplicateSurface(s));
             kept.push_back(p);
             SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
             SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
             // Shows x 10 to 26 and y 15 to 34, across the first band edge. The sprite sticks out
             // on all four sides, so each side of the clip has something to cut.
             const SDL_Rect clip{10, 15, 17, 20};
             // Clipping is an op of its own in the list and has to come before the copy it limits,
             // just as SDL's clip rectangle is set before its copy.
             DrawOp c;
             c.kind = DrawOp::Kind::clip, c.clipped = true, c.clip = clip;
             list.ops.push_back(c);
             SDL_RenderSetClipRect(r, &clip);
             const SDL_FRect dest{5, 12, 30, 30};
             DrawOp op;
             op.kind = DrawOp::Kind::copy, op.pixels = p, op.dest = dest;
             list.ops.push_back(op);
             SDL_RenderCopyF(r, t, nullptr, &dest);
             // Restores SDL's side. The list needs no matching op, as nothing is recorded after
             // the copy.
             SDL_RenderSetClipRect(r, nullptr);
             SDL_DestroyTexture(t);
             SDL_FreeSurface(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded afresh for each case, so a case gives the same pixels whichever cases run before
        // it.
        std::mt19937 rng(11);
        SDL_Surface* expected = screen(rng);
        // Duplicated before anything is drawn: both sides have to start from the same pixels,
        // since translucent drawing mixes with them.
        SDL_Surface* drawn = SDL_DuplicateSurface(expected);
        DrawList list;
        std::vector<Pixels*> kept;
        SDL_Renderer* whole = SDL_CreateSoftwareRenderer(expected);
        c.draw(rng, list, whole, kept);
        // SDL queues its drawing commands; without the flush `expected` could still lack some of
        // them.
        SDL_RenderFlush(whole);
        {
            // In a scope of its own, since the bands point into `drawn` and have to be gone before
            // it is freed.
            Bands bands(drawn);
            bands.play(list);
        }
        // The count rises on mismatches alone, and the position is noted at the first of them, in
        // reading order.
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (row(expected, y)[x] != row(drawn, y)[x] && differ++ == 0)
                    firstX = x, firstY = y;
        EXPECT_EQ(differ, 0) << "first at " << firstX << ", " << firstY << ": "
                             << (firstX < 0 ? 0 : row(expected, firstY)[firstX]) << " drawn as "
                             << (firstX < 0 ? 0 : row(drawn, firstY)[firstX]);
        // Freed after the bands have played, because the ops in the list point to these pixels.
        for (Pixels* p : kept)
            window::freePixels(p);
        // The renderer goes before the surface it draws into.
        SDL_DestroyRenderer(whole);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(drawn);
    }
}

// A soft-edged round sprite (translucent rim, opaque inside) and a PNG of translucent
// stripes, so that every kind of run is drawn.
const char* kDiscSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="90" viewBox="0 0 90 90">)"
    R"(<circle cx="45" cy="45" r="40" fill="#3366CC" stroke="#FFCC00" stroke-width="6" stroke-opacity="0.5"/></svg>)";

std::string stripesPng() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ABGR8888);
    // The first four columns are transparent. Elsewhere alpha depends on the row: 60 at y = 0,
    // rising by 7 a row to 249 at y = 27, then 60 again at y = 28. No pixel is fully opaque.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            row(s, y)[x] = SDL_MapRGBA(s->format, Uint8(x * 6), Uint8(y * 8), 200,
                                       Uint8(x < 4 ? 0 : 60 + (y * 7) % 196));
    char name[] = "/tmp/quirk-stripes-XXXXXX";
    // mkstemp creates the file and opens it. The descriptor is closed at once, because the picture
    // is saved and read back by name.
    close(mkstemp(name));
    IMG_SavePNG(s, name);
    SDL_FreeSurface(s);
    std::string bytes = readFile(name).value_or("");
    std::remove(name);
    return bytes;
}

// The whole painter, recording for bands, against the same painter drawing at once with
// SDL's software renderer on the whole screen, on a scene of everything it draws: tinted
// and faded sprites, turned ones, stretched and nine-sliced pictures, plain and rounded
// rectangles (one turned), a translucent backdrop, box faces, a sphere, a line, a text.
TEST(BandDrawer, BandsDrawTheFrameAsThePainterDrawsItWithTheSoftwareRenderer) {
    TempLevels lv;
    lv.resource("art/disc.svg", kDiscSvg).resource("art/stripes.png", stripesPng());
    lv.scene("s",
             R"({"camera": {"projection": "orthographic", "size": 10, "position": [0, 0, -10]}, "objects": [
      {"name": "A", "position": [-3, 4, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/disc"}]},
      {"name": "B", "position": [2, 4.3, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "art/disc", "color": [1, 0.54, 0.24, 0.7]}]},
      {"name": "C", "position": [0, 2, 0], "rotation": [0, 0, 33], "components": [
        {"type": "SpriteRenderer", "sprite": "art/disc", "color": "#FFD23F"}]},
      {"name": "D", "position": [-2, -1.4, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "art/stripes", "size": [3.3, 1.7], "color": "#80FF80"}]},
      {"name": "Box", "position": [2.5, -3, 0], "rotation": [25, 35, 10], "scale": [2, 1.5, 1], "components": [
        {"type": "MeshRenderer", "shape": "box", "color": "#9C6B3F"}]},
      {"name": "Ball", "position": [-3, -6, 0], "scale": [1.3, 1.3, 1.3], "components": [
        {"type": "MeshRenderer", "shape": "sphere", "color": "#3FA34D"}]},
      {"name": "Line", "components": [{"type": "LineRenderer", "points": [[-5, -8, 0], [0, -7, 0], [4, -8.5, 0]],
        "width": 0.3, "startColor": "#FF0000", "endColor": "#0000FF"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Back", "position": [540, 960, 0], "components": [
          {"type": "Image", "color": [0, 0, 0, 0.45], "size": [1080, 1920]}]},
        {"name": "Panel", "position": [540, 700, 0], "components": [
          {"type": "Image", "sprite": "art/stripes", "slice": 8, "size": [620, 300], "color": "#E0E0FF"}]},
        {"name": "Wide", "position": [300, 1500, 0], "components": [
          {"type": "Image", "sprite": "art/stripes", "size": [333.3, 97.6]}]},
        {"name": "Round", "position": [800, 1500, 0], "components": [
          {"type": "Image", "color": [1, 1, 1, 0.8], "size": [260, 120], "cornerRadius": 30}]},
        {"name": "Turned", "position": [800, 300, 0], "rotation": [0, 0, 20], "components": [
          {"type": "Image", "color": [0.2, 0.8, 0.4, 0.6], "size": [200, 90]}]},
        {"name": "Word", "position": [540, 1800, 0], "components": [
          {"type": "Text", "text": "Well done!", "fontSize": 64, "size": [600, 100], "color": "#203040"}]}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    // The hints apply to both renderers, so they are set before either one makes its textures.
    window::headlessHints();
    // The same size as the offscreen picture, so pixels can be compared one to one.
    SDL_Surface* at = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(at);
    window::Offscreen off;
    ASSERT_TRUE(off.ok()) << off.error();
    {
        // The painter lives in an inner scope, so that it is gone before the renderer it was given
        // is destroyed.
        window::Painter painter(r, 1080, 1920);
        for (int frame = 0; frame < 2; ++frame) { // the second from the caches
            painter.draw(run.game());
            // Completes SDL's queued drawing for this frame before the pixels are read.
            SDL_RenderFlush(r);
            off.draw(run.game());
            SCOPED_TRACE(frame);
            // Filled in by pixels(). The two pictures may have different row lengths in bytes, so
            // each is stepped through with its own pitch.
            int pitch = 0;
            const auto* drawn = static_cast<const uint8_t*>(off.pixels(pitch));
            int differ = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < 1920; ++y)
                for (int x = 0; x < 1080; ++x)
                    if (row(at, y)[x] !=
                            reinterpret_cast<const uint32_t*>(drawn + size_t(y) * size_t(pitch))[x] &&
                        differ++ == 0)
                        firstX = x, firstY = y;
            EXPECT_EQ(differ, 0) << "first at " << firstX << ", " << firstY;
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(at);
}

// The runs of a sprite's rows: transparent pixels are skipped, opaque and translucent
// ones are runs of their own kind, and only a wholly opaque sprite counts as opaque.
TEST(BandDrawer, SplitsRowsIntoOpaqueAndTranslucentRuns) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    // The first row has a gap at its start and another between two translucent pixels, so those
    // two cannot join into one run; the last pixel, black with alpha 1, still has to count as
    // translucent. The second row is a single opaque run.
    const uint32_t px[2][6] = {
        {0, 0xFF112233u, 0xFF112233u, 0x80112233u, 0, 0x01000000u},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            row(s, y)[x] = px[y][x];
    // The Pixels take the surface over, so freePixels at the end is the only release.
    Pixels* p = window::makePixels(s);
    ASSERT_NE(p, nullptr);
    // Where each row's runs begin, with the total as a last entry: row 0 has runs 0 to 2, and row
    // 1 has run 3. Two rows therefore need three entries.
    ASSERT_EQ(p->rowRuns, (std::vector<uint32_t>{0, 3, 4}));
    // Start column, length and whether opaque, row after row in one list.
    const Pixels::Run want[] = {{1, 2, true}, {3, 1, false}, {5, 1, false}, {0, 6, true}};
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(p->runs[i].x, want[i].x) << i;
        EXPECT_EQ(p->runs[i].n, want[i].n) << i;
        EXPECT_EQ(p->runs[i].opaque, want[i].opaque) << i;
    }
    // The second row is wholly opaque, but the gaps in the first are enough to make the sprite as
    // a whole not so.
    EXPECT_FALSE(p->opaque);
    window::freePixels(p);
}

} // namespace
} // namespace quirk::test
#endif
