/*
 * Pushes a rigid body up each frame at every spring point that finds ground below, then damps its
 * sideways slide. The centre of mass is set once, at the start.
 */
#include "physics/spring_hover.h"

#include "runtime/game.h"
#include "runtime/physics3d.h"

#include <cmath>

namespace quirk {

void six::started() {
    if (!rb || !CM)
        return;
    rb->centerOfMass = CM->transform().localPosition();
}

void six::frame() {
    const float dt = game().deltaTime();
    if (!rb)
        return;
    for (const ObjectRef& s : springs) {
        if (!s)
            return;
        const Vec3 origin = s->transform().position();
        RaycastHit3D hit;
        if (!physics3d::raycast(origin, Vec3(0, -1, 0), kReach, hit))
            continue;
        // In this order: up times frame time, times (3 - d)^1.1, over 1.1, times 250.
        Vec3 force = Vec3(0, 1, 0) * dt;
        // Hits lie within kReach, so the base stays between 1.9 and 3 and the fractional power is
        // defined.
        force *= std::pow(3.0f - hit.distance, 1.1f);
        force /= 1.1f;
        force *= 250.0f;
        rb->addForceAtPosition(force, origin);
    }
    const Vec3 a = transform().vectorToWorld(Vec3(1, 0, 0));
    const Vec3 v = transform().vectorToLocal(rb->velocity);
    // Opposes the velocity along the body's own x only.
    rb->addForce(a * -dt * v.x * 5.0f);
}

void six::describe(Fields<six>& f) {
    f.field("springs", &six::springs).field("rb", &six::rb).field("CM", &six::CM);
}

} // namespace quirk
