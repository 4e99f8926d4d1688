// Web downloads: a GET request that a timed routine can wait for, served by the game's
// download service. The service never blocks a frame: it is advanced from the main loop
// (each frame in which a routine waits on one of its requests).
//
//     Download d = web::get(url);
//     co_await web::finished(d);
//     if (d->ok()) ... d->body() ...
//
// Without a service the request finishes at once with an error. Every request is traced
// as an "http" event when it starts and an "http-done" event when it finishes.
#pragma once

#include "runtime/game.h"
#include "runtime/routine.h"

#include <memory>
#include <string>
#include <vector>

namespace quirk {

class DownloadRequest {
  public:
    explicit DownloadRequest(std::string url) : url_(std::move(url)) {}
    const std::string& url() const { return url_; }
    bool finished() const { return finished_; }
    // Finished with a 2xx status and a whole body.
    bool ok() const { return finished_ && error_.empty() && status_ >= 200 && status_ < 300; }
    long status() const { return status_; }             // HTTP status; 0 when there was none
    const std::string& error() const { return error_; } // why the transfer failed; "" when it did not
    const std::vector<unsigned char>& body() const { return body_; }
    const std::string& contentType() const { return contentType_; }

    // For services: ends the request (once; later calls are ignored) and traces it.
    void finish(long status, std::vector<unsigned char> body, std::string contentType, std::string error);

  private:
    std::string url_;
    bool finished_ = false;
    long status_ = 0;
    std::string error_;
    std::vector<unsigned char> body_;
    std::string contentType_;
};
using Download = std::shared_ptr<DownloadRequest>;

// The game's downloads: a system of the game (Game::addSystem).
class DownloadService : public System {
  public:
    // Starts a GET of the address; the request is finished later by poll().
    virtual void start(const Download& request) = 0;
    // Moves every transfer on as far as it can go without waiting.
    virtual void poll() = 0;
    // Polls at most once per frame of the game.
    void pollOnce(const Game& game);

  private:
    uint64_t polledFrame_ = UINT64_MAX;
};

// Requests stay open until the test finishes them: headless runs and tests.
class ManualDownloads : public DownloadService {
  public:
    void start(const Download& request) override { open_.push_back(request); }
    void poll() override {}
    // Requests not finished yet, oldest first.
    std::vector<Download> open() const;
    std::vector<Download> all() const { return open_; }

  private:
    std::vector<Download> open_;
};

namespace web {
// Starts a GET download through the game's download service.
Download get(const std::string& url);
// co_await web::finished(d): resumes in the first routine phase after the download has
// finished.
WaitUntil finished(Download d);
// Percent-encodes a query value: every byte but A-Z a-z 0-9 - . _ ~ becomes %XX.
std::string encode(const std::string& value);
} // namespace web

} // namespace quirk
