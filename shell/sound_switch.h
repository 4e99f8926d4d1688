// The menu's sound switch: one button that turns every sound of the game off or on. The
// choice is kept in the preferences store (runtime/components.h: kSoundOffKey), so it
// holds across scenes and runs; every audio source honours it.
#pragma once

#include "runtime/types.h"

namespace quirk {

class soundSwitch : public Behaviour {
  public:
    ObjectRef onMark;  // shown while sound is on (a speaker)
    ObjectRef offMark; // shown while sound is off (a crossed-out speaker)
    void started() override;
    void clk();
    static void describe(Fields<soundSwitch>& f);

  private:
    void showMarks();
};

} // namespace quirk
