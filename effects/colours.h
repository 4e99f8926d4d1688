// Colour cyclers: sprites and user-interface images that keep changing to random colours
// (uniform random hue, saturation and value).
#pragma once

#include "runtime/components.h"
#include "runtime/types.h"

namespace quirk {

// Recolours its sprite in the first frame and then about every half second.
class myColor : public Behaviour {
  public:
    bool isAlpha = false; // colours get alpha 0.8 instead of 1
    bool go = false;      // a change has been made and its pause is running
    void started() override;
    void frame() override;
    Routine changeColor();
    static void describe(Fields<myColor>& f);
};

// Recolours its sprite, then pauses 0 or 1 seconds (drawn per change).
class changeMyColor : public Behaviour {
  public:
    bool b = false;        // a change has been made and its pause is running
    Ref<SpriteRenderer> s; // the object's own sprite renderer
    void started() override;
    void frame() override;
    Routine changeClr();
    static void describe(Fields<changeMyColor>& f);
};

// Recolours its user-interface image every 6 to 22 frames, counted in a byte.
class chngClr : public Behaviour {
  public:
    uint8_t bt = 0;    // frames since the last change
    uint8_t maxBt = 0; // the change comes when bt exceeds this
    void started() override;
    void frame() override;
    static void describe(Fields<chngClr>& f);
};

} // namespace quirk
