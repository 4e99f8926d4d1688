// 3D physics: rigid bodies, sphere and box colliders, trigger overlaps, ray casts and
// the picking of 3D colliders for the pointer hooks. Runs on Bullet; behaviours only
// see the components below.
//
// An object takes part in 3D physics when it has a live 3D collider or a Rigidbody3D.
// Its colliders belong to the Rigidbody3D of the same object; an object with
// colliders and no Rigidbody3D is static. See docs/physics.md.
#pragma once

#include "runtime/physics_part.h"
#include "runtime/types.h"

#include <memory>

namespace quirk {

class System;
namespace detail {
struct Body3D;
class World3D;
} // namespace detail

class Collider3D : public PhysicsPart {
  public:
    Vec3 center{0};         // in the object's own units
    bool isTrigger = false; // a trigger reports overlaps and pushes nothing
    float friction = 0.6f;
    float bounciness = 0;

    class Rigidbody3D* attachedRigidbody() const;

  protected:
    void refreshWorld() override;

  private:
    friend class detail::World3D;
    detail::Body3D* rec_ = nullptr;
    uint32_t serial_ = 0;
};

class SphereCollider : public Collider3D {
  public:
    float radius = 0.5f;
    static void describe(Fields<SphereCollider>& f);
};

class BoxCollider : public Collider3D {
  public:
    Vec3 size{1, 1, 1};
    static void describe(Fields<BoxCollider>& f);
};

// A 3D rigid body. velocity and angularVelocity are written back after every step; a
// behaviour that sets them changes the body before the next step.
class Rigidbody3D : public PhysicsPart {
  public:
    float mass = 1;
    bool isKinematic = false; // moved only by its transform; pushes dynamic bodies
    bool useGravity = true;
    Vec3 velocity{0};        // world units per second
    Vec3 angularVelocity{0}; // degrees per second about the world axes
    float drag = 0;          // linear damping
    float angularDrag = 0.05f;
    Vec3 centerOfMass{0}; // in the object's own units
    static void describe(Fields<Rigidbody3D>& f);

    // Force in newtons at the centre of mass, over the next step.
    void addForce(Vec3 force);
    // Force at a world point: pushes and turns the body.
    void addForceAtPosition(Vec3 force, Vec3 worldPoint);
    void addTorque(Vec3 torque);
    void addImpulse(Vec3 impulse);
    // The centre of mass in world coordinates.
    Vec3 worldCenterOfMass() const;

  protected:
    void refreshWorld() override;

  private:
    friend class detail::World3D;
    detail::Body3D* rec_ = nullptr;
    Vec3 pendingForce_{0}, pendingImpulse_{0}, pendingTorque_{0};
};

struct RaycastHit3D {
    Collider3D* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

namespace physics3d {
Vec3 gravity();
void setGravity(Vec3 g); // default (0, -9.81, 0)
// The nearest live collider hit by the ray within maxDistance; triggers count.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit3D& hit);
// The 3D physics world of the current game, as the system the game steps (tools and
// benchmarks step it themselves).
System* world();
} // namespace physics3d

void registerPhysics3DTypes(TypeRegistry& r);

// The 3D physics world of a game. Made only with a run's game (makeRunGame,
// runtime/session.h).
std::unique_ptr<System> makePhysics3D();

} // namespace quirk
