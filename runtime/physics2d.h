// 2D colliders and the queries behaviours make of them.
#pragma once

#include "runtime/types.h"

namespace quirk {

class Collider2D : public Component {
public:
    Vec2 offset{0};       // centre, in the object's own units
    bool isTrigger = false; // a trigger reports overlaps instead of contacts

    // Whether a world point lies inside the collider (scale and rotation applied).
    virtual bool overlapPoint(Vec2 world) const = 0;
    // Takes part in physics and queries: enabled and the object active in the scene.
    bool live() const;

    void attached() override;
    void detached() override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    static void describe(Fields<BoxCollider2D>& f);
    bool overlapPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    static void describe(Fields<CircleCollider2D>& f);
    bool overlapPoint(Vec2 world) const override;
};

namespace physics2d {
// The collider under a world point (the nearest to the camera, i.e. the lowest z,
// when several overlap); null when none.
Collider2D* overlapPoint(Vec2 world);
// Every live collider, in the order they joined the scene.
const std::vector<Collider2D*>& colliders();
} // namespace physics2d

void registerPhysics2DTypes(TypeRegistry& r);

class System;
// The headless picking of 2D colliders under the pointer.
std::unique_ptr<System> makeColliderPicker();

} // namespace quirk
