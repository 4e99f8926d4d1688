/*
 * Runs 3D rigid bodies, sphere and box colliders, trigger overlaps and ray queries on Bullet.
 * Components call refreshWorld, which has the current game's World3D throw away the object's
 * Body3D and build a new one from what is live on it now. Each fixed step first carries
 * behaviours' changes of pose, velocity and settings into Bullet, then steps, copies poses and
 * velocities back, and finally collects overlaps and dispatches their events. The last-seen values
 * in Body3D tell a behaviour's change from the step's own writes, so both must be updated
 * together. Without a running 3D world, queries find nothing and forces wait in the component.
 */
#include "runtime/physics3d.h"

#include "runtime/game.h"
#include "runtime/limits.h"
#include "runtime/physics_events.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace quirk {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
// The ray starts this far behind its origin; see raycast for how the extra length is taken out
// again.
constexpr float kRayBackOff = 0.1f; // world units, more than any collision margin

btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
// A world coordinate or extent as Bullet may take it: finite and within the world size
// (the loader refuses scenes past it; this holds a behaviour that scales without end).
float worldBounded(float x) {
    constexpr float kMax = float(limits::kWorldSize);
    // A clamp alone would let NaN through, so non-finite values are tested first. Infinity becomes
    // 0 as well, not the edge of the world.
    return std::isfinite(x) ? std::clamp(x, -kMax, kMax) : 0.0f;
}
btVector3 toBtWorld(Vec3 v) {
    return {worldBounded(v.x), worldBounded(v.y), worldBounded(v.z)};
}
Vec3 fromBt(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
// Bullet takes x, y, z, w, while the Quat constructor used in fromBt takes w first; mixing the two
// orders gives a wrong rotation without any error.
btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat fromBt(const btQuaternion& q) {
    return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

} // namespace

namespace detail {

// One object's presence in Bullet. The body's user pointer and the rec_ of its components point
// back here, so the record must keep its address for as long as the body lives.
struct Body3D {
    GameObject* object = nullptr;
    Rigidbody3D* rb = nullptr; // live rigidbody, or null for a static collider body
    std::unique_ptr<btRigidBody> body;
    // A body of one collider at its centre of mass takes that collider's shape; others
    // take a compound of their colliders' shapes (and an empty one without colliders).
    std::unique_ptr<btCompoundShape> shape;
    // The body and the compound hold plain pointers to these shapes; this vector owns them.
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::vector<Collider3D*> colliders; // in the order of the compound's children
    // Own position in World3D::bodies_, kept right by addBody and by the swap in removeBody, so
    // removal needs no search.
    uint32_t index = 0;
    // Result of chainVersion when the pose was last in step with the object; a different value
    // means something else has moved it.
    uint32_t seenVersion = 0;
    Vec3 scale{1};
    // Holds for the whole body: one trigger collider is enough to set it, because Bullet's
    // no-contact-response flag belongs to the body and not to a single shape.
    bool trigger = false;
    // What the component held at the last exchange. beforeStep compares against these, so a
    // behaviour's write is noticed without any setter.
    Vec3 lastVelocity{0}, lastAngular{0}, lastCom{0};
    float lastMass = 1, lastDrag = 0, lastAngularDrag = 0;
    bool lastKinematic = false, lastGravity = true;
};

using Pair3D = OverlapPair<Collider3D>;

class World3D : public System {
  public:
    World3D() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
    }
    // Objects may have been destroyed before the world without leaving it: only the
    // engine's own objects are touched here.
    ~World3D() override {
        // Members are destroyed in reverse order, so bodies_ goes before world_. Bodies still
        // registered then would leave world_ with dangling pointers while it cleans up.
        for (auto& b : bodies_)
            world_.removeRigidBody(b->body.get());
    }

    btDiscreteDynamicsWorld& world() { return world_; }

    // Rebuilds the object's body from scratch, or only removes it when nothing live is left.
    // Components that are no longer live are searched too, since their rec_ may be the last way to
    // find the old body. The first live Rigidbody3D wins. The old Body3D is destroyed here, so
    // callers must not use a pointer to it afterwards.
    void refresh(GameObject& o) {
        Rigidbody3D* rb = nullptr;
        Body3D* rec = nullptr;
        bool any = false;
        for (size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.component(i);
            if (auto* r = dynamic_cast<Rigidbody3D*>(c)) {
                if (!rb && r->live())
                    rb = r;
                if (r->rec_)
                    rec = r->rec_;
            } else if (auto* col = dynamic_cast<Collider3D*>(c)) {
                if (col->live())
                    any = true;
                if (col->rec_ && !rec)
                    rec = col->rec_;
            }
        }
        if (rec)
            removeBody(rec); // bodies are cheap to build again on a change
        if (rb || any)
            addBody(o, rb);
    }

    void fixedStep(float dt) override {
        if (bodies_.empty()) // nothing to simulate
            return;
        beforeStep();
        // With zero substeps allowed, Bullet advances once by exactly dt, without splitting or
        // saving up time. It also clears the applied forces at the end, which is why a force lasts
        // for one step.
        world_.stepSimulation(dt, 0, dt);
        afterStep();
        findOverlaps();
        // Dispatch comes last, when the loops over bodies_ and the manifolds have ended; a refresh
        // inside one of them would shift the entries being walked.
        events_.dispatch();
    }

    GameObject* pick(const PickRay& ray, float& distance) override {
        if (bodies_.empty())
            return nullptr;
        RaycastHit3D hit;
        if (!raycast(ray.origin, ray.direction, ray.length, hit))
            return nullptr;
        distance = hit.distance;
        return &hit.collider->object();
    }

    // Finds the nearest hit along the ray; a zero direction becomes +z. hit is written only on
    // success. Triggers are not filtered out, so a ray can return one. An object moved since the
    // last step is met at its old pose until beforeStep passes the move on, unless its body was
    // rebuilt in between.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit3D& hit) {
        const Vec3 d = glm::length(direction) > 0 ? glm::normalize(direction) : Vec3(0, 0, 1);
        // Bullet misses a surface that lies within a shape's collision margin of the ray's
        // start, so the ray starts a little behind the origin and hits behind it are skipped.
        const float back = kRayBackOff;
        const btVector3 from = toBt(origin - d * back), to = toBt(origin + d * maxDistance);
        struct Closest : btCollisionWorld::ClosestRayResultCallback {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            int child = 0;
            btScalar minFraction = 0;
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
                // Returning the closest fraction unchanged rejects this hit and lets the search go
                // on, so a surface behind the origin cannot hide one in front.
                if (r.m_hitFraction < minFraction)
                    return m_closestHitFraction;
                // For a compound, Bullet reports the child's number here, which is also the index
                // into colliders. A body with a plain shape gives no shape info and has one
                // collider, number 0.
                child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
                return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
            }
        } cb(from, to);
        // Share of the lengthened ray that lies behind the origin. With back 0.1 and maxDistance
        // 9.9 the ray is 10 long and this is 0.01; a hit at fraction 0.5 is then 5 - 0.1 = 4.9
        // from the origin.
        cb.minFraction = back / (back + maxDistance);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit())
            return false;
        auto* rec = static_cast<Body3D*>(cb.m_collisionObject->getUserPointer());
        if (!rec || rec->colliders.empty())
            return false;
        const size_t i = cb.child >= 0 && size_t(cb.child) < rec->colliders.size() ? size_t(cb.child) : 0;
        hit.collider = rec->colliders[i];
        hit.point = fromBt(cb.m_hitPointWorld);
        hit.normal = glm::normalize(fromBt(cb.m_hitNormalWorld));
        // The max absorbs rounding for a hit right at the origin, which could otherwise come out
        // slightly negative.
        hit.distance = std::max(0.0f, float(cb.m_closestHitFraction) * (back + maxDistance) - back);
        return true;
    }

  private:
    // The body's pose: the object's pose moved to the centre of mass.
    static btTransform bodyPose(const Body3D& r) {
        const Transform& t = r.object->transform();
        const Quat q = t.rotation();
        const Vec3 com = r.rb ? r.rb->centerOfMass * r.scale : Vec3(0);
        return btTransform(toBt(q), toBtWorld(t.position() + q * com));
    }

    // Builds the record, its shapes and the Bullet body, and ties all of them together. The
    // object's previous body must already be gone, as refresh sees to, because rec_ is simply
    // overwritten.
    void addBody(GameObject& o, Rigidbody3D* rb) {
        auto rec = std::make_unique<Body3D>();
        Body3D& r = *rec;
        r.object = &o;
        r.rb = rb;
        r.index = uint32_t(bodies_.size());
        r.scale = o.transform().lossyScale();
        r.seenVersion = chainVersion(o);
        // Sizes use the absolute scale, since a mirrored object still needs positive extents.
        // Offsets below use the signed scale, so a mirrored collider lands on the mirrored side.
        const Vec3 s = glm::abs(r.scale);
        std::vector<btTransform> locals;
        const Vec3 com = rb ? rb->centerOfMass * r.scale : Vec3(0);
        float friction = 0.6f, bounce = 0;
        for (size_t i = 0; i < o.componentCount(); ++i) {
            auto* c = dynamic_cast<Collider3D*>(o.component(i));
            if (!c || !c->live())
                continue;
            std::unique_ptr<btCollisionShape> part;
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,
            // 3, 2) gives 1.5. A box takes half extents, so size 2 at scale 3 gives 3. The lower
            // bound of 0.001 keeps a zero size from making a degenerate shape. Whatever is not a
            // SphereCollider is cast to BoxCollider unchecked, so a new collider type needs its
            // own branch.
            if (auto* sc = dynamic_cast<SphereCollider*>(c))
                part = std::make_unique<btSphereShape>(
                    std::max(worldBounded(sc->radius * std::max({s.x, s.y, s.z})), 1e-3f));
            else
                part = std::make_unique<btBoxShape>(
                    toBtWorld(glm::max(static_cast<BoxCollider*>(c)->size * s * 0.5f, Vec3(1e-3f))));
            btTransform local;
            local.setIdentity();
            // Shapes are placed relative to the centre of mass, the body's origin. A centre at y 1
            // and a centre of mass at y 0.5, both at scale 2, give 2 - 1 = 1.
            local.setOrigin(toBtWorld(c->center * r.scale - com));
            locals.push_back(local);
            r.parts.push_back(std::move(part));
            // A Bullet body has a single friction and restitution, so the first live collider
            // decides them for all.
            if (r.colliders.empty())
                friction = c->friction, bounce = c->bounciness;
            if (c->isTrigger)
                r.trigger = true;
            c->rec_ = &r;
            // Zero means the collider has never joined. The number survives rebuilds, so overlap
            // keys made from it still match after the body is replaced.
            if (!c->serial_)
                c->serial_ = ++serial_;
            r.colliders.push_back(c);
        }
        btCollisionShape* shape = nullptr;
        // A compound is needed once there are several shapes or one off the centre of mass, as a
        // plain shape always sits at the body's origin.
        if (r.parts.size() == 1 && locals[0].getOrigin().isZero()) {
            shape = r.parts[0].get();
        } else {
            r.shape = std::make_unique<btCompoundShape>();
            for (size_t i = 0; i < r.parts.size(); ++i)
                r.shape->addChildShape(locals[i], r.parts[i].get());
            shape = r.shape.get();
        }
        const bool dynamic = rb && !rb->isKinematic;
        // Bullet treats mass 0 as static, so a dynamic body gets at least 0.0001 and would still
        // move with its mass field at 0.
        const float mass = dynamic ? std::max(rb->mass, 1e-4f) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) {
            if (r.parts.size() == 1)
                r.parts[0]->calculateLocalInertia(mass, inertia);
            else if (!r.parts.empty())
                r.shape->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(mass, mass, mass) * 0.1f;
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = bodyPose(r);
        info.m_friction = friction;
        info.m_restitution = bounce;
        if (rb) {
            info.m_linearDamping = rb->drag;
            info.m_angularDamping = rb->angularDrag;
        }
        r.body = std::make_unique<btRigidBody>(info);
        btRigidBody* b = r.body.get();
        b->setUserPointer(&r);
        int flags = b->getCollisionFlags();
        if (r.trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (rb && rb->isKinematic)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b->setCollisionFlags(flags);
        if (rb && rb->isKinematic)
            b->setActivationState(DISABLE_DEACTIVATION);
        if (rb && !rb->useGravity)
            b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        const bool moving = rb != nullptr;
        // Static bodies leave each other out, so two objects without a Rigidbody3D never form a
        // pair, even when one is a trigger. A kinematic body counts as moving here and meets
        // everything.
        world_.addRigidBody(
            b, moving ? int(btBroadphaseProxy::DefaultFilter) : int(btBroadphaseProxy::StaticFilter),
            moving ? int(btBroadphaseProxy::AllFilter)
                   : int(btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter));
        if (rb) {
            if (!rb->useGravity)
                b->setGravity(btVector3(0, 0, 0));
            if (dynamic) {
                b->setLinearVelocity(toBt(rb->velocity));
                b->setAngularVelocity(toBt(rb->angularVelocity * kDegToRad));
                if (rb->pendingForce_ != Vec3(0))
                    b->applyCentralForce(toBt(rb->pendingForce_));
                if (rb->pendingImpulse_ != Vec3(0))
                    b->applyCentralImpulse(toBt(rb->pendingImpulse_));
                if (rb->pendingTorque_ != Vec3(0))
                    b->applyTorque(toBt(rb->pendingTorque_));
            }
            // Cleared for a kinematic body too: what was gathered before joining is dropped and
            // does not come back if it later turns dynamic.
            rb->pendingForce_ = rb->pendingImpulse_ = rb->pendingTorque_ = Vec3(0);
            rb->rec_ = &r;
            r.lastVelocity = rb->velocity;
            r.lastAngular = rb->angularVelocity;
            r.lastMass = rb->mass;
            r.lastKinematic = rb->isKinematic;
            r.lastGravity = rb->useGravity;
            r.lastDrag = rb->drag;
            r.lastAngularDrag = rb->angularDrag;
            r.lastCom = rb->centerOfMass;
        }
        bodies_.push_back(std::move(rec));
    }

    void removeBody(Body3D* r) {
        // Unlinks the components, wakes the neighbours and destroys the record; r is dangling on
        // return.
        for (Collider3D* c : r->colliders) {
            c->rec_ = nullptr;
            if (!c->live())
                dropOverlaps(c); // a rebuilt body keeps the overlaps of its live colliders
        }
        if (r->rb)
            r->rb->rec_ = nullptr;
        // Has to come before removeRigidBody, which discards the contacts that wakeTouching reads.
        wakeTouching(r->body.get()); // what slept on it falls (a shelf opened a minute late)
        world_.removeRigidBody(r->body.get());
        const uint32_t i = r->index;
        // The last record fills the gap and takes over its index: removing 1 of 4 moves record 3
        // into slot 1. Order in bodies_ is therefore not kept.
        if (i + 1 != bodies_.size()) {
            bodies_[i] = std::move(bodies_.back());
            bodies_[i]->index = i;
        }
        bodies_.pop_back();
    }

    void dropOverlaps(Collider3D* c) {
        std::erase_if(overlaps_, [&](const Pair3D& p) { return p.a == c || p.b == c; });
    }

    // Carries behaviours' changes into Bullet. The index moves on only for a body that was not
    // rebuilt, as a rebuild puts another record in the same slot.
    void beforeStep() {
        for (size_t i = 0; i < bodies_.size();) {
            Body3D* r = bodies_[i].get();
            Rigidbody3D* rb = r->rb;
            // Changes of kind, mass, centre or scale build the body again.
            if (rb && (rb->isKinematic != r->lastKinematic || rb->mass != r->lastMass ||
                       rb->useGravity != r->lastGravity || rb->centerOfMass != r->lastCom)) {
                // Read the object out first: refresh destroys the record r points to.
                GameObject* o = r->object;
                refresh(*o);
                continue; // slot i now holds another body; the new one is at the end
            }
            const uint32_t v = chainVersion(*r->object);
            if (v != r->seenVersion) {
                r->seenVersion = v;
                // Scale is baked into the shapes, so a change of it needs a rebuild; a mere move
                // or turn only needs the new pose.
                if (r->object->transform().lossyScale() != r->scale) {
                    GameObject* o = r->object;
                    refresh(*o);
                    continue;
                }
                // afterStep stores the version following its own writes, so getting here means the
                // object was moved by something else. The body jumps there and keeps its velocity.
                const btTransform pose = bodyPose(*r);
                r->body->setWorldTransform(pose);
                r->body->setInterpolationWorldTransform(pose);
                r->body->activate(true);
                world_.updateSingleAabb(r->body.get());
                wakeTouching(r->body.get());
            }
            ++i;
            // Velocity and drag are not passed on for kinematic bodies; they follow their object's
            // transform.
            if (!rb || rb->isKinematic)
                continue;
            btRigidBody* b = r->body.get();
            // Only a changed field is written, since each write wakes the body and doing so every
            // step would keep it from ever sleeping.
            if (rb->velocity != r->lastVelocity) {
                b->setLinearVelocity(toBt(rb->velocity));
                b->activate(true);
                r->lastVelocity = rb->velocity;
            }
            if (rb->angularVelocity != r->lastAngular) {
                b->setAngularVelocity(toBt(rb->angularVelocity * kDegToRad));
                b->activate(true);
                r->lastAngular = rb->angularVelocity;
            }
            if (rb->drag != r->lastDrag || rb->angularDrag != r->lastAngularDrag) {
                b->setDamping(r->lastDrag = rb->drag, r->lastAngularDrag = rb->angularDrag);
            }
        }
    }

    // Bodies resting on a moved body wake (they would float otherwise).
    void wakeTouching(const btCollisionObject* moved) {
        const int n = dispatcher_.getNumManifolds();
        for (int k = 0; k < n; ++k) {
            btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(k);
            if (m->getBody0() == moved)
                const_cast<btCollisionObject*>(m->getBody1())->activate(true);
            else if (m->getBody1() == moved)
                const_cast<btCollisionObject*>(m->getBody0())->activate(true);
        }
    }

    void afterStep() {
        for (auto& up : bodies_) {
            Body3D& r = *up;
            Rigidbody3D* rb = r.rb;
            // A sleeping body has not moved, so its object is left untouched. A kinematic one is
            // driven by its object, never the other way round.
            if (!rb || rb->isKinematic || !r.body->isActive())
                continue;
            const btTransform& xf = r.body->getWorldTransform();
            const Quat q = fromBt(xf.getRotation());
            const Vec3 com = rb->centerOfMass * r.scale;
            const Vec3 pos = fromBt(xf.getOrigin()) - q * com;
            Transform& t = r.object->transform();
            // Without a parent, local and world pose are the same, so no conversion is needed.
            if (!r.object->parent()) {
                t.setLocalPosition(pos);
                t.setLocalRotation(q);
            } else {
                t.setPosition(pos);
                t.setRotation(q);
            }
            // Taken after the pose is written; otherwise beforeStep would take the step's own
            // result for an outside move and wake the body each time.
            r.seenVersion = chainVersion(*r.object);
            rb->velocity = r.lastVelocity = fromBt(r.body->getLinearVelocity());
            rb->angularVelocity = r.lastAngular = fromBt(r.body->getAngularVelocity()) * kRadToDeg;
        }
    }

    // Rebuilds the list of touching pairs from the contacts of this step and reports those that
    // are new.
    void findOverlaps() {
        current_.clear();
        const int n = dispatcher_.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            auto* ra = static_cast<Body3D*>(m->getBody0()->getUserPointer());
            auto* rb = static_cast<Body3D*>(m->getBody1()->getUserPointer());
            if (!ra || !rb || !(ra->trigger || rb->trigger))
                continue;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                // Bullet also keeps contact points for shapes that are close but still apart; a
                // positive distance marks those.
                if (pt.getDistance() > 0)
                    continue;
                Collider3D* a = pick(*ra, pt.m_index0);
                Collider3D* b = pick(*rb, pt.m_index1);
                if (!a || !b)
                    continue;
                // The lower serial goes first, so a pair has the same key whichever way Bullet
                // orders it. Serials 5 and 2 give a = 2, b = 5 and the key 2 * 2^32 + 5 =
                // 8589934597. A pair enters the list once for each touching point.
                if (a->serial_ > b->serial_)
                    std::swap(a, b);
                current_.push_back(
                    {(uint64_t(a->serial_) << 32) | b->serial_, a, b, a->object().id(), b->object().id()});
            }
        }
        // New pairs begin; pairs no longer touching are forgotten.
        updateOverlaps(
            overlaps_, current_,
            [&](const Pair3D& p) {
                PhysicsEvent e;
                e.kind = PhysicsEvent::overlapBegan3D;
                e.a3 = p.a, e.b3 = p.b;
                e.ida = p.ida, e.idb = p.idb;
                events_.push(e);
            },
            [](const Pair3D&) {});
    }

    static Collider3D* pick(const Body3D& r, int index) {
        if (r.colliders.empty())
            return nullptr;
        // The index is a compound child; a plain shape reports -1, which falls back to the body's
        // first and only collider.
        return index >= 0 && size_t(index) < r.colliders.size() ? r.colliders[size_t(index)] : r.colliders[0];
    }

    // Order matters: the dispatcher is built from config_, and world_ from everything above it, so
    // these must be declared first and outlive it.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    // Held by pointer so that growing or reordering the vector leaves the record addresses in user
    // pointers and rec_ valid.
    std::vector<std::unique_ptr<Body3D>> bodies_;
    std::vector<Pair3D> overlaps_, current_;
    PhysicsEventQueue events_;
    uint32_t serial_ = 0;
};

} // namespace detail

using detail::World3D;

namespace {
// The running game's 3D world; null without a game, or in a game made without a run's
// systems (runtime/session.h).
World3D* world3d() {
    // Looked up on each call and not kept, so a change of game cannot leave a pointer to the old
    // world.
    return Game::exists() ? Game::current().system<World3D>() : nullptr;
}

// Does nothing without a 3D world; rec_ then stays null and the components act as if they had not
// joined.
void refreshOf(Component& c) {
    if (World3D* w = world3d())
        w->refresh(c.object());
}
} // namespace

std::unique_ptr<System> makePhysics3D() {
    return std::make_unique<World3D>();
}

// [SECTION] Colliders

Rigidbody3D* Collider3D::attachedRigidbody() const {
    auto* rb = object().get<Rigidbody3D>();
    // A Rigidbody3D that is present but not live counts as none.
    return rb && rb->live() ? rb : nullptr;
}

void Collider3D::refreshWorld() {
    refreshOf(*this);
}

namespace {
// The largest world coordinate or extent of an object whose own extent is `extent`
// (before scaling), in double: the float product may be infinite.
double worldSizeOf(const Component& c, Vec3 extent) {
    const Transform& t = c.transform();
    const Vec3 p = t.position(), s = glm::abs(t.lossyScale());
    const double e = std::max({double(extent.x), double(extent.y), double(extent.z)});
    const double k = std::max({double(s.x), double(s.y), double(s.z)});
    // Largest extent times largest scale, whichever axes they are on, so the bound never comes out
    // too small for the scaled extent. Extent (1, 2, 1) at scale (3, 1, 1) gives 6; at x = 10 the
    // result is 10, as position and extent are compared, not added.
    return std::max({std::fabs(double(p.x)), std::fabs(double(p.y)), std::fabs(double(p.z)), e * k});
}

// A template because each collider type has its own Fields type, although the members named here
// all belong to Collider3D.
template <class T> void describeCollider3D(Fields<T>& f) {
    f.field("center", &Collider3D::center)
        .field("isTrigger", &Collider3D::isTrigger)
        .field("friction", &Collider3D::friction)
        .field("bounciness", &Collider3D::bounciness);
}
} // namespace

void SphereCollider::describe(Fields<SphereCollider>& f) {
    f.field("radius", &SphereCollider::radius);
    describeCollider3D(f);
    f.info().worldSize = [](const Component& c) {
        const auto& sc = static_cast<const SphereCollider&>(c);
        // Farthest reach on each axis from the object's origin: radius 0.5 with a centre at y -2
        // gives 2.5 on y.
        return worldSizeOf(c, Vec3(std::fabs(sc.radius)) + glm::abs(sc.center));
    };
}

void BoxCollider::describe(Fields<BoxCollider>& f) {
    f.field("size", &BoxCollider::size);
    describeCollider3D(f);
    f.info().worldSize = [](const Component& c) {
        const auto& b = static_cast<const BoxCollider&>(c);
        return worldSizeOf(c, glm::abs(b.size * 0.5f) + glm::abs(b.center));
    };
}

// [SECTION] Rigid bodies

void Rigidbody3D::refreshWorld() {
    refreshOf(*this);
}

// Before joining, forces add up and addBody applies them to a dynamic body. Once joined, the force
// goes straight to Bullet after a wake-up, as a sleeping body would not respond. On a joined
// kinematic body it is ignored.
void Rigidbody3D::addForce(Vec3 force) {
    if (!rec_ || isKinematic) {
        if (!rec_)
            pendingForce_ += force;
        return;
    }
    rec_->body->activate(true);
    rec_->body->applyCentralForce(toBt(force));
}

void Rigidbody3D::addForceAtPosition(Vec3 force, Vec3 worldPoint) {
    if (!rec_) {
        // The point is not kept before joining, so the force waits as a central one and adds no
        // turn.
        pendingForce_ += force;
        return;
    }
    if (isKinematic)
        return;
    btRigidBody* b = rec_->body.get();
    b->activate(true);
    // Bullet expects the lever arm from the centre of mass, not a world position.
    b->applyForce(toBt(force), toBt(worldPoint) - b->getCenterOfMassPosition());
}

void Rigidbody3D::addTorque(Vec3 torque) {
    if (!rec_) {
        pendingTorque_ += torque;
        return;
    }
    if (isKinematic)
        return;
    rec_->body->activate(true);
    rec_->body->applyTorque(toBt(torque));
}

void Rigidbody3D::addImpulse(Vec3 impulse) {
    if (!rec_) {
        pendingImpulse_ += impulse;
        return;
    }
    if (isKinematic)
        return;
    btRigidBody* b = rec_->body.get();
    b->activate(true);
    b->applyCentralImpulse(toBt(impulse));
    // An impulse changes velocity at once, so the field is brought up to date without waiting for
    // the step. Setting lastVelocity with it keeps beforeStep from taking this for a behaviour's
    // write.
    velocity = rec_->lastVelocity = fromBt(b->getLinearVelocity());
}

Vec3 Rigidbody3D::worldCenterOfMass() const {
    // The body knows its own centre; before joining, the same sum as in bodyPose gives it from the
    // transform.
    if (rec_)
        return fromBt(rec_->body->getCenterOfMassPosition());
    const Transform& t = transform();
    return t.position() + t.rotation() * (centerOfMass * t.lossyScale());
}

void Rigidbody3D::describe(Fields<Rigidbody3D>& f) {
    f.field("mass", &Rigidbody3D::mass)
        .field("isKinematic", &Rigidbody3D::isKinematic)
        .field("useGravity", &Rigidbody3D::useGravity)
        .field("velocity", &Rigidbody3D::velocity)
        .field("angularVelocity", &Rigidbody3D::angularVelocity)
        .field("drag", &Rigidbody3D::drag)
        .field("angularDrag", &Rigidbody3D::angularDrag)
        .field("centerOfMass", &Rigidbody3D::centerOfMass);
    // The centre of mass shifts the body's pose, so it counts as an extent here.
    f.info().worldSize = [](const Component& c) {
        return worldSizeOf(c, glm::abs(static_cast<const Rigidbody3D&>(c).centerOfMass));
    };
}

// [SECTION] Queries

namespace physics3d {

Vec3 gravity() {
    World3D* w = world3d();
    // The fallback repeats the value set in World3D's constructor; change both together.
    return w ? fromBt(w->world().getGravity()) : Vec3(0, -9.81f, 0);
}

void setGravity(Vec3 g) {
    World3D* w = world3d();
    // Without a world the value is dropped and not remembered for a later one.
    if (!w)
        return;
    w->world().setGravity(toBt(g));
    auto& objects = w->world().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        objects[i]->activate(true);
}

bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit3D& hit) {
    World3D* w = world3d();
    return w && w->raycast(origin, direction, maxDistance, hit);
}

System* world() {
    return world3d();
}

} // namespace physics3d

void registerPhysics3DTypes(TypeRegistry& r) {
    r.add<SphereCollider>("SphereCollider");
    r.add<BoxCollider>("BoxCollider");
    r.add<Rigidbody3D>("Rigidbody3D");
}

} // namespace quirk
