#include "runtime/window/decode.h"

#include "runtime/limits.h"
#include "runtime/window/side_by_side.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>

namespace quirk::window {

namespace {

uint32_t bigEndian32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

std::string tooLarge(int64_t w, int64_t h) {
    return "is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; a sprite is at most " +
           std::to_string(limits::kSpriteSide) + " x " + std::to_string(limits::kSpriteSide);
}

// Decoded surfaces by file and size, least recently used first, within a byte budget.
class SurfaceCache {
  public:
    using Key = std::tuple<std::string, int, int>;
    SDL_Surface* find(const Key& k) {
        auto it = index_.find(k);
        if (it == index_.end())
            return nullptr;
        order_.splice(order_.end(), order_, it->second);
        return it->second->second;
    }
    void add(const Key& k, SDL_Surface* s) {
        bytes_ += size(s);
        order_.emplace_back(k, s);
        index_[k] = std::prev(order_.end());
        while (bytes_ > kBudget && order_.size() > 1) {
            auto& [oldKey, old] = order_.front();
            bytes_ -= size(old);
            SDL_FreeSurface(old);
            index_.erase(oldKey);
            order_.pop_front();
        }
    }
    ~SurfaceCache() {
        for (auto& [_, s] : order_)
            SDL_FreeSurface(s);
    }

  private:
    static constexpr size_t kBudget = size_t(256) << 20;
    static size_t size(const SDL_Surface* s) { return size_t(s->h) * size_t(s->pitch); }
    std::list<std::pair<Key, SDL_Surface*>> order_;
    std::map<Key, std::list<std::pair<Key, SDL_Surface*>>::iterator> index_;
    size_t bytes_ = 0;
};

SurfaceCache& cache() {
    static SurfaceCache c;
    return c;
}

// Whatever the format, a decoder learns the size from its header and asks SDL for the
// surface before it decodes a pixel. While a sprite decodes on this thread, no single
// allocation through SDL may exceed the largest sprite's pixels: the surface of a
// 40000 x 40000 header is refused at once, in any format SDL_image reads.
constexpr size_t kLargestAllocation = size_t(limits::kSpritePixels) * 4 + (size_t(1) << 16);
thread_local bool decoding = false;
thread_local bool refusedAllocation = false;
SDL_malloc_func baseMalloc;
SDL_calloc_func baseCalloc;
SDL_realloc_func baseRealloc;
SDL_free_func baseFree;

bool allowed(size_t bytes) {
    if (!decoding || bytes <= kLargestAllocation)
        return true;
    refusedAllocation = true;
    return false;
}
void* boundedMalloc(size_t n) {
    return allowed(n) ? baseMalloc(n) : nullptr;
}
void* boundedCalloc(size_t n, size_t size) {
    return size != 0 && n > kLargestAllocation / size && decoding ? (refusedAllocation = true, nullptr)
                                                                  : baseCalloc(n, size);
}
void* boundedRealloc(void* p, size_t n) {
    return allowed(n) ? baseRealloc(p, n) : nullptr;
}

// Installed once; frees go to the functions SDL had, so memory allocated before stays
// valid.
void boundDecoderAllocations() {
    static const bool installed = [] {
        SDL_GetMemoryFunctions(&baseMalloc, &baseCalloc, &baseRealloc, &baseFree);
        return SDL_SetMemoryFunctions(boundedMalloc, boundedCalloc, boundedRealloc, baseFree) == 0;
    }();
    (void)installed;
}

struct Decoding {
    Decoding() { decoding = true, refusedAllocation = false; }
    ~Decoding() { decoding = false; }
};

// SVG attributes the parser reads numbers of points from, however they are spaced
// (`d="..."`, `d ="..."`, `d = '...'`).
bool pointAttribute(const std::string& b, size_t quote) {
    size_t i = quote;
    while (i > 0 && (b[i - 1] == ' ' || b[i - 1] == '\t' || b[i - 1] == '\n' || b[i - 1] == '\r'))
        --i;
    if (i == 0 || b[i - 1] != '=')
        return false;
    --i;
    while (i > 0 && (b[i - 1] == ' ' || b[i - 1] == '\t' || b[i - 1] == '\n' || b[i - 1] == '\r'))
        --i;
    size_t start = i;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(b[start - 1])) || b[start - 1] == '-' ||
                         b[start - 1] == ':' || b[start - 1] == '_'))
        --start;
    const std::string name = b.substr(start, i - start);
    return name == "d" || name == "points";
}

} // namespace

std::optional<std::pair<int, int>> svgSize(const std::string& bytes) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < bytes.size() && space(bytes[i]))
            ++i;
    };
    skipSpace();
    if (bytes.compare(i, 5, "<?xml") == 0) { // the prolog, and nothing else before the root
        const size_t end = bytes.find("?>", i);
        if (end == std::string::npos)
            return std::nullopt;
        i = end + 2;
        skipSpace();
    }
    if (bytes.compare(i, 4, "<svg") != 0 || i + 4 >= bytes.size() || !space(bytes[i + 4]))
        return std::nullopt;
    // A nested <svg> sets the size again as the decoder reads it: left to the decoder.
    if (bytes.find("<svg", i + 4) != std::string::npos)
        return std::nullopt;
    i += 4;
    // The root's attributes, up to the first '>' (where the decoder ends the tag too).
    const size_t tagEnd = bytes.find('>', i);
    if (tagEnd == std::string::npos)
        return std::nullopt;
    int w = -1, h = -1;
    for (;;) {
        while (i < tagEnd && space(bytes[i]))
            ++i;
        if (i == tagEnd || bytes[i] == '/')
            break;
        const size_t nameStart = i;
        while (i < tagEnd && !space(bytes[i]) && bytes[i] != '=')
            ++i;
        const std::string name = bytes.substr(nameStart, i - nameStart);
        while (i < tagEnd && space(bytes[i]))
            ++i;
        if (i == tagEnd || bytes[i] != '=')
            return std::nullopt;
        ++i;
        while (i < tagEnd && space(bytes[i]))
            ++i;
        if (i == tagEnd || (bytes[i] != '"' && bytes[i] != '\''))
            return std::nullopt;
        const char quote = bytes[i++];
        const size_t valueEnd = bytes.find(quote, i);
        if (valueEnd == std::string::npos || valueEnd > tagEnd)
            return std::nullopt;
        const std::string value = bytes.substr(i, valueEnd - i);
        i = valueEnd + 1;
        if (name != "width" && name != "height")
            continue;
        // Whole pixels only ("1080" or "1080px"): any other unit, a fraction or a percentage
        // is the decoder's to work out.
        std::string digits = value;
        if (digits.size() > 2 && digits.compare(digits.size() - 2, 2, "px") == 0)
            digits.resize(digits.size() - 2);
        if (digits.empty() || digits.size() > 5 || digits[0] == '0' ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        (name == "width" ? w : h) = std::stoi(digits);
    }
    if (w <= 0 || h <= 0 || w > limits::kSpriteSide || h > limits::kSpriteSide ||
        int64_t(w) * h > limits::kSpritePixels)
        return std::nullopt;
    return std::make_pair(w, h);
}

std::string spriteRefusal(const std::string& bytes, bool svg) {
    if (svg) {
        if (bytes.size() > limits::kSvgBytes)
            return "is " + std::to_string(bytes.size()) + " bytes; an SVG sprite is at most " +
                   std::to_string(limits::kSvgBytes);
        // Drawing cost follows the elements (paths, gradient stops) and the points of
        // the paths (numbers in "d" and "points" attributes, two to a point), counted as
        // the parser reads them: any spacing around "=", and "1.5.5" is two numbers.
        size_t elements = 0, numbers = 0;
        bool inPath = false, inNumber = false, hasDot = false;
        char quote = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const char ch = bytes[i];
            if (!inPath) {
                elements += ch == '<';
                if ((ch == '"' || ch == '\'') && pointAttribute(bytes, i))
                    inPath = true, quote = ch, inNumber = false;
                continue;
            }
            if (ch == quote) {
                inPath = false;
                continue;
            }
            const bool digit = ch >= '0' && ch <= '9';
            if (ch == '.') {
                numbers += !inNumber || hasDot;
                inNumber = hasDot = true;
            } else if (digit) {
                numbers += !inNumber;
                inNumber = true;
            } else {
                inNumber = hasDot = false;
            }
        }
        if (bytes.find("</svg>") == std::string::npos && bytes.find("</svg ") == std::string::npos)
            return "is cut short (no closing </svg>)";
        if (elements > limits::kSvgElements)
            return "has " + std::to_string(elements) + " elements; an SVG sprite has at most " +
                   std::to_string(limits::kSvgElements);
        if (numbers / 2 > limits::kSvgPoints)
            return "is too detailed to draw (" + std::to_string(numbers / 2) + " path points; at most " +
                   std::to_string(limits::kSvgPoints) + ")";
        return {};
    }
    // A PNG says its size in its first chunk, before any pixel is decoded.
    static const char kPng[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (bytes.size() >= 24 && bytes.compare(0, 8, kPng, 8) == 0 && bytes.compare(12, 4, "IHDR") == 0) {
        const int64_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
        if (w > limits::kSpriteSide || h > limits::kSpriteSide || w * h > limits::kSpritePixels)
            return tooLarge(w, h);
    }
    return {};
}

namespace {

// The kept decodes are shared by every painter of the process, which may decode on
// several threads at once: the cache is touched only under this lock, decoding is not.
std::mutex& cacheLock() {
    static std::mutex m;
    return m;
}

// A decode of a sprite file at a size, made now: null with `why` set when the file is
// refused or cannot be decoded. Shares nothing with other threads.
SDL_Surface* freshDecode(const std::string& bytes, bool svg, int w, int h, std::string& why) {
    if (why = spriteRefusal(bytes, svg); !why.empty())
        return nullptr;
    if (bytes.empty())
        return why = "is empty", nullptr;
    // An SVG is drawn at the size asked for: that is the size it decodes to.
    if (svg && (int64_t(w) > limits::kSpriteSide || int64_t(h) > limits::kSpriteSide))
        return why = "would be drawn at " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels; a sprite is at most " + std::to_string(limits::kSpriteSide) + " x " +
                     std::to_string(limits::kSpriteSide),
               nullptr;
    boundDecoderAllocations();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw)
        return why = std::string("cannot be read: ") + SDL_GetError(), nullptr;
    SDL_Surface* s = nullptr;
    bool refused = false;
    {
        Decoding bounded;
        s = svg && w > 0 && h > 0 ? IMG_LoadSizedSVG_RW(rw, w, h)
                                  : IMG_LoadTyped_RW(rw, 0, svg ? "SVG" : nullptr);
        refused = refusedAllocation;
    }
    SDL_RWclose(rw);
    if (refused) {
        SDL_FreeSurface(s);
        return why = "would decode to more than " + std::to_string(limits::kSpriteSide) + " x " +
                     std::to_string(limits::kSpriteSide) + " pixels",
               nullptr;
    }
    if (!s)
        return why = std::string("cannot be read: ") + IMG_GetError(), nullptr;
    if (s->w > limits::kSpriteSide || s->h > limits::kSpriteSide) { // formats without a size header
        why = tooLarge(s->w, s->h);
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// Hands the kept decode of a sprite file at a size to `use` under the cache's lock,
// decoding it first (outside the lock) when it is not kept. False with `why` set when it
// cannot be decoded.
template <class Use>
bool withKeptDecode(const std::string& file, const std::string& bytes, bool svg, int w, int h,
                    std::string& why, Use use) {
    const SurfaceCache::Key key{file, svg ? w : 0, svg ? h : 0};
    {
        std::lock_guard lock(cacheLock());
        if (SDL_Surface* kept = cache().find(key))
            return use(kept), true;
    }
    SDL_Surface* s = freshDecode(bytes, svg, w, h, why);
    if (!s)
        return false;
    std::lock_guard lock(cacheLock());
    if (SDL_Surface* kept = cache().find(key)) { // decoded on another thread meanwhile
        SDL_FreeSurface(s);
        s = kept;
    } else {
        cache().add(key, s);
    }
    use(s);
    return true;
}

// A copy of a kept decode: its rows copied as they are where it has plain 32-bit pixels
// (what the decoders give), otherwise SDL's duplicate (palette, colour key and all).
SDL_Surface* copyOf(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || s->format->palette || SDL_HasColorKey(s) || SDL_MUSTLOCK(s))
        return SDL_DuplicateSurface(s);
    SDL_Surface* c = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, s->format->format);
    if (!c)
        return nullptr;
    for (int y = 0; y < s->h; ++y)
        std::memcpy(static_cast<uint8_t*>(c->pixels) + size_t(y) * size_t(c->pitch),
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetSurfaceBlendMode(s, &mode);
    SDL_GetSurfaceColorMod(s, &r, &g, &b);
    SDL_GetSurfaceAlphaMod(s, &a);
    SDL_SetSurfaceBlendMode(c, mode);
    SDL_SetSurfaceColorMod(c, r, g, b);
    SDL_SetSurfaceAlphaMod(c, a);
    return c;
}

// A kept decode in the screen's layout. The SVG decoder's (red, green, blue, alpha in byte
// order) is SDL's conversion with red and blue changing places: done in strips of rows side
// by side, a full-screen picture in a few milliseconds where SDL's conversion takes tens.
SDL_Surface* argbCopyOf(SDL_Surface* s) {
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888)
        return copyOf(s);
    if (s->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_MUSTLOCK(s))
        return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* c = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!c)
        return nullptr;
    const int strips = std::clamp(int(int64_t(s->w) * s->h / (1 << 19)), 1, 4),
              rows = (s->h + strips - 1) / strips;
    sideBySide(size_t(strips), size_t(strips), [&](size_t i) {
        for (int y = int(i) * rows; y < std::min(s->h, int(i + 1) * rows); ++y) {
            const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                                 size_t(y) * size_t(s->pitch));
            auto* to =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(c->pixels) + size_t(y) * size_t(c->pitch));
            for (int x = 0; x < s->w; ++x) {
                const uint32_t v = from[x];
                to[x] = (v & 0xFF00FF00u) | (v >> 16 & 0xFFu) | (v & 0xFFu) << 16;
            }
        }
    });
    return c;
}
} // namespace

SDL_Surface* decodeSpriteArgb(const std::string& file, const std::string& bytes, bool svg, int w, int h,
                              bool& otherLayout, std::string& why) {
    SDL_Surface* copy = nullptr;
    withKeptDecode(file, bytes, svg, w, h, why, [&](SDL_Surface* kept) {
        otherLayout = kept->format->Amask && kept->format->format != SDL_PIXELFORMAT_ARGB8888;
        copy = argbCopyOf(kept);
    });
    return copy;
}

SDL_Surface* decodeSprite(const std::string& file, const std::string& bytes, bool svg, int w, int h,
                          std::string& why) {
    SDL_Surface* copy = nullptr;
    withKeptDecode(file, bytes, svg, w, h, why, [&](SDL_Surface* kept) { copy = copyOf(kept); });
    return copy;
}

bool spriteSize(const std::string& file, const std::string& bytes, bool svg, int& w, int& h,
                std::string& why) {
    // An SVG that says its size in whole pixels is its own size: rasterising it only to learn
    // the size would cost as much as drawing it (a full-screen picture, tens of milliseconds),
    // and a sprite drawn at another size never needs that raster.
    if (svg && spriteRefusal(bytes, true).empty())
        if (const auto said = svgSize(bytes)) {
            w = said->first;
            h = said->second;
            return true;
        }
    return withKeptDecode(file, bytes, svg, 0, 0, why, [&](SDL_Surface* kept) {
        w = kept->w;
        h = kept->h;
    });
}

} // namespace quirk::window
