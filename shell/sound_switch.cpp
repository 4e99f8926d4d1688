#include "shell/sound_switch.h"

#include "runtime/components.h"
#include "runtime/game.h"

namespace quirk {

void soundSwitch::started() {
    onOwnClick(*this, &soundSwitch::clk);
    showMarks();
}

// Off writes 1; on writes 0, so that a store holding any other value (sound on) reads the
// same after two presses.
void soundSwitch::clk() {
    game().setInt(kSoundOffKey, soundSwitchedOff() ? 0 : 1);
    showMarks();
}

void soundSwitch::showMarks() {
    const bool off = soundSwitchedOff();
    if (onMark)
        onMark->setActive(!off);
    if (offMark)
        offMark->setActive(off);
}

void soundSwitch::describe(Fields<soundSwitch>& f) {
    f.field("onMark", &soundSwitch::onMark).field("offMark", &soundSwitch::offMark);
}

} // namespace quirk
