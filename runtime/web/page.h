// The game in a browser page: what the page gives the game in place of the desktop's
// services. Compiled only in the browser build.
#pragma once

#include "runtime/download.h"
#include "runtime/game.h"
#include "runtime/session.h"

#include <memory>
#include <string>

namespace quirk::page {

// Opens web addresses in a new browser tab (window.open, without an opener). Anything
// but an http or https address is logged and refused, as on the desktop.
std::unique_ptr<Platform> makePagePlatform();

// Downloads with the browser's fetch, loaded to memory and finished by poll() in a later
// frame. Only http and https addresses are asked for; a body over `maxBytes` fails.
class FetchDownloads : public DownloadService {
  public:
    explicit FetchDownloads(size_t maxBytes = 2 << 20, unsigned timeoutMs = 15000);
    ~FetchDownloads() override;
    void start(const Download& request) override;
    void poll() override;
    struct Transfer;

  private:
    size_t maxBytes_;
    unsigned timeoutMs_;
    std::vector<Transfer*> running_; // owned by their fetch until it ends
};

// The player's store in the browser's database: the folder of `storePath` is an IndexedDB
// file system, loaded before the game starts and saved after every write and whenever the
// page is hidden. Calls `ready` once it has loaded, with one line to log when the saved
// progress could not be read (the game then starts with a fresh store).
void loadStore(const std::string& storePath, void (*ready)(const std::string& line));

// Plays in the page's canvas: loads the store, then runs one picture per animation frame
// of the browser until the game ends, when the page's runtime exits with its code.
// Returns at once; the browser runs the frames.
void play(RunOptions options);

} // namespace quirk::page
