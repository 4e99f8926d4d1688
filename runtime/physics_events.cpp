/*
 * Delivers the contact and overlap events that a physics world queued during its step to the
 * behaviours of the two objects involved. Each event is turned into a hook bit, and its objects
 * are looked up again by id. Side a is served before side b, and only behaviours whose type
 * overrides that hook are called. Contacts pass through one shared contact_ record that is
 * refilled for each side, so its contents hold only for the duration of a hook call.
 */
#include "runtime/physics_events.h"

#include "runtime/types.h"

namespace quirk::detail {

// Joins the hook masks by type alone, without asking whether a behaviour is started or enabled;
// send() checks that at delivery.
unsigned behaviourHooks(const GameObject& o) {
    unsigned m = 0;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        const TypeInfo& t = o.component(i)->type();
        if (t.behaviour)
            m |= t.hooks;
    }
    return m;
}

namespace {

// Sends the behaviours of `o` a hook, when their type overrides it and they are live.
template <class F> void send(GameObject* o, unsigned bit, F&& call) {
    for (size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->component(i);
        if (!c->type().behaviour || !(c->type().hooks & bit))
            continue;
        auto* b = static_cast<Behaviour*>(c);
        // Tested just before each call, so a hook that deactivates the object silences the
        // behaviours after it.
        if (!b->isStarted() || !b->enabled() || !o->activeInScene())
            continue;
        call(*b);
    }
}

unsigned hookOf(PhysicsEvent::Kind k) {
    switch (k) {
    case PhysicsEvent::contactBegan:
        return hook::contactBegan;
    case PhysicsEvent::contactStayed:
        return hook::contactStayed;
    case PhysicsEvent::contactEnded:
        return hook::contactEnded;
    case PhysicsEvent::overlapBegan:
        return hook::overlapBegan;
    case PhysicsEvent::overlapEnded:
        return hook::overlapEnded;
    case PhysicsEvent::overlapBegan3D:
        return hook::overlapBegan3D;
    }
    // A zero bit matches no type's hooks, so send() would call nothing.
    return 0;
}

} // namespace

// With the other object gone, collider, other and transform are null and the tag is empty, but
// points and velocity are still filled in. For a normal of (1, 0), side a passes sign -1 and gets
// (-1, 0), while side b gets (1, 0).
void PhysicsEventQueue::fillContact(const PhysicsEvent& e, Collider2D* other, GameObject* otherObject,
                                    float sign, Vec2 ownVelocity) {
    contact_.velocity = ownVelocity;
    contact_.collider = otherObject ? other : nullptr;
    contact_.other = otherObject;
    contact_.transform = otherObject ? &otherObject->transform() : nullptr;
    if (otherObject)
        contact_.tag = otherObject->tag();
    else
        contact_.tag.clear();
    contact_.points.clear();
    for (int i = 0; i < e.pointCount; ++i)
        contact_.points.push_back({e.points[i], e.normal * sign});
}

void PhysicsEventQueue::sendAll() {
    // Events pushed by a hook land in queue_ and wait for the next dispatch, so the vector being
    // walked never grows.
    dispatching_.swap(queue_);
    for (const PhysicsEvent& e : dispatching_) {
        GameObject* oa = resolve(e.ida);
        GameObject* ob = resolve(e.idb);
        const unsigned bit = hookOf(e.kind);
        switch (e.kind) {
        case PhysicsEvent::overlapBegan:
        case PhysicsEvent::overlapEnded:
        case PhysicsEvent::overlapBegan3D: {
            if (!oa || !ob)
                continue; // the other collider is gone
            // Each side hears of the other's collider.
            auto call = [&e](Collider2D* other, Collider3D* other3) {
                return [&e, other, other3](Behaviour& b) {
                    if (e.kind == PhysicsEvent::overlapBegan)
                        b.overlapBegan(*other);
                    else if (e.kind == PhysicsEvent::overlapEnded)
                        b.overlapEnded(*other);
                    else
                        b.overlapBegan3D(*other3);
                };
            };
            send(oa, bit, call(e.b, e.b3));
            // The hooks of a may have destroyed either object, so both ids are resolved again.
            if (resolve(e.ida) && resolve(e.idb))
                send(ob, bit, call(e.a, e.a3));
            break;
        }
        case PhysicsEvent::contactBegan:
        case PhysicsEvent::contactStayed:
        case PhysicsEvent::contactEnded: {
            auto fn = e.kind == PhysicsEvent::contactBegan    ? &Behaviour::contactBegan
                      : e.kind == PhysicsEvent::contactStayed ? &Behaviour::contactStayed
                                                              : &Behaviour::contactEnded;
            // The normal points from a to b: away from a, towards b.
            if (oa) {
                fillContact(e, e.b, ob, -1.0f, e.velocityA);
                send(oa, bit, [&](Behaviour& b) { (b.*fn)(contact_); });
            }
            // Unlike an overlap, a contact still reaches b when a has gone; fillContact() then
            // gets a null oa.
            ob = resolve(e.idb);
            oa = resolve(e.ida);
            if (ob) {
                fillContact(e, e.a, oa, 1.0f, e.velocityB);
                send(ob, bit, [&](Behaviour& b) { (b.*fn)(contact_); });
            }
            break;
        }
        }
    }
    dispatching_.clear();
}

} // namespace quirk::detail
