// Colour cyclers: sprites and user-interface images that keep changing to random colours,
// and the one way every behaviour draws a random colour for a thing on the sky.
#pragma once

#include "runtime/components.h"
#include "runtime/random.h"
#include "runtime/types.h"

namespace quirk {

// The deepest blue of the sky the levels are played on (the top of its gradient): a colour
// that stands out there stands out on the rest of the sky and on its pale clouds.
inline constexpr Colour kSkyDeep{207.0f / 255.0f, 239.0f / 255.0f, 1.0f, 1.0f};
// How far a random colour stands out from what it is drawn on: a contrast ratio.
inline constexpr float kStandOut = 3.0f;

// A random colour for a thing drawn on `behind`: any hue, a strong saturation (0.7 to 1)
// and value (0.75 to 1), then darkened (on a light background; lightened on a dark one)
// just as far as needed for the colour, laid over `behind` at `alpha`, to have a contrast
// of at least kStandOut against it. Never grey, never near black, never lost on the sky.
// Takes three draws of `random`, as Random::colour does. The result has alpha `alpha`.
Colour colourOn(Random& random, Colour behind = kSkyDeep, float alpha = 1.0f);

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
