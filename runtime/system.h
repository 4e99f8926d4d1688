// A part of the engine that takes part in every frame (the physics worlds, the
// user-interface pointer dispatch). A run adds the systems it wants (runtime/session.h);
// the game calls them in the order they were added and knows none of them by type.
#pragma once

#include "runtime/math.h"

namespace quirk {

class GameObject;

// The ray from the main camera through the screen point that was pressed. The game makes
// it once for a press and hands it to every system that picks, so that no world needs to
// know the camera.
struct PickRay {
    Vec2 screen{0};          // the point pressed, screen pixels
    Vec3 origin{0};          // world units
    Vec3 direction{0, 0, 1}; // unit length
    float length = 1000;     // how far the camera sees
    // Where the ray meets the world plane z = `z`, and how far along the ray that is;
    // false when the plane lies behind the camera or along the ray.
    bool atPlaneZ(float z, Vec3& point, float& distance) const {
        if (direction.z == 0)
            return false;
        distance = (z - origin.z) / direction.z;
        if (distance < 0)
            return false;
        point = origin + direction * distance;
        return true;
    }
};

class System {
  public:
    virtual ~System() = default;
    // What the system takes part in; the game calls only those hooks of it.
    enum Takes : unsigned { steps = 1, picks = 2, pointer = 4, loads = 8, everything = 15 };
    virtual unsigned takes() const { return everything; }
    // One fixed physics step of `dt` seconds (contacts and overlaps are reported here).
    virtual void fixedStep(float /*dt*/) {}
    // The object whose collider the pick ray meets first, with its distance along the ray
    // (smaller is nearer); null when none.
    virtual GameObject* pick(const PickRay& /*ray*/, float& /*distance*/) { return nullptr; }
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
