#include "runtime/window/png.h"

#include "runtime/window/side_by_side.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#ifdef QUIRK_HAS_ZLIB
#include <zlib.h>
#endif

namespace quirk::window {

#ifdef QUIRK_HAS_ZLIB
namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

// A run of rows, filtered ("none": a zero before each row) and deflated on its own.
// Every strip but the last ends on a byte boundary with an empty stored block (a sync
// flush), so that the strips joined are one deflate stream; each starts afresh, with no
// reference back into the strip before it.
struct Strip {
    int y0 = 0, rows = 0;
    std::vector<uint8_t> deflated;
    uLong adler = 0;  // of the strip's filtered bytes
    size_t bytes = 0; // how many those are
    bool ok = false;
};

void deflateStrip(const SDL_Surface* s, Strip& strip, bool last) {
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    const size_t rowBytes = size_t(s->w) * 4 + 1;
    strip.bytes = rowBytes * size_t(strip.rows);
    strip.adler = adler32(0, nullptr, 0);
    strip.deflated.resize(deflateBound(&z, uLong(strip.bytes)) + 64);
    z.next_out = strip.deflated.data();
    z.avail_out = uInt(strip.deflated.size());
    // A few rows at a time: the filtered bytes of a strip are never all held at once.
    constexpr int kRowsAtOnce = 16;
    std::vector<uint8_t> raw(rowBytes * kRowsAtOnce);
    int rc = Z_OK;
    for (int r0 = 0; r0 < strip.rows && rc == Z_OK; r0 += kRowsAtOnce) {
        const int n = std::min(kRowsAtOnce, strip.rows - r0);
        for (int r = 0; r < n; ++r) {
            const auto* from = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + size_t(strip.y0 + r0 + r) * size_t(s->pitch));
            uint8_t* to = raw.data() + size_t(r) * rowBytes;
            *to++ = 0;
            for (int x = 0; x < s->w; ++x, to += 4) {
                const uint32_t p = from[x];
                to[0] = uint8_t(p >> 16), to[1] = uint8_t(p >> 8), to[2] = uint8_t(p),
                to[3] = uint8_t(p >> 24);
            }
        }
        const size_t bytes = rowBytes * size_t(n);
        strip.adler = adler32(strip.adler, raw.data(), uInt(bytes));
        z.next_in = raw.data();
        z.avail_in = uInt(bytes);
        const bool end = r0 + n >= strip.rows;
        rc = deflate(&z, !end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH);
        if (z.avail_in != 0 || z.avail_out == 0)
            rc = Z_BUF_ERROR; // the output is sized by deflateBound: it never fills
        else if (end && rc == (last ? Z_STREAM_END : Z_OK))
            strip.ok = true;
    }
    if (strip.rows == 0) // nothing to deflate: an empty stored block ends the strip alike
        strip.ok = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH) == (last ? Z_STREAM_END : Z_OK);
    strip.deflated.resize(z.total_out);
    deflateEnd(&z);
}

} // namespace

bool writePng(const SDL_Surface* s, const std::string& path, std::string& error) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0)
        return error = path + ": no pixels to write", false;
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int n = std::clamp(std::min(cores, 8), 1, std::max(1, s->h / 64));
    std::vector<Strip> strips{size_t(n)};
    const int rows = (s->h + n - 1) / n;
    for (int i = 0; i < n; ++i) {
        strips[size_t(i)].y0 = std::min(s->h, i * rows);
        strips[size_t(i)].rows = std::min(rows, s->h - strips[size_t(i)].y0);
    }
    sideBySide(strips.size(), strips.size(),
               [&](size_t i) { deflateStrip(s, strips[i], i + 1 == strips.size()); });

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&](const char* type, const std::vector<std::vector<uint8_t>*>& parts) {
        size_t length = 0;
        for (auto* p : parts)
            length += p->size();
        put32(out, uint32_t(length));
        const size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        for (auto* p : parts)
            out.insert(out.end(), p->begin(), p->end());
        put32(out, uint32_t(crc32(crc32(0, nullptr, 0), out.data() + start, uInt(out.size() - start))));
    };
    std::vector<uint8_t> header;
    put32(header, uint32_t(s->w));
    put32(header, uint32_t(s->h));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0}); // 8 bits a channel, RGBA, deflate, no filter choice, no interlace
    chunk("IHDR", {&header});
    // The zlib stream: its header (deflate, 32 KiB window, fastest), the strips, the checksum.
    std::vector<uint8_t> zhead = {0x78, 0x01}, ztail;
    uLong adler = adler32(0, nullptr, 0);
    std::vector<std::vector<uint8_t>*> idat = {&zhead};
    for (Strip& st : strips) {
        if (!st.ok)
            return error = path + ": cannot compress the picture", false;
        adler = adler32_combine(adler, st.adler, z_off_t(st.bytes));
        idat.push_back(&st.deflated);
    }
    put32(ztail, uint32_t(adler));
    idat.push_back(&ztail);
    chunk("IDAT", idat);
    chunk("IEND", {});

    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f || std::fwrite(out.data(), 1, out.size(), f.get()) != out.size())
        return error = path + ": cannot be written", false;
    if (std::fclose(f.release()) != 0)
        return error = path + ": cannot be written", false;
    return true;
}
#else
// Without zlib (the browser build): the image library's own writer.
bool writePng(const SDL_Surface* s, const std::string& path, std::string& error) {
    if (IMG_SavePNG(const_cast<SDL_Surface*>(s), path.c_str()) != 0)
        return error = path + ": " + IMG_GetError(), false;
    return true;
}
#endif

} // namespace quirk::window
