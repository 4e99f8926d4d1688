#include "runtime/physics2d.h"

#include "runtime/components.h"
#include "runtime/game.h"

#include <algorithm>

namespace quirk {

namespace {
std::vector<Collider2D*>& registry() {
    static std::vector<Collider2D*> all;
    return all;
}

// Finds the collider object under the pointer for the pressed / released hooks.
class ColliderPicker : public System {
public:
    GameObject* pick(Vec2 screen, float& distance) override {
        Camera* cam = Game::current().mainCamera();
        if (!cam) return nullptr;
        Collider2D* best = nullptr;
        float bestDepth = 0;
        for (Collider2D* c : registry()) {
            if (!c->live()) continue;
            const float z = c->transform().position().z;
            const Vec3 camPos = cam->transform().position();
            const Vec3 w = cam->screenToWorld(Vec3(screen, z - camPos.z));
            if (!c->overlapPoint(Vec2(w))) continue;
            const float depth = z - camPos.z;
            if (!best || depth < bestDepth) {
                best = c;
                bestDepth = depth;
            }
        }
        distance = bestDepth;
        return best ? &best->object() : nullptr;
    }
};
} // namespace

std::unique_ptr<System> makeColliderPicker() { return std::make_unique<ColliderPicker>(); }

bool Collider2D::live() const { return enabled() && object().activeInScene(); }

void Collider2D::attached() { registry().push_back(this); }

void Collider2D::detached() {
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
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
} // namespace

void BoxCollider2D::describe(Fields<BoxCollider2D>& f) {
    f.field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset).field("isTrigger", &BoxCollider2D::isTrigger);
}

bool BoxCollider2D::overlapPoint(Vec2 world) const {
    Vec2 scale;
    const Vec2 p = toColliderFrame(*this, world, scale);
    const Vec2 half = size * scale * 0.5f;
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
}

void CircleCollider2D::describe(Fields<CircleCollider2D>& f) {
    f.field("radius", &CircleCollider2D::radius)
        .field("offset", &CircleCollider2D::offset)
        .field("isTrigger", &CircleCollider2D::isTrigger);
}

bool CircleCollider2D::overlapPoint(Vec2 world) const {
    Vec2 scale;
    const Vec2 p = toColliderFrame(*this, world, scale);
    const float r = radius * std::max(scale.x, scale.y);
    return glm::dot(p, p) <= r * r;
}

namespace physics2d {

Collider2D* overlapPoint(Vec2 world) {
    Collider2D* best = nullptr;
    for (Collider2D* c : registry()) {
        if (!c->live() || !c->overlapPoint(world)) continue;
        if (!best || c->transform().position().z < best->transform().position().z) best = c;
    }
    return best;
}

const std::vector<Collider2D*>& colliders() { return registry(); }

} // namespace physics2d

void registerPhysics2DTypes(TypeRegistry& r) {
    r.add<BoxCollider2D>("BoxCollider2D");
    r.add<CircleCollider2D>("CircleCollider2D");
}

} // namespace quirk
