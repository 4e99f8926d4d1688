// Downloads through the browser's fetch: each transfer runs in the browser and reports
// back between frames; poll() finishes those that have ended, so a frame never waits.
#include "runtime/web/page.h"
#include "runtime/web_address.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace quirk::page {

struct FetchDownloads::Transfer {
    Download request;
    FetchDownloads* service = nullptr; // null once the service has gone
    size_t maxBytes = 0;
    bool ended = false;
    long status = 0;
    std::vector<unsigned char> body;
    std::string contentType, error;
};

namespace {

// The value of the Content-Type header of a fetch that has ended, lower case, "" when none.
std::string contentTypeOf(emscripten_fetch_t* f) {
    const size_t n = emscripten_fetch_get_response_headers_length(f);
    if (n == 0)
        return {};
    std::string headers(n + 1, '\0');
    emscripten_fetch_get_response_headers(f, headers.data(), headers.size());
    headers.resize(n);
    for (char& c : headers)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const size_t at = headers.find("content-type:");
    if (at == std::string::npos)
        return {};
    size_t begin = at + std::strlen("content-type:");
    size_t end = headers.find_first_of("\r\n", begin);
    if (end == std::string::npos)
        end = headers.size();
    while (begin < end && headers[begin] == ' ')
        ++begin;
    return headers.substr(begin, end - begin);
}

void ended(emscripten_fetch_t* f) {
    auto* t = static_cast<FetchDownloads::Transfer*>(f->userData);
    t->status = long(f->status);
    if (f->status == 0) {
        t->error = f->statusText[0] ? f->statusText : "the address could not be reached";
    } else if (size_t(f->numBytes) > t->maxBytes) {
        t->error = "the body is longer than " + std::to_string(t->maxBytes) + " bytes";
    } else {
        t->body.assign(reinterpret_cast<const unsigned char*>(f->data),
                       reinterpret_cast<const unsigned char*>(f->data) + f->numBytes);
        t->contentType = contentTypeOf(f);
    }
    emscripten_fetch_close(f);
    t->ended = true;
    if (!t->service)
        delete t; // the game has gone: nobody waits for it
}

} // namespace

FetchDownloads::FetchDownloads(size_t maxBytes, unsigned timeoutMs)
    : maxBytes_(maxBytes), timeoutMs_(timeoutMs) {}

FetchDownloads::~FetchDownloads() {
    for (Transfer* t : running_) {
        if (t->ended)
            delete t;
        else
            t->service = nullptr; // deleted when its fetch ends
    }
}

void FetchDownloads::start(const Download& request) {
    std::string why;
    if (!isWebAddress(request->url(), &why)) {
        request->finish(0, {}, {}, why);
        return;
    }
    auto* t = new Transfer{request, this, maxBytes_};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = timeoutMs_;
    attr.userData = t;
    attr.onsuccess = ended;
    attr.onerror = ended;
    running_.push_back(t);
    if (!emscripten_fetch(&attr, request->url().c_str())) {
        running_.pop_back();
        delete t;
        request->finish(0, {}, {}, "the browser refused the request");
    }
}

void FetchDownloads::poll() {
    // Those that have ended, in the order they were started.
    std::vector<Transfer*> done;
    std::erase_if(running_, [&](Transfer* t) { return t->ended ? (done.push_back(t), true) : false; });
    for (Transfer* t : done) {
        t->request->finish(t->status, std::move(t->body), std::move(t->contentType), std::move(t->error));
        delete t;
    }
}

} // namespace quirk::page
