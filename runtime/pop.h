// A user-interface element that pops when it appears: drawn growing from a little
// smaller to its own size and fading in, over a quarter of a second. Only the drawing
// changes (the window backend reads the pop); the element's transform stays as the
// scene has it, so headless runs are the same with or without a pop.
#pragma once

#include "runtime/components.h"

#include <algorithm>

namespace quirk {

class Pop : public Component {
  public:
    float seconds = 0.25f; // how long the pop takes
    float from = 0.85f;    // the scale it starts at; 1 only fades in
    AudioClip sound;       // played once each time the element appears (none: silent)
    static void describe(Fields<Pop>& f);

    // Records the game clock when the object becomes active in the scene, and plays the
    // sound.
    void activeChanged(bool activeInScene) override;

    // How far the pop has come at game time `now`, eased out: 0 when shown, 1 when done
    // (and for an element that has never been shown while enabled).
    float progress(double now) const { return easeOut(elapsed(now)); }
    float scaleAt(double now) const { return from + (1 - from) * progress(now); }
    // The fade takes the first half of the pop, so that the panel is solid while it
    // settles.
    float alphaAt(double now) const { return easeOut(std::min(1.0f, 2 * elapsed(now))); }
    bool popping(double now) const { return elapsed(now) < 1; }

  private:
    float elapsed(double now) const; // 0..1 of `seconds`
    static float easeOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
    double shownAt_ = 0;
    bool shown_ = false;
};

} // namespace quirk
