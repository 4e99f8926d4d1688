// A part of the engine that takes part in every frame (the physics worlds, the
// user-interface pointer dispatch). A run adds the systems it wants (runtime/session.h);
// the game calls them in the order they were added and knows none of them by type.
#pragma once

#include "runtime/math.h"

namespace quirk {

class GameObject;

class System {
  public:
    virtual ~System() = default;
    // What the system takes part in; the game calls only those hooks of it.
    enum Takes : unsigned { steps = 1, picks = 2, pointer = 4, loads = 8, everything = 15 };
    virtual unsigned takes() const { return everything; }
    // One fixed physics step of `dt` seconds (contacts and overlaps are reported here).
    virtual void fixedStep(float /*dt*/) {}
    // The object whose collider is under a screen point, with its distance from the
    // camera (smaller is nearer); null when none.
    virtual GameObject* pick(Vec2 /*screen*/, float& /*distance*/) { return nullptr; }
    // The pointer is going down at a screen point: called before the world colliders'
    // pressed hooks, so that what the press lands on is judged by the screen as it was
    // touched, not as those hooks leave it.
    virtual void pointerLanding(Vec2 /*screen*/) {}
    // Whether what the system draws at a screen point takes a press there from the world
    // colliders behind it (a dialog's backdrop over the scene).
    virtual bool coversWorld(Vec2 /*screen*/) { return false; }
    // The pointer went down / up at a screen point: called in the pointer phase, right
    // after the world colliders' pressed / released hooks (docs/frame.md).
    virtual void pointerPressed(Vec2 /*screen*/) {}
    virtual void pointerReleased(Vec2 /*screen*/) {}
    // Called after a scene has been loaded and before its first frame.
    virtual void sceneLoaded() {}
};

} // namespace quirk
