#include "runtime/speech.h"

#include "runtime/download_curl.h"
#include "runtime/game.h"
#include "runtime/speech_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

extern char** environ;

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

std::shared_ptr<void> startSpeech(Game& game, const std::string& program) {
    const std::string host = speechHost();
    CurlDownloadOptions o;
    o.cacheDir = speechCacheDir();
    if (!speechHostIsLocal(host)) {
        game.addSystem(std::make_unique<CurlDownloads>(o));
        return nullptr;
    }
    // The game's own server: the game makes the certificate (so that it can pin it before
    // the server is up), then starts the server beside it.
    SpeechCertificate files;
    std::string why;
    if (!ensureSpeechCertificate(speechDir(), files, why)) {
        game.log("speech: " + why + "; pictures are not spoken");
        return nullptr;
    }
    o.caFile = files.cert;
    o.pinnedKey = files.publicKey;
    o.loopbackOnly = true;
    game.addSystem(std::make_unique<CurlDownloads>(o));
    const size_t colon = host.rfind(':');
    const std::string port = colon == std::string::npos ? "443" : host.substr(colon + 1);
    const std::string dir = speechDir();
    std::vector<std::string> args{program, "speech-server", "--port", port, "--dir", dir, "--with-parent"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        game.log("speech: cannot start the speech server; pictures are not spoken");
        return nullptr;
    }
    return std::shared_ptr<void>(nullptr, [pid](void*) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    });
}

} // namespace quirk
