#include "runtime/window/draw.h"

#include "runtime/limits.h"
#include "runtime/window/decode.h"
#include "runtime/window/side_by_side.h"

#include "runtime/ads.h"
#include "runtime/components.h"
#include "runtime/pop.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace quirk::window {

namespace {

constexpr uint64_t kEvictAfterFrames = 300; // textures unused this long are freed
constexpr int kMaxTextureSide = 4096;

Uint8 byte(float v) {
    return Uint8(std::lround(clamp01(v) * 255.0f));
}
SDL_Color sdlColour(Colour c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
Colour multiply(Colour a, Colour b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void tint(SDL_Texture* t, Colour c) {
    SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(t, byte(c.a));
}

// Whether every pixel of a surface is opaque.
bool opaqueSurface(SDL_Surface* s) {
    if (!s->format->Amask)
        return true;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_ABGR8888)
        return false; // not worth converting to look
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          size_t(y) * size_t(s->pitch));
        Uint32 all = 0xFF000000u;
        for (int x = 0; x < s->w; ++x)
            all &= row[x];
        opaque = (all & 0xFF000000u) == 0xFF000000u;
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    return opaque;
}

void destroy(SDL_Texture*& t) {
    if (t)
        SDL_DestroyTexture(t);
    t = nullptr;
}

std::atomic<size_t> keptBytes{0};
std::atomic<uint64_t> textureSerial{0};
std::atomic<size_t> budgetBytes{size_t(256) << 20};

size_t bytesOf(const SDL_Surface* s) {
    return s ? size_t(s->h) * size_t(s->pitch) : 0;
}

// Painters of one offscreen frame draw in parallel (one per band of the screen); what
// they make on a cache miss (fonts, rasterised sprites and texts) is made one at a time,
// as the font engine shares state between fonts.
std::mutex& makeLock() {
    static std::mutex m;
    return m;
}

// A sprite's pixels turned clockwise by `degrees` (screen y down) and stretched to
// w x h, bilinear on premultiplied colour; the result is the turned rectangle's bounds.
SDL_Surface* turnSurface(SDL_Surface* src, int w, int h, int degrees, int flip) {
    const float a = glm::radians(float(degrees)), cs = std::cos(a), sn = std::sin(a);
    const int outW = int(std::ceil(std::abs(float(w) * cs) + std::abs(float(h) * sn))) + 2;
    const int outH = int(std::ceil(std::abs(float(w) * sn) + std::abs(float(h) * cs))) + 2;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    const int sw = src->w, sh = src->h;
    auto texel = [&](int x, int y) -> glm::vec4 {
        if (x < 0 || y < 0 || x >= sw || y >= sh)
            return glm::vec4(0);
        const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                         size_t(y) * size_t(src->pitch))[x];
        const float al = float(p >> 24) / 255.0f;
        return {float((p >> 16) & 0xFF) * al, float((p >> 8) & 0xFF) * al, float(p & 0xFF) * al, al};
    };
    for (int y = 0; y < outH; ++y) {
        Uint32* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + size_t(y) * size_t(out->pitch));
        const float dy = float(y) + 0.5f - float(outH) * 0.5f;
        for (int x = 0; x < outW; ++x) {
            const float dx = float(x) + 0.5f - float(outW) * 0.5f;
            float u = (dx * cs + dy * sn) / float(w) + 0.5f, v = (-dx * sn + dy * cs) / float(h) + 0.5f;
            if (u < -0.01f || v < -0.01f || u > 1.01f || v > 1.01f) {
                row[x] = 0;
                continue;
            }
            if (flip & SDL_FLIP_HORIZONTAL)
                u = 1 - u;
            if (flip & SDL_FLIP_VERTICAL)
                v = 1 - v;
            const float sx = u * float(sw) - 0.5f, sy = v * float(sh) - 0.5f;
            const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            const float fx = sx - float(x0), fy = sy - float(y0);
            const glm::vec4 c = (texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx) * (1 - fy) +
                                (texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx) * fy;
            if (c.w <= 0.002f) {
                row[x] = 0;
                continue;
            }
            auto ch = [&](float premultiplied) {
                return Uint32(std::clamp(premultiplied / c.w, 0.0f, 255.0f) + 0.5f);
            };
            row[x] = Uint32(c.w * 255.0f + 0.5f) << 24 | ch(c.x) << 16 | ch(c.y) << 8 | ch(c.z);
        }
    }
    return out;
}

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Font files of the game's faces, installed from Debian packages by tools/setup.sh.
const char* fontFile(const std::string& name) {
    static const char* title[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                  "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", nullptr};
    static const char* words[] = {"/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                                  "/usr/share/fonts/truetype/andika/Andika-R.ttf", nullptr};
    static const char* fallback[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr};
    for (const char** list : {name == "title" ? title : words, fallback})
        for (const char** f = list; *f; ++f)
            if (SDL_RWops* rw = SDL_RWFromFile(*f, "rb")) {
                SDL_RWclose(rw);
                return *f;
            }
    return nullptr;
}

// The pixels per world unit at a depth in front of the camera.
float pixelsPerUnit(const Camera& cam, float depth, int screenHeight) {
    const float halfH =
        cam.orthographic() ? cam.size : depth * std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    return halfH > 0 ? float(screenHeight) * 0.5f / halfH : 0;
}

SDL_Vertex vertex(Vec2 p, Colour c) {
    return {{p.x, p.y}, sdlColour(c), {0, 0}};
}

} // namespace

// [SECTION] Software drawing

Pixels* makePixels(SDL_Surface* s) {
    if (!s)
        return nullptr;
    auto* p = new Pixels;
    // Any layout but the screen's own is blended as SDL blends a texture of another layout
    // (layouts without translucent pixels blend alike either way).
    p->otherLayout = s->format->Amask && s->format->format != SDL_PIXELFORMAT_ARGB8888;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        p->surface = s;
    } else {
        p->surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
    }
    if (!p->surface) {
        delete p;
        return nullptr;
    }
    p->id = ++textureSerial;
    SDL_Surface* o = p->surface;
    p->rowRuns.reserve(size_t(o->h) + 1);
    for (int y = 0; y < o->h; ++y) {
        p->rowRuns.push_back(uint32_t(p->runs.size()));
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(o->pixels) +
                                                          size_t(y) * size_t(o->pitch));
        for (int x = 0; x < o->w;) {
            const Uint32 a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const bool opaque = a == 255;
            int end = x + 1;
            while (end < o->w && end - x < 0xFFFF && (row[end] >> 24) != 0 &&
                   ((row[end] >> 24) == 255) == opaque)
                ++end;
            p->runs.push_back({uint16_t(x), uint16_t(end - x), opaque});
            x = end;
        }
    }
    p->rowRuns.push_back(uint32_t(p->runs.size()));
    p->opaque = true;
    for (int y = 0; y < o->h && p->opaque; ++y)
        p->opaque = p->rowRuns[size_t(y) + 1] == p->rowRuns[size_t(y)] + 1 &&
                    p->runs[p->rowRuns[size_t(y)]].opaque && p->runs[p->rowRuns[size_t(y)]].n == o->w;
    return p;
}

void freePixels(Pixels* p) {
    if (!p)
        return;
    SDL_FreeSurface(p->surface);
    delete p;
}

namespace {

// The span routines that go over whole rows: optimised fully, and built twice on x86-64
// (the processor's wider vector registers picked when it runs, as the pixels are the same).
// Not under the thread checker: the pick is made while the program is linked at its start,
// before the checker's runtime is up, and crashes there.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define QUIRK_SPANS __attribute__((optimize("O3"), target_clones("avx2", "default")))
#elif defined(__GNUC__) && !defined(__clang__)
#define QUIRK_SPANS __attribute__((optimize("O3")))
#else
#define QUIRK_SPANS
#endif

// The pixel arithmetic of SDL's software renderer (SDL 2), so that a band draws what it
// drew: a translucent pixel of the screen's layout over the screen...
inline Uint32 blendOwnLayout(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24, na = 255 - a;
    auto ch = [&](int shift, Uint32 sv) {
        return (((sv * a) >> 8) + ((((d >> shift) & 255) * na) >> 8)) << shift;
    };
    return ch(24, 255) | ch(16, (s >> 16) & 255) | ch(8, (s >> 8) & 255) | ch(0, s & 255);
}
// ... one of another layout (blendRowOtherLayout, below) ...
// ... a pixel tinted (colour and alpha multiplied) and blended ...
inline Uint32 blendTinted(Uint32 s, Uint32 d, Uint32 mr, Uint32 mg, Uint32 mb, Uint32 ma) {
    const Uint32 a = (s >> 24) * ma / 255;
    Uint32 r = ((s >> 16) & 255) * mr / 255, g = ((s >> 8) & 255) * mg / 255, b = (s & 255) * mb / 255;
    if (a < 255)
        r = r * a / 255, g = g * a / 255, b = b * a / 255;
    const Uint32 na = 255 - a;
    return (a + na * (d >> 24) / 255) << 24 | (r + na * ((d >> 16) & 255) / 255) << 16 |
           (g + na * ((d >> 8) & 255) / 255) << 8 | (b + na * (d & 255) / 255);
}
// ... a tinted pixel, its tint worked in already (premultiplied): p + (255 - a) * d / 255 ...
QUIRK_SPANS void blendPremultiplied(const Uint8* __restrict from, Uint8* __restrict to, size_t n) {
    for (size_t i = 0; i < n; ++i, from += 4, to += 4) {
        const uint16_t na = uint16_t(255 - from[3]);
        for (int k = 0; k < 4; ++k) {
            const uint16_t x = uint16_t(na * to[k]);
            to[k] = Uint8(uint16_t(uint16_t(x + 1 + (x >> 8)) >> 8) + from[k]);
        }
    }
}
// The two layouts' blends over a run of pixels, a byte at a time (every step fits 16 bits:
// d + (s - d) * a / 256, rounded down, is (d * (256 - a) + s * a) / 256).
QUIRK_SPANS void blendRowOwnLayout(const Uint8* __restrict from, Uint8* __restrict to, size_t n) {
    for (size_t i = 0; i < n; ++i, from += 4, to += 4) {
        const uint16_t a = from[3], na = uint16_t(255 - a);
        for (int k = 0; k < 4; ++k) {
            const uint16_t sv = k == 3 ? 255 : from[k];
            to[k] = Uint8(uint16_t(uint16_t(sv * a) >> 8) + uint16_t(uint16_t(to[k] * na) >> 8));
        }
    }
}
QUIRK_SPANS void blendRowOtherLayout(const Uint8* __restrict from, Uint8* __restrict to, size_t n) {
    for (size_t i = 0; i < n; ++i, from += 4, to += 4) {
        const uint16_t a = from[3];
        for (int k = 0; k < 3; ++k)
            to[k] = Uint8(uint16_t(to[k] * uint16_t(256 - a) + from[k] * a) >> 8);
        to[3] = Uint8(a + (uint16_t(to[3] * uint16_t(255 - a)) >> 8));
    }
}
// ... and a filled rectangle's colour (premultiplied) over the screen: na * d / 255 + the
// colour's, exactly, for every byte of n pixels.
// (Every step fits 16 bits, so the compiler takes many channels at once, with wider
// registers where the processor has them.)
QUIRK_SPANS void fillRow(Uint8* b, size_t n, const Uint8 add[4], unsigned na) {
    const uint16_t m = uint16_t(na);
    for (size_t i = 0; i < n; ++i, b += 4)
        for (int k = 0; k < 4; ++k) {
            const uint16_t x = uint16_t(m * b[k]);
            b[k] = Uint8(uint16_t(uint16_t(x + 1 + (x >> 8)) >> 8) + add[k]);
        }
}
// The same over pixels as they are copied: a picture and the backdrop over it, in one pass.
QUIRK_SPANS void fillRowFrom(const Uint8* __restrict from, Uint8* __restrict to, size_t n, const Uint8 add[4],
                             unsigned na) {
    const uint16_t m = uint16_t(na);
    for (size_t i = 0; i < n; ++i, from += 4, to += 4)
        for (int k = 0; k < 4; ++k) {
            const uint16_t x = uint16_t(m * from[k]);
            to[k] = Uint8(uint16_t(uint16_t(x + 1 + (x >> 8)) >> 8) + add[k]);
        }
}

bool whole(float v) {
    return v == std::floor(v) && std::abs(v) < 1e8f;
}

// A filled rectangle's colour as fillRow blends it: premultiplied, low byte first.
struct Blend {
    Uint8 add[4];
    unsigned na;
    explicit Blend(SDL_Color c)
        : add{Uint8(c.b * c.a / 255), Uint8(c.g * c.a / 255), Uint8(c.r * c.a / 255), c.a}, na(255u - c.a) {}
    Uint32 over(Uint32 p) const {
        fillRow(reinterpret_cast<Uint8*>(&p), 1, add, na);
        return p;
    }
};

struct FixedPoint {
    int x, y;
};
int cross(FixedPoint a, FixedPoint b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}
// The edge a-b is a top or left one: pixels centred on it are the triangle's.
bool topLeft(FixedPoint a, FixedPoint b, bool clockwise) {
    if (clockwise)
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}
bool sameColour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A triangle as SDL's software renderer fills it: corners cut to whole pixels (kept in
// half pixels), the box of pixels it looks at, cut to the clip, and in each row the pixels
// whose centres are inside or on a top or left edge. The colour at a pixel is the corners'
// weighted by its edge values, each channel rounded down.
struct Triangle {
    FixedPoint d[3];
    SDL_Color c[3];
    int area = 0;                       // the edge values' sum, the same at every pixel
    int bias[3] = {}, step[3] = {};     // step: each edge value's change from a pixel to the next
    int sign = 1;                       // -1: anticlockwise, the edge values turned round
    int x0 = 0, x1 = 0, ya = 0, yb = 0; // the pixels looked at: [x0, x1) x [ya, yb)
    bool uniform = true;

    bool setup(const SDL_Vertex* const t[3], const SDL_Rect& clip) {
        for (int k = 0; k < 3; ++k)
            d[k] = {int(t[k]->position.x) * 2, int(t[k]->position.y) * 2}, c[k] = t[k]->color;
        uniform = sameColour(c[0], c[1]) && sameColour(c[0], c[2]);
        const int signedArea = cross(d[0], d[1], d[2].x, d[2].y);
        if (signedArea == 0)
            return false;
        const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
        const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
        const int rx = minX >> 1, ry = minY >> 1;
        x0 = std::max(rx, clip.x), x1 = std::min(rx + ((maxX - minX) >> 1), clip.x + clip.w);
        ya = std::max(ry, clip.y), yb = std::min(ry + ((maxY - minY) >> 1), clip.y + clip.h);
        if (x0 >= x1 || ya >= yb)
            return false;
        const bool clockwise = signedArea > 0;
        sign = clockwise ? 1 : -1;
        area = std::abs(signedArea);
        bias[0] = topLeft(d[1], d[2], clockwise) ? 0 : -1;
        bias[1] = topLeft(d[2], d[0], clockwise) ? 0 : -1;
        bias[2] = topLeft(d[0], d[1], clockwise) ? 0 : -1;
        step[0] = -sign * (d[2].y - d[1].y) * 2;
        step[1] = -sign * (d[0].y - d[2].y) * 2;
        step[2] = -sign * (d[1].y - d[0].y) * 2;
        return true;
    }
    // Row y's pixels inside: x0 + [lo, hi] (false: none), and the edge values at x0 + lo.
    bool row(int y, int64_t& lo, int64_t& hi, int64_t w[3]) const {
        const int py = y * 2 + 1, px = x0 * 2 + 1;
        const int64_t at[3] = {sign * cross(d[1], d[2], px, py), sign * cross(d[2], d[0], px, py),
                               sign * cross(d[0], d[1], px, py)};
        lo = 0, hi = x1 - x0 - 1;
        // Each edge value changes by a constant per pixel along the row, so the row's pixels
        // inside are worked out at once.
        for (int k = 0; k < 3 && lo <= hi; ++k) {
            const int64_t wk = at[k] + bias[k], sk = step[k];
            if (sk == 0) {
                if (wk < 0)
                    hi = -1;
            } else if (sk > 0) { // wk + sk t >= 0: t >= ceil(-wk / sk)
                const int64_t need = -wk;
                lo = std::max(lo, need <= 0 ? -((-need) / sk) : (need + sk - 1) / sk);
            } else { // t <= floor(wk / -sk)
                const int64_t room = wk, per = -sk;
                hi = std::min(hi, room >= 0 ? room / per : -((-room + per - 1) / per));
            }
        }
        if (lo > hi)
            return false;
        for (int k = 0; k < 3; ++k)
            w[k] = at[k] + step[k] * lo;
        return true;
    }
    // Draws pixels x0 + [from, to) of a row whose edge values at x0 + t0 are w: the corners'
    // colours blended over the screen as SDL blends its triangle (opaque copied, clear skipped).
    void span(Uint32* row, int64_t t0, const int64_t w[3], int64_t from, int64_t to) const {
        if (uniform) {
            const Uint32 colour = Uint32(c[0].a) << 24 | Uint32(c[0].r) << 16 | Uint32(c[0].g) << 8 | c[0].b;
            if (c[0].a == 255)
                std::fill(row + x0 + from, row + x0 + to, colour);
            else if (c[0].a != 0)
                for (int64_t x = from; x < to; ++x)
                    row[x0 + x] = blendOwnLayout(colour, row[x0 + x]);
            return;
        }
        // Each channel's weighted sum changes by a constant per pixel: kept as a quotient and
        // a remainder of the area, so that every pixel is divided exactly without dividing.
        struct Channel {
            int64_t q, r, dq, dr;
        } ch[4];
        const Uint8 SDL_Color::*part[4] = {&SDL_Color::a, &SDL_Color::r, &SDL_Color::g, &SDL_Color::b};
        for (int k = 0; k < 4; ++k) {
            const int64_t c0 = c[0].*part[k], c1 = c[1].*part[k], c2 = c[2].*part[k];
            const int64_t n = (w[0] + step[0] * (from - t0)) * c0 + (w[1] + step[1] * (from - t0)) * c1 +
                              (w[2] + step[2] * (from - t0)) * c2;
            const int64_t dn = step[0] * c0 + step[1] * c1 + step[2] * c2;
            int64_t dq = dn / area, dr = dn % area;
            if (dr < 0)
                dr += area, --dq;
            ch[k] = {n / area, n % area, dq, dr};
        }
        for (int64_t x = from; x < to; ++x) {
            const Uint32 a = Uint32(ch[0].q);
            const Uint32 p = a << 24 | Uint32(ch[1].q) << 16 | Uint32(ch[2].q) << 8 | Uint32(ch[3].q);
            if (a == 255)
                row[x0 + x] = p;
            else if (a != 0)
                row[x0 + x] = blendOwnLayout(p, row[x0 + x]);
            for (Channel& k : ch) {
                k.q += k.dq, k.r += k.dr;
                if (k.r >= area)
                    k.r -= area, ++k.q;
            }
        }
    }
};

// Whether the span routines draw a geometry op as SDL's software renderer does:
// untextured, within range, and small enough that the edge values fit an int.
// `opaque`: every corner is.
bool flatTriangles(const DrawList& list, const DrawOp& op, bool& opaque) {
    if (op.pixels || op.indices % 3 != 0)
        return false;
    const SDL_Vertex* v = list.vertices.data() + op.firstVertex;
    const int* idx = list.indices.data() + op.firstIndex;
    opaque = true;
    for (uint32_t i = 0; i < op.indices; i += 3) {
        if (idx[i] < 0 || idx[i + 1] < 0 || idx[i + 2] < 0 || uint32_t(idx[i]) >= op.vertices ||
            uint32_t(idx[i + 1]) >= op.vertices || uint32_t(idx[i + 2]) >= op.vertices)
            return false;
        const SDL_Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        for (const SDL_Vertex* p : {&a, &b, &c}) {
            if (!(std::abs(p->position.x) < 1e6f && std::abs(p->position.y) < 1e6f))
                return false;
            opaque = opaque && p->color.a == 255;
        }
        // The edge values stay within twice the bounding box's area (in half pixels): as
        // long as that fits an int, both fills compute the same.
        const float ex = 2 * (std::max({a.position.x, b.position.x, c.position.x}) -
                              std::min({a.position.x, b.position.x, c.position.x}) + 2);
        const float ey = 2 * (std::max({a.position.y, b.position.y, c.position.y}) -
                              std::min({a.position.y, b.position.y, c.position.y}) + 2);
        if (2.0 * double(ex) * double(ey) >= 2e9)
            return false;
    }
    return true;
}

// The op's triangles in SDL's software renderer's order and way: it takes each triangle
// with the one before when the two share two corners, make an upright rectangle and have one
// colour, and fills those as a rectangle (`rect(dest, colour)`, blended); the others as
// triangles (`tri(triangle)`, set up for the rows and columns of `clip`).
template <class Tri, class Rect>
void eachPiece(const DrawList& list, const DrawOp& op, const SDL_Rect& clip, Tri&& tri, Rect&& rect) {
    const SDL_Vertex* v = list.vertices.data() + op.firstVertex;
    const int* idx = list.indices.data() + op.firstIndex;
    auto triangle = [&](const int k[3]) {
        const SDL_Vertex* t[3] = {&v[k[0]], &v[k[1]], &v[k[2]]};
        Triangle made;
        if (made.setup(t, clip))
            tri(made);
    };
    auto x = [&](int k) { return v[k].position.x; };
    auto y = [&](int k) { return v[k].position.y; };
    int prev[3] = {-1, -1, -1};
    for (uint32_t i = 0; i < op.indices; i += 3) {
        const int k0 = idx[i], k1 = idx[i + 1], k2 = idx[i + 2];
        if (prev[0] == -1) {
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
            continue;
        }
        int shared = 0;
        for (int p : prev)
            shared += p == k0 || p == k1 || p == k2;
        bool quad = shared == 2;
        int a = -1, b = -1;
        if (quad) {
            // The top-left and bottom-right corners as the renderer picks them, and the third
            // corner of each triangle: both must be right angles of an upright rectangle.
            if (x(k0) <= x(k1) && y(k0) <= y(k1))
                a = x(k0) <= x(k2) && y(k0) <= y(k2) ? k0 : k2;
            else
                a = x(k1) <= x(k2) && y(k1) <= y(k2) ? k1 : k2;
            if (x(k0) >= x(k1) && y(k0) >= y(k1))
                b = x(k0) >= x(k2) && y(k0) >= y(k2) ? k0 : k2;
            else
                b = x(k1) >= x(k2) && y(k1) >= y(k2) ? k1 : k2;
            const int c = k0 != a && k0 != b ? k0 : k1 != a && k1 != b ? k1 : k2;
            const int c2 = prev[0] != a && prev[0] != b   ? prev[0]
                           : prev[1] != a && prev[1] != b ? prev[1]
                                                          : prev[2];
            auto square = [&](int k) {
                return (x(a) == x(k) && y(b) == y(k)) || (y(a) == y(k) && x(b) == x(k));
            };
            quad = square(c) && square(c2) && sameColour(v[a].color, v[b].color) &&
                   sameColour(v[a].color, v[c].color) && sameColour(v[a].color, v[c2].color);
        }
        if (quad) {
            const SDL_FRect d{x(a), y(a), x(b) - x(a), y(b) - y(a)};
            if (d.w != 0 && d.h != 0)
                rect(d, v[k0].color);
            prev[0] = -1;
        } else {
            triangle(prev);
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
        }
    }
    if (prev[0] != -1)
        triangle(prev);
}

} // namespace

BandDrawer::BandDrawer(SDL_Surface* rows, SDL_Renderer* renderer, int y0, int width, int height)
    : rows_(rows), renderer_(renderer), y0_(y0), width_(width), height_(height) {}

BandDrawer::~BandDrawer() {
    for (auto& [_, m] : textures_)
        SDL_DestroyTexture(m.texture);
}

Uint32* BandDrawer::row(int y) const {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(rows_->pixels) +
                                     size_t(y - y0_) * size_t(rows_->pitch));
}

template <class F> void BandDrawer::visible(int y, size_t i, int a, int b, int shift, F&& f) const {
    const Cover* c = &covered_[size_t(y - y0_) * 2];
    int c0[2], c1[2], n = 0;
    for (int k = 0; k < 2; ++k)
        if (c[k].before > i && c[k].x0 < c[k].x1)
            c0[n] = c[k].x0 - shift, c1[n] = c[k].x1 - shift, ++n;
    if (n == 2 && c0[1] < c0[0])
        std::swap(c0[0], c0[1]), std::swap(c1[0], c1[1]);
    for (int k = 0; k < n && a < b; ++k) {
        if (c0[k] > a)
            f(a, std::min(c0[k], b));
        a = std::max(a, c1[k]);
    }
    if (a < b)
        f(a, b);
}

template <class F> void BandDrawer::eachReach(int y, int a, int b, F&& f) const {
    const uint64_t* bits = &reached_[size_t(y - y0_) * size_t(words_)];
    const uint32_t* owner = &owner_[size_t(y - y0_) * size_t(blocks_)];
    auto at = [&](int x) {
        const int k = x / kBlock;
        return owner[k] ? Reach::owned : (bits[k / 64] >> (k % 64)) & 1 ? Reach::reached : Reach::clear;
    };
    while (a < b) {
        const Reach state = at(a);
        int end = (a / kBlock + 1) * kBlock;
        while (end < b && at(end) == state)
            end += kBlock;
        end = std::min(end, b);
        f(a, end, state);
        a = end;
    }
}

void BandDrawer::play(const DrawList& list) {
    ++frame_;
    const SDL_Rect band{0, y0_, std::min(width_, rows_->w), rows_->h};
    clip_ = band;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Each pixel once where it can be: drawing starts at the last thing that covers the
    // whole band with opaque pixels (the sky, a full-screen picture), unclipped.
    size_t start = 0;
    bool clipped = false;
    for (size_t i = 0; i < list.ops.size(); ++i) {
        const DrawOp& op = list.ops[i];
        if (op.kind == DrawOp::Kind::clip)
            clipped = op.clipped;
        else if (!clipped && covers(op))
            start = i;
    }
    plan(list, start);
    for (size_t i = start; i < list.ops.size(); ++i) {
        const DrawOp& op = list.ops[i];
        if (i == start && based_) {
            base(op, i, backdrop_ == kNone ? nullptr : &list.ops[backdrop_]);
            continue;
        }
        switch (op.kind) {
        case DrawOp::Kind::clear: {
            // As the renderer clears: the whole band, whatever the clip.
            const Uint32 p = Uint32(op.colour.a) << 24 | Uint32(op.colour.r) << 16 |
                             Uint32(op.colour.g) << 8 | op.colour.b;
            if (queued_)
                SDL_RenderFlush(renderer_), queued_ = false;
            for (int y = y0_; y < y0_ + rows_->h; ++y)
                std::fill(row(y), row(y) + rows_->w, p);
            break;
        }
        case DrawOp::Kind::sky:
            sky(op.top);
            break;
        case DrawOp::Kind::clip:
            clip_ = band;
            if (op.clipped && !SDL_IntersectRect(&band, &op.clip, &clip_))
                clip_ = {0, y0_, 0, 0};
            SDL_RenderSetClipRect(renderer_, op.clipped ? &op.clip : nullptr);
            break;
        case DrawOp::Kind::copy:
            copy(op, i);
            break;
        case DrawOp::Kind::fill:
            fill(op, i);
            break;
        case DrawOp::Kind::geometry:
            if (op.y1 >= float(y0_) - 1 && op.y0 <= float(y0_ + rows_->h) + 1 && !flat(list, op, i)) {
                viaRenderer(list, op);
            }
            break;
        }
    }
    if (queued_)
        SDL_RenderFlush(renderer_), queued_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Textures of the shared pixels not drawn for a while are freed (their pixels may be gone).
    for (auto it = textures_.begin(); it != textures_.end();)
        if (it->second.lastUsed + 2 < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
}

// The pixels an op draws in the band's rows, as spans f(y, a, b, opaque, fused): `opaque`,
// pixels of its own whatever lies under them; `fused`, such pixels that can take the backdrop
// blended in as they are drawn (copied untinted, or filled with one colour). What the
// renderer draws is given as its rectangle with a margin (it cuts corners its own way).
template <class F> void BandDrawer::spans(const DrawList& list, const DrawOp& op, F&& f) const {
    const int w = std::min(width_, rows_->w), h = rows_->h;
    const SDL_Rect band{0, y0_, w, h};
    auto box = [&](float top, float bottom, float left, float right) {
        const int ya = std::max(int(std::floor(std::max(top, -1e8f))) - 2, y0_),
                  yb = std::min(int(std::ceil(std::min(bottom, 1e8f))) + 2, y0_ + h);
        const int xa = int(std::floor(std::max(left, -1e8f))) - 2,
                  xb = int(std::ceil(std::min(right, 1e8f))) + 2;
        for (int y = ya; y < yb; ++y)
            f(y, xa, xb, false, false);
    };
    auto filled = [&](const SDL_FRect& d, SDL_Color c) { // as rect() fills it
        const int fx = int(d.x), fy = int(d.y), fw = std::max(int(d.w), 1), fh = std::max(int(d.h), 1);
        for (int y = std::max(fy, y0_); y < std::min(fy + fh, y0_ + h); ++y)
            f(y, fx, fx + fw, c.a == 255, c.a == 255);
    };
    switch (op.kind) {
    case DrawOp::Kind::copy: {
        if (!op.pixels || !spanCopied(op))
            return box(op.dest.y, op.dest.y + std::max(op.dest.h, 1.0f), op.dest.x,
                       op.dest.x + std::max(op.dest.w, 1.0f));
        const SDL_Color m = op.colour;
        const bool untinted = m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255;
        const SDL_Surface* s = op.pixels->surface;
        const SDL_Rect src = op.wholeSource ? SDL_Rect{0, 0, s->w, s->h} : op.source;
        const int dx = int(op.dest.x), dy = int(op.dest.y), off = dx - src.x;
        for (int y = std::max(dy, y0_); y < std::min(dy + src.h, y0_ + h); ++y) {
            const size_t v = size_t(src.y + (y - dy));
            for (uint32_t r = op.pixels->rowRuns[v]; r < op.pixels->rowRuns[v + 1]; ++r) {
                const Pixels::Run& run = op.pixels->runs[r];
                const int ra = std::max(int(run.x), src.x),
                          rb = std::min(int(run.x) + int(run.n), src.x + src.w);
                if (ra < rb)
                    f(y, ra + off, rb + off, run.opaque && untinted, run.opaque && untinted);
            }
        }
        return;
    }
    case DrawOp::Kind::fill:
        return filled(op.dest, op.colour);
    case DrawOp::Kind::geometry: {
        bool opaque = false;
        if (!flatTriangles(list, op, opaque)) {
            float left = 1e30f, right = -1e30f;
            for (uint32_t k = 0; k < op.vertices; ++k)
                left = std::min(left, list.vertices[op.firstVertex + k].position.x),
                right = std::max(right, list.vertices[op.firstVertex + k].position.x);
            return box(op.y0, op.y1, left, right);
        }
        eachPiece(
            list, op, band,
            [&](const Triangle& t) {
                const bool solid = t.c[0].a == 255 && t.c[1].a == 255 && t.c[2].a == 255;
                int64_t lo, hi, e[3];
                for (int y = t.ya; y < t.yb; ++y)
                    if (t.row(y, lo, hi, e))
                        f(y, t.x0 + int(lo), t.x0 + int(hi) + 1, solid, solid && t.uniform);
            },
            filled);
        return;
    }
    case DrawOp::Kind::clip:
        return;
    default: // the sky or a clear under a clip
        return box(float(y0_), float(y0_ + h), 0, float(w));
    }
}

// What the ops after the first one drawn do to the band's rows, worked out before drawing:
// - in each row, the widest run of pixels a later op overwrites with pixels of its own
//   (an opaque run of a picture copied, an opaque rectangle or face filled), and the widest
//   over the backdrop: ops before it leave those pixels out;
// - a translucent rectangle over the whole band (the win panel's backdrop) drawn over the
//   first op: the blocks of columns that nothing between reaches take it blended into the
//   first op's pixels as they are drawn, and those that an op between fills wholly with
//   pixels of its own and nothing after it reaches take it as that op draws them; the
//   backdrop itself is drawn only over the rest.
void BandDrawer::plan(const DrawList& list, size_t start) {
    const int w = std::min(width_, rows_->w), h = rows_->h;
    covered_.assign(size_t(h) * 2, Cover{});
    words_ = (w / kBlock + 64) / 64;
    blocks_ = (w + kBlock - 1) / kBlock;
    reached_.assign(size_t(h) * size_t(words_), 0);
    backdrop_ = kNone;
    based_ = false;
    if (list.ops.empty())
        return;
    const DrawOp& first = list.ops[start];
    const SDL_Color m = first.colour;
    based_ = first.kind != DrawOp::Kind::clip && covers(first) &&
             (first.kind != DrawOp::Kind::copy || (m.r == 255 && m.g == 255 && m.b == 255));
    auto offer = [&](int y, int a, int b, size_t i) {
        a = std::max(a, 0), b = std::min(b, w);
        if (a >= b)
            return;
        // Two in each row: the widest of all, and the widest over the backdrop (which the
        // backdrop leaves out too).
        for (int k = 0; k < 2; ++k) {
            if (k == 1 && (backdrop_ == kNone || i < backdrop_))
                break;
            Cover& c = covered_[size_t(y - y0_) * 2 + size_t(k)];
            if (c.before == i && a <= c.x1 && b >= c.x0) // the triangles of one face meet
                c.x0 = std::min(c.x0, a), c.x1 = std::max(c.x1, b);
            else if (b - a >= c.x1 - c.x0)
                c = {a, b, i};
        }
    };
    clipped_.assign(list.ops.size(), 0);
    bool clipped = false;
    for (size_t i = start + 1; i < list.ops.size(); ++i) {
        const DrawOp& op = list.ops[i];
        if (op.kind == DrawOp::Kind::clip) {
            clipped = op.clipped;
            continue;
        }
        clipped_[i] = clipped;
        // The backdrop: the first translucent rectangle over the whole band.
        const int rx = int(op.dest.x), ry = int(op.dest.y);
        const int rw = std::max(int(op.dest.w), 1), rh = std::max(int(op.dest.h), 1);
        if (based_ && backdrop_ == kNone && !clipped && op.kind == DrawOp::Kind::fill && op.colour.a != 255 &&
            rx <= 0 && rx + rw >= w && ry <= y0_ && ry + rh >= y0_ + h) {
            backdrop_ = i;
            continue;
        }
        if (!clipped)
            spans(list, op, [&](int y, int a, int b, bool opaque, bool) {
                if (opaque)
                    offer(y, a, b, i);
            });
    }
    if (!based_ || backdrop_ == kNone)
        return;
    backdropColour_ = list.ops[backdrop_].colour;
    // From the backdrop back to the first op: what the ops after each reach, and the blocks
    // it takes the backdrop into.
    owner_.assign(size_t(h) * size_t(blocks_), 0);
    mine_.resize(reached_.size()), twice_.resize(reached_.size());
    stamp_.assign(size_t(h), kNone);
    // Calls f(word, mask) for the words of a row's bits that blocks k0 ..= k1 fall in.
    auto words = [](int k0, int k1, auto&& f) {
        for (int word = k0 / 64; word <= k1 / 64; ++word) {
            const int lo = std::max(k0 - word * 64, 0), hi = std::min(k1 - word * 64, 63);
            f(word, (hi == 63 ? ~uint64_t(0) : (uint64_t(1) << (hi + 1)) - 1) & ~((uint64_t(1) << lo) - 1));
        }
    };
    for (size_t i = backdrop_ - 1; i > start; --i) {
        const DrawOp& op = list.ops[i];
        if (op.kind == DrawOp::Kind::clip)
            continue;
        int top = y0_ + h, bottom = y0_; // the rows it reaches
        bool fuses = false;
        spans(list, op, [&](int y, int a, int b, bool, bool fused) {
            a = std::max(a, 0), b = std::min(b, w);
            if (a >= b || y < y0_ || y >= y0_ + h)
                return;
            if (stamp_[size_t(y - y0_)] != i) { // a row it had not reached: cleared first
                stamp_[size_t(y - y0_)] = i;
                std::fill_n(&mine_[size_t(y - y0_) * size_t(words_)], words_, 0);
                std::fill_n(&twice_[size_t(y - y0_) * size_t(words_)], words_, 0);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
            fuses = fuses || fused;
            uint64_t* row = &mine_[size_t(y - y0_) * size_t(words_)];
            uint64_t* again = &twice_[size_t(y - y0_) * size_t(words_)];
            words(a / kBlock, (b - 1) / kBlock, [&](int word, uint64_t mask) {
                again[word] |= row[word] & mask; // pieces of one op that share a block
                row[word] |= mask;
            });
        });
        if (fuses && !clipped_[i])
            spans(list, op, [&](int y, int a, int b, bool, bool fused) {
                a = std::max(a, 0), b = std::min(b, w);
                const int k0 = (a + kBlock - 1) / kBlock, k1 = b / kBlock - 1; // blocks wholly inside
                if (!fused || y < y0_ || y >= y0_ + h || k0 > k1)
                    return;
                const size_t at = size_t(y - y0_) * size_t(words_);
                words(k0, k1, [&](int word, uint64_t mask) {
                    for (uint64_t free = mask & ~reached_[at + size_t(word)] & ~twice_[at + size_t(word)];
                         free; free &= free - 1)
                        owner_[size_t(y - y0_) * size_t(blocks_) +
                               size_t(word * 64 + __builtin_ctzll(free))] = uint32_t(i);
                });
            });
        for (int y = top; y < bottom; ++y)
            for (int k = 0; k < words_ && stamp_[size_t(y - y0_)] == i; ++k)
                reached_[size_t(y - y0_) * size_t(words_) + size_t(k)] |=
                    mine_[size_t(y - y0_) * size_t(words_) + size_t(k)];
    }
}

template <class F> void BandDrawer::eachOwned(int y, size_t i, int a, int b, F&& f) const {
    if (backdrop_ == kNone || !based_ || i >= backdrop_) {
        if (a < b)
            f(a, b, false);
        return;
    }
    const uint32_t* owner = &owner_[size_t(y - y0_) * size_t(blocks_)];
    while (a < b) {
        const bool owned = owner[a / kBlock] == i;
        int end = (a / kBlock + 1) * kBlock;
        while (end < b && (owner[end / kBlock] == i) == owned)
            end += kBlock;
        end = std::min(end, b);
        f(a, end, owned);
        a = end;
    }
}

// The first op, over all the band's rows but what a later op covers; where the backdrop
// reaches pixels nothing between has drawn, blended into them at once.
void BandDrawer::base(const DrawOp& op, size_t i, const DrawOp* backdrop) {
    if (queued_)
        SDL_RenderFlush(renderer_), queued_ = false;
    const int w = std::min(width_, rows_->w);
    const Blend over(backdrop ? backdrop->colour : SDL_Color{0, 0, 0, 0});
    const Colour bottom = lerp(op.top, colours::white, 0.75f);
    for (int y = y0_; y < y0_ + rows_->h; ++y) {
        Uint32* to = row(y);
        // Each piece of the row: drawn alone where something between reaches, with the
        // backdrop blended in elsewhere.
        auto pieces = [&](auto&& alone, auto&& blended) {
            visible(y, i, 0, w, 0, [&](int a, int b) {
                if (!backdrop)
                    return alone(a, b);
                eachReach(y, a, b, [&](int pa, int pb, Reach state) {
                    if (state == Reach::reached)
                        alone(pa, pb);
                    else if (state == Reach::clear)
                        blended(pa, pb);
                });
            });
        };
        if (op.kind == DrawOp::Kind::copy) {
            const SDL_Surface* s = op.pixels->surface;
            const SDL_Rect src = op.wholeSource ? SDL_Rect{0, 0, s->w, s->h} : op.source;
            const int dx = int(op.dest.x), dy = int(op.dest.y);
            const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                               size_t(src.y + (y - dy)) * size_t(s->pitch)) +
                               (src.x - dx);
            pieces([&](int a, int b) { std::memcpy(to + a, from + a, size_t(b - a) * 4); },
                   [&](int a, int b) {
                       fillRowFrom(reinterpret_cast<const Uint8*>(from + a), reinterpret_cast<Uint8*>(to + a),
                                   size_t(b - a), over.add, over.na);
                   });
            continue;
        }
        Uint32 p;
        if (op.kind == DrawOp::Kind::sky) {
            const Colour c = lerp(op.top, bottom, float(y) / float(std::max(1, height_ - 1)));
            p = 0xFF000000u | Uint32(byte(c.r)) << 16 | Uint32(byte(c.g)) << 8 | Uint32(byte(c.b));
        } else { // a clear, or an opaque rectangle
            p = Uint32(op.colour.a) << 24 | Uint32(op.colour.r) << 16 | Uint32(op.colour.g) << 8 |
                op.colour.b;
        }
        const Uint32 q = backdrop ? over.over(p) : p;
        pieces([&](int a, int b) { std::fill(to + a, to + b, p); },
               [&](int a, int b) { std::fill(to + a, to + b, q); });
        // As the renderer clears: the whole band's width, however wide the screen.
        if (op.kind == DrawOp::Kind::clear && rows_->w > w)
            std::fill(to + w, to + rows_->w, p);
    }
}

void BandDrawer::sky(Colour top) {
    if (queued_)
        SDL_RenderFlush(renderer_), queued_ = false;
    const Colour bottom = lerp(top, colours::white, 0.75f);
    const int x0 = std::max(clip_.x, 0), x1 = std::min(clip_.x + clip_.w, rows_->w);
    for (int y = std::max(clip_.y, y0_); y < std::min(clip_.y + clip_.h, y0_ + rows_->h); ++y) {
        const Colour c = lerp(top, bottom, float(y) / float(std::max(1, height_ - 1)));
        const Uint32 p = 0xFF000000u | Uint32(byte(c.r)) << 16 | Uint32(byte(c.g)) << 8 | Uint32(byte(c.b));
        std::fill(row(y) + x0, row(y) + x1, p);
    }
}

// On whole pixels at the texture's own size, within it: copied by the own span routines.
bool BandDrawer::spanCopied(const DrawOp& op) const {
    const SDL_Surface* s = op.pixels->surface;
    const SDL_Rect src = op.wholeSource ? SDL_Rect{0, 0, s->w, s->h} : op.source;
    return whole(op.dest.x) && whole(op.dest.y) && float(src.w) == op.dest.w && float(src.h) == op.dest.h &&
           src.x >= 0 && src.y >= 0 && src.x + src.w <= s->w && src.y + src.h <= s->h;
}

void BandDrawer::copy(const DrawOp& op, size_t i) {
    const Pixels* px = op.pixels;
    if (!px)
        return;
    const SDL_Surface* s = px->surface;
    SDL_Rect src = op.wholeSource ? SDL_Rect{0, 0, s->w, s->h} : op.source;
    // Anything else (stretched, in between pixels) through the renderer.
    if (!spanCopied(op)) {
        viaRenderer(DrawList{}, op);
        return;
    }
    if (queued_)
        SDL_RenderFlush(renderer_), queued_ = false;
    const int dx = int(op.dest.x), dy = int(op.dest.y);
    const int x0 = std::max({dx, clip_.x, 0}), x1 = std::min({dx + src.w, clip_.x + clip_.w, rows_->w});
    const int ya = std::max({dy, clip_.y, y0_}),
              yb = std::min({dy + src.h, clip_.y + clip_.h, y0_ + rows_->h});
    if (x0 >= x1 || ya >= yb)
        return;
    const SDL_Color m = op.colour;
    const bool tinted = m.r != 255 || m.g != 255 || m.b != 255 || m.a != 255;
    // The texture's columns shown: [u0, u1); column u lands on the screen's u + off.
    const int u0 = src.x + (x0 - dx), u1 = src.x + (x1 - dx), off = dx - src.x;
    const Blend over(backdropColour_);
    for (int y = ya; y < yb; ++y) {
        const int v = src.y + (y - dy);
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                           size_t(v) * size_t(s->pitch));
        Uint32* to = row(y) + off;
        auto draw = [&](int a, int b) {
            if (tinted) {
                for (int x = a; x < b; ++x)
                    to[x] = blendTinted(from[x], to[x], m.r, m.g, m.b, m.a);
            } else {
                auto* f = reinterpret_cast<const Uint8*>(from + a);
                auto* t = reinterpret_cast<Uint8*>(to + a);
                if (px->premultiplied)
                    blendPremultiplied(f, t, size_t(b - a));
                else if (px->otherLayout)
                    blendRowOtherLayout(f, t, size_t(b - a));
                else
                    blendRowOwnLayout(f, t, size_t(b - a));
            }
        };
        for (uint32_t r = px->rowRuns[size_t(v)]; r < px->rowRuns[size_t(v) + 1]; ++r) {
            const Pixels::Run& run = px->runs[r];
            const int a = std::max(int(run.x), u0), b = std::min(int(run.x) + int(run.n), u1);
            if (a >= b)
                continue;
            auto piece = [&](int pa, int pb) {
                if (!run.opaque || tinted)
                    return draw(pa, pb);
                eachOwned(y, i, pa + off, pb + off, [&](int sa, int sb, bool owned) {
                    if (owned) // the backdrop blended in
                        fillRowFrom(reinterpret_cast<const Uint8*>(from + sa - off),
                                    reinterpret_cast<Uint8*>(to + sa - off), size_t(sb - sa), over.add,
                                    over.na);
                    else
                        std::memcpy(to + sa - off, from + sa - off, size_t(sb - sa) * 4);
                });
            };
            visible(y, i, a, b, off, piece);
        }
    }
}

void BandDrawer::fill(const DrawOp& op, size_t i) {
    rect(op.dest, op.colour, i);
}

void BandDrawer::rect(const SDL_FRect& dest, SDL_Color c, size_t i) {
    // The renderer's rectangle: its corner and size cut to whole pixels, at least one.
    const int rx = int(dest.x), ry = int(dest.y);
    const int rw = std::max(int(dest.w), 1), rh = std::max(int(dest.h), 1);
    const int x0 = std::max({rx, clip_.x, 0}), x1 = std::min({rx + rw, clip_.x + clip_.w, rows_->w});
    const int ya = std::max({ry, clip_.y, y0_}), yb = std::min({ry + rh, clip_.y + clip_.h, y0_ + rows_->h});
    if (x0 >= x1 || ya >= yb)
        return;
    if (queued_)
        SDL_RenderFlush(renderer_), queued_ = false;
    const Uint32 solid = 0xFF000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
    // One pass over the rows, a byte at a time (the compiler does many at once): each
    // channel of the screen scaled by the colour's transparency, plus the colour's own.
    const Blend over(c);
    const bool backdrop = i == backdrop_;
    const Uint32 fused = Blend(backdropColour_).over(solid); // with the backdrop blended in
    for (int y = ya; y < yb; ++y) {
        Uint32* to = row(y);
        auto piece = [&](int pa, int pb) {
            if (c.a != 255)
                return fillRow(reinterpret_cast<Uint8*>(to + pa), size_t(pb - pa), over.add, over.na);
            eachOwned(y, i, pa, pb, [&](int sa, int sb, bool owned) {
                std::fill(to + sa, to + sb, owned ? fused : solid);
            });
        };
        visible(y, i, x0, x1, 0, [&](int a, int b) {
            if (!backdrop)
                return piece(a, b);
            // Blended into the first op already, but where something between reached.
            eachReach(y, a, b, [&](int pa, int pb, Reach state) {
                if (state == Reach::reached)
                    piece(pa, pb);
            });
        });
    }
}

// Triangles (mesh faces, plain turned rectangles, lines) as SDL's software renderer fills
// them (Triangle), the colour blended over the screen as a texture of the screen's layout.
bool BandDrawer::flat(const DrawList& list, const DrawOp& op, size_t i) {
    bool opaque = false;
    if (!flatTriangles(list, op, opaque))
        return false;
    if (queued_)
        SDL_RenderFlush(renderer_), queued_ = false;
    eachPiece(
        list, op, clip_,
        [&](const Triangle& t) {
            if (t.uniform && t.c[0].a == 0)
                return;
            const SDL_Color c = t.c[0];
            const Uint32 colour = Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
            const Uint32 fused = Blend(backdropColour_).over(colour); // with the backdrop blended in
            int64_t lo, hi, w[3];
            for (int y = t.ya; y < t.yb; ++y) {
                if (!t.row(y, lo, hi, w))
                    continue;
                Uint32* to = row(y);
                visible(y, i, int(lo), int(hi) + 1, t.x0, [&](int a, int b) {
                    if (!t.uniform || t.c[0].a != 255)
                        return t.span(to, lo, w, a, b);
                    eachOwned(y, i, t.x0 + a, t.x0 + b, [&](int sa, int sb, bool owned) {
                        std::fill(to + sa, to + sb, owned ? fused : colour);
                    });
                });
            }
        },
        [&](const SDL_FRect& d, SDL_Color c) { rect(d, c, i); });
    return true;
}

bool BandDrawer::covers(const DrawOp& op) const {
    if (op.kind == DrawOp::Kind::clear || op.kind == DrawOp::Kind::sky)
        return true;
    const int w = std::min(width_, rows_->w);
    if (op.kind == DrawOp::Kind::fill) // an opaque rectangle, cut to whole pixels as fill() cuts it
        return op.colour.a == 255 && int(op.dest.x) <= 0 &&
               int(op.dest.x) + std::max(int(op.dest.w), 1) >= w && int(op.dest.y) <= y0_ &&
               int(op.dest.y) + std::max(int(op.dest.h), 1) >= y0_ + rows_->h;
    if (op.kind != DrawOp::Kind::copy || !op.pixels || op.colour.a != 255 || !spanCopied(op))
        return false;
    const Pixels& p = *op.pixels;
    const SDL_Rect src = op.wholeSource ? SDL_Rect{0, 0, p.surface->w, p.surface->h} : op.source;
    const int dx = int(op.dest.x), dy = int(op.dest.y);
    if (dx > 0 || dx + src.w < w || dy > y0_ || dy + src.h < y0_ + rows_->h)
        return false;
    if (p.opaque)
        return true;
    // A picture larger than the screen may be opaque where it shows: each row one opaque run.
    const int u0 = src.x - dx, u1 = u0 + w;
    for (int y = y0_; y < y0_ + rows_->h; ++y) {
        const size_t v = size_t(src.y + (y - dy));
        bool shown = false;
        for (uint32_t r = p.rowRuns[v]; r < p.rowRuns[v + 1] && !shown; ++r)
            shown = p.runs[r].opaque && p.runs[r].x <= u0 && p.runs[r].x + p.runs[r].n >= u1;
        if (!shown)
            return false;
    }
    return true;
}

SDL_Texture* BandDrawer::textureOf(const Pixels& p) {
    if (auto it = textures_.find(p.id); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // In the layout the pixels came in, so that the renderer blends them as it did.
    std::lock_guard lock(makeLock());
    SDL_Surface* s = p.surface;
    SDL_Surface* converted =
        p.otherLayout ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, converted ? converted : s);
    if (converted)
        SDL_FreeSurface(converted);
    if (!t)
        return nullptr;
    textures_[p.id] = {t, frame_};
    return t;
}

void BandDrawer::viaRenderer(const DrawList& list, const DrawOp& op) {
    SDL_Texture* t = op.pixels ? textureOf(*op.pixels) : nullptr;
    if (op.pixels && !t)
        return;
    if (t)
        SDL_SetTextureBlendMode(t, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (op.kind == DrawOp::Kind::copy) {
        SDL_SetTextureColorMod(t, op.colour.r, op.colour.g, op.colour.b);
        SDL_SetTextureAlphaMod(t, op.colour.a);
        SDL_RenderCopyF(renderer_, t, op.wholeSource ? nullptr : &op.source, &op.dest);
    } else {
        if (t)
            SDL_SetTextureColorMod(t, 255, 255, 255), SDL_SetTextureAlphaMod(t, 255);
        SDL_RenderGeometry(renderer_, t, list.vertices.data() + op.firstVertex, int(op.vertices),
                           list.indices.data() + op.firstIndex, int(op.indices));
    }
    queued_ = true;
}

void headlessHints() {
    // Screenshots and drawing tests use a software renderer on a plain surface and never
    // start the video subsystem, so they need no display. Stretched sprites are filtered.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
}

size_t Painter::TextKeyHash::operator()(const TextKey& k) const {
    size_t h = std::hash<std::string>()(k.text);
    h = h * 31 + std::hash<std::string>()(k.font);
    h = h * 31 + size_t(k.size);
    h = h * 31 + size_t(k.wrap);
    return h * 31 + size_t(k.align);
}

Painter::Painter(SDL_Renderer* renderer, int width, int height, bool logs)
    : renderer_(renderer), width_(width), height_(height), logs_(logs) {
    std::lock_guard lock(makeLock());
    if (!TTF_WasInit())
        TTF_Init();
    SDL_RendererInfo info;
    recording_ = !renderer;
    software_ =
        recording_ || (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
}

Painter::~Painter() {
    for (auto& [_, s] : sprites_)
        for (auto& [__, t] : s.sizes)
            release(t);
    for (auto& [_, t] : rounded_)
        release(t);
    for (auto& [_, t] : texts_)
        release(t);
    for (auto& [_, t] : turned_)
        release(t);
    for (auto& [_, t] : tinted_)
        release(t);
    for (auto& [_, t] : stretched_)
        release(t);
    release(sphere_);
    release(gradient_);
    std::lock_guard lock(makeLock());
    for (auto& [_, f] : fonts_)
        TTF_CloseFont(f);
}

size_t keptTextureBytes() {
    return keptBytes.load();
}
size_t textureBudget() {
    return budgetBytes.load();
}
void setTextureBudget(size_t bytes) {
    budgetBytes = bytes;
}

Painter::Texture Painter::makeTexture(SDL_Surface* s, bool keepPixels, bool otherLayout) {
    Texture t;
    t.w = s->w, t.h = s->h, t.lastUsed = frame_, t.id = ++textureSerial;
    if (recording_) {
        // The pixels themselves, drawn by the bands' own span routines.
        t.opaque = opaqueSurface(s);
        t.px = makePixels(s);
        if (t.px && otherLayout)
            t.px->otherLayout = true;
        if (t.px)
            t.bytes = bytesOf(t.px->surface) + t.px->runs.size() * sizeof(Pixels::Run) +
                      t.px->rowRuns.size() * sizeof(uint32_t);
        keptBytes += t.bytes;
        return t;
    }
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (t.texture)
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    t.opaque = t.texture && opaqueSurface(s);
    if (keepPixels && software_ && t.texture && s->format->format == SDL_PIXELFORMAT_ARGB8888)
        t.pixels = s;
    else if (keepPixels && software_ && t.texture)
        t.pixels = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (t.texture)
        t.bytes = size_t(t.w) * size_t(t.h) * 4 + bytesOf(t.pixels);
    keptBytes += t.bytes;
    if (t.pixels != s)
        SDL_FreeSurface(s);
    return t;
}

// An opaque texture drawn without fading is copied: blending it would give the same pixels,
// at several times the cost of a copy.
bool Painter::blends(const Texture& t, float alpha) {
    return !(t.opaque && byte(alpha) == 255);
}

void Painter::copy(Texture& t, const SDL_Rect* source, const SDL_FRect& dest, Colour colour, float alpha) {
    if (!recording_) {
        tint(t.texture, colour);
        SDL_SetTextureBlendMode(t.texture, blends(t, alpha) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, t.texture, source, &dest);
        return;
    }
    DrawOp op;
    op.kind = DrawOp::Kind::copy;
    op.pixels = t.px;
    op.blend = blends(t, alpha);
    op.wholeSource = !source;
    if (source)
        op.source = *source;
    op.dest = dest;
    op.colour = {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
    // Stretched: SDL's renderer cuts the rectangle to whole pixels, stretches the part to
    // it, then copies that as it copies a texture of its own size. The stretch is made once
    // and kept while it is drawn, for all bands. (Under a clip rectangle the renderer
    // stretches only the part that shows: left to it.)
    const SDL_Rect part = source ? *source : SDL_Rect{0, 0, t.w, t.h};
    const int w = int(dest.w), h = int(dest.h);
    if (t.px && !clipping_ && (w != part.w || h != part.h)) {
        if (w <= 0 || h <= 0)
            return;
        if (Pixels* p = stretched(t, part, w, h)) {
            op.pixels = p;
            op.wholeSource = true;
            op.dest = {float(int(dest.x)), float(int(dest.y)), float(w), float(h)};
        }
    }
    // Tinted: the tint is worked into a copy of the pixels once, kept while it is drawn,
    // where the bands copy it themselves (on whole pixels at its own size).
    const SDL_Color m = op.colour;
    if (op.pixels && (m.r != 255 || m.g != 255 || m.b != 255 || m.a != 255)) {
        const SDL_Surface* ps = op.pixels->surface;
        const SDL_Rect from = op.wholeSource ? SDL_Rect{0, 0, ps->w, ps->h} : op.source;
        const bool copied = whole(op.dest.x) && whole(op.dest.y) && float(from.w) == op.dest.w &&
                            float(from.h) == op.dest.h && from.x >= 0 && from.y >= 0 &&
                            from.x + from.w <= ps->w && from.y + from.h <= ps->h;
        if (copied)
            if (Pixels* p = tintedPixels(*op.pixels, m)) {
                op.pixels = p;
                op.colour = {255, 255, 255, 255};
            }
    }
    list_.ops.push_back(op);
}

void Painter::triangles(Texture* t, const SDL_Vertex* v, int n, const int* indices, int m, float alpha) {
    if (!recording_) {
        if (t) {
            tint(t->texture, colours::white);
            SDL_SetTextureBlendMode(t->texture, blends(*t, alpha) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        }
        SDL_RenderGeometry(renderer_, t ? t->texture : nullptr, v, n, indices, m);
        return;
    }
    DrawOp op;
    op.kind = DrawOp::Kind::geometry;
    op.pixels = t ? t->px : nullptr;
    op.blend = !t || blends(*t, alpha);
    op.firstVertex = uint32_t(list_.vertices.size()), op.vertices = uint32_t(n);
    op.firstIndex = uint32_t(list_.indices.size()), op.indices = uint32_t(m);
    op.y0 = 1e30f, op.y1 = -1e30f;
    for (int i = 0; i < n; ++i) {
        op.y0 = std::min(op.y0, v[i].position.y), op.y1 = std::max(op.y1, v[i].position.y);
        list_.vertices.push_back(v[i]);
    }
    list_.indices.insert(list_.indices.end(), indices, indices + m);
    list_.ops.push_back(op);
}

void Painter::fillRect(const SDL_FRect& dest, SDL_Color colour) {
    if (!recording_) {
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer_, &dest);
        return;
    }
    DrawOp op;
    op.kind = DrawOp::Kind::fill;
    op.dest = dest;
    op.colour = colour;
    list_.ops.push_back(op);
}

Pixels* Painter::tintedPixels(const Pixels& p, SDL_Color m) {
    const auto key = std::make_pair(p.id, Uint32(m.r) << 24 | Uint32(m.g) << 16 | Uint32(m.b) << 8 | m.a);
    if (auto it = tinted_.find(key); it != tinted_.end()) {
        it->second.lastUsed = frame_;
        return it->second.px;
    }
    const SDL_Surface* from = p.surface;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    for (int y = 0; y < from->h; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                          size_t(y) * size_t(from->pitch));
        auto* dst =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + size_t(y) * size_t(out->pitch));
        for (int x = 0; x < from->w; ++x) {
            // The renderer's tint: colour and alpha multiplied, the colour then by the alpha.
            const Uint32 s = src[x], a = (s >> 24) * m.a / 255;
            Uint32 r = ((s >> 16) & 255) * m.r / 255, g = ((s >> 8) & 255) * m.g / 255,
                   b = (s & 255) * m.b / 255;
            if (a < 255)
                r = r * a / 255, g = g * a / 255, b = b * a / 255;
            dst[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    Texture t;
    t.w = from->w, t.h = from->h, t.lastUsed = frame_, t.id = ++textureSerial;
    t.px = makePixels(out);
    if (!t.px)
        return nullptr;
    t.px->premultiplied = true;
    t.bytes = bytesOf(t.px->surface) + t.px->runs.size() * sizeof(Pixels::Run);
    keptBytes += t.bytes;
    return (tinted_[key] = t).px;
}

Pixels* Painter::stretched(Texture& t, const SDL_Rect& part, int w, int h) {
    const auto key = std::make_tuple(t.id, part.x, part.y, part.w, part.h, w, h);
    if (auto it = stretched_.find(key); it != stretched_.end()) {
        it->second.lastUsed = frame_;
        return it->second.px;
    }
    if (int64_t(w) * h > int64_t(width_) * height_ * 2 || part.x < 0 || part.y < 0 || part.w <= 0 ||
        part.h <= 0 || part.x + part.w > t.w || part.y + part.h > t.h)
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    SDL_Rect from = part;
    if (SDL_SoftStretchLinear(t.px->surface, &from, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    Texture s;
    s.w = w, s.h = h, s.lastUsed = frame_, s.id = ++textureSerial;
    s.px = makePixels(out);
    if (!s.px)
        return nullptr;
    s.px->otherLayout = t.px->otherLayout; // the renderer stretches in the texture's own layout
    s.bytes = bytesOf(s.px->surface) + s.px->runs.size() * sizeof(Pixels::Run);
    keptBytes += s.bytes;
    return (stretched_[key] = s).px;
}

void Painter::clipTo(const SDL_Rect* rect) {
    clipping_ = rect != nullptr;
    if (!recording_) {
        SDL_RenderSetClipRect(renderer_, rect);
        return;
    }
    DrawOp op;
    op.kind = DrawOp::Kind::clip;
    op.clipped = rect != nullptr;
    if (rect)
        op.clip = *rect;
    list_.ops.push_back(op);
}

void Painter::release(Texture& t) {
    if (t.ok()) {
        for (auto it = turned_.begin(); it != turned_.end();)
            if (std::get<0>(it->first) == t.id) {
                destroy(it->second.texture);
                freePixels(it->second.px);
                keptBytes -= it->second.bytes;
                it = turned_.erase(it);
            } else {
                ++it;
            }
    }
    if (t.ok()) {
        for (auto it = stretched_.begin(); it != stretched_.end();)
            if (std::get<0>(it->first) == t.id) {
                freePixels(it->second.px);
                keptBytes -= it->second.bytes;
                it = stretched_.erase(it);
            } else {
                ++it;
            }
    }
    destroy(t.texture);
    freePixels(t.px);
    t.px = nullptr;
    if (t.pixels)
        SDL_FreeSurface(t.pixels);
    t.pixels = nullptr;
    keptBytes -= t.bytes;
    t.bytes = 0;
}

Painter::Texture* Painter::turned(Texture& tex, int w, int h, int degrees, int flip) {
    degrees = ((degrees % 360) + 360) % 360;
    const auto key = std::make_tuple(tex.id, w, h, degrees, flip);
    if (auto it = turned_.find(key); it != turned_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    std::lock_guard lock(makeLock());
    SDL_Surface* from = tex.px ? tex.px->surface : tex.pixels;
    if (!from && tex.from) { // a sprite: its decoded pixels, shared by the bands
        std::string why;
        SDL_Surface* d =
            decodeSprite(tex.from->file, tex.from->bytes, tex.from->svg, tex.fromW, tex.fromH, why);
        if (d && d->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* c = SDL_ConvertSurfaceFormat(d, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(d);
            d = c;
        }
        from = d;
    }
    if (!from)
        return nullptr;
    SDL_Surface* s = turnSurface(from, w, h, degrees, flip);
    if (from != tex.pixels && !(tex.px && from == tex.px->surface))
        SDL_FreeSurface(from);
    if (!s)
        return nullptr;
    Texture t = makeTexture(s, false);
    if (!t.ok())
        return nullptr;
    return &(turned_[key] = t);
}

// [SECTION] The frame

void Painter::draw(Game& game) {
    ++frame_;
    ++stats_.frames;
    keepWithinBudget();
    // Stretches are kept only while they are drawn frame after frame (a pop stretches its
    // panel to a new size every frame).
    auto dropUnused = [&](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();)
            if (it->second.lastUsed + 2 < frame_) {
                release(it->second);
                it = cache.erase(it);
            } else {
                ++it;
            }
    };
    dropUnused(tinted_); // before the stretches they may be made from
    dropUnused(stretched_);
    // Recording, the frame is first walked noting the sprite textures it misses; those are
    // made side by side (a full-screen picture rasterises in tens of milliseconds), then the
    // frame is walked again to be drawn. A frame that misses none is drawn by the first walk.
    collecting_ = recording_;
    paint(game);
    collecting_ = false;
    for (auto it = guessed_.rbegin(); it != guessed_.rend(); ++it)
        (*it)->recentRasters.pop_back();
    guessed_.clear();
    if (!wanted_.empty()) {
        makeWanted();
        paint(game);
        for (Wanted& w : wanted_)
            release(w.made); // made, then not drawn after all
        wanted_.clear();
    }
    if (frame_ % 60 == 0)
        evict();
}

void Painter::paint(Game& game) {
    list_.clear();
    clipping_ = false;
    if (!recording_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    background(game);
    world(game);
    canvases(game);
    banner(game);
}

// The advertising layer's banner, over everything at the bottom of the screen.
void Painter::banner(Game& game) {
    const auto b = ads::currentBanner();
    if (!b)
        return;
    Texture* tex = spriteTexture(game, b->sprite, int(std::lround(b->size.x)), int(std::lround(b->size.y)));
    if (!tex)
        return;
    const SDL_FRect dst{b->min.x, float(height_) - b->min.y - b->size.y, b->size.x, b->size.y};
    copy(*tex, nullptr, dst, colours::white, 1);
    // The "Ad" marker in the banner's top-left corner, so that no one takes the banner for
    // part of the game: a white badge with a dark label (11:1).
    const float bw = 92, bh = 56, inset = 10;
    const Vec2 centre{dst.x + inset + bw / 2, dst.y + inset + bh / 2};
    if (Texture* badge = roundedRect(int(bw), int(bh), 16, colours::white))
        quad(*badge, centre, bw, bh, 0, SDL_FLIP_NONE, colours::white);
    Text mark;
    mark.text = "Ad";
    mark.font = "title";
    mark.fontSize = 40;
    if (Texture* label = textTexture(mark, mark.fontSize, 0))
        quad(*label, centre, float(label->w), float(label->h), 0, SDL_FLIP_NONE, colours::white);
}

void Painter::background(Game&) {
    Camera* cam = mainCamera();
    if (!cam || !cam->enabled()) {
        if (recording_) {
            DrawOp op;
            op.kind = DrawOp::Kind::clear;
            op.colour = {0, 0, 0, 255};
            list_.ops.push_back(op);
            return;
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        return;
    }
    // A soft vertical gradient: the camera's colour at the top, lighter at the bottom
    // (the default sky goes from #CFEFFF to #F4FBFF).
    const Colour top = cam->background;
    if (recording_) { // each band fills its own rows, one colour a row
        DrawOp op;
        op.kind = DrawOp::Kind::sky;
        op.top = top;
        list_.ops.push_back(op);
        return;
    }
    const int y0 = 0, y1 = height_;
    if (y1 <= y0)
        return;
    if (!gradient_.texture || !(gradientColour_ == top) || gradient_.h != y1 - y0) {
        release(gradient_);
        gradientColour_ = top;
        gradient_.h = y1 - y0;
        const Colour bottom = lerp(top, colours::white, 0.75f);
        // As wide as the screen, so that it is copied unscaled (a software renderer's
        // stretch costs more than the copy).
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s)
            return;
        for (int y = y0; y < y1; ++y) {
            const Colour c = lerp(top, bottom, float(y) / float(std::max(1, height_ - 1)));
            const Uint32 p =
                0xFF000000u | Uint32(byte(c.r)) << 16 | Uint32(byte(c.g)) << 8 | Uint32(byte(c.b));
            Uint32* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + size_t(y - y0) * size_t(s->pitch));
            std::fill(row, row + width_, p);
        }
        gradient_.texture = SDL_CreateTextureFromSurface(renderer_, s);
        gradient_.bytes = gradient_.texture ? bytesOf(s) : 0;
        keptBytes += gradient_.bytes;
        SDL_FreeSurface(s);
        if (gradient_.texture)
            SDL_SetTextureBlendMode(gradient_.texture, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect rows{0, y0, width_, y1 - y0};
    if (gradient_.texture)
        SDL_RenderCopy(renderer_, gradient_.texture, nullptr, &rows);
}

// World renderers draw by sorting order, then farthest first, then in tree order.
void Painter::world(Game& game) {
    Camera* cam = mainCamera();
    if (!cam)
        return;
    struct Item {
        int order;
        float depth;
        size_t seq;
        Component* c;
        int kind; // 0 sprite, 1 line, 2 mesh
    };
    std::vector<Item> items;
    size_t seq = 0;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeInScene())
            return;
        for (size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.component(i);
            if (!c->enabled())
                continue;
            if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
                if (!s->sprite.empty())
                    items.push_back(
                        {s->sortingOrder, cam->worldToScreen(o.transform().position()).z, seq++, c, 0});
            } else if (auto* l = dynamic_cast<LineRenderer*>(c)) {
                if (l->points.size() >= 2)
                    items.push_back({l->sortingOrder, cam->worldToScreen(l->points[0]).z, seq++, c, 1});
            } else if (dynamic_cast<MeshRenderer*>(c)) {
                items.push_back({0, cam->worldToScreen(o.transform().position()).z, seq++, c, 2});
            }
        }
        for (size_t i = 0; i < o.childCount(); ++i)
            walk(*o.child(i));
    };
    for (auto& root : game.roots())
        walk(*root);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order)
            return a.order < b.order;
        if (a.depth != b.depth)
            return a.depth > b.depth;
        return a.seq < b.seq;
    });
    for (const Item& it : items) {
        if (it.kind == 0)
            sprite(game, *static_cast<SpriteRenderer*>(it.c));
        else if (it.kind == 1)
            line(*static_cast<LineRenderer*>(it.c));
        else
            mesh(*static_cast<MeshRenderer*>(it.c));
    }
}

// Canvases draw above the world in sorting order (ties in tree order); the elements of
// a canvas draw in tree order, so children cover their parents.
void Painter::canvases(Game& game) {
    struct Entry {
        int order;
        size_t seq;
        GameObject* root;
    };
    std::vector<Entry> list;
    size_t seq = 0;
    std::function<void(GameObject&)> find = [&](GameObject& o) {
        if (!o.activeInScene())
            return;
        if (auto* cv = o.get<Canvas>(); cv && cv->enabled())
            list.push_back({cv->sortingOrder, seq++, &o});
        for (size_t i = 0; i < o.childCount(); ++i)
            find(*o.child(i));
    };
    for (auto& root : game.roots())
        find(*root);
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });

    // A popping element draws itself and its children through its pop; below it, an
    // element with a pop of its own (a backdrop that only fades in) follows that one.
    const double now = game.clock();
    std::function<void(GameObject&, bool, PopLook)> drawTree = [&](GameObject& o, bool isRoot, PopLook look) {
        if (!o.activeInScene())
            return;
        if (!isRoot && o.get<Canvas>())
            return; // a canvas of its own, drawn in its turn
        if (auto* p = o.get<Pop>(); p && p->enabled()) {
            look = {};
            if (p->popping(now)) {
                look.centre = Vec2(o.transform().position());
                look.k = p->scaleAt(now);
                look.alpha = p->alphaAt(now);
            }
        }
        pop_ = look;
        for (size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.component(i);
            if (!c->enabled())
                continue;
            if (auto* im = dynamic_cast<Image*>(c))
                image(game, *im);
            else if (auto* tx = dynamic_cast<Text*>(c))
                text(*tx);
        }
        for (size_t i = 0; i < o.childCount(); ++i)
            drawTree(*o.child(i), false, look);
    };
    for (const Entry& e : list)
        drawTree(*e.root, true, PopLook{});
    pop_ = {};
}

// [SECTION] World renderers

void Painter::sprite(Game& game, const SpriteRenderer& r) {
    Camera* cam = mainCamera();
    SpriteSource* src = spriteSource(game, r.sprite.resource);
    if (!src || r.color.a <= 0)
        return;
    const Transform& t = r.transform();
    const Vec2 size =
        (r.size.x != 0 || r.size.y != 0) ? r.size : Vec2(float(src->nativeW), float(src->nativeH)) / 100.0f;
    const Vec3 scale = t.lossyScale();
    const Quat q = t.rotation();
    const Vec3 p = t.position();
    const Vec3 c = cam->worldToScreen(p);
    if (!cam->orthographic() && c.z <= cam->nearClip)
        return;
    // The sprite's own axes on screen (y up): their lengths are its size, their turn its
    // rotation, and a mirrored pair (negative scale) flips it.
    const Vec3 rw = q * Vec3(scale.x * size.x * 0.5f, 0, 0);
    const Vec3 uw = q * Vec3(0, scale.y * size.y * 0.5f, 0);
    const Vec2 R = Vec2(cam->worldToScreen(p + rw) - cam->worldToScreen(p - rw));
    const Vec2 U = Vec2(cam->worldToScreen(p + uw) - cam->worldToScreen(p - uw));
    const float w = glm::length(R), h = glm::length(U);
    if (w < 0.5f || h < 0.5f)
        return;
    const bool mirrored = R.x * U.y - R.y * U.x < 0;
    const float turn = mirrored ? std::atan2(-R.y, -R.x) : std::atan2(R.y, R.x);
    int flip = SDL_FLIP_NONE;
    if (mirrored != r.flipX)
        flip |= SDL_FLIP_HORIZONTAL;
    if (r.flipY)
        flip |= SDL_FLIP_VERTICAL;

    const Vec2 centre{c.x, float(height_) - c.y};
    // A band makes no texture for a sprite outside its rows. (SVGs are rasterised at sizes
    // chosen from the sizes drawn lately, which every band must see alike.)
    if (!src->svg && outside(centre, w, h))
        return;
    Texture* tex = spriteTexture(game, r.sprite.resource, int(std::lround(w)), int(std::lround(h)));
    if (!tex)
        return;
    quad(*tex, centre, w, h, -glm::degrees(turn), flip, r.color);
}

bool Painter::outside(Vec2 centre, float w, float h) const {
    const float reach = 0.5f * std::sqrt(w * w + h * h) + 1;
    return centre.y + reach < 0 || centre.y - reach > float(height_) || centre.x + reach < 0 ||
           centre.x - reach > float(width_);
}

void Painter::quad(Texture& tex, Vec2 centre, float w, float h, float degrees, int flip, Colour colour) {
    if (outside(centre, w, h))
        return; // wholly outside what is shown
    const float turn = std::remainder(degrees, 360.0f);
    if (std::abs(turn) < 0.01f && flip == SDL_FLIP_NONE) {
        // Upright: a plain copy on whole pixels, unscaled when the texture has the drawn
        // size (the software renderer's fastest path).
        if (std::abs(w - float(tex.w)) < 0.5f)
            w = float(tex.w);
        if (std::abs(h - float(tex.h)) < 0.5f)
            h = float(tex.h);
        const SDL_FRect dst{std::round(centre.x - w * 0.5f), std::round(centre.y - h * 0.5f), w, h};
        if (w > float(2 * width_) || h > float(2 * height_)) {
            // Far larger than the screen: copy only the part that shows. (The software
            // renderer scales through a surface of the whole destination's size.)
            const float x0 = std::max(dst.x, 0.0f), x1 = std::min(dst.x + dst.w, float(width_));
            const float y0 = std::max(dst.y, 0.0f);
            const float y1 = std::min(dst.y + dst.h, float(height_));
            if (x1 <= x0 || y1 <= y0)
                return;
            const float kx = float(tex.w) / dst.w, ky = float(tex.h) / dst.h;
            const SDL_Rect src{int((x0 - dst.x) * kx), int((y0 - dst.y) * ky),
                               std::max(1, int(std::ceil((x1 - x0) * kx))),
                               std::max(1, int(std::ceil((y1 - y0) * ky)))};
            const SDL_FRect part{x0, y0, x1 - x0, y1 - y0};
            copy(tex, &src, part, colour, colour.a);
            return;
        }
        copy(tex, nullptr, dst, colour, colour.a);
        return;
    }
    if (software_ && (tex.pixels || tex.px || tex.from) && w <= float(kMaxTextureSide) &&
        h <= float(kMaxTextureSide)) {
        if (Texture* t =
                turned(tex, int(std::lround(w)), int(std::lround(h)), int(std::lround(turn)), flip)) {
            const SDL_FRect dst{std::round(centre.x - float(t->w) * 0.5f),
                                std::round(centre.y - float(t->h) * 0.5f), float(t->w), float(t->h)};
            copy(*t, nullptr, dst, colour, colour.a);
        }
        return;
    }
    // Turned or mirrored: two textured triangles (screen y runs down, so positive degrees
    // turn clockwise as seen).
    const float a = glm::radians(turn), cs = std::cos(a), sn = std::sin(a);
    const float u0 = (flip & SDL_FLIP_HORIZONTAL) ? 1.0f : 0.0f,
                v0 = (flip & SDL_FLIP_VERTICAL) ? 1.0f : 0.0f;
    const SDL_Color col = sdlColour(colour);
    SDL_Vertex v[4];
    const float corner[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int k = 0; k < 4; ++k) {
        const float x = corner[k][0] * w, y = corner[k][1] * h;
        v[k].position = {centre.x + x * cs - y * sn, centre.y + x * sn + y * cs};
        v[k].color = col;
        v[k].tex_coord = {corner[k][0] < 0 ? u0 : 1 - u0, corner[k][1] < 0 ? v0 : 1 - v0};
    }
    static const int order[6] = {0, 1, 2, 0, 2, 3}; // the vertices carry the colour
    triangles(&tex, v, 4, order, 6, colour.a);
}

void Painter::line(const LineRenderer& r) {
    Camera* cam = mainCamera();
    std::vector<Vec2> pts;
    std::vector<float> along; // distance along the line, for the colour gradient
    float total = 0, depth = 0;
    for (size_t i = 0; i < r.points.size(); ++i) {
        const Vec3 s = cam->worldToScreen(r.points[i]);
        if (!cam->orthographic() && s.z <= cam->nearClip)
            return;
        if (i > 0)
            total += glm::length(r.points[i] - r.points[i - 1]);
        pts.push_back({s.x, float(height_) - s.y});
        along.push_back(total);
        depth += s.z;
    }
    depth /= float(pts.size());
    const float half = r.width * pixelsPerUnit(*cam, depth, height_) * 0.5f;
    if (half <= 0)
        return;
    auto colourAt = [&](size_t i) {
        return lerp(r.startColor, r.endColor, total > 0 ? along[i] / total : 0);
    };

    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 d = pts[i + 1] - pts[i];
        const float len = glm::length(d);
        if (len < 1e-3f)
            continue;
        const Vec2 n = Vec2(-d.y, d.x) / len * half;
        const int b = int(v.size());
        v.push_back(vertex(pts[i] + n, colourAt(i)));
        v.push_back(vertex(pts[i] - n, colourAt(i)));
        v.push_back(vertex(pts[i + 1] + n, colourAt(i + 1)));
        v.push_back(vertex(pts[i + 1] - n, colourAt(i + 1)));
        idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
    // Round joints where segments meet, so bends have no notches.
    constexpr int kFan = 12;
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        const int centre = int(v.size());
        const Colour c = colourAt(i);
        v.push_back(vertex(pts[i], c));
        for (int k = 0; k < kFan; ++k) {
            const float a = float(k) * 6.2831853f / kFan;
            v.push_back(vertex(pts[i] + Vec2(std::cos(a), std::sin(a)) * half, c));
            idx.insert(idx.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % kFan});
        }
    }
    if (!idx.empty())
        triangles(nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()), 1);
}

// Spheres are shaded discs; boxes are their camera-facing faces, lit from the upper left.
void Painter::mesh(const MeshRenderer& r) {
    Camera* cam = mainCamera();
    const Transform& t = r.transform();
    const Vec3 p = t.position();
    const Vec3 scale = glm::abs(t.lossyScale());
    const Vec3 c = cam->worldToScreen(p);
    if (!cam->orthographic() && c.z <= cam->nearClip)
        return;
    if (r.color.a <= 0)
        return;
    if (r.shape != "box") {
        const float radius = 0.5f * std::max({scale.x, scale.y, scale.z}) * pixelsPerUnit(*cam, c.z, height_);
        if (radius < 0.5f)
            return;
        Texture* disc = sphereDisc();
        if (!disc)
            return;
        quad(*disc, {c.x, float(height_) - c.y}, radius * 2, radius * 2, 0, SDL_FLIP_NONE, r.color);
        return;
    }
    const Quat q = t.rotation();
    const Vec3 axes[3] = {q * Vec3(1, 0, 0), q * Vec3(0, 1, 0), q * Vec3(0, 0, 1)};
    const Vec3 half = scale * 0.5f;
    const Vec3 light = glm::normalize(Vec3(0.4f, -0.7f, 1.0f)); // the way light travels
    const Vec3 camPos = cam->transform().position();
    const Vec3 camFwd = cam->transform().forward();
    struct Face {
        float depth;
        SDL_Vertex v[4];
    };
    std::vector<Face> faces;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const Vec3 n = axes[axis] * sign;
            const Vec3 centre = p + n * half[axis];
            const Vec3 view = cam->orthographic() ? camFwd : centre - camPos;
            if (glm::dot(n, view) >= 0)
                continue; // faces away
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const Vec3 u = axes[ua] * half[ua], w = axes[va] * half[va];
            const float shade = 0.45f + 0.55f * std::max(0.0f, glm::dot(n, -light));
            const Colour col{r.color.r * shade, r.color.g * shade, r.color.b * shade, r.color.a};
            Face f{};
            const Vec3 corners[4] = {centre - u - w, centre + u - w, centre + u + w, centre - u + w};
            float depth = 0;
            for (int k = 0; k < 4; ++k) {
                const Vec3 s = cam->worldToScreen(corners[k]);
                f.v[k] = vertex({s.x, float(height_) - s.y}, col);
                depth += s.z;
            }
            f.depth = depth / 4;
            faces.push_back(f);
        }
    }
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (const Face& f : faces)
        triangles(nullptr, f.v, 4, quad, 6, 1);
}

// [SECTION] User interface

void Painter::image(Game& game, const Image& img) {
    Vec2 c, e;
    img.rect(c, e);
    // Textures are made at the element's own size and drawn at the popped one, so a pop
    // makes no new textures.
    const int w = int(std::lround(e.x)), h = int(std::lround(e.y));
    c = pop_.at(c);
    e *= pop_.k;
    if (e.x < 0.5f || e.y < 0.5f)
        return;
    Colour col = img.color;
    const Sprite* sp = &img.sprite;
    if (auto* b = img.object().get<Button>(); b && b->enabled() && b->pressedLook()) {
        if (!b->pressedSprite.empty())
            sp = &b->pressedSprite;
        else
            col = multiply(col, b->pressedColor);
    }
    const float fill = clamp01(img.fillAmount);
    if (col.a <= 0 || fill <= 0 || pop_.alpha <= 0)
        return;
    const Colour faded{1, 1, 1, pop_.alpha}; // tints what is baked in its colour
    const Colour tinted{col.r, col.g, col.b, col.a * pop_.alpha};
    const Transform& t = img.transform();
    const Vec3 scale = t.lossyScale();
    const float angle = -t.eulerAngles().z;
    int flip = SDL_FLIP_NONE;
    if (scale.x < 0)
        flip |= SDL_FLIP_HORIZONTAL;
    if (scale.y < 0)
        flip |= SDL_FLIP_VERTICAL;
    const SDL_FRect dst{c.x - e.x * 0.5f, float(height_) - c.y - e.y * 0.5f, e.x, e.y};
    const bool clipped = fill < 1;
    if (clipped) {
        // Filled from the left: only the left part of the rectangle shows.
        const int x0 = int(std::floor(dst.x));
        const SDL_Rect clip{x0, int(std::floor(dst.y)) - 1, int(std::lround(dst.x + dst.w * fill)) - x0,
                            int(std::ceil(dst.h)) + 2};
        if (clip.w <= 0)
            return;
        clipTo(&clip);
    }
    if (sp->empty()) {
        const float radius = std::min({img.cornerRadius, float(w) * 0.5f, float(h) * 0.5f});
        if (radius >= 0.5f) {
            if (Texture* tex = roundedRect(w, h, int(std::lround(radius)), col))
                quad(*tex, {c.x, float(height_) - c.y}, e.x, e.y, angle, SDL_FLIP_NONE, faded);
        } else if (std::abs(std::remainder(angle, 360.0f)) < 0.01f) {
            const SDL_Color sc = sdlColour(tinted);
            fillRect(dst, sc);
        } else {
            const float a = glm::radians(-angle);
            const Vec2 ax = Vec2(std::cos(a), std::sin(a)) * (e.x * 0.5f);
            const Vec2 ay = Vec2(-std::sin(a), std::cos(a)) * (e.y * 0.5f);
            const Vec2 m{c.x, float(height_) - c.y};
            // Screen y runs down here, so the turn flips sign.
            const Vec2 fx{ax.x, -ax.y}, fy{ay.x, -ay.y};
            const SDL_Vertex v[4] = {vertex(m - fx - fy, tinted), vertex(m + fx - fy, tinted),
                                     vertex(m + fx + fy, tinted), vertex(m - fx + fy, tinted)};
            static const int quad[6] = {0, 1, 2, 0, 2, 3};
            triangles(nullptr, v, 4, quad, 6, 1);
        }
    } else if (img.slice > 0) {
        // Nine-slice: corners keep their pixels, edges stretch along, the middle both ways.
        if (Texture* tex = spriteTexture(game, sp->resource, 0, 0)) {
            const float bs = std::min({img.slice, float(tex->w) * 0.5f, float(tex->h) * 0.5f});
            const float bd = std::min({img.slice * pop_.k, dst.w * 0.5f, dst.h * 0.5f});
            const float sx[4] = {0, bs, float(tex->w) - bs, float(tex->w)};
            const float sy[4] = {0, bs, float(tex->h) - bs, float(tex->h)};
            // On whole pixels, so that the pieces meet without a seam at any size (a
            // popping panel passes through fractional ones).
            const float dx[4] = {std::round(dst.x), std::round(dst.x + bd), std::round(dst.x + dst.w - bd),
                                 std::round(dst.x + dst.w)};
            const float dy[4] = {std::round(dst.y), std::round(dst.y + bd), std::round(dst.y + dst.h - bd),
                                 std::round(dst.y + dst.h)};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    const SDL_Rect s{int(sx[i]), int(sy[j]), int(sx[i + 1] - sx[i]), int(sy[j + 1] - sy[j])};
                    const SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
                    if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0)
                        copy(*tex, &s, d, tinted, tinted.a);
                }
        }
    } else if (Texture* tex = spriteTexture(game, sp->resource, w, h)) {
        quad(*tex, {c.x, float(height_) - c.y}, e.x, e.y, angle, flip, tinted);
    }
    if (clipped)
        clipTo(nullptr);
}

void Painter::text(const Text& t) {
    if (t.text.empty() || t.fontSize <= 0 || t.color.a <= 0 || pop_.alpha <= 0 || pop_.k <= 0)
        return;
    Vec2 c, e;
    t.rect(c, e);
    const Vec3 scale = glm::abs(t.transform().lossyScale());
    if (scale.x <= 0 || scale.y <= 0)
        return;
    // A scaled text (a smaller button, a panel popping up) is rasterised at the size it
    // is shown, so it stays crisp.
    const int px = std::max(1, int(std::lround(float(t.fontSize) * scale.y)));
    const float k = float(px) / float(t.fontSize); // how much of the scale the font size took
    Texture* tex = textTexture(t, px, int(std::lround(t.size.x * k)));
    if (!tex)
        return;
    const float w = float(tex->w) * scale.x / k, h = float(tex->h) * scale.y / k;
    float x = c.x - w * 0.5f;
    if (t.alignment == "left")
        x = c.x - e.x * 0.5f;
    else if (t.alignment == "right")
        x = c.x + e.x * 0.5f - w;
    // A popping text is its own texture drawn scaled, not rasterised at every size.
    const Vec2 at = pop_.at({x + w * 0.5f, c.y});
    quad(*tex, {at.x, float(height_) - at.y}, w * pop_.k, h * pop_.k, 0, SDL_FLIP_NONE,
         Colour{1, 1, 1, pop_.alpha});
}

// [SECTION] Caches

Painter::SpriteSource* Painter::spriteSource(Game& game, const std::string& resource) {
    if (auto it = sprites_.find(resource); it != sprites_.end())
        return it->second.failed ? nullptr : &it->second;
    std::lock_guard lock(makeLock());
    SpriteSource& s = sprites_[resource];
    auto fail = [&](const std::string& why) -> SpriteSource* {
        s.failed = true;
        if (logs_)
            game.log("Sprite resource \"" + resource + "\" " + why);
        return nullptr;
    };
    const std::string file = game.resources().file(resource, Resources::Kind::sprite);
    if (file.empty())
        return fail("not found");
    s.file = file;
    s.svg = endsWith(file, ".svg");
    auto bytes = readFile(file);
    if (!bytes)
        return fail("cannot be read");
    std::string why;
    if (!spriteSize(file, *bytes, s.svg, s.nativeW, s.nativeH, why))
        return fail(why);
    s.bytes = std::move(*bytes); // for the textures, made when the sprite is first drawn
    ++stats_.spriteLoads;
    return &s;
}

Painter::Texture* Painter::spriteTexture(Game& game, const std::string& resource, int w, int h) {
    SpriteSource* s = spriteSource(game, resource);
    if (!s)
        return nullptr;
    const std::pair<int, int> native{s->nativeW, s->nativeH};
    // Whether the sprite has a place at `size`: `found` is its texture (made again if the
    // budget released it), or null while the first walk only notes what is missing.
    auto kept = [&](std::pair<int, int> size, Texture*& found) {
        found = nullptr;
        auto it = s->sizes.find(size);
        if (it == s->sizes.end())
            return collecting_ && std::any_of(wanted_.begin(), wanted_.end(), [&](const Wanted& x) {
                       return x.source == s && x.size == size;
                   });
        Texture& t = it->second;
        if (!t.ok()) {
            bool decoded = false;
            Texture again = makeSprite(*s, size, t.fromW, t.fromH, decoded);
            if (!again.ok())
                return true;
            stats_.spriteLoads += size != native;
            t = again;
        }
        t.lastUsed = frame_;
        found = &t;
        return true;
    };
    Texture* found = nullptr;
    // The native size is never evicted; a band makes it only once it draws the sprite.
    if (!s->svg || w <= 0 || h <= 0 || (std::abs(w - s->nativeW) <= 1 && std::abs(h - s->nativeH) <= 1)) {
        if (kept(native, found))
            return found;
        bool decoded = false;
        Texture tex = makeSprite(*s, native, 0, 0, decoded);
        if (collecting_ || !decoded)
            return nullptr;
        if (!tex.ok()) {
            if (logs_)
                game.log("Sprite resource \"" + resource + "\" cannot be drawn: " + SDL_GetError());
            s->failed = true;
            return nullptr;
        }
        return &(s->sizes[native] = tex);
    }
    w = std::clamp(w, 1, kMaxTextureSide);
    h = std::clamp(h, 1, kMaxTextureSide);
    if (kept({w, h}, found))
        return found;
    // A sprite whose drawn size keeps changing (a pop, a pulse) is rasterised at sizes
    // rounded up to steps of an eighth of an octave, so it is not rasterised every frame.
    std::erase_if(s->recentRasters, [&](uint64_t f) { return f + 30 < frame_; });
    if (s->recentRasters.size() >= 3) {
        auto bucket = [](int want, int nativeSide) {
            const float steps = std::ceil(std::log2(float(want) / float(nativeSide)) * 8.0f);
            return std::clamp(int(std::ceil(float(nativeSide) * std::exp2(steps / 8.0f))), 1,
                              kMaxTextureSide);
        };
        w = bucket(w, s->nativeW);
        h = bucket(h, s->nativeH);
        if (kept({w, h}, found))
            return found;
    }
    bool decoded = false;
    Texture tex = makeSprite(*s, {w, h}, w, h, decoded);
    if (collecting_) {
        // Counted as the frame will count it, so that the first walk asks for the sizes the
        // frame will draw; taken back after the walk.
        s->recentRasters.push_back(frame_);
        guessed_.push_back(s);
        return nullptr;
    }
    if (!decoded)
        return nullptr;
    ++stats_.spriteLoads;
    s->recentRasters.push_back(frame_);
    if (!tex.ok())
        return nullptr;
    return &(s->sizes[{w, h}] = tex);
}

Painter::Texture Painter::makeSprite(SpriteSource& s, std::pair<int, int> size, int rw, int rh,
                                     bool& decoded) {
    decoded = false;
    if (collecting_) {
        if (std::none_of(wanted_.begin(), wanted_.end(),
                         [&](const Wanted& w) { return w.source == &s && w.size == size; }))
            wanted_.push_back({&s, size, rw, rh, Texture{}});
        return {};
    }
    Texture tex;
    for (Wanted& w : wanted_)
        if (w.source == &s && w.size == size && w.made.ok()) {
            tex = std::exchange(w.made, Texture{});
            break;
        }
    if (!tex.ok()) {
        std::string why;
        bool otherLayout = false;
        SDL_Surface* surface = recording_ ? decodeSpriteArgb(s.file, s.bytes, s.svg, rw, rh, otherLayout, why)
                                          : decodeSprite(s.file, s.bytes, s.svg, rw, rh, why);
        if (!surface)
            return {};
        tex = makeTexture(surface, false, otherLayout);
    }
    decoded = true;
    tex.lastUsed = frame_;
    tex.from = &s, tex.fromW = rw, tex.fromH = rh;
    return tex;
}

void Painter::makeWanted() {
    // SVGs side by side, the largest first, so that the long rasters start at once; other
    // formats on this thread (the image library counts its decoders' start-ups without a lock).
    auto pixels = [](const Wanted& w) {
        return w.rw > 0 ? int64_t(w.rw) * w.rh : int64_t(w.source->nativeW) * w.source->nativeH;
    };
    std::stable_sort(wanted_.begin(), wanted_.end(), [&](const Wanted& a, const Wanted& b) {
        if (a.source->svg != b.source->svg)
            return !a.source->svg;
        return pixels(a) > pixels(b);
    });
    auto make = [&](size_t i) {
        Wanted& w = wanted_[i];
        std::string why;
        bool otherLayout = false;
        if (SDL_Surface* d = decodeSpriteArgb(w.source->file, w.source->bytes, w.source->svg, w.rw, w.rh,
                                              otherLayout, why))
            w.made =
                makeTexture(d, false, otherLayout); // pixels only, recording: nothing shared but counters
    };
    size_t others = 0;
    while (others < wanted_.size() && !wanted_[others].source->svg)
        make(others++);
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    auto svg = [&](size_t i) { make(others + i); };
    sideBySide(wanted_.size() - others, cores, svg);
}

// A rounded rectangle in its colour, with anti-aliased corners.
Painter::Texture* Painter::roundedRect(int w, int h, int radius, Colour colour) {
    // Made at most a texture's size and drawn scaled: a box claiming 30,000 pixels costs
    // no more than a large one.
    if (w > kMaxTextureSide || h > kMaxTextureSide) {
        const float k = float(kMaxTextureSide) / float(std::max(w, h));
        w = std::max(1, int(float(w) * k));
        h = std::max(1, int(float(h) * k));
        radius = std::max(1, int(float(radius) * k));
    }
    w = std::clamp(w, 1, kMaxTextureSide);
    h = std::clamp(h, 1, kMaxTextureSide);
    const SDL_Color c = sdlColour(colour);
    const auto key =
        std::make_tuple(w, h, radius, Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a);
    if (auto it = rounded_.find(key); it != rounded_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    std::lock_guard lock(makeLock());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return nullptr;
    const float r = float(radius);
    const Vec2 half(float(w) * 0.5f, float(h) * 0.5f);
    const Uint32 rgb = Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
    for (int y = 0; y < h; ++y) {
        Uint32* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = 0; x < w; ++x) {
            const Vec2 q = glm::abs(Vec2(float(x) + 0.5f, float(y) + 0.5f) - half) - (half - r);
            const float d = glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
            row[x] = Uint32(byte(clamp01(0.5f - d) * colour.a)) << 24 | rgb;
        }
    }
    Texture tex = makeTexture(s, true);
    if (!tex.ok())
        return nullptr;
    return &(rounded_[key] = tex);
}

Painter::Texture* Painter::sphereDisc() {
    if (sphere_.ok())
        return &sphere_;
    std::lock_guard lock(makeLock());
    constexpr int n = 256;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return nullptr;
    const Vec3 toLight = glm::normalize(Vec3(-0.45f, 0.6f, 0.66f)); // upper left, towards the viewer
    for (int y = 0; y < n; ++y) {
        Uint32* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = 0; x < n; ++x) {
            const float px = (float(x) + 0.5f) / n * 2 - 1, py = 1 - (float(y) + 0.5f) / n * 2;
            const float rr = px * px + py * py;
            const float coverage = clamp01((1 - std::sqrt(rr)) * n * 0.5f + 0.5f);
            const Vec3 normal(px, py, std::sqrt(std::max(0.0f, 1 - rr)));
            const float diffuse = std::max(0.0f, glm::dot(normal, toLight));
            const float shade = clamp01(0.4f + 0.6f * diffuse + 0.25f * std::pow(diffuse, 24.0f));
            const Uint32 v = byte(shade);
            row[x] = Uint32(byte(coverage)) << 24 | v << 16 | v << 8 | v;
        }
    }
    sphere_ = makeTexture(s, false);
    return sphere_.ok() ? &sphere_ : nullptr;
}

TTF_Font* Painter::font(const std::string& name, int size) {
    const std::string face = name == "title" ? "title" : "words";
    if (auto it = fonts_.find({face, size}); it != fonts_.end())
        return it->second;
    const char* file = fontFile(face);
    TTF_Font* f = file ? TTF_OpenFont(file, size) : nullptr;
    if (!f && logs_ && missingFonts_.insert(face).second)
        std::fprintf(stderr,
                     "quirk: no font for \"%s\" text (install fonts-comfortaa and fonts-sil-andika)\n",
                     name.c_str());
    if (f)
        fonts_[{face, size}] = f;
    return f;
}

// The part of a text that is drawn: at most limits::kTextChars characters, and no more
// than fits a texture (a word of 20,000 letters would make a surface a million pixels
// wide). Cut at a character boundary.
static std::string drawableText(TTF_Font* f, const std::string& text, int wrap) {
    auto cut = [&](size_t chars) {
        size_t at = 0;
        for (size_t n = 0; at < text.size() && n < chars; ++n)
            do
                ++at;
            while (at < text.size() && (uint8_t(text[at]) & 0xC0) == 0x80);
        return text.substr(0, at);
    };
    std::string out = cut(limits::kTextChars);
    for (int tries = 0; tries < 8; ++tries) {
        int tw = 0, th = 0;
        if (TTF_SizeUTF8(f, out.c_str(), &tw, &th) != 0 || th <= 0)
            return out;
        // Wrapped lines stack up: the area of the text is what the texture holds.
        const int64_t lines = wrap > 0 ? int64_t(tw) / wrap + 1 : 1;
        const int64_t width = wrap > 0 ? std::min(tw, wrap) : tw;
        const int64_t area = width * lines * th, maxArea = int64_t(kMaxTextureSide) * kMaxTextureSide;
        if (width <= kMaxTextureSide && lines * th <= kMaxTextureSide && area <= maxArea)
            return out;
        const double keep = std::min({double(kMaxTextureSide) / double(width),
                                      double(kMaxTextureSide) / double(lines * th), 1.0}) *
                            0.9;
        size_t chars = 0;
        for (size_t i = 0; i < out.size(); ++i)
            chars += (uint8_t(out[i]) & 0xC0) != 0x80;
        out = cut(std::max<size_t>(1, size_t(double(chars) * keep)));
    }
    return out;
}

// Texts are rasterised in their colour, once: a text that does not change is a plain copy
// every frame (the software renderer's fastest path).
Painter::Texture* Painter::textTexture(const Text& t, int fontSize, int wrap) {
    const int align = t.alignment == "left"    ? TTF_WRAPPED_ALIGN_LEFT
                      : t.alignment == "right" ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER;
    const SDL_Color colour = sdlColour(t.color);
    TextKey key{t.text,
                t.font == "title" ? "title" : "words",
                std::min(fontSize, 1000),
                std::max(0, wrap),
                align,
                Uint32(colour.r) << 24 | Uint32(colour.g) << 16 | Uint32(colour.b) << 8 | colour.a};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    std::lock_guard lock(makeLock());
    TTF_Font* f = font(key.font, key.size);
    if (!f)
        return nullptr;
    const std::string text = drawableText(f, t.text, key.wrap);
    int tw = 0, th = 0;
    TTF_SizeUTF8(f, text.c_str(), &tw, &th);
    const bool wrapped = (key.wrap > 0 && tw > key.wrap) || text.find('\n') != std::string::npos;
    SDL_Surface* s;
    if (wrapped) {
        TTF_SetFontWrappedAlign(f, align);
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour, Uint32(key.wrap > 0 ? key.wrap : 0));
    } else {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), colour);
    }
    if (!s)
        return nullptr;
    ++stats_.textRenders;
    Texture tex = makeTexture(s, false);
    if (!tex.ok())
        return nullptr;
    return &(texts_[key] = tex);
}

void Painter::keepWithinBudget() {
    const size_t budget = budgetBytes.load();
    if (keptBytes.load() <= budget)
        return;
    // Oldest first, until the painters are within the budget (or this one holds no more
    // than the last frame drew).
    std::vector<std::pair<uint64_t, size_t>> held; // last frame drawn, bytes
    auto note = [&](const Texture& t) {
        if (t.ok() && t.lastUsed < frame_)
            held.push_back({t.lastUsed, t.bytes});
    };
    for (auto& [name, s] : sprites_)
        for (auto& [size, t] : s.sizes)
            note(t);
    for (auto& [_, t] : rounded_)
        note(t);
    for (auto& [_, t] : turned_)
        note(t);
    for (auto& [_, t] : texts_)
        note(t);
    std::sort(held.begin(), held.end());
    size_t over = keptBytes.load() - budget;
    uint64_t upTo = 0;
    bool any = false;
    for (size_t i = 0; i < held.size() && over > 0; ++i) {
        upTo = held[i].first;
        any = true;
        over -= std::min(over, held[i].second);
    }
    if (any)
        evictUpTo(upTo);
}

template <class Drop> void Painter::releaseWhere(Drop drop, bool keepPlaces) {
    for (auto& [_, s] : sprites_)
        for (auto it = s.sizes.begin(); it != s.sizes.end();)
            if (drop(it->second, it->first == std::make_pair(s.nativeW, s.nativeH))) {
                release(it->second);
                it = keepPlaces ? std::next(it) : s.sizes.erase(it);
            } else {
                ++it;
            }
    auto sweep = [&](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();)
            if (drop(it->second, false)) {
                release(it->second);
                it = cache.erase(it);
            } else {
                ++it;
            }
    };
    sweep(rounded_);
    sweep(texts_);
    sweep(turned_);
    sweep(tinted_);
    sweep(stretched_);
}

void Painter::evictUpTo(uint64_t upTo) {
    releaseWhere([&](const Texture& t, bool) { return t.lastUsed <= upTo; }, true);
}

void Painter::evict() {
    // Unused for a while: freed, except at a sprite's own size, which stays until the budget needs it.
    releaseWhere(
        [&](const Texture& t, bool native) { return !native && t.lastUsed + kEvictAfterFrames < frame_; },
        false);
}

} // namespace quirk::window
