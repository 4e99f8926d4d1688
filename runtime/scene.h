// The scene tree: objects, their transforms and components, and references that
// read as empty once their object has left the scene.
#pragma once

#include "runtime/assert.h"
#include "runtime/component_pool.h"
#include "runtime/math.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quirk {

class Component;
class Game;
class GameObject;
class Lifecycle;
class SceneTree;
struct LoadContext;
struct TypeInfo;

// An object's identity: a slot in the object table and the generation of that slot.
// A destroyed object's slot is reused with a new generation, so an old id never
// resolves to the newcomer.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0; // 0 never names an object
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Resolves an id; null when the object has been destroyed.
GameObject* resolve(ObjectId id);

// [SECTION] Transform

// Position, rotation and scale of an object, local to its parent. World values are
// computed from the parent chain on request.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touched();
    }
    Quat localRotation() const { return localRotation_; }
    // Rotations mostly arrive unit already (from the physics, as products of unit
    // rotations): only one longer or shorter than rounding explains is scaled back.
    void setLocalRotation(Quat q) {
        const float d = glm::dot(q, q);
        localRotation_ = std::abs(d - 1.0f) <= 4e-7f ? q : unitRotation(q, d);
        touched();
    }
    // A rotation about z alone, given by its w and z (x = y = 0): the same as
    // setLocalRotation(Quat(w, 0, 0, z)), its length taken over the two terms that count.
    void setLocalRotationAboutZ(float w, float z) {
        const float d = w * w + z * z;
        localRotation_ = std::abs(d - 1.0f) <= 4e-7f ? Quat(w, 0, 0, z) : unitRotation(Quat(w, 0, 0, z), d);
        touched();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const; // world
    void setPosition(Vec3 world);
    Quat rotation() const; // world
    void setRotation(Quat world);
    Vec3 localEulerAngles() const { return toEuler(localRotation_); } // each in [0, 360)
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    Vec3 lossyScale() const;

    // Steps by `delta` along the object's own axes (rotation only, not scale).
    void translateOwn(Vec3 delta) { setLocalPosition(localPosition_ + localRotation_ * delta); }
    void translateWorld(Vec3 delta) { setPosition(position() + delta); }
    // Turns by Euler degrees about the object's own axes.
    void rotateOwn(Vec3 degrees) { setLocalRotation(localRotation_ * fromEuler(degrees)); }
    void rotateWorld(Vec3 degrees) { setRotation(fromEuler(degrees) * rotation()); }

    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

    // World point of a local point and back.
    Vec3 toWorld(Vec3 local) const;
    Vec3 toLocal(Vec3 world) const;
    // World vector of a local vector (a direction or a velocity: no position, scale
    // included) and back.
    Vec3 vectorToWorld(Vec3 local) const;
    Vec3 vectorToLocal(Vec3 world) const;

    GameObject& object() const { return owner_; }

    // Counts every change, so that mirrors (physics bodies) can tell the object moved.
    uint32_t version() const { return version_; }

  private:
    friend class GameObject;
    void touched() { ++version_; }
    static Quat unitRotation(Quat q, float lengthSquared);
    GameObject& owner_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    uint32_t version_ = 0;
};

// [SECTION] Components

// Something attached to an object: a runtime component (sprite renderer, collider,
// button ...) or a behaviour of the game. Lives exactly as long as its object.
class Component {
  public:
    virtual ~Component() = default;
    // Components live side by side in slabs by size (runtime/component_pool.h).
    static void* operator new(std::size_t size) { return allocateComponent(size); }
    static void operator delete(void* p, std::size_t size) noexcept { freeComponent(p, size); }
    GameObject& object() const { return *object_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool on) { enabled_ = on; }

    // Called by the runtime once the whole tree of a load is built and references are
    // resolved, before any hook. Runtime components use it to register themselves.
    virtual void attached() {}
    // Called before the object is destroyed.
    virtual void detached() {}
    // Called when the object becomes active or inactive in the scene.
    virtual void activeChanged(bool /*activeInScene*/) {}

  private:
    friend class GameObject;
    friend class Game;
    friend class Lifecycle;
    friend class SceneTree;
    friend struct SceneBuilder;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;

  protected:
    bool enabled_ = true;
};

// A reference to an object or to a component of an object, as a field of a behaviour
// holds it. Reads as empty once the object has been destroyed.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(T* target) { *this = target; }
    Ref& operator=(T* target);
    T* get() const;
    T* operator->() const {
        T* p = get();
        QUIRK_ASSERT(p, "dereferencing an empty reference");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }

  private:
    ObjectId id_;
    T* ptr_ = nullptr; // the component, for component references
};

using ObjectRef = Ref<GameObject>;

// [SECTION] Objects

class GameObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    ObjectId id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Own active flag, and whether the object and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInScene() const { return activeInScene_; }
    // Shows or hides the object. Hooks of the objects that become active or inactive
    // run before this returns.
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // [SECTION] Hierarchy
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int siblingIndex() const;
    // Moves the object among its siblings; the siblings in between shift by one.
    void setSiblingIndex(int index);
    // Re-parents; with keepWorld the world position, rotation and scale stay as they are.
    // A null parent makes the object a root of the scene.
    void setParent(GameObject* parent, bool keepWorld = true);
    bool isAncestorOf(const GameObject& other) const;
    // Finds an object by a path of names relative to this object ("A/B"); ".." is the
    // parent, and ".." from a root leads to the scene's roots ("../Other" from a root).
    GameObject* find(std::string_view relativePath) const;
    GameObject* findChild(std::string_view name) const;
    // "/Root/Child/..."
    std::string path() const;

    // [SECTION] Components
    size_t componentCount() const { return components_.size(); }
    Component* component(size_t i) const { return components_[i].get(); }
    template <class T> T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T> T* getInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>())
                return t;
        return nullptr;
    }
    Component* getByType(std::string_view typeName) const;
    // Adds a component of a registered type by its type name (runtime or behaviour).
    Component* add(std::string_view typeName);
    template <class T> T* add();

    bool persistent() const { return persistent_; }
    // Has joined the scene (its first activation pass has run).
    bool inScene() const { return inScene_; }
    bool destroyed() const { return destroyQueued_; }

  private:
    friend class Game;
    friend class Lifecycle;
    friend class SceneTree;
    friend class Transform;
    friend struct SceneBuilder;
    friend bool buildSceneFile(SceneTree&, const std::string&, LoadContext&, std::vector<GameObject*>&);
    GameObject(std::string name);
    void addComponent(std::unique_ptr<Component> c, const TypeInfo& type);
    // Adds a component made of a type and, when the object is in the scene, attaches it.
    Component* addNew(std::unique_ptr<Component> c, const TypeInfo& type);
    void refreshActive(bool parentActive, std::vector<GameObject*>& changed);

    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInScene_ = false;
    bool persistent_ = false;
    bool destroyQueued_ = false;
    bool inDestroyQueue_ = false; // asked for this frame: the queue holds it once
    bool inScene_ = false;        // has been through its first activation pass
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> Ref<T>& Ref<T>::operator=(T* target) {
    if (!target) {
        id_ = {};
        ptr_ = nullptr;
    } else if constexpr (std::is_same_v<T, GameObject>) {
        id_ = target->id();
        ptr_ = target;
    } else {
        id_ = target->object().id();
        ptr_ = target;
    }
    return *this;
}

template <class T> T* Ref<T>::get() const {
    if (!id_)
        return nullptr;
    GameObject* o = resolve(id_);
    if (!o)
        return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        return o;
    else
        return ptr_;
}

} // namespace quirk
