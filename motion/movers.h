// Movers: a bar that slides between x = -2.3 and 2.3, a piece that steps while held, a
// box running between two walls, a pulse in size, and a ladder of sliding bars.
// Amounts called per frame are not scaled by the frame time.
#pragma once

#include "runtime/types.h"

namespace quirk {

// Slides along x = -2.3 .. 2.3 at the height it started at, one crossing in `sec`
// seconds of the game clock; its size is drawn at started.
class move : public Behaviour {
  public:
    Vec3 start{0}; // left end of the slide
    Vec3 end{0};   // right end of the slide
    float sec = 0; // seconds for one crossing
    void started() override;
    void frame() override;
    static void describe(Fields<move>& f);
};

// Steps 0.1 along its own x axis (or against it) every frame while held.
class moveInForward : public Behaviour {
  public:
    bool x = false;  // true: along own +x, false: along own -x
    bool go = false; // the object is being held
    void pressed() override;
    void released() override;
    void frame() override;
    static void describe(Fields<moveInForward>& f);
};

// Steps `spd` along its own x every frame, turning back past the walls at x = -2 and 2.
class box1 : public Behaviour {
  public:
    float spd = 0.025f; // signed step, units per frame
    void frame() override;
    static void describe(Fields<box1>& f);
};

// A drifting thing that comes round again: once past x = `to` it goes back by `span`
// units, so a stream of them never runs out. A span crossed in a whole number of
// seconds brings the stream back to the same places every so often.
class comeRound : public Behaviour {
  public:
    float to = 8;    // world x past which it goes back
    float span = 30; // units it goes back by
    void frame() override;
    static void describe(Fields<comeRound>& f);
};

// Pulses its local scale between `initialscale` and `wantscale` on the game clock.
class alldn : public Behaviour {
  public:
    Vec3 initialscale{1};
    Vec3 wantscale{1};
    float secondsForOneLength = 1; // seconds from one end of the pulse to the other
    void frame() override;
    static void describe(Fields<alldn>& f);
};

// Lays its children out as a ladder of sliding bars at random heights, then lets each
// child's (disabled) `move` start from the height it was given.
class adjustY : public Behaviour {
  public:
    void started() override;
};

} // namespace quirk
