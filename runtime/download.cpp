/*
 * Carries a web request from web::get to its single finish(), and lets a waiting routine drive the
 * service in between. The condition made by web::finished polls the service, at most once per
 * frame however many routines wait, and then reads the request's flag.
 */
#include "runtime/download.h"

#include <algorithm>

namespace quirk {

void DownloadRequest::finish(long status, std::vector<unsigned char> body, std::string contentType,
                             std::string error) {
    if (finished_)
        return;
    finished_ = true;
    status_ = status;
    body_ = std::move(body);
    contentType_ = std::move(contentType);
    error_ = std::move(error);
    // The result fields are already set here, because ok() reads them for the trace.
    if (Game::exists() && Game::current().trace().on()) {
        Trace::json e{
            {"url", url_}, {"result", ok() ? "ok" : "failed"}, {"status", status_}, {"bytes", body_.size()}};
        if (!error_.empty())
            e["error"] = error_;
        Game::current().trace().event("http-done", std::move(e));
    }
}

void DownloadService::pollOnce(const Game& game) {
    if (polledFrame_ == game.frameCount())
        return;
    // Noted before polling. The initial UINT64_MAX matches no real frame, so frame 0 is polled
    // too.
    polledFrame_ = game.frameCount();
    poll();
}

std::vector<Download> ManualDownloads::open() const {
    std::vector<Download> out;
    std::copy_if(open_.begin(), open_.end(), std::back_inserter(out),
                 [](const Download& d) { return !d->finished(); });
    return out;
}

namespace web {

Download get(const std::string& url) {
    auto request = std::make_shared<DownloadRequest>(url);
    Game& g = Game::current();
    if (g.trace().on())
        g.trace().event("http", {{"method", "GET"}, {"url", url}});
    if (auto* service = g.system<DownloadService>())
        service->start(request);
    else
        request->finish(0, {}, {}, "no download service");
    return request;
}

WaitUntil finished(Download d) {
    return waitUntil([d = std::move(d)] {
        // The service is looked up at each test, so a wait that outlasts the game touches no dead
        // service.
        if (!d->finished() && Game::exists())
            if (auto* service = Game::current().system<DownloadService>())
                service->pollOnce(Game::current());
        return d->finished();
    });
}

std::string encode(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            // Two digits per byte, high half first: a space (0x20) becomes %20. The unsigned type
            // keeps bytes above 127 from giving a negative index.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace web
} // namespace quirk
