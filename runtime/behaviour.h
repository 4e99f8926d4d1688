// The behaviour type: the base of every game behaviour, and the hooks the runtime calls.
#pragma once

#include "runtime/routine.h"
#include "runtime/scene.h"

#include <string>
#include <type_traits>
#include <vector>

namespace quirk {

class Collider2D;
class Collider3D;

// One point of a 2D contact. The normal points away from the other collider.
struct ContactPoint2D {
    Vec2 point{0};
    Vec2 normal{0};
};

// What a contact hook receives about the other side of a contact.
struct Contact2D {
    Collider2D* collider = nullptr; // the other object's collider
    GameObject* other = nullptr;    // the other object
    Transform* transform = nullptr; // the other object's transform
    std::string tag;                // the other object's tag
    std::vector<ContactPoint2D> points;
    // This object's own velocity when the physics found the contact. For contactBegan
    // that is the velocity it arrived with, before the step resolved the contact (its
    // Rigidbody2D already holds the velocity after it); zero for contactEnded.
    Vec2 velocity{0};
};

// Bits of the hooks a behaviour type overrides; the runtime only dispatches those.
namespace hook {
enum : unsigned {
    created = 1u << 0,
    activated = 1u << 1,
    deactivated = 1u << 2,
    started = 1u << 3,
    frame = 1u << 4,
    lateFrame = 1u << 5,
    pressed = 1u << 6,
    released = 1u << 7,
    dragged = 1u << 8,
    contactBegan = 1u << 9,
    contactStayed = 1u << 10,
    contactEnded = 1u << 11,
    overlapBegan = 1u << 12,
    overlapEnded = 1u << 13,
    overlapBegan3D = 1u << 14,
    pointerDown = 1u << 15,
    pointerUp = 1u << 16,
};
}

// A game behaviour. Derive from it, override only the hooks you need (they must be
// public), and declare the public fields in a static `describe` (see runtime/types.h).
//
// When the hooks run:
// - created: once, when the object first becomes active in the scene (for a loading
//   scene: for every active object, before any other hook of that scene). Runs even
//   when the behaviour itself is disabled.
// - activated / deactivated: each time the object becomes active / inactive in the scene
//   while the behaviour is enabled, and when the behaviour is enabled / disabled while
//   its object is active. All created hooks of one activation run before its activated
//   hooks; the first activated comes before started.
// - started: once, before the behaviour's first frame, at the start of the next frame
//   phase after it became active and enabled (see docs/frame.md).
// - frame: every frame, in the frame phase. lateFrame: every frame, after all frame hooks
//   and routines.
// - pressed / dragged / released: the pointer went down over the object's 2D or 3D
//   collider; is held (every frame, from the frame after the press); went up, wherever.
// - contactBegan / contactStayed / contactEnded: after each physics step, for 2D
//   contacts of the object's colliders. overlapBegan / overlapEnded: another collider
//   entered / left one of the object's 2D triggers (or the object's collider entered a
//   trigger). overlapBegan3D: the same for 3D triggers.
// - pointerDown / pointerUp: user-interface pointer events on the object's element.
// Hidden objects and disabled behaviours get no hooks (except created, see above).
class Behaviour : public Component {
  public:
    virtual void created() {}
    virtual void activated() {}
    virtual void deactivated() {}
    virtual void started() {}
    virtual void frame() {}
    virtual void lateFrame() {}
    virtual void pressed() {}
    virtual void released() {}
    virtual void dragged() {}
    virtual void contactBegan(const Contact2D&) {}
    virtual void contactStayed(const Contact2D&) {}
    virtual void contactEnded(const Contact2D&) {}
    virtual void overlapBegan(Collider2D&) {}
    virtual void overlapEnded(Collider2D&) {}
    virtual void overlapBegan3D(Collider3D&) {}
    virtual void pointerDown() {}
    virtual void pointerUp() {}

    void setEnabled(bool on) override;
    // Has had its started hook (or would have, had its type one).
    bool isStarted() const;

    // Starts a timed routine owned by this behaviour's object.
    void start(Routine routine);

  protected:
    GameObject& gameObject() const { return object(); }

  private:
    friend class Game;
    friend class Lifecycle;
    // The lifecycle's record of this behaviour (whether it was created and started, its
    // places in the frame lists), 0 until it first joins a scene. The record lives in the
    // lifecycle, so that a behaviour is its fields and little more: 24 bits fit beside the
    // component's own flag, and a behaviour with one float takes 32 bytes, which the frame
    // walks side by side.
    uint32_t state_ : 24 = 0;
};

// The hook:: bits a behaviour type overrides; the type registry records them.
template <class T> unsigned hookMaskOf() {
    unsigned m = 0;
#define QUIRK_HOOK_BIT(NAME, ...)                                                                            \
    if constexpr (!std::is_same_v<decltype(&T::NAME), void (Behaviour::*)(__VA_ARGS__)>)                     \
        m |= hook::NAME;
    QUIRK_HOOK_BIT(created)
    QUIRK_HOOK_BIT(activated)
    QUIRK_HOOK_BIT(deactivated)
    QUIRK_HOOK_BIT(started)
    QUIRK_HOOK_BIT(frame)
    QUIRK_HOOK_BIT(lateFrame)
    QUIRK_HOOK_BIT(pressed)
    QUIRK_HOOK_BIT(released)
    QUIRK_HOOK_BIT(dragged)
    QUIRK_HOOK_BIT(contactBegan, const Contact2D&)
    QUIRK_HOOK_BIT(contactStayed, const Contact2D&)
    QUIRK_HOOK_BIT(contactEnded, const Contact2D&)
    QUIRK_HOOK_BIT(overlapBegan, Collider2D&)
    QUIRK_HOOK_BIT(overlapEnded, Collider2D&)
    QUIRK_HOOK_BIT(overlapBegan3D, Collider3D&)
    QUIRK_HOOK_BIT(pointerDown)
    QUIRK_HOOK_BIT(pointerUp)
#undef QUIRK_HOOK_BIT
    return m;
}

} // namespace quirk
