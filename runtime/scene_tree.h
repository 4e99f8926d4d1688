// The object table and the scene tree: ids and their generations, the root objects,
// building and attaching trees, and the lookups by name and path. Knows nothing of the
// game above it: what happens when objects become active or inactive is the business
// of the tree's hooks (the lifecycle scheduler).
#pragma once

#include "runtime/scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quirk {

// What the tree tells the floor above it.
class SceneHooks {
  public:
    virtual ~SceneHooks() = default;
    // Objects became active or inactive in the scene (in tree order).
    virtual void activationChanged(std::vector<GameObject*>& changed) = 0;
    // A component was added to an object already in the scene.
    virtual void componentAdded(Component& c) = 0;
    // An object's own active flag was set (shown or hidden).
    virtual void activeSet(GameObject& o) = 0;
};

class SceneTree {
  public:
    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // The tree of this process (the running game's); null when there is none.
    static SceneTree* current();

    void setHooks(SceneHooks* hooks) { hooks_ = hooks; }
    SceneHooks* hooks() const { return hooks_; }

    // [SECTION] Object table
    ObjectId allocateId(GameObject* o);
    void releaseId(ObjectId id);
    GameObject* resolve(ObjectId id) const {
        if (!id || id.slot >= slots_.size())
            return nullptr;
        const Slot& s = slots_[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }

    // [SECTION] Building
    // Makes an object in the tree without attaching it (the loader attaches whole trees).
    GameObject* makeObject(std::string name, GameObject* parent);
    // Makes an object and attaches it at once.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // After a tree is built: attached() of every component, then one activation pass.
    void attachTree(GameObject& root);
    // Attaches several built roots as one activation: every created before any activated.
    void attachTrees(const std::vector<GameObject*>& roots);
    // Takes an object (and its children) out of the tree and frees its ids. The caller
    // has detached its components.
    void remove(GameObject& root);
    // Detaches every component of the objects in the scene, then destroys every object.
    void clear();

    // [SECTION] Lookups
    // Keeps a root object across scene loads.
    void persist(GameObject* object);
    GameObject* find(std::string_view path) const; // "/A/B", or a bare name found anywhere
    GameObject* findByName(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject& o);
    // The object and everything below it, parents before children.
    static void collect(GameObject& root, std::vector<GameObject*>& out);
    // Every object of the tree, parents before children.
    std::vector<GameObject*> all() const;

  private:
    static void markAttached(GameObject& root);
    struct Slot {
        GameObject* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    SceneHooks* hooks_ = nullptr;
};

} // namespace quirk
