// The download service on libcurl's multi interface: transfers run inside poll(), which
// never waits, so a frame never blocks on the network.
#pragma once

#include "runtime/download.h"

#include <map>
#include <memory>
#include <string>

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
    size_t running() const { return transfers_.size(); }
    struct Transfer;

  private:
    CurlDownloadOptions options_;
    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_; // by easy handle
};

// The file under `dir` that caches the body of an address.
std::string cacheFileOf(const std::string& dir, const std::string& url);

} // namespace quirk
