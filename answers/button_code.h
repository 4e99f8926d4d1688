// Code levels: seven buttons pressed once each in one hidden order, then a check button.
#pragma once

#include "runtime/types.h"

namespace quirk {

// Sits on the check button; its children 0 to 6 are the code buttons, each with its mark
// as child 0. The order pressed is never stored: a single running sum grows by a bonus
// only when a button is pressed at the one sum its rule waits for, so exactly one order
// (child 0 to child 6) ends at 341.
class parent1 : public Behaviour {
  public:
    ObjectRef winPanl;
    ObjectRef croSS;   // the wrong-order cross
    int32_t berij = 0; // the running sum
    bool ze = false, on = false, tw = false, th = false, fo = false, fi = false,
         si = false; // button 0..6 pressed

    void started() override;
    static void describe(Fields<parent1>& f);

  private:
    void clk();
    void zero();
    void one();
    void two();
    void three();
    void four();
    void five();
    void six();
    // Code button i: shows its mark and grows the sum once, by `bonus` when the sum
    // stands at `trigger`, else by 1; logs the sum on every press.
    void press(int i, bool& pressedFlag, int32_t trigger, int32_t bonus);
    void reset();
};

} // namespace quirk
