// The game's resources: text, sprite and sound files below levels/resources, each named
// by its path without the extension ("zz/Cat", "o", "sounds/tap").
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quirk {

class Resources {
  public:
    enum class Kind { text, sprite, sound };
    explicit Resources(std::string levelsDir = {});
    const std::string& levelsDir() const { return levelsDir_; }
    // The file of a resource, or "" when there is none.
    std::string file(const std::string& name, Kind kind) const;
    bool exists(const std::string& name, Kind kind) const { return !file(name, kind).empty(); }
    // The raw bytes of a text resource.
    std::optional<std::string> text(const std::string& name) const;
    // Resource names below a folder ("zz"), sorted.
    std::vector<std::string> list(const std::string& folder, Kind kind) const;
    // Why a sprite is too large to decode, by the size its header claims ("" when it is
    // within limits::kSpriteSide or its format says no size the game reads): PNG, BMP,
    // PNM, GIF, QOI and JPEG headers whatever the file's extension, an SVG's width and
    // height. Read once per sprite and kept.
    const std::string& spriteSizeRefusal(const std::string& name) const;

  private:
    std::string levelsDir_;
    mutable std::map<std::string, std::string> spriteRefusals_;
};

// The size an image's header claims: true with w and h for the formats above.
bool imageHeaderSize(const std::string& bytes, int64_t& w, int64_t& h);

// Reads a whole regular file of at most limits::kFileBytes; nullopt when it cannot be
// read, is not a regular file (a folder, a FIFO, a device) or is too large.
std::optional<std::string> readFile(const std::string& path);
// Reads a stream whole, up to limits::kFileBytes: a regular file, a pipe or a character
// device that reads (`--input /dev/null`, `--input <(...)`); never a folder.
std::optional<std::string> readStream(const std::string& path);

// A name of a resource, prefab or scene: never empty, never absolute, no ".." part and no
// NUL, so that it can only name a file inside its folder.
bool isSafeName(const std::string& name);

} // namespace quirk
