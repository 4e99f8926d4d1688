#include "runtime/scene_tree.h"

#include "runtime/assert.h"

#include <algorithm>

namespace quirk {

namespace {
SceneTree* current_ = nullptr;
}

SceneTree* SceneTree::current() {
    return current_;
}

GameObject* resolve(ObjectId id) {
    return current_ ? current_->resolve(id) : nullptr;
}

SceneTree::SceneTree() {
    QUIRK_ASSERT(!current_, "one scene tree at a time");
    current_ = this;
}

SceneTree::~SceneTree() {
    roots_.clear();
    if (current_ == this)
        current_ = nullptr;
}

// [SECTION] Object table

ObjectId SceneTree::allocateId(GameObject* o) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.object = o;
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    return {slot, s.generation};
}

void SceneTree::releaseId(ObjectId id) {
    if (id.slot >= slots_.size())
        return;
    slots_[id.slot].object = nullptr;
    freeSlots_.push_back(id.slot);
}

// [SECTION] Building

GameObject* SceneTree::makeObject(std::string name, GameObject* parent) {
    auto o = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = o.get();
    raw->id_ = allocateId(raw);
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(o));
    return raw;
}

GameObject* SceneTree::createObject(std::string name, GameObject* parent) {
    GameObject* o = makeObject(std::move(name), parent);
    attachTree(*o);
    return o;
}

void SceneTree::markAttached(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->inScene_ = true;
        for (size_t i = 0; i < o->componentCount(); ++i)
            o->component(i)->attached();
        for (size_t i = o->childCount(); i-- > 0;)
            stack.push_back(o->child(i));
    }
}

void SceneTree::attachTree(GameObject& root) {
    markAttached(root);
    std::vector<GameObject*> changed;
    root.refreshActive(root.parent_ ? root.parent_->activeInScene_ : true, changed);
    if (hooks_)
        hooks_->activationChanged(changed);
}

void SceneTree::attachTrees(const std::vector<GameObject*>& roots) {
    for (GameObject* o : roots)
        markAttached(*o);
    std::vector<GameObject*> changed;
    for (GameObject* o : roots)
        o->refreshActive(true, changed);
    if (hooks_)
        hooks_->activationChanged(changed);
}

void SceneTree::collect(GameObject& root, std::vector<GameObject*>& out) {
    const size_t from = out.size();
    out.push_back(&root);
    for (size_t i = from; i < out.size(); ++i)
        for (auto& c : out[i]->children_)
            out.push_back(c.get());
}

std::vector<GameObject*> SceneTree::all() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        collect(*r, out);
    return out;
}

void SceneTree::remove(GameObject& root) {
    std::vector<GameObject*> all;
    collect(root, all);
    for (GameObject* o : all)
        releaseId(o->id_);
    // Searched from the end: trees are mostly taken down last first (the checker, scene
    // unloads of recent objects), and the end is where erasing costs nothing.
    auto& list = siblingsOf(root);
    auto it = std::find_if(list.rbegin(), list.rend(), [&](auto& p) { return p.get() == &root; });
    if (it != list.rend())
        list.erase(std::next(it).base());
}

void SceneTree::clear() {
    // Components that registered themselves somewhere (colliders, audio sources) leave
    // those registries, so that a later game never meets them.
    for (GameObject* o : all())
        if (o->inScene_)
            for (auto& c : o->components_)
                c->detached();
    roots_.clear();
}

// [SECTION] Lookups

std::vector<std::unique_ptr<GameObject>>& SceneTree::siblingsOf(GameObject& o) {
    return o.parent_ ? o.parent_->children_ : roots_;
}

// Lookups search the current scene's roots first and the persistent roots after them,
// so that a persistent object never shadows a scene object of the same name (the
// persistent roots come first in the root list, having been there before the load).
GameObject* SceneTree::findByName(std::string_view name) const {
    for (const bool persistent : {false, true}) {
        std::vector<GameObject*> stack;
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
            if ((*it)->persistent_ == persistent)
                stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->name() == name && !o->destroyQueued_)
                return o;
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
                stack.push_back(it->get());
        }
    }
    return nullptr;
}

GameObject* SceneTree::find(std::string_view path) const {
    if (path.empty())
        return nullptr;
    if (path.front() != '/')
        return findByName(path);
    path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const bool persistent : {false, true})
        for (auto& r : roots_) {
            if (r->persistent_ != persistent || r->name() != first)
                continue;
            return slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
        }
    return nullptr;
}

void SceneTree::persist(GameObject* o) {
    if (!o)
        return;
    while (o->parent_)
        o = o->parent_; // a root keeps its whole tree
    o->persistent_ = true;
}

} // namespace quirk
