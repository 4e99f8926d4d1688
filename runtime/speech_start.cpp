// The desktop's speech: the game's own speech server, started beside the game.
#include "runtime/download_curl.h"
#include "runtime/game.h"
#include "runtime/speech.h"
#include "runtime/speech_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace quirk {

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
