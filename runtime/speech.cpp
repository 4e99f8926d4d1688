/*
 * Works out the speech host and the player's speech folders from the environment, where an empty
 * variable counts as unset.
 */
#include "runtime/speech.h"

#include <cstdlib>
#include <filesystem>

#ifndef QUIRK_SPEECH_HOST
#define QUIRK_SPEECH_HOST "127.0.0.1:47683"
#endif

namespace quirk {

std::string speechHost() {
    if (const char* v = std::getenv("QUIRK_SPEECH_HOST"); v && *v)
        return v;
    return QUIRK_SPEECH_HOST;
}

bool speechHostIsLocal(const std::string& host) {
    std::string name = host;
    if (!name.empty() && name.front() == '[')
        name = name.substr(0, name.find(']') + 1);
    else
        name = name.substr(0, name.rfind(':'));
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

namespace {
// The XDG variable wins over HOME with the fallback; without either, the temporary folder serves.
std::string userFolder(const char* xdg, const char* fallback) {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* v = std::getenv(xdg); v && *v)
        base = v;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / fallback;
    else
        base = fs::temp_directory_path();
    return (base / "quirk" / "speech").string();
}
} // namespace

std::string speechDir() {
    return userFolder("XDG_DATA_HOME", ".local/share");
}

std::string speechCacheDir() {
    return userFolder("XDG_CACHE_HOME", ".cache");
}

} // namespace quirk
