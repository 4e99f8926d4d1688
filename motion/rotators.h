// Rotators: objects that point at the finger or at another object, turn with another
// object, or spin. Amounts called per frame are not scaled by the frame time.
#pragma once

#include "runtime/types.h"

namespace quirk {

// While the pointer is held, the object's up axis points at the pointer.
class rot : public Behaviour {
  public:
    void frame() override;
};

// Copies `target`'s turn about z, plus the own angle captured at each press.
class rott : public Behaviour {
  public:
    ObjectRef target; // the object whose turn about z is copied
    float ug = 0;     // degrees added to the copied angle
    void frame() override;
    static void describe(Fields<rott>& f);
};

// The object's x axis points at `target`.
class rotateTowards : public Behaviour {
  public:
    ObjectRef target;
    void frame() override;
    static void describe(Fields<rotateTowards>& f);
};

// Spins by `rotSpeed` degrees about its own z every frame.
class JustRotateIt : public Behaviour {
  public:
    float rotSpeed = 1; // degrees per frame
    void frame() override;
    static void describe(Fields<JustRotateIt>& f);
};

// Spins at a random 1 to 3.5 degrees per frame either way; once `killit` is set it
// stops, shakes within 0.25 of where it started and vanishes half a second later.
class zRot : public Behaviour {
  public:
    bool killit = false; // set from outside: shake and vanish
    float f = 0;         // degrees per frame
    float x = 0, xx = 0; // shake range of the world x
    float y = 0, yy = 0; // shake range of the world y
    bool go = false;     // the vanish routine has been started
    void started() override;
    void frame() override;
    Routine killme();
    static void describe(Fields<zRot>& f);
};

} // namespace quirk
