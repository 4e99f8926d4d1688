// Ambient animations: eyes that blink and glance, a box that wobbles, a candle that tips
// on taps, a cup that rocks. Timed by frame counters and random draws.
#pragma once

#include "runtime/types.h"

namespace quirk {

// Every 21 to 30 frames: with chance 1 in 9 the eyes (child 0) close and the pupils
// (child 0 of child 0) take a new place; otherwise the eyes are open.
class aankhe : public Behaviour {
  public:
    int32_t bt = 0; // frames since the last blink or glance
    void started() override;
    void frame() override;
    static void describe(Fields<aankhe>& f);
};

// Now and then flashes child 0 for 10 to 25 frames and nudges child 1 to a new offset;
// between flashes child 0 is hidden every frame.
class bxDole : public Behaviour {
  public:
    int32_t bt = 0;    // frames since the last flash
    int32_t maxBt = 0; // the next flash comes when bt exceeds this
    int32_t bt2 = 0;   // child 0 stays visible while bt is at most this
    void started() override;
    void frame() override;
    static void describe(Fields<bxDole>& f);
};

// Tips 5.5 degrees on every tap anywhere and rights itself at 25 degrees a second.
class candl : public Behaviour {
  public:
    void frame() override;
};

// Rocks 0.55 degrees a frame, 26 frames clockwise, then 26 back.
class winCup : public Behaviour {
  public:
    uint8_t bt = 0;    // frames in the current swing
    bool gogo = false; // false: clockwise, true: counter-clockwise
    void started() override;
    void frame() override;
    static void describe(Fields<winCup>& f);
};

} // namespace quirk
