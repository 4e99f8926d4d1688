/*
 * Maps resource names to files in the resources folder below levelsDir_ and reads them. file()
 * first puts a name through isSafeName, then tries the extensions of its kind in order; text()
 * passes the path on to readFile, while spriteSizeRefusal reads just the head of a sprite and
 * takes its size from imageHeaderSize without decoding it. Refusals are kept for the life of the
 * Resources object, so a sprite file changed later is not looked at again.
 */
#include "runtime/resources.h"

#include "runtime/limits.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace quirk {

namespace {
// The order is the order of lookup in file(): text "map" tries map.txt, then map.csv, then plain
// map.
const std::vector<std::string>& extensions(Resources::Kind kind) {
    static const std::vector<std::string> text{".txt", ".csv", ""};
    static const std::vector<std::string> sprite{".png", ".svg"};
    static const std::vector<std::string> sound{".wav", ".ogg", ".mp3"};
    switch (kind) {
    case Resources::Kind::text:
        return text;
    case Resources::Kind::sprite:
        return sprite;
    default:
        return sound;
    }
}

} // namespace

Resources::Resources(std::string levelsDir) : levelsDir_(std::move(levelsDir)) {}

namespace {

// Big-endian number of n bytes, at most 4; the caller has checked that they lie within b. The cast
// stops bytes above 0x7F from sign-extending: 01 2C gives 300.
uint32_t be(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = v << 8 | uint8_t(b[at + size_t(i)]);
    return v;
}
uint32_t le(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | uint8_t(b[at + size_t(i)]);
    return v;
}

// PNM: "P1".."P7", then width and height as decimal words, with # comments between.
bool pnmSize(const std::string& b, int64_t& w, int64_t& h) {
    if (b.size() < 3 || b[0] != 'P' || b[1] < '1' || b[1] > '7')
        return false;
    size_t i = 2;
    int64_t v[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        for (;;) {
            while (i < b.size() && std::isspace(static_cast<unsigned char>(b[i])))
                ++i;
            if (i < b.size() && b[i] == '#') {
                while (i < b.size() && b[i] != '\n')
                    ++i;
                continue;
            }
            break;
        }
        if (i >= b.size() || !std::isdigit(static_cast<unsigned char>(b[i])))
            return false;
        // The bound ends the number before int64_t can overflow: the result stays under 10 * 2^40.
        while (i < b.size() && std::isdigit(static_cast<unsigned char>(b[i])) && v[k] < (int64_t(1) << 40))
            v[k] = v[k] * 10 + (b[i++] - '0');
    }
    w = v[0], h = v[1];
    return true;
}

// An SVG's width and height attributes on its root element (numbers, "px" or none).
bool svgSize(const std::string& b, int64_t& w, int64_t& h) {
    const size_t open = b.find("<svg");
    if (open == std::string::npos)
        return false;
    const size_t close = b.find('>', open);
    const std::string tag = b.substr(open, close == std::string::npos ? std::string::npos : close - open);
    auto attribute = [&](const char* name, int64_t& out) {
        for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
            // The name must follow white space, so the width in stroke-width="2" is passed over.
            if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1])))
                continue;
            size_t i = at + std::strlen(name);
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
                ++i;
            if (i >= tag.size() || tag[i] != '=')
                continue;
            ++i;
            while (i < tag.size() &&
                   (std::isspace(static_cast<unsigned char>(tag[i])) || tag[i] == '"' || tag[i] == '\''))
                ++i;
            // strtod stops at the first character outside the number, so 64px gives 64; the cast
            // makes 12.5 into 12.
            out = int64_t(std::strtod(tag.c_str() + i, nullptr));
            return true;
        }
        return false;
    };
    return attribute("width", w) && attribute("height", h);
}

} // namespace

bool imageHeaderSize(const std::string& b, int64_t& w, int64_t& h) {
    static const char kPng[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    // After the 8 signature bytes come the first chunk's length and type, 4 bytes each, so the
    // width is at 16.
    if (b.size() >= 24 && b.compare(0, 8, kPng, 8) == 0) {
        w = be(b, 16, 4), h = be(b, 20, 4);
        return true;
    }
    if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
        // A BMP stored top row first has a negative height; int64_t can negate even the lowest
        // int32_t.
        w = int32_t(le(b, 18, 4)), h = int32_t(le(b, 22, 4));
        w = w < 0 ? -w : w, h = h < 0 ? -h : h;
        return true;
    }
    if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
        w = le(b, 6, 2), h = le(b, 8, 2);
        return true;
    }
    if (b.size() >= 12 && b.compare(0, 4, "qoif") == 0) {
        w = be(b, 4, 4), h = be(b, 8, 4);
        return true;
    }
    if (b.size() >= 4 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8) {
        // Walks the JPEG markers to the frame header; the reads below reach i + 8, which the bound
        // keeps inside b.
        for (size_t i = 2; i + 9 < b.size();) {
            if (uint8_t(b[i]) != 0xFF) {
                ++i;
                continue;
            }
            const uint8_t m = uint8_t(b[i + 1]);
            // C0 to CF start a frame header, except C4, C8 and CC. Two marker bytes, two of length
            // and one of precision put the height at 5, with the width after it.
            if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
                h = be(b, i + 5, 2), w = be(b, i + 7, 2);
                return true;
            }
            // These markers carry no length. After FF FF, one step lets the second FF start a
            // marker.
            if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7) || m == 0xFF) {
                i += m == 0xFF ? 1 : 2;
                continue;
            }
            // The stored length counts its own two bytes but not the marker: a length of 16 moves
            // i by 18.
            i += 2 + be(b, i + 2, 2);
        }
        return false;
    }
    return pnmSize(b, w, h) || svgSize(b, w, h);
}

// The entry starts out empty and is filled only when a header breaks a limit, so a missing file or
// unknown format is also remembered as no refusal. Later inserts into a std::map leave the
// returned reference valid.
const std::string& Resources::spriteSizeRefusal(const std::string& name) const {
    auto [it, fresh] = spriteRefusals_.try_emplace(name);
    if (!fresh)
        return it->second;
    const std::string f = file(name, Kind::sprite);
    std::ifstream in(f, std::ios::binary);
    std::string head(1 << 16, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    int64_t w = 0, h = 0;
    // The side tests come first, so w * h is formed only from sides within kSpriteSide, not from
    // any claimed number.
    if (imageHeaderSize(head, w, h) &&
        (w > limits::kSpriteSide || h > limits::kSpriteSide || w * h > limits::kSpritePixels))
        it->second = "is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; a sprite is at most " +
                     std::to_string(limits::kSpriteSide) + " x " + std::to_string(limits::kSpriteSide);
    return it->second;
}

std::string Resources::file(const std::string& name, Kind kind) const {
    if (!isSafeName(name))
        return {};
    const fs::path base = fs::path(levelsDir_) / "resources" / name;
    for (const auto& ext : extensions(kind)) {
        // Appends rather than replaces, so v1.2 becomes v1.2.png; list() undoes this with stem(),
        // which drops just the last extension.
        fs::path p = base;
        p += ext;
        std::error_code ec;
        if (fs::is_regular_file(p, ec))
            return p.string();
    }
    return {};
}

std::optional<std::string> Resources::text(const std::string& name) const {
    const std::string f = file(name, Kind::text);
    if (f.empty())
        return std::nullopt;
    return readFile(f);
}

std::vector<std::string> Resources::list(const std::string& folder, Kind kind) const {
    std::vector<std::string> out;
    const fs::path dir = fs::path(levelsDir_) / "resources" / folder;
    std::error_code ec;
    // A missing folder gives an empty list; an error partway ends the walk with the names found so
    // far.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const auto& exts = extensions(kind);
        const std::string ext = it->path().extension().string();
        if (std::find(exts.begin(), exts.end(), ext) == exts.end())
            continue;
        out.push_back((fs::path(folder) / it->path().stem()).string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> readFile(const std::string& path) {
    // Only regular files, and only up to the size cap: a FIFO would block, a link to
    // /dev/zero would never end, and a folder reads as nothing at all.
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::is_regular_file(st))
        return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > limits::kFileBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    bytes.resize(size_t(size));
    in.read(bytes.data(), std::streamsize(size));
    // If the file shrank after file_size, the string is cut to what was read; an early end sets
    // fail, not bad.
    bytes.resize(size_t(in.gcount()));
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> readStream(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || fs::is_directory(st) || fs::is_socket(st))
        return std::nullopt;
    if (fs::is_regular_file(st))
        return readFile(path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    // The last, partial read fails the stream but still reports its bytes; the next one reports 0
    // and ends the loop.
    char buf[1 << 16];
    // One byte past the cap tells an endless device from a stream that fits.
    while (bytes.size() <= limits::kFileBytes && in.read(buf, sizeof buf).gcount() > 0)
        bytes.append(buf, size_t(in.gcount()));
    if (in.bad() || bytes.size() > limits::kFileBytes)
        return std::nullopt;
    return bytes;
}

bool isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos)
        return false;
    // Whole parts are compared, so a/../b is refused while a..b is accepted.
    for (const auto& part : fs::path(name))
        if (part == "..")
            return false;
    return true;
}

} // namespace quirk
