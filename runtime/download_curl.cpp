/*
 * Runs https downloads on one worker thread while the game thread starts requests and collects
 * results. A transfer moves from starting_ to the worker's transfers_ and on to done_, and poll()
 * then finishes its request on the game thread. The lock guards starting_, done_ and stopping_;
 * the worker alone uses transfers_ until it has been joined. With a cache directory set, playable
 * audio is kept on disk, and a later request for the same address is answered inside start().
 */
#include "runtime/download_curl.h"

#include "runtime/mpeg.h"
#include "runtime/resources.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace quirk {

// One owner at a time holds a transfer, so its fields need no lock. The easy handle is not
// released by a destructor: finish() or ~CurlDownloads has to clean it up.
struct CurlDownloads::Transfer {
    Download request;
    CURL* easy = nullptr;
    std::vector<unsigned char> body;
    size_t maxBytes = 0;
    bool tooLong = false;
    char error[CURL_ERROR_SIZE] = {};
    // The outcome, set by the worker when the transfer is done.
    CURLcode result = CURLE_OK;
    long status = 0;
    std::string contentType;
};

namespace {

// Global set-up must happen once per process, however many services are made.
void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Called by curl on the worker thread for each piece of the body. With a limit of 1000 and 900
// bytes held, 100 more still fit, while 200 set tooLong and return 0. Curl reports that as a write
// error, and the flag lets finish() name the real cause.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlDownloads::Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLong = true;
        return 0; // ends the transfer
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

// The host of an https address, or "" when it is not one.
std::string httpsHost(const std::string& url) {
    // No scheme is guessed, so an address without one fails to parse and gives "".
    CURLU* u = curl_url();
    std::string host;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* h = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && std::string(scheme) == "https")
            host = h;
        // The strings belong to the caller, and curl_free accepts null when a part was not found.
        curl_free(scheme);
        curl_free(h);
    }
    curl_url_cleanup(u);
    return host;
}

// Compares text and resolves nothing. Curl gives an IPv6 host with its brackets, hence "[::1]".
bool loopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

} // namespace

namespace {
// Decodes the whole body and drops the samples, so it costs a full decode.
bool playable(const std::vector<unsigned char>& body) {
    Pcm pcm;
    std::string why;
    return decodeMpeg(body, pcm, why);
}
} // namespace

// The same address gives the same name in every run, so changing a constant here would orphan the
// files already kept. Sixteen hex digits, ".mp3" and the final zero take 21 of the 32 characters.
std::string cacheFileOf(const std::string& dir, const std::string& url) {
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : url)
        h = (h ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.mp3", static_cast<unsigned long long>(h));
    return (fs::path(dir) / name).string();
}

CurlDownloads::CurlDownloads(CurlDownloadOptions options) : options_(std::move(options)) {
    initialiseCurl();
    multi_ = curl_multi_init();
}

// The worker must be joined first, since it uses the multi handle and transfers_ without the lock.
// The wake-up spares a wait of up to a second in curl_multi_poll.
CurlDownloads::~CurlDownloads() {
    if (worker_.joinable()) {
        {
            std::lock_guard hold(lock_);
            stopping_ = true;
        }
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
        worker_.join();
    }
    // An easy handle has to leave the multi handle before it is cleaned up.
    for (auto& [easy, t] : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        starting_.push_back(std::move(t));
    }
    for (auto* list : {&starting_, &done_})
        for (auto& t : *list) {
            if (t->easy)
                curl_easy_cleanup(t->easy);
            // Routines may still hold the request, so it is finished rather than left open; this
            // includes transfers that were done but not yet polled.
            t->request->finish(0, {}, {}, "the game ended");
        }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlDownloads::start(const Download& request) {
    const std::string host = httpsHost(request->url());
    if (host.empty())
        return request->finish(0, {}, {}, "not an https address");
    if (options_.loopbackOnly && !loopback(host))
        return request->finish(0, {}, {}, "only the local server may be reached");
    if (!options_.cacheDir.empty()) {
        const std::string file = cacheFileOf(options_.cacheDir, request->url());
        if (auto cached = readFile(file); cached && !cached->empty()) {
            std::vector<unsigned char> body(cached->begin(), cached->end());
            // A kept file is decoded again before use, and one that does not play is removed and
            // downloaded anew.
            if (playable(body))
                return request->finish(200, std::move(body), "audio/mpeg", "");
            std::error_code ec;
            fs::remove(file, ec); // kept by an older game: asked for again
        }
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBytes = options_.maxBytes;
    CURL* e = curl_easy_init();
    if (!e)
        return request->finish(0, {}, {}, "cannot start a transfer");
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect could lead to a host that was not checked above; a 3xx answer therefore ends as a
    // request that is not ok.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty())
        curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
    if (!options_.pinnedKey.empty())
        curl_easy_setopt(e, CURLOPT_PINNEDPUBLICKEY, options_.pinnedKey.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options_.maxBytes));
    // Curl must not use signals for timeouts here, as transfers run on a thread of their own.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TCP_NODELAY, 1L); // the request is one small write
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    // Curl keeps this pointer and the error buffer's; both stay valid because only the unique_ptr
    // moves between lists, not the Transfer.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "quirk");
    {
        std::lock_guard hold(lock_);
        starting_.push_back(std::move(t));
    }
    ++running_;
    // The thread starts with the first transfer that needs the network; later ones wake it from
    // its sleep.
    if (!worker_.joinable())
        worker_ = std::thread([this] { work(); });
    else
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlDownloads::work() {
    auto* m = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> arrived, finished;
    for (;;) {
        {
            std::lock_guard hold(lock_);
            if (stopping_)
                return;
            // Swapping keeps the lock short, so start() never waits for curl's work.
            arrived.swap(starting_);
        }
        for (auto& t : arrived) {
            if (curl_multi_add_handle(m, t->easy) != CURLM_OK) {
                t->result = CURLE_FAILED_INIT;
                std::snprintf(t->error, sizeof t->error, "cannot start a transfer");
                finished.push_back(std::move(t));
                continue;
            }
            CURL* e = t->easy;
            transfers_[e] = std::move(t);
        }
        arrived.clear();
        int running = 0;
        curl_multi_perform(m, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            auto it = transfers_.find(msg->easy_handle);
            if (it == transfers_.end())
                continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            transfers_.erase(it);
            // Read before the handle is removed below, which ends the message's life.
            t->result = msg->data.result;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->status);
            char* type = nullptr;
            curl_easy_getinfo(t->easy, CURLINFO_CONTENT_TYPE, &type);
            // Copied, as the string belongs to the easy handle.
            t->contentType = type ? type : "";
            curl_multi_remove_handle(m, t->easy);
            finished.push_back(std::move(t));
        }
        if (!finished.empty()) {
            std::lock_guard hold(lock_);
            for (auto& t : finished)
                done_.push_back(std::move(t));
            finished.clear();
        }
        // Sleeps until a socket is ready, curl's next timeout, or a wake-up (a new
        // transfer, the end).
        curl_multi_poll(m, nullptr, 0, 1000, nullptr);
    }
}

// Finishes outside the lock, because decoding and writing a file may take long and the worker
// needs the lock to hand over more.
void CurlDownloads::poll() {
    std::vector<std::unique_ptr<Transfer>> finished;
    {
        std::lock_guard hold(lock_);
        finished.swap(done_);
    }
    for (auto& t : finished) {
        --running_;
        finish(*t);
    }
}

void CurlDownloads::finish(Transfer& t) {
    std::string error;
    // Tested before the general case, which would report only a write error.
    if (t.tooLong || t.result == CURLE_FILESIZE_EXCEEDED)
        error = "the body is longer than " + std::to_string(options_.maxBytes) + " bytes";
    else if (t.result != CURLE_OK)
        error = t.error[0] ? t.error : curl_easy_strerror(t.result);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    const long status = t.status;
    // Only audio that plays is kept: a server's error page sent as audio would otherwise
    // silence the word for good.
    if (error.empty() && status >= 200 && status < 300 && !options_.cacheDir.empty() &&
        t.contentType.rfind("audio/mpeg", 0) == 0 && !t.body.empty() && playable(t.body)) {
        std::error_code ec;
        fs::create_directories(options_.cacheDir, ec);
        const std::string file = cacheFileOf(options_.cacheDir, t.request->url());
        // Written under another name and then renamed, so an interrupted write leaves no half file
        // under the name start() reads.
        const std::string part = file + ".part";
        {
            std::ofstream out(part, std::ios::binary);
            out.write(reinterpret_cast<const char*>(t.body.data()), std::streamsize(t.body.size()));
        }
        fs::rename(part, file, ec);
    }
    // A broken transfer gives no partial body. An HTTP error such as 404 is not a transfer error,
    // so its body is passed on.
    if (!error.empty())
        t.body.clear();
    t.request->finish(status, std::move(t.body), t.contentType, error);
}

} // namespace quirk
