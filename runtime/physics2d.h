// 2D physics: rigid bodies, box and circle colliders, contacts and trigger overlaps,
// point queries and the picking of colliders along the game's pick ray. Runs on Box2D;
// behaviours only see the components below.
//
// An object takes part in 2D physics when it has a live collider or a Rigidbody2D.
// Its colliders belong to the Rigidbody2D of the same object; an object with
// colliders and no Rigidbody2D is a static body. Positions are the objects' world
// x and y; angles are degrees about z. See docs/physics.md.
#pragma once

#include "runtime/physics_part.h"
#include "runtime/types.h"

#include <memory>
#include <vector>

class b2Body;
class b2Fixture;

namespace quirk {

class System;
namespace detail {
struct Body2D;
class World2D;

// The numeric fields of a Rigidbody2D, side by side and without padding between them, so
// that the world tells with one comparison whether a behaviour changed any of them.
struct BodyFields2D {
    Vec2 velocity{0};          // world units per second
    float angularVelocity = 0; // degrees per second, counter-clockwise
    float gravityScale = 1;
    float mass = 1; // used unless useAutoMass
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool useAutoMass = false; // mass from the colliders' density and area
    bool fixedRotation = false;
};
} // namespace detail

class Collider2D : public PhysicsPart {
  public:
    Vec2 offset{0};         // centre, in the object's own units
    bool isTrigger = false; // a trigger reports overlaps instead of contacts
    float density = 1;      // mass per unit area, for bodies that take their mass from colliders
    float friction = 0.4f;
    float bounciness = 0; // 0 = no bounce, 1 = elastic

    // Whether a world point lies inside the collider (scale and rotation applied).
    virtual bool overlapPoint(Vec2 world) const = 0;
    // The Rigidbody2D this collider moves with; null for a static collider.
    class Rigidbody2D* attachedRigidbody() const;

  protected:
    void refreshWorld() override;

  private:
    friend class detail::World2D;
    b2Fixture* fixture_ = nullptr;
    uint32_t serial_ = 0;      // order of joining, for deterministic event order
    uint32_t slot_ = 0;        // place in the world's list of colliders
    uint32_t triggerSlot_ = 0; // place in the world's list of triggers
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

// A 2D rigid body. The public fields (bodyType, and velocity, angularVelocity,
// gravityScale, mass, useAutoMass, linearDamping, angularDamping and fixedRotation from
// detail::BodyFields2D) are level data and live state: the physics step writes velocity
// and angularVelocity back after every step, and a behaviour that sets them changes the
// body before the next step.
class Rigidbody2D : public PhysicsPart, public detail::BodyFields2D {
  public:
    std::string bodyType = "dynamic"; // "dynamic", "kinematic" or "static"
    static void describe(Fields<Rigidbody2D>& f);

    bool isKinematic() const { return bodyType == "kinematic"; }
    bool isStatic() const { return bodyType == "static"; }
    // Force in world units (newtons) at the centre of mass, over the next step.
    void addForce(Vec2 force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint);
    void addTorque(float torque);
    // Immediate change of momentum at the centre of mass.
    void addImpulse(Vec2 impulse);
    // The body's world position and angle (degrees) as the physics has them.
    Vec2 position() const;
    float rotation() const;
    // The body's mass as the physics uses it (0 before it joins the world).
    float actualMass() const;

  protected:
    void refreshWorld() override;

  private:
    friend class detail::World2D;
    detail::Body2D* rec_ = nullptr;
    Vec2 pendingForce_{0}, pendingImpulse_{0};
    float pendingTorque_ = 0;
};

namespace physics2d {
// The collider under a world point (the nearest to the camera, i.e. the lowest z,
// when several overlap); null when none. Triggers count.
Collider2D* overlapPoint(Vec2 world);
// Every live collider, in the order they joined physics.
std::vector<Collider2D*> colliders();
Vec2 gravity();
void setGravity(Vec2 g); // default (0, -9.81)
// The 2D physics world of the current game, as the system the game steps (tools and
// benchmarks step it themselves); null in a game made without a run's systems.
System* world();
// The world's own body for one object, for runtime components (joints); null when
// the object is not in 2D physics.
b2Body* bodyOf(const GameObject& o);
} // namespace physics2d

void registerPhysics2DTypes(TypeRegistry& r);

// The 2D physics world of a game: steps, contacts, overlaps and picking. Made only with a
// run's game (makeRunGame, runtime/session.h).
std::unique_ptr<System> makePhysics2D();

} // namespace quirk
