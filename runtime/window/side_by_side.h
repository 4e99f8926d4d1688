// Running a few independent jobs at once on short-lived SDL threads (so that what SDL
// keeps per thread is freed when they end). Internal to the window backend.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace quirk::window {

// Runs `work(i)` for every i in 0 .. n - 1 on up to `threads` threads, the calling one
// among them, handing out the indices in order; returns when all are done. Where no thread
// can be started (a browser without threads), the calling thread runs them all.
template <class Work> void sideBySide(size_t n, size_t threads, Work work) {
    struct Shared {
        std::atomic<size_t> next{0};
        size_t n = 0;
        Work* work = nullptr;
        static int run(void* data) {
            auto* sh = static_cast<Shared*>(data);
            for (size_t i; (i = sh->next++) < sh->n;)
                (*sh->work)(i);
            return 0;
        }
    } shared;
    shared.n = n;
    shared.work = &work;
    std::vector<SDL_Thread*> helpers;
    for (size_t t = 1; t < std::min(n, threads); ++t)
        if (SDL_Thread* th = SDL_CreateThread(&Shared::run, "quirk-job", &shared))
            helpers.push_back(th);
    Shared::run(&shared);
    for (SDL_Thread* th : helpers)
        SDL_WaitThread(th, nullptr);
}

} // namespace quirk::window
