/*
 * Starts one opener process per accepted address and keeps its pid until the process has been
 * collected. Collection happens only at the next request and at destruction, so an ended opener
 * can stay a zombie in between. Neither waits for an opener that is still running.
 */
#include "runtime/platform_desktop.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace quirk {

namespace {

class DesktopPlatform : public Platform {
  public:
    explicit DesktopPlatform(std::string opener) : opener_(std::move(opener)) {}
    ~DesktopPlatform() override { reap(); }

    void openUrl(const std::string& url) override {
        reap();
        std::string why;
        if (!isWebAddress(url, &why)) {
            game().log("Not opening \"" + url + "\": " + why);
            return;
        }
        // The address is one argument of the opener; no shell ever sees it.
        std::vector<char*> argv{opener_.data(), const_cast<char*>(url.c_str()), nullptr};
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr, &none);
        pid_t pid = 0;
        const int err = posix_spawnp(&pid, opener_.c_str(), nullptr, &attr, argv.data(), environ);
        posix_spawnattr_destroy(&attr);
        // posix_spawnp returns the error number instead of relying on errno; on failure there is
        // no child, so no pid is kept.
        if (err != 0) {
            game().log("Cannot open \"" + url + "\": " + opener_ + ": " + std::strerror(err));
            return;
        }
        children_.push_back(pid);
    }

  private:
    // Collects openers that have ended, without waiting for the others.
    void reap() {
        std::erase_if(children_, [](pid_t pid) {
            int status = 0;
            const pid_t r = waitpid(pid, &status, WNOHANG);
            // With WNOHANG a result of 0 means still running, so the pid stays; ECHILD means there
            // is no such child left to collect, so it is dropped.
            return r == pid || (r < 0 && errno == ECHILD);
        });
    }

    std::string opener_;
    std::vector<pid_t> children_;
};

} // namespace

std::unique_ptr<Platform> makeDesktopPlatform(std::string opener) {
    return std::make_unique<DesktopPlatform>(std::move(opener));
}

} // namespace quirk
