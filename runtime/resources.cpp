#include "runtime/resources.h"

#include "runtime/limits.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace quirk {

namespace {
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

std::string Resources::file(const std::string& name, Kind kind) const {
    if (!isSafeName(name))
        return {};
    const fs::path base = fs::path(levelsDir_) / "resources" / name;
    for (const auto& ext : extensions(kind)) {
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
    for (const auto& part : fs::path(name))
        if (part == "..")
            return false;
    return true;
}

} // namespace quirk
