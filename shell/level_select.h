// The level-select screen: the grid that numbers its buttons, and the buttons that
// mark reached levels and open their level.
#pragma once

#include "runtime/types.h"

namespace quirk {

// On the root of the grid: labels child i's button "i + 1" (its child 0's text), at
// font size 50, when the grid is created.
class nameGenerator : public Behaviour {
  public:
    void created() override;
};

// One level button: cyan when the level named by its label was reached (key = 1);
// a press opens the scene named by the label. Nothing is locked.
class ButtonRa : public Behaviour {
  public:
    void started() override;
    void clicked();
};

// Beside `ButtonRa` on a level button: shows `mark` (a small star) once the button has
// turned cyan, so that a reached level is told by more than its colour.
class reachedStar : public Behaviour {
  public:
    ObjectRef mark; // hidden when the scene loads
    void lateFrame() override;
    static void describe(Fields<reachedStar>& f);
};

} // namespace quirk
