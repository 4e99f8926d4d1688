// The quit dialog: the back key opens it; its buttons close it, go to the menu or exit.
#pragma once

#include "runtime/types.h"

namespace quirk {

// Child 0 is the dialog panel, hidden when the scene loads. The back key shows it; it
// does not close an open dialog.
class rusure : public Behaviour {
  public:
    void frame() override;
    void rusureNo();  // bound: hide the dialog
    void rusureYES(); // bound: to the main menu
    void Quit();      // bound: exit the application
    static void describe(Fields<rusure>& f);
};

} // namespace quirk
