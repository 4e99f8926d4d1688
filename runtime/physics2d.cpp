#include "runtime/physics2d.h"

#include "runtime/game.h"
#include "runtime/limits.h"
#include "runtime/physics_events.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace quirk {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// A world coordinate or extent as Box2D may take it: finite and within the world size.
// The loader refuses scenes past it; a behaviour scaling an object without end is held
// here, so the engine never sees infinities.
float worldBounded(float x) {
    constexpr float kMax = float(limits::kWorldSize);
    return std::isfinite(x) ? std::clamp(x, -kMax, kMax) : 0.0f;
}
b2Vec2 toB2World(Vec2 v) {
    return {worldBounded(v.x), worldBounded(v.y)};
}

// Angle about z, in radians, of a world rotation.
float zAngle(Quat q) {
    const Vec3 r = q * Vec3(1, 0, 0);
    return std::atan2(r.y, r.x);
}

// The rotation about z of a body, from the sine and cosine the body already holds:
// (1 + cos a, sin a) is the half-angle quaternion (cos a/2, sin a/2) times 2 cos a/2, whose
// length is sqrt(2 + 2 cos a). Near a half turn that factor vanishes; use the angle there.
Quat zRotation(const b2Rot& q, float angle) {
    if (1.0f + q.c < 1e-3f)
        return glm::angleAxis(angle, Vec3(0, 0, 1));
    const float k = 1.0f / std::sqrt(2.0f + 2.0f * q.c);
    return Quat((1.0f + q.c) * k, 0.0f, 0.0f, q.s * k);
}

// The same text, compared inline: a body type is a short word read every step. A string's
// characters and its terminating null are all readable, so two overlapping words cover
// any length from 4 to 16.
bool sameText(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size())
        return false;
    const char *x = a.data(), *y = b.data();
    auto word4 = [](const char* p) {
        uint32_t w;
        std::memcpy(&w, p, 4);
        return w;
    };
    auto word8 = [](const char* p) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    };
    if (n - 4 < 4) // 4 to 7
        return ((word4(x) ^ word4(y)) | (word4(x + n - 4) ^ word4(y + n - 4))) == 0;
    if (n - 8 <= 8) // 8 to 16
        return ((word8(x) ^ word8(y)) | (word8(x + n - 8) ^ word8(y + n - 8))) == 0;
    return std::memcmp(x, y, n) == 0;
}

constexpr unsigned kContactHooks = hook::contactBegan | hook::contactStayed | hook::contactEnded;
constexpr unsigned kOverlapHooks = hook::overlapBegan | hook::overlapEnded;

// Colliders in joining order, each leaving in constant time: a leaver leaves a hole that
// iteration skips, and the holes are closed up, in order, once they are half the list.
// Slot is the collider's member that holds its place.
template <auto Slot> class ColliderList {
  public:
    class iterator {
      public:
        iterator(Collider2D* const* at, Collider2D* const* end) : at_(at), end_(end) { skip(); }
        Collider2D* operator*() const { return *at_; }
        iterator& operator++() {
            ++at_;
            skip();
            return *this;
        }
        bool operator!=(const iterator& o) const { return at_ != o.at_; }

      private:
        void skip() {
            while (at_ != end_ && !*at_)
                ++at_;
        }
        Collider2D* const* at_;
        Collider2D* const* end_;
    };
    iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
    iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }
    bool empty() const { return items_.size() == holes_; }

    void add(Collider2D* c) {
        c->*Slot = uint32_t(items_.size());
        items_.push_back(c);
    }
    // Nothing happens for a collider that is not in the list.
    void remove(Collider2D* c) {
        const uint32_t i = c->*Slot;
        if (i >= items_.size() || items_[i] != c)
            return;
        items_[i] = nullptr;
        if (++holes_ * 2 > items_.size())
            closeUp();
    }
    std::vector<Collider2D*> list() const {
        std::vector<Collider2D*> out;
        out.reserve(items_.size() - holes_);
        for (Collider2D* c : *this)
            out.push_back(c);
        return out;
    }

  private:
    void closeUp() {
        size_t n = 0;
        for (Collider2D* c : items_)
            if (c) {
                c->*Slot = uint32_t(n);
                items_[n++] = c;
            }
        items_.resize(n);
        holes_ = 0;
    }
    std::vector<Collider2D*> items_;
    size_t holes_ = 0;
};
} // namespace

namespace detail {

// What the world keeps for one object in 2D physics.
struct Body2D {
    GameObject* object = nullptr;
    Rigidbody2D* rb = nullptr; // the live rigidbody; null for a static collider body
    b2Body* body = nullptr;
    uint32_t index = 0;       // in World2D::bodies_
    uint64_t joined = 0;      // order of joining the world
    uint32_t seenVersion = 0; // chainVersion when the body last matched the transform
    Vec3 scale{1};            // lossy scale the fixtures were built for
    std::vector<Collider2D*> colliders;
    // What the rigidbody's fields were when last applied to / read from the body.
    BodyFields2D applied;
    std::string lastType;
    float lastAngle = 0; // body angle last written to the transform (radians)
    bool wasAwake = true;
    unsigned hooks = 0;
    size_t hookComponents = size_t(-1); // component count when `hooks` was computed
};

using Event2D = PhysicsEvent;
static_assert(b2_maxManifoldPoints <= kMaxContactPoints);
using Pair2D = OverlapPair<Collider2D>;

class World2D : public System, public b2ContactListener, public b2ContactFilter {
  public:
    World2D() : world_(b2Vec2(0.0f, -9.81f)) {
        world_.SetContactListener(this);
        world_.SetContactFilter(this);
    }
    // Objects may have been destroyed before the world without leaving it: the records'
    // pointers to components are not followed here.
    ~World2D() override = default;

    b2World& world() { return world_; }
    int velocityIterations = 8, positionIterations = 3;

    // [SECTION] Membership

    // Brings an object's body and fixtures in line with its components.
    void refresh(GameObject& o) {
        Rigidbody2D* rb = nullptr;
        Body2D* rec = nullptr;
        bool anyCollider = false;
        for (size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.component(i);
            if (auto* r = dynamic_cast<Rigidbody2D*>(c)) {
                if (!rb && r->live())
                    rb = r;
                if (r->rec_)
                    rec = r->rec_;
            } else if (auto* col = dynamic_cast<Collider2D*>(c)) {
                if (col->live())
                    anyCollider = true;
                if (col->fixture_ && !rec)
                    rec = static_cast<Body2D*>(
                        reinterpret_cast<void*>(col->fixture_->GetBody()->GetUserData().pointer));
            }
        }
        if (!rb && !anyCollider) {
            if (rec)
                removeBody(rec);
            return;
        }
        if (rec && rec->rb != rb) {
            removeBody(rec); // the body changes kind: build it again
            rec = nullptr;
        }
        const bool fresh = !rec;
        if (fresh)
            rec = addBody(o, rb);
        syncFixtures(*rec);
        // A body without colliders has no mass from fixtures, and Box2D pulls a massless
        // body with no gravity: it takes its mass from the rigid body as well.
        if (fresh && rec->colliders.empty())
            applyMass(*rec);
        if (fresh && rb)
            applyPending(*rec, *rb); // once the fixtures give the body its mass
    }

    // [SECTION] The step

    void fixedStep(float dt) override {
        if (bodies_.empty()) { // nothing to simulate (menus): only what removals reported
            events_.dispatch();
            return;
        }
        if (waiting_)
            enableWaiting();
        beforeStep();
        begunThisStep_.clear();
        world_.Step(dt, velocityIterations, positionIterations);
        afterStep();
        findStays();
        findOverlaps();
        events_.dispatch();
    }

    // The nearest collider where the ray meets the collider's own plane (its z).
    GameObject* pick(const PickRay& ray, float& distance) override {
        Collider2D* best = nullptr;
        float bestDistance = 0;
        for (Collider2D* c : colliders_) {
            if (!c->live())
                continue;
            Vec3 w;
            float d = 0;
            if (!ray.atPlaneZ(c->transform().position().z, w, d) || !c->overlapPoint(Vec2(w)))
                continue;
            if (!best || d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        }
        distance = bestDistance;
        return best ? &best->object() : nullptr;
    }

    Collider2D* overlapPoint(Vec2 world) const {
        Collider2D* best = nullptr;
        for (Collider2D* c : colliders_) {
            if (!c->live() || !c->overlapPoint(world))
                continue;
            if (!best || c->transform().position().z < best->transform().position().z)
                best = c;
        }
        return best;
    }

    std::vector<Collider2D*> colliders() const { return colliders_.list(); }

    b2Body* bodyOf(const GameObject& o) const {
        for (auto& b : bodies_)
            if (b->object == &o)
                return b->body;
        return nullptr;
    }

    // [SECTION] Box2D callbacks (inside a step, or while bodies are destroyed)

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        if (a->isTrigger || b->isTrigger)
            return false; // overlaps are found by findOverlaps
        const GameObject& oa = a->object();
        const GameObject& ob = b->object();
        return !oa.isAncestorOf(ob) && !ob.isAncestorOf(oa);
    }

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = colliderOf(contact->GetFixtureA());
        Collider2D* b = colliderOf(contact->GetFixtureB());
        const unsigned h = hooksOf(a) | hooksOf(b);
        if (h & hook::contactStayed)
            begunThisStep_.push_back(contact);
        if (h & hook::contactBegan)
            events_.push(contactEvent(Event2D::contactBegan, contact, a, b));
    }

    void EndContact(b2Contact* contact) override {
        Collider2D* a = colliderOf(contact->GetFixtureA());
        Collider2D* b = colliderOf(contact->GetFixtureB());
        if ((hooksOf(a) | hooksOf(b)) & hook::contactEnded) {
            Event2D e;
            e.kind = Event2D::contactEnded;
            e.a = a, e.b = b;
            e.ida = a->object().id(), e.idb = b->object().id();
            events_.push(e);
        }
    }

  private:
    static Collider2D* colliderOf(b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    }
    static Body2D* recOf(b2Fixture* f) {
        return reinterpret_cast<Body2D*>(f->GetBody()->GetUserData().pointer);
    }
    static unsigned hooksOf(Collider2D* c) {
        Body2D* r = recOf(c->fixture_);
        if (r->hookComponents != r->object->componentCount()) {
            r->hooks = behaviourHooks(*r->object);
            r->hookComponents = r->object->componentCount();
        }
        return r->hooks;
    }

    Event2D contactEvent(Event2D::Kind kind, b2Contact* contact, Collider2D* a, Collider2D* b) {
        Event2D e;
        e.kind = kind;
        e.a = a, e.b = b;
        e.ida = a->object().id(), e.idb = b->object().id();
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.normal = fromB2(wm.normal);
        e.pointCount = uint8_t(contact->GetManifold()->pointCount);
        for (int i = 0; i < e.pointCount; ++i)
            e.points[i] = fromB2(wm.points[i]);
        // Contacts begin before the step solves them: these are the arriving velocities.
        e.velocityA = fromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
        e.velocityB = fromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
        return e;
    }

    Body2D* addBody(GameObject& o, Rigidbody2D* rb) {
        auto rec = std::make_unique<Body2D>();
        Body2D* r = rec.get();
        r->object = &o;
        r->rb = rb;
        r->index = uint32_t(bodies_.size());
        const Transform& t = o.transform();
        b2BodyDef def;
        def.position = toB2World(Vec2(t.position()));
        def.angle = zAngle(t.rotation());
        def.userData.pointer = reinterpret_cast<uintptr_t>(r);
        def.enabled = !beforeFirstStep_;
        r->joined = ++joined_;
        if (rb) {
            def.type = rb->isKinematic() ? b2_kinematicBody : rb->isStatic() ? b2_staticBody : b2_dynamicBody;
            def.linearVelocity = toB2(rb->velocity);
            def.angularVelocity = rb->angularVelocity * kDegToRad;
            def.gravityScale = rb->gravityScale;
            def.linearDamping = rb->linearDamping;
            def.angularDamping = rb->angularDamping;
            def.fixedRotation = rb->fixedRotation;
            rb->rec_ = r;
            r->applied = *rb;
            r->lastType = rb->bodyType;
        }
        r->body = world_.CreateBody(&def);
        if (beforeFirstStep_)
            ++waiting_;
        r->lastAngle = def.angle;
        r->scale = t.lossyScale();
        r->seenVersion = chainVersion(o);
        bodies_.push_back(std::move(rec));
        return r;
    }

    // Forces and impulses given before the body existed.
    static void applyPending(Body2D& r, Rigidbody2D& rb) {
        if (rb.pendingForce_ != Vec2(0))
            r.body->ApplyForceToCenter(toB2(rb.pendingForce_), true);
        if (rb.pendingImpulse_ != Vec2(0)) {
            r.body->ApplyLinearImpulseToCenter(toB2(rb.pendingImpulse_), true);
            rb.velocity = r.applied.velocity = fromB2(r.body->GetLinearVelocity());
        }
        if (rb.pendingTorque_ != 0)
            r.body->ApplyTorque(rb.pendingTorque_, true);
        rb.pendingForce_ = rb.pendingImpulse_ = Vec2(0);
        rb.pendingTorque_ = 0;
    }

    void removeBody(Body2D* r) {
        for (Collider2D* c : r->colliders)
            dropCollider(*c);
        r->colliders.clear();
        if (r->rb)
            r->rb->rec_ = nullptr;
        if (!r->body->IsEnabled()) {
            --waiting_;
            leftWaiting_ = true;
        }
        world_.DestroyBody(r->body); // reports the ended contacts
        const uint32_t i = r->index;
        if (i + 1 != bodies_.size()) {
            bodies_[i] = std::move(bodies_.back());
            bodies_[i]->index = i;
        }
        bodies_.pop_back();
        if (bodies_.empty()) {
            forgetMoves();
            beforeFirstStep_ = true;
            waiting_ = 0;
            leftWaiting_ = false;
        }
    }

    // Box2D files every new proxy in its buffer of moves, which only a step empties, and
    // every destroyed proxy searches that buffer: a scene loaded and unloaded again without
    // a step (a load in a scene's first frame, a reload) would cost the square of its size.
    // So until the world's first step since it was last empty, bodies join disabled, without
    // proxies, and the step enables them all at once, in the order they joined: the
    // proxies are then made in the same order as they would have been at once, and a body
    // that leaves before the step has none to destroy.
    void enableWaiting() {
        std::vector<Body2D*> order;
        order.reserve(waiting_);
        for (auto& up : bodies_)
            if (!up->body->IsEnabled())
                order.push_back(up.get());
        if (leftWaiting_) // removals moved records about
            std::sort(order.begin(), order.end(), [](Body2D* a, Body2D* b) { return a->joined < b->joined; });
        for (Body2D* r : order)
            enable(*r);
        beforeFirstStep_ = false;
        waiting_ = 0;
        leftWaiting_ = false;
    }

    // Box2D enables a body's fixtures newest first; a body of several is enabled bare and
    // its fixtures made again in their own order, as they were first made.
    void enable(Body2D& r) {
        b2Body& b = *r.body;
        if (r.colliders.size() < 2) {
            b.SetEnabled(true);
            return;
        }
        const b2Vec2 v = b.GetLinearVelocity();
        const float w = b.GetAngularVelocity();
        for (Collider2D* c : r.colliders)
            b.DestroyFixture(c->fixture_);
        b.SetEnabled(true);
        for (Collider2D* c : r.colliders)
            makeFixture(r, *c);
        applyMass(r);
        // Taking the mass away and back moves the centre's velocity, by rounding only.
        if (b.GetLinearVelocity() != v)
            b.SetLinearVelocity(v);
        if (b.GetAngularVelocity() != w)
            b.SetAngularVelocity(w);
    }

    // Box2D keeps the proxies moved since its last step in a buffer that only a step
    // empties, and every destroyed proxy searches it. A world without bodies is not
    // stepped (fixedStep), so after a scene's unload the buffer would only grow, and each
    // unload search it all. Once the last body is gone no proxy is left to pair, and the
    // buffer can be emptied without a step.
    void forgetMoves() {
        struct NoPairs {
            void AddPair(void*, void*) {}
        } none;
        const_cast<b2ContactManager&>(world_.GetContactManager()).m_broadPhase.UpdatePairs(&none);
    }

    // The collider leaves physics: its fixture goes and its overlaps end.
    void dropCollider(Collider2D& c) {
        if (c.fixture_) {
            c.fixture_->GetBody()->DestroyFixture(c.fixture_);
            c.fixture_ = nullptr;
        }
        colliders_.remove(&c);
        triggers_.remove(&c); // whether or not it is a trigger now
        auto it = std::remove_if(overlaps_.begin(), overlaps_.end(), [&](const Pair2D& p) {
            if (p.a != &c && p.b != &c)
                return false;
            events_.push(overlapEvent(Event2D::overlapEnded, p));
            return true;
        });
        overlaps_.erase(it, overlaps_.end());
    }

    static Event2D overlapEvent(Event2D::Kind kind, const Pair2D& p) {
        Event2D e;
        e.kind = kind;
        e.a = p.a, e.b = p.b;
        e.ida = p.ida, e.idb = p.idb;
        return e;
    }

    void syncFixtures(Body2D& r) {
        GameObject& o = *r.object;
        bool changed = false;
        // Colliders that stopped being live leave; live ones without a fixture join.
        for (size_t i = 0; i < r.colliders.size();) {
            Collider2D* c = r.colliders[i];
            if (!c->live()) {
                dropCollider(*c);
                r.colliders.erase(r.colliders.begin() + long(i));
                changed = true;
            } else {
                ++i;
            }
        }
        for (size_t i = 0; i < o.componentCount(); ++i) {
            auto* c = dynamic_cast<Collider2D*>(o.component(i));
            if (!c || !c->live() || c->fixture_)
                continue;
            c->serial_ = ++serial_;
            makeFixture(r, *c);
            r.colliders.push_back(c);
            colliders_.add(c);
            if (c->isTrigger)
                triggers_.add(c);
            changed = true;
        }
        if (changed)
            applyMass(r);
    }

    void makeFixture(Body2D& r, Collider2D& c) {
        const Vec3 s = r.scale;
        const Vec2 scale(std::abs(s.x), std::abs(s.y));
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef def;
        if (auto* bc = dynamic_cast<BoxCollider2D*>(&c)) {
            const Vec2 half = bc->size * scale * 0.5f;
            box.SetAsBox(std::max(worldBounded(half.x), 0.001f), std::max(worldBounded(half.y), 0.001f),
                         toB2World(c.offset * Vec2(s)), 0.0f);
            def.shape = &box;
        } else {
            auto& cc = static_cast<CircleCollider2D&>(c);
            circle.m_radius = std::max(worldBounded(cc.radius * std::max(scale.x, scale.y)), 0.001f);
            circle.m_p = toB2World(c.offset * Vec2(s));
            def.shape = &circle;
        }
        def.density = c.density;
        def.friction = c.friction;
        def.restitution = c.bounciness;
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixture_ = r.body->CreateFixture(&def);
    }

    // Rebuilds every fixture of a body (its object's scale changed).
    void rebuildFixtures(Body2D& r) {
        for (Collider2D* c : r.colliders) {
            r.body->DestroyFixture(c->fixture_);
            makeFixture(r, *c);
        }
        applyMass(r);
    }

    static void applyMass(Body2D& r) {
        r.body->ResetMassData();
        Rigidbody2D* rb = r.rb;
        if (!rb || rb->useAutoMass || r.body->GetType() != b2_dynamicBody)
            return;
        b2MassData md;
        r.body->GetMassData(&md);
        const float m = std::max(rb->mass, 1e-4f);
        if (md.mass > 0) {
            const float ratio = m / md.mass;
            const float centreI = md.I - md.mass * b2Dot(md.center, md.center);
            md.I = centreI * ratio + m * b2Dot(md.center, md.center);
        } else {
            md.center.SetZero();
            md.I = 0;
        }
        md.mass = m;
        r.body->SetMassData(&md);
    }

    void beforeStep() {
        unsigned hooks = 0;
        bool riding = false;
        for (auto& up : bodies_) {
            Body2D& r = *up;
            riding |= r.object->parent() != nullptr;
            if (r.hookComponents != r.object->componentCount()) {
                r.hooks = behaviourHooks(*r.object);
                r.hookComponents = r.object->componentCount();
            }
            hooks |= r.hooks;
            const uint32_t v = chainVersion(*r.object);
            if (v != r.seenVersion) {
                r.seenVersion = v;
                const Transform& t = r.object->transform();
                const Vec3 s = t.lossyScale();
                if (s != r.scale) {
                    r.scale = s;
                    rebuildFixtures(r);
                }
                const float angle = zAngle(t.rotation());
                r.body->SetTransform(toB2World(Vec2(t.position())), angle);
                r.lastAngle = angle;
                wakeAround(*r.body);
            }
            if (Rigidbody2D* rb = r.rb; rb && !asApplied(r, *rb))
                pushFields(r, *rb);
        }
        riding_ = riding;
        stayListeners_ = (hooks & hook::contactStayed) != 0;
    }

    // A body that was moved wakes, with the bodies it touched and those it now meets:
    // a resting body never notices a platform moved away from under it otherwise.
    void wakeAround(b2Body& body) {
        if (body.GetType() != b2_staticBody)
            body.SetAwake(true);
        for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
            e->other->SetAwake(true);
        struct Waker : b2QueryCallback {
            bool ReportFixture(b2Fixture* f) override {
                if (f->GetBody()->GetType() == b2_dynamicBody)
                    f->GetBody()->SetAwake(true);
                return true;
            }
        } waker;
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
            world_.QueryAABB(&waker, f->GetAABB(0));
    }

    // Changes a behaviour made to the rigidbody's fields go to the body.
    // Whether the rigidbody's fields are as last applied to / read from the body: mostly
    // nothing changed since the last write-back, and one test of all the fields says so.
    // (Equal bits are equal values; a NaN kept as it was would be applied again to the
    // same effect.)
    static bool asApplied(const Body2D& r, const Rigidbody2D& rb) {
        constexpr size_t kFieldBytes = offsetof(BodyFields2D, fixedRotation) + sizeof(bool);
        static_assert(kFieldBytes == 7 * sizeof(float) + 2 * sizeof(bool), "no padding between the fields");
        return std::memcmp(static_cast<const BodyFields2D*>(&rb), &r.applied, kFieldBytes) == 0 &&
               sameText(rb.bodyType, r.lastType);
    }

    static void pushFields(Body2D& r, Rigidbody2D& rb) {
        b2Body* b = r.body;
        if (rb.bodyType != r.lastType) {
            r.lastType = rb.bodyType;
            b->SetType(rb.isKinematic() ? b2_kinematicBody : rb.isStatic() ? b2_staticBody : b2_dynamicBody);
            applyMass(r);
        }
        BodyFields2D& last = r.applied;
        if (rb.velocity != last.velocity) {
            b->SetLinearVelocity(toB2(rb.velocity));
            last.velocity = rb.velocity;
        }
        if (rb.angularVelocity != last.angularVelocity) {
            b->SetAngularVelocity(rb.angularVelocity * kDegToRad);
            last.angularVelocity = rb.angularVelocity;
        }
        if (rb.gravityScale != last.gravityScale)
            b->SetGravityScale(last.gravityScale = rb.gravityScale);
        if (rb.linearDamping != last.linearDamping)
            b->SetLinearDamping(last.linearDamping = rb.linearDamping);
        if (rb.angularDamping != last.angularDamping)
            b->SetAngularDamping(last.angularDamping = rb.angularDamping);
        if (rb.fixedRotation != last.fixedRotation) {
            b->SetFixedRotation(last.fixedRotation = rb.fixedRotation);
            applyMass(r);
        }
        if (rb.mass != last.mass || rb.useAutoMass != last.useAutoMass) {
            last.mass = rb.mass;
            last.useAutoMass = rb.useAutoMass;
            applyMass(r);
        }
    }

    // Bodies below other objects are written back first, deepest first: a rider's pose
    // becomes local to its parent's pose before the parent's own write-back moves it, so
    // a platform moved by the physics carries what stands on it (the next step teleports
    // the rider to the carried pose).
    // Without riders (parents do not change in a step), the bodies go in their own order.
    void afterStep() {
        if (riding_) {
            riders_.clear();
            for (auto& up : bodies_)
                if (up->object->parent())
                    riders_.push_back({depthOf(*up->object), up.get()});
            std::stable_sort(riders_.begin(), riders_.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            for (auto& up : bodies_)
                if (!up->object->parent())
                    riders_.push_back({0, up.get()});
        }
        const size_t n = riding_ ? riders_.size() : bodies_.size();
        for (size_t i = 0; i < n; ++i)
            writeBack(riding_ ? *riders_[i].second : *bodies_[i]);
    }

    static int depthOf(const GameObject& o) {
        int d = 0;
        for (const GameObject* p = o.parent(); p; p = p->parent())
            ++d;
        return d;
    }

    void writeBack(Body2D& r) {
        Rigidbody2D* rb = r.rb;
        if (!rb || r.body->GetType() == b2_staticBody)
            return;
        const bool awake = r.body->IsAwake();
        if (!awake && !r.wasAwake)
            return;
        r.wasAwake = awake;
        Transform& t = r.object->transform();
        const b2Transform& xf = r.body->GetTransform();
        const float angle = r.body->GetAngle();
        if (!r.object->parent()) {
            const Vec3 lp = t.localPosition();
            t.setLocalPosition(Vec3(xf.p.x, xf.p.y, lp.z));
            if (angle != r.lastAngle) {
                // zRotation, inline: this runs for every turning body after every step.
                if (1.0f + xf.q.c < 1e-3f) {
                    t.setLocalRotation(zRotation(xf.q, angle));
                } else {
                    const float k = 1.0f / std::sqrt(2.0f + 2.0f * xf.q.c);
                    t.setLocalRotationAboutZ((1.0f + xf.q.c) * k, xf.q.s * k);
                }
            }
            r.seenVersion = t.version(); // its chain is itself
        } else {
            writeRider(r, xf, angle);
        }
        r.lastAngle = angle;
        rb->velocity = r.applied.velocity = fromB2(r.body->GetLinearVelocity());
        rb->angularVelocity = r.applied.angularVelocity = r.body->GetAngularVelocity() * kRadToDeg;
    }

    static void writeRider(Body2D& r, const b2Transform& xf, float angle) {
        Transform& t = r.object->transform();
        t.setPosition(Vec3(xf.p.x, xf.p.y, t.position().z));
        if (angle != r.lastAngle)
            t.setRotation(zRotation(xf.q, angle));
        r.seenVersion = chainVersion(*r.object);
    }

    // Touching contacts that did not begin in this step.
    void findStays() {
        if (!stayListeners_)
            return;
        std::sort(begunThisStep_.begin(), begunThisStep_.end());
        for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching() || !c->IsEnabled())
                continue;
            Collider2D* a = colliderOf(c->GetFixtureA());
            Collider2D* b = colliderOf(c->GetFixtureB());
            if (!((hooksOf(a) | hooksOf(b)) & hook::contactStayed))
                continue;
            if (std::binary_search(begunThisStep_.begin(), begunThisStep_.end(), c))
                continue;
            events_.push(contactEvent(Event2D::contactStayed, c, a, b));
        }
    }

    // Trigger overlaps: every live trigger against the colliders whose boxes meet its box.
    void findOverlaps() {
        if (triggers_.empty() && overlaps_.empty())
            return;
        current_.clear();
        for (Collider2D* t : triggers_) {
            b2Fixture* ft = t->fixture_;
            const b2Transform& xt = ft->GetBody()->GetTransform();
            struct Query : b2QueryCallback {
                std::vector<b2Fixture*>* out;
                bool ReportFixture(b2Fixture* f) override {
                    out->push_back(f);
                    return true;
                }
            } q;
            candidates_.clear();
            q.out = &candidates_;
            world_.QueryAABB(&q, ft->GetAABB(0));
            for (b2Fixture* f : candidates_) {
                if (f == ft)
                    continue;
                Collider2D* o = colliderOf(f);
                if (o->isTrigger && o->serial_ < t->serial_)
                    continue; // that trigger finds the pair
                if (!recOf(ft)->rb && !recOf(f)->rb)
                    continue; // one side must have a body
                const GameObject& gt = t->object();
                const GameObject& go = o->object();
                if (&gt == &go || gt.isAncestorOf(go) || go.isAncestorOf(gt))
                    continue;
                if (!b2TestOverlap(ft->GetShape(), 0, f->GetShape(), 0, xt, f->GetBody()->GetTransform()))
                    continue;
                Collider2D* lo = t->serial_ < o->serial_ ? t : o;
                Collider2D* hi = lo == t ? o : t;
                current_.push_back(
                    {(uint64_t(lo->serial_) << 32) | hi->serial_, t, o, t->object().id(), o->object().id()});
            }
        }
        updateOverlaps(
            overlaps_, current_,
            [&](const Pair2D& p) { events_.push(overlapEvent(Event2D::overlapBegan, p)); },
            [&](const Pair2D& p) { events_.push(overlapEvent(Event2D::overlapEnded, p)); });
    }

    b2World world_;
    std::vector<std::unique_ptr<Body2D>> bodies_;
    ColliderList<&Collider2D::slot_> colliders_; // live, in joining order
    ColliderList<&Collider2D::triggerSlot_> triggers_;
    std::vector<Pair2D> overlaps_, current_;
    std::vector<b2Fixture*> candidates_;
    std::vector<b2Contact*> begunThisStep_;
    PhysicsEventQueue events_;
    std::vector<std::pair<int, Body2D*>> riders_; // bodies below other objects by depth, then the rest
    uint32_t serial_ = 0;
    bool stayListeners_ = false;
    bool riding_ = false;         // a body of this step has a parent: see afterStep
    bool beforeFirstStep_ = true; // no step since the world was last empty: see enableWaiting
    size_t waiting_ = 0;          // bodies waiting for that step to be enabled
    bool leftWaiting_ = false;    // and some left the world before it
    uint64_t joined_ = 0;
};

} // namespace detail

using detail::World2D;

namespace {
// The running game's 2D world; null without a game, or in a game made without a run's
// systems (runtime/session.h).
World2D* world2d() {
    return Game::exists() ? Game::current().system<World2D>() : nullptr;
}
} // namespace

std::unique_ptr<System> makePhysics2D() {
    return std::make_unique<World2D>();
}

// [SECTION] Colliders

Rigidbody2D* Collider2D::attachedRigidbody() const {
    auto* rb = object().get<Rigidbody2D>();
    return rb && rb->live() ? rb : nullptr;
}

void Collider2D::refreshWorld() {
    if (World2D* w = world2d())
        w->refresh(object());
}

namespace {
// The world point in the collider's own unscaled frame, and the scale to apply.
Vec2 toColliderFrame(const Collider2D& c, Vec2 world, Vec2& scale) {
    const Transform& t = c.transform();
    const Vec3 s = t.lossyScale();
    scale = Vec2(std::abs(s.x), std::abs(s.y));
    const Vec3 rel = glm::inverse(t.rotation()) * (Vec3(world, t.position().z) - t.position());
    return Vec2(rel) - c.offset * Vec2(s);
}

// The largest world coordinate or extent of an object whose own extent is `extent` (in
// its own units, before scaling), in double: the float product may be infinite.
double worldSizeOf(const Component& c, Vec2 extent) {
    const Transform& t = c.transform();
    const Vec3 p = t.position(), s = t.lossyScale();
    const double sx = std::fabs(double(s.x)), sy = std::fabs(double(s.y));
    return std::max({std::fabs(double(p.x)), std::fabs(double(p.y)), double(extent.x) * sx,
                     double(extent.y) * sy, double(extent.x) * sy, double(extent.y) * sx});
}

template <class T> void describeCollider(Fields<T>& f) {
    f.field("offset", &Collider2D::offset)
        .field("isTrigger", &Collider2D::isTrigger)
        .field("density", &Collider2D::density)
        .field("friction", &Collider2D::friction)
        .field("bounciness", &Collider2D::bounciness);
}
} // namespace

void BoxCollider2D::describe(Fields<BoxCollider2D>& f) {
    f.field("size", &BoxCollider2D::size);
    describeCollider(f);
    f.info().worldSize = [](const Component& c) {
        const auto& b = static_cast<const BoxCollider2D&>(c);
        return worldSizeOf(c, glm::abs(b.size * 0.5f) + glm::abs(b.offset));
    };
}

bool BoxCollider2D::overlapPoint(Vec2 world) const {
    Vec2 scale;
    const Vec2 p = toColliderFrame(*this, world, scale);
    const Vec2 half = size * scale * 0.5f;
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
}

void CircleCollider2D::describe(Fields<CircleCollider2D>& f) {
    f.field("radius", &CircleCollider2D::radius);
    describeCollider(f);
    f.info().worldSize = [](const Component& c) {
        const auto& cc = static_cast<const CircleCollider2D&>(c);
        return worldSizeOf(c, Vec2(std::fabs(cc.radius)) + glm::abs(cc.offset));
    };
}

bool CircleCollider2D::overlapPoint(Vec2 world) const {
    Vec2 scale;
    const Vec2 p = toColliderFrame(*this, world, scale);
    const float r = radius * std::max(scale.x, scale.y);
    return glm::dot(p, p) <= r * r;
}

// [SECTION] Rigid bodies

void Rigidbody2D::refreshWorld() {
    if (World2D* w = world2d())
        w->refresh(object());
}

void Rigidbody2D::addForce(Vec2 force) {
    if (!rec_) {
        pendingForce_ += force;
        return;
    }
    rec_->body->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (!rec_) {
        pendingForce_ += force;
        return;
    }
    rec_->body->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque) {
    if (!rec_) {
        pendingTorque_ += torque;
        return;
    }
    rec_->body->ApplyTorque(torque, true);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (!rec_) {
        pendingImpulse_ += impulse;
        return;
    }
    b2Body* b = rec_->body;
    b->ApplyLinearImpulseToCenter(toB2(impulse), true);
    velocity = rec_->applied.velocity = fromB2(b->GetLinearVelocity());
}

Vec2 Rigidbody2D::position() const {
    return rec_ ? fromB2(rec_->body->GetPosition()) : Vec2(transform().position());
}

float Rigidbody2D::rotation() const {
    return rec_ ? rec_->body->GetAngle() * kRadToDeg : zAngle(transform().rotation()) * kRadToDeg;
}

float Rigidbody2D::actualMass() const {
    return rec_ ? rec_->body->GetMass() : 0.0f;
}

void Rigidbody2D::describe(Fields<Rigidbody2D>& f) {
    f.field("bodyType", &Rigidbody2D::bodyType)
        .field("velocity", &Rigidbody2D::velocity)
        .field("angularVelocity", &Rigidbody2D::angularVelocity)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("mass", &Rigidbody2D::mass)
        .field("useAutoMass", &Rigidbody2D::useAutoMass)
        .field("linearDamping", &Rigidbody2D::linearDamping)
        .field("angularDamping", &Rigidbody2D::angularDamping)
        .field("fixedRotation", &Rigidbody2D::fixedRotation);
    f.info().check = [](const Component& c, LoadContext& ctx, const std::string& where) {
        const auto& rb = static_cast<const Rigidbody2D&>(c);
        if (rb.bodyType != "dynamic" && rb.bodyType != "kinematic" && rb.bodyType != "static")
            ctx.error(where + "/bodyType", "expected \"dynamic\", \"kinematic\" or \"static\"");
    };
    f.info().worldSize = [](const Component& c) { return worldSizeOf(c, Vec2(0)); };
}

// [SECTION] Queries

namespace physics2d {

Collider2D* overlapPoint(Vec2 world) {
    World2D* w = world2d();
    return w ? w->overlapPoint(world) : nullptr;
}

std::vector<Collider2D*> colliders() {
    World2D* w = world2d();
    return w ? w->colliders() : std::vector<Collider2D*>{};
}

Vec2 gravity() {
    World2D* w = world2d();
    return w ? fromB2(w->world().GetGravity()) : Vec2(0, -9.81f);
}

void setGravity(Vec2 g) {
    if (World2D* w = world2d()) {
        w->world().SetGravity(toB2(g));
        for (b2Body* b = w->world().GetBodyList(); b; b = b->GetNext())
            b->SetAwake(true);
    }
}

System* world() {
    return world2d();
}

b2Body* bodyOf(const GameObject& o) {
    World2D* w = world2d();
    return w ? w->bodyOf(o) : nullptr;
}

} // namespace physics2d

void registerPhysics2DTypes(TypeRegistry& r) {
    r.add<BoxCollider2D>("BoxCollider2D");
    r.add<CircleCollider2D>("CircleCollider2D");
    r.add<Rigidbody2D>("Rigidbody2D");
}

} // namespace quirk
