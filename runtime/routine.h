// Timed routines: C++20 coroutines that wait in game seconds or until something is done.
//
//     Routine showWinPanl() {
//         co_await wait(2.0f);
//         winPanl->setActive(true);
//     }
//     ...
//     start(showWinPanl());
//
// A routine runs at once up to its first co_await. Each start is a routine of its own.
// Routines belong to the object of the behaviour that started them and end, without
// running further, when that object is hidden or destroyed. Waiting routines resume in
// the routine phase of the frame (see docs/frame.md), in the order they were started.
#pragma once

#include "runtime/scene.h"

#include <coroutine>
#include <functional>
#include <utility>

namespace quirk {

class Routine {
  public:
    struct promise_type {
        // Resume when the game clock reaches resumeAt, and `until` (if set) says so.
        double resumeAt = 0;
        std::function<bool()> until;
        uint64_t suspendedInFrame = 0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (h_)
            h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// co_await wait(seconds): resumes in the first routine phase whose game clock is at
// least `seconds` later than now (a wait of 0 resumes in the next frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitSeconds wait(float seconds) {
    return {seconds};
}

// co_await waitUntil(pred): resumes in the first routine phase in which pred() is true
// (checked from the next frame on).
struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline WaitUntil waitUntil(std::function<bool()> pred) {
    return {std::move(pred)};
}

} // namespace quirk
