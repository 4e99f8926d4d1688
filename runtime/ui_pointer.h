// The user-interface pointer dispatch, a system a run adds: the element under a press
// (a button, or an element whose behaviour takes pointerDown / pointerUp; backdrops
// catch presses meant for what lies under them) gets its press look and pointerDown;
// the release gets pointerUp, and a button released over itself clicks (unless the
// finger carried it along: a drop is not a click).
#pragma once

#include "runtime/system.h"

#include <memory>

namespace quirk {

std::unique_ptr<System> makeUiPointer();

} // namespace quirk
