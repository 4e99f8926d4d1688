// Tap and drag helpers: tap an object away, tap to show another object, drag a 2D
// physics piece, drag an object on the plane z = 0, drag a user-interface element.
// None of them judges the level: other rules react to where the pieces end up.
#pragma once

#include "runtime/event_receiver.h"
#include "runtime/physics2d.h"
#include "runtime/types.h"

namespace quirk {

// A press on the object removes it (and its children) at the end of the frame.
class onClkDelMe : public Behaviour {
  public:
    void pressed() override;
};

// A press on the object shows `cross`.
class onClkShowObj : public Behaviour {
  public:
    ObjectRef cross; // the object to show
    void pressed() override;
    static void describe(Fields<onClkShowObj>& f);
};

// A 2D physics piece the player drags: while held its gravity is off and its box
// collider disabled, so it passes through other objects; on release it falls again.
class dragMe : public Behaviour {
  public:
    Vec3 screenPoint{0}; // the object's screen position at the press (z: depth)
    Vec3 offset{0};      // object minus the world point under the pointer at the press
    Ref<Rigidbody2D> rb; // the object's own 2D rigid body
    void started() override;
    void pressed() override;
    void dragged() override;
    void released() override;
    static void describe(Fields<dragMe>& f);
};

// Follows the pointer on the plane z = 0 while dragged, with no grab offset.
class dragMe3d : public Behaviour {
  public:
    void dragged() override;
};

// A user-interface element whose centre follows the pointer while a press on it is held.
class UIElementDragger : public EventReceiver {
  public:
    bool dragging = false; // a press on the element is being held
    void pointerDown() override;
    void pointerUp() override;
    void frame() override;
    static void describe(Fields<UIElementDragger>& f);
};

} // namespace quirk
