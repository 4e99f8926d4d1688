/*
 * Computes world transforms from local ones and changes the object tree. A Transform stores local
 * values alone, so world reads walk the parent_ links up to the root and world writes are
 * converted into the parent's space first. Each object is owned by its parent's children_ or by
 * the tree's roots, and moving it means moving that unique_ptr. Changes of activity are first
 * written through the whole subtree by refreshActive, then reported to the SceneHooks in one list,
 * so hooks see flags that agree. Calls that reach tree() need a current SceneTree.
 */
#include "runtime/scene.h"

#include "runtime/assert.h"
#include "runtime/scene_tree.h"

#include <algorithm>
#include <cmath>

namespace quirk {

namespace {
SceneTree& tree() {
    SceneTree* t = SceneTree::current();
    QUIRK_ASSERT(t, "no scene tree: objects live in a running game");
    return *t;
}
} // namespace

// [SECTION] Transform

Quat Transform::unitRotation(Quat q, float d) {
    // d is the squared length: with d = 4 the rotation is halved. Zero or NaN fails the test and
    // gives the identity.
    return d > 0 ? q * (1.0f / std::sqrt(d)) : Quat(1, 0, 0, 0);
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touched();
}

// Each level scales, then rotates, then moves, from this object up to the root. With scale 2 and
// position x = 3, local x = 1 becomes 5; toLocal takes 3 away and halves to get 1 back.
Vec3 Transform::toWorld(Vec3 local) const {
    Vec3 p = local;
    for (const GameObject* o = &owner_; o; o = o->parent_) {
        const Transform& t = o->transform_;
        p = t.localPosition_ + t.localRotation_ * (t.localScale_ * p);
    }
    return p;
}

// localPosition_ is already in the parent's space, so the object's own rotation and scale must not
// be applied.
Vec3 Transform::position() const {
    const GameObject* parent = owner_.parent_;
    return parent ? parent->transform_.toWorld(localPosition_) : localPosition_;
}

Vec3 Transform::toLocal(Vec3 world) const {
    // Undo the chain from the root down.
    std::vector<const Transform*> chain;
    for (const GameObject* o = &owner_; o; o = o->parent_)
        chain.push_back(&o->transform_);
    Vec3 p = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = **it;
        p = glm::inverse(t.localRotation_) * (p - t.localPosition_);
        const Vec3 s = t.localScale_;
        // An axis scaled to 0 has no inverse; it gives 0 rather than a division by zero.
        p = Vec3(s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0);
    }
    return p;
}

Vec3 Transform::vectorToWorld(Vec3 local) const {
    Vec3 v = local;
    for (const GameObject* o = &owner_; o; o = o->parent_) {
        const Transform& t = o->transform_;
        v = t.localRotation_ * (t.localScale_ * v);
    }
    return v;
}

Vec3 Transform::vectorToLocal(Vec3 world) const {
    std::vector<const Transform*> chain;
    for (const GameObject* o = &owner_; o; o = o->parent_)
        chain.push_back(&o->transform_);
    Vec3 v = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = **it;
        v = glm::inverse(t.localRotation_) * v;
        const Vec3 s = t.localScale_;
        v = Vec3(s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0);
    }
    return v;
}

void Transform::setPosition(Vec3 world) {
    const GameObject* parent = owner_.parent_;
    setLocalPosition(parent ? parent->transform_.toLocal(world) : world);
}

// Ancestors multiply from the left, so the root's rotation is applied last.
Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const GameObject* o = owner_.parent_; o; o = o->parent_)
        q = o->transform_.localRotation_ * q;
    return q;
}

void Transform::setRotation(Quat world) {
    const GameObject* parent = owner_.parent_;
    setLocalRotation(parent ? glm::inverse(parent->transform_.rotation()) * world : world);
}

// Multiplies scales axis by axis and leaves rotations out, so under a turned, unevenly scaled
// parent it is only approximate.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* o = owner_.parent_; o; o = o->parent_)
        s *= o->transform_.localScale_;
    return s;
}

// [SECTION] Components

Transform& Component::transform() const {
    return object_->transform();
}

// [SECTION] Objects

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Children go before this object's own components; left to member order, components_ would be
// destroyed first.
GameObject::~GameObject() {
    children_.clear();
    components_.clear();
}

void GameObject::addComponent(std::unique_ptr<Component> c, const TypeInfo& type) {
    c->object_ = this;
    c->type_ = &type;
    components_.push_back(std::move(c));
}

Component* GameObject::addNew(std::unique_ptr<Component> c, const TypeInfo& type) {
    addComponent(std::move(c), type);
    Component* added = components_.back().get();
    // Before the object is in the scene neither call is made; attached() runs first so that the
    // hook gets an attached component.
    if (inScene_) {
        added->attached();
        if (SceneHooks* h = tree().hooks())
            h->componentAdded(*added);
    }
    return added;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on)
        return;
    activeSelf_ = on;
    SceneHooks* hooks = tree().hooks();
    if (hooks)
        hooks->activeSet(*this);
    if (!inScene_)
        return;
    std::vector<GameObject*> changed;
    refreshActive(parent_ ? parent_->activeInScene_ : true, changed);
    if (hooks)
        hooks->activationChanged(changed);
}

// Lists parents before their children. An object whose state stays the same ends the descent,
// since nothing below it can change: a child hidden by its own flag stays out of the list when its
// parent is shown.
void GameObject::refreshActive(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = parentActive && activeSelf_ && !destroyQueued_;
    if (now == activeInScene_)
        return;
    activeInScene_ = now;
    changed.push_back(this);
    for (auto& c : children_)
        c->refreshActive(now, changed);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : tree().roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return int(i);
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = tree().siblingsOf(*this);
    const int from = siblingIndex();
    if (from < 0)
        return;
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (index == from)
        return;
    // The index counts after removal: moving A to 2 in A B C D leaves B C D, then gives B C A D.
    auto self = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

bool GameObject::isAncestorOf(const GameObject& other) const {
    for (const GameObject* o = other.parent_; o; o = o->parent_)
        if (o == this)
            return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    // A parent that is the object itself or lies below it would close a loop in the parent_ chain.
    if (parent == parent_ || parent == this || (parent && isAncestorOf(*parent)))
        return;
    SceneTree& g = tree();
    // World values must be read before parent_ changes, as they are computed through it.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    auto& from = g.siblingsOf(*this);
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    QUIRK_ASSERT(it != from.end(), "an object is among its parent's children");
    // self keeps the object alive while it is in neither list. parent_ is set before the second
    // siblingsOf call, which must find the new list.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    g.siblingsOf(*this).push_back(std::move(self));

    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3(1);
        transform_.setLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : 0,
                                      ps.y != 0 ? worldScale.y / ps.y : 0,
                                      ps.z != 0 ? worldScale.z / ps.z : 0));
    } else {
        // The local values are the same but the world ones may not be, so the version must still
        // move on.
        transform_.touched();
    }
    if (inScene_) {
        std::vector<GameObject*> changed;
        refreshActive(parent ? parent->activeInScene_ : true, changed);
        if (SceneHooks* h = g.hooks())
            h->activationChanged(changed);
    }
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name)
            return c.get();
    return nullptr;
}

// An empty path gives this object, and empty or "." parts are skipped, so "A//B" equals "A/B". A
// path that ends at the scene level, such as ".." from a root, gives null.
GameObject* GameObject::find(std::string_view rel) const {
    const GameObject* at = this;
    bool sceneLevel = false; // ".." from a root: the next name is a root of the scene
    while (!rel.empty() && (at || sceneLevel)) {
        const size_t slash = rel.find('/');
        const std::string_view part = rel.substr(0, slash);
        rel = slash == std::string_view::npos ? std::string_view{} : rel.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (sceneLevel) {
            if (part == "..")
                return nullptr;
            at = tree().find("/" + std::string(part));
            sceneLevel = false;
        } else if (part == "..") {
            // Must be worked out before at moves to the parent, which is null for a root.
            sceneLevel = at->parent_ == nullptr;
            at = at->parent_;
        } else {
            at = at->findChild(part);
        }
    }
    return sceneLevel ? nullptr : const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    std::string p = "/" + name_;
    for (const GameObject* o = parent_; o; o = o->parent_)
        p = "/" + o->name_ + p;
    return p;
}

} // namespace quirk
