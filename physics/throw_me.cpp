/*
 * Throws a body at a target on a ballistic arc, spins its first child in flight and later returns
 * it to a spawn point. A press computes the launch velocity and sets b, which blocks further
 * presses, and fir, which lets frame() turn the child. Overlapping the target starts a routine
 * that resets the body and clears both flags, making the next press count again.
 */
#include "physics/throw_me.h"

#include "runtime/components.h"
#include "runtime/game.h"
#include "runtime/physics3d.h"

#include <cmath>

namespace quirk {

void throwMe::placeAtSpawn() {
    transform().setPosition(Vec3(game().random().range(-1.2f, 1.2f), y, -3.0f));
}

void throwMe::started() {
    fir = false;
    placeAtSpawn();
    b = false;
    const int pick = game().random().range(0, 3);
    GameObject* body = gameObject().child(0);
    if (!body)
        return;
    auto* look = body->get<MeshRenderer>();
    if (!look)
        return;
    if (pick == 0)
        look->color = Colour{1, 0, 0, 1};
    else if (pick == 1)
        look->color = Colour{0, 1, 0, 1};
    // 2 keeps the scene's own colour
}

void throwMe::pressed() {
    if (b)
        return;
    auto* rb = gameObject().get<Rigidbody3D>();
    if (!rb)
        return;
    rb->isKinematic = false;
    const float t = game().random().range(1.0f, 3.0f);
    if (!target)
        return;
    rb->velocity = CalculateVelocity(target->transform().position(), transform().position(), t);
    b = true;
    const float sx = game().random().range(3.0f, 22.0f);
    const float sy = game().random().range(3.0f, 11.0f);
    const float sz = game().random().range(3.0f, 5.0f);
    spd = Vec3(sx, sy, sz);
    fir = true;
}

// Splits the motion into a steady horizontal part and a vertical part that makes up for gravity's
// fall. With gravity -10, an offset of (3, 2, 4) and time 2, the result is (1.5, 11, 2): 11 * 2 -
// 20 gives the rise of 2. The time must not be zero.
Vec3 throwMe::CalculateVelocity(Vec3 to, Vec3 origin, float time) const {
    const Vec3 d = to - origin;
    const Vec3 h(d.x, 0, d.z);
    const float dist = glm::length(h);
    const float g = physics3d::gravity().y;
    // A target straight above or below has no horizontal direction, and dividing by its zero
    // length would give NaN.
    const Vec3 dir = dist > 0.00001f ? h / dist : Vec3(0);
    const Vec3 across = dir * (dist / time);
    return Vec3(across.x, d.y / time + std::abs(g) * 0.5f * time, across.z);
}

void throwMe::frame() {
    if (!fir)
        return;
    GameObject* body = gameObject().child(0);
    if (!body)
        return;
    body->transform().rotateOwn(spd); // per frame, not scaled by time
}

void throwMe::overlapBegan3D(Collider3D& other) {
    if (!target || &other.object() != target.get())
        return;
    start(throwAgain());
}

Routine throwMe::throwAgain() {
    co_await wait(0.25f);
    auto* sphere = gameObject().get<SphereCollider>();
    if (!sphere)
        co_return;
    sphere->isTrigger = false;
    auto* rb = gameObject().get<Rigidbody3D>();
    if (!rb)
        co_return;
    rb->isKinematic = true;
    placeAtSpawn();
    b = false;
    fir = false;
}

void throwMe::describe(Fields<throwMe>& f) {
    f.field("target", &throwMe::target)
        .field("y", &throwMe::y)
        .field("b", &throwMe::b)
        .field("fir", &throwMe::fir)
        .field("spd", &throwMe::spd);
}

} // namespace quirk
