// What the two physics worlds share: the membership bookkeeping helpers, the queue of
// contact and overlap events (began / stayed / ended) and the one dispatcher that sends
// them to behaviours after a world's step. Each world keeps its own bodies and its own
// engine (Box2D, Bullet) and reports what happened as these events.
#pragma once

#include "runtime/behaviour.h"
#include "runtime/scene.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quirk::detail {

// The sum of the versions of a transform and its ancestors' transforms: it changes
// whenever the object's world pose may have changed.
inline uint32_t chainVersion(const GameObject& o) {
    uint32_t v = o.transform().version();
    for (const GameObject* p = o.parent(); p; p = p->parent())
        v += p->transform().version();
    return v;
}

// The hook:: bits overridden by any behaviour of the object.
unsigned behaviourHooks(const GameObject& o);

constexpr int kMaxContactPoints = 2;

// One contact or overlap event between two colliders (of one world) of two objects.
struct PhysicsEvent {
    enum Kind : uint8_t {
        contactBegan,
        contactStayed,
        contactEnded,
        overlapBegan,
        overlapEnded,
        overlapBegan3D
    };
    Kind kind = contactBegan;
    uint8_t pointCount = 0;
    // The colliders, of the world that found the event: a and b in 2D, a3 and b3 for
    // overlapBegan3D. The queue hands them on as they are, so it knows neither world.
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    Collider3D* a3 = nullptr;
    Collider3D* b3 = nullptr;
    ObjectId ida, idb;
    Vec2 normal{0}; // of a 2D contact, from a towards b
    Vec2 points[kMaxContactPoints];
    Vec2 velocityA{0}, velocityB{0}; // the bodies' velocities when the event was found
};

// A pair of colliders that overlap. `key` orders the pairs: the joining serials of the
// two colliders, the lower one in the high half.
template <class C> struct OverlapPair {
    uint64_t key = 0;
    C* a = nullptr;
    C* b = nullptr;
    ObjectId ida, idb;
    bool operator<(const OverlapPair& o) const { return key < o.key; }
};

// Brings a world's set of overlapping pairs (sorted by key) to the pairs found in this
// step (`now`, in any order, possibly repeated): a pair that is new begins, a pair that
// is gone ends. `now` is left with the old pairs, for reuse.
template <class C, class Began, class Ended>
void updateOverlaps(std::vector<OverlapPair<C>>& pairs, std::vector<OverlapPair<C>>& now, Began&& began,
                    Ended&& ended) {
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(), [](auto& x, auto& y) { return x.key == y.key; }),
              now.end());
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < now.size()) {
        if (j == now.size() || (i < pairs.size() && pairs[i].key < now[j].key))
            ended(pairs[i++]);
        else if (i == pairs.size() || now[j].key < pairs[i].key)
            began(now[j++]);
        else
            ++i, ++j;
    }
    pairs.swap(now);
}

// The events of a world, sent to behaviours in the order they were queued once the
// world's step is over (docs/frame.md). Each side hears of the other: a contact hook
// gets the other collider, object, transform, tag and the points with the normal away
// from the other; an overlap hook gets the other collider. A side whose object has left
// the scene hears nothing; an overlap whose other side has left is dropped.
class PhysicsEventQueue {
  public:
    void push(const PhysicsEvent& e) { queue_.push_back(e); }
    bool empty() const { return queue_.empty(); }
    void dispatch() {
        if (!queue_.empty())
            sendAll();
    }

  private:
    void sendAll();
    void fillContact(const PhysicsEvent& e, Collider2D* other, GameObject* otherObject, float sign,
                     Vec2 ownVelocity);
    std::vector<PhysicsEvent> queue_, dispatching_;
    Contact2D contact_;
};

} // namespace quirk::detail
