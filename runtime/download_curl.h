// The download service on libcurl's multi interface. Transfers run on the service's own
// thread, which moves each on as soon as its socket is ready (a handshake's round trips do
// not wait for frames); poll(), which never waits, hands the finished ones to the game, so
// a frame never blocks on the network and a request finishes only inside poll().
#pragma once

#include "runtime/download.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quirk {

struct CurlDownloadOptions {
    long connectTimeoutMs = 5000; // to open the connection
    long totalTimeoutMs = 15000;  // for the whole transfer
    size_t maxBytes = 2 << 20;    // a longer body ends the transfer as failed
    // Trust exactly this certificate (PEM file) instead of the system's authorities, and
    // require the server's public key to be the one in `pinnedKey` (PEM file). Empty:
    // the system's authorities.
    std::string caFile;
    std::string pinnedKey;
    bool loopbackOnly = false; // refuse every address but the loopback one
    std::string cacheDir;      // finished audio bodies kept here by address; empty: none
};

class CurlDownloads : public DownloadService {
  public:
    explicit CurlDownloads(CurlDownloadOptions options = {});
    ~CurlDownloads() override;
    void start(const Download& request) override;
    void poll() override;
    size_t running() const { return running_; } // started and not finished yet
    struct Transfer;

  private:
    void work(); // the transfers' thread
    void finish(Transfer& t);

    CurlDownloadOptions options_;
    void* multi_ = nullptr;
    size_t running_ = 0; // the game's thread only
    std::thread worker_;
    std::mutex lock_; // guards the three below
    std::vector<std::unique_ptr<Transfer>> starting_, done_;
    bool stopping_ = false;
    std::map<void*, std::unique_ptr<Transfer>> transfers_; // the worker's, by easy handle
};

// The file under `dir` that caches the body of an address.
std::string cacheFileOf(const std::string& dir, const std::string& url);

} // namespace quirk
