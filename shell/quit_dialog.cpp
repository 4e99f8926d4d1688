/*
 * Opens child 0 as a dialog on the back key and binds its answers by name: hide it, load the
 * "menu" scene or quit.
 */
#include "shell/quit_dialog.h"

#include "runtime/game.h"

namespace quirk {

void rusure::frame() {
    if (!game().input().backPressed())
        return;
    GameObject* dialog = gameObject().child(0);
    if (!dialog)
        return;
    // Pressing back again leaves an open dialog as it is; rusureNo hides it.
    if (!dialog->activeInScene())
        dialog->setActive(true);
}

void rusure::rusureNo() {
    if (GameObject* dialog = gameObject().child(0))
        dialog->setActive(false);
}

void rusure::rusureYES() {
    game().loadScene("menu");
}

void rusure::Quit() {
    game().quit();
}

void rusure::describe(Fields<rusure>& f) {
    f.op("rusureNo", &rusure::rusureNo).op("rusureYES", &rusure::rusureYES).op("Quit", &rusure::Quit);
}

} // namespace quirk
