// A user-interface element that receives the pointer's down and up events and hands them
// to handlers that other behaviours register. An element behaviour derived from it may
// replace either handler with its own, and then the registered ones no longer run.
#pragma once

#include "runtime/behaviour.h"

#include <functional>
#include <vector>

namespace quirk {

class EventReceiver : public Behaviour {
  public:
    // The press began on this element (or the nearest element above it that receives).
    void pointerDown() override { invoke(downHandlers_); }
    // The press that began on this element ended, wherever the pointer then is.
    void pointerUp() override { invoke(upHandlers_); }

    // Handlers live as long as the behaviour that registers them: `owner`'s object.
    void onPointerDown(Component& owner, std::function<void()> fn) {
        downHandlers_.push_back({owner.object().id(), std::move(fn)});
    }
    void onPointerUp(Component& owner, std::function<void()> fn) {
        upHandlers_.push_back({owner.object().id(), std::move(fn)});
    }

  private:
    struct Handler {
        ObjectId owner;
        std::function<void()> fn;
    };
    static void invoke(std::vector<Handler>& handlers) {
        std::erase_if(handlers, [](const Handler& h) { return !resolve(h.owner); });
        const std::vector<Handler> now = handlers; // a handler may register more
        for (const Handler& h : now)
            if (resolve(h.owner))
                h.fn();
    }
    std::vector<Handler> downHandlers_, upHandlers_;
};

} // namespace quirk
