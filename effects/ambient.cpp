/*
 * Runs four small idle animations from their frame hooks. Three keep time by counting frames, so
 * their pace follows the frame rate; the candle turns by elapsed time instead. Integer draws leave
 * out their upper bound.
 */
#include "effects/ambient.h"

#include "runtime/game.h"

namespace quirk {

void aankhe::started() {
    bt = 0;
}

void aankhe::frame() {
    bt = bt + 1;
    // Drawn anew every frame, so short gaps are likelier: at bt 21 only a draw of 20 passes (1 in
    // 10), at bt 30 every draw does.
    const int d = game().random().range(20, 30);
    if (bt <= d)
        return;
    const int a = game().random().range(1, 10);
    GameObject* eyes = gameObject().child(0);
    if (a == 1) {
        if (!eyes)
            return;
        GameObject* pupils = eyes->child(0);
        if (!pupils)
            return;
        const float x = game().random().range(-0.25f, 0.25f);
        const float y = game().random().range(-0.15f, 0.15f);
        // The pupils move in the frame that hides the eyes, so the new gaze shows once a later
        // draw reopens them.
        pupils->transform().setLocalPosition(Vec3(x, y, 0));
        eyes->setActive(false);
    } else {
        if (!eyes)
            return;
        eyes->setActive(true);
    }
    bt = 0;
}

void aankhe::describe(Fields<aankhe>& f) {
    f.field("bt", &aankhe::bt);
}

void bxDole::started() {
    bt = 0;
    maxBt = game().random().range(50, 250);
    bt2 = game().random().range(9, 25);
}

void bxDole::frame() {
    bt = bt + 1;
    GameObject& self = gameObject();
    if (bt > maxBt) {
        bt2 = game().random().range(9, 25);
        // Zero is below bt2, so the hide test further down leaves the flash on until bt reaches
        // bt2 + 1.
        bt = 0;
        maxBt = game().random().range(50, 550);
        GameObject* flash = self.child(0);
        if (!flash)
            return;
        flash->setActive(true);
        GameObject* nudged = self.child(1);
        if (!nudged)
            return;
        const float x = game().random().range(-0.051f, 0.051f);
        const float y = game().random().range(0.1f, 0.18f);
        nudged->transform().setLocalPosition(Vec3(x, y, transform().localPosition().z));
    }
    if (bt > bt2) {
        GameObject* flash = self.child(0);
        if (!flash)
            return;
        flash->setActive(false);
    }
}

void bxDole::describe(Fields<bxDole>& f) {
    f.field("bt", &bxDole::bt).field("maxBt", &bxDole::maxBt).field("bt2", &bxDole::bt2);
}

void candl::frame() {
    const Quat upright(1, 0, 0, 0);
    const Quat now = transform().rotation();
    if (now != upright)
        transform().setRotation(rotateTowards(now, upright, 25.0f * game().deltaTime() / game().timeScale()));
    // Tipping after the righting step lets a tap show its full 5.5 degrees, which take 0.22 s to
    // undo.
    if (game().input().pressedThisFrame() && !game().pressOnInterface())
        transform().rotateOwn(Vec3(0, 0, 5.5f));
}

void winCup::started() {
    gogo = false;
}

void winCup::frame() {
    transform().rotateOwn(Vec3(0, 0, gogo ? 0.55f : -0.55f));
    bt = uint8_t(bt + 1);
    // The flip follows the turn, so frame 26 still goes the old way; a swing covers 26 * 0.55 =
    // 14.3 degrees.
    if (bt >= 26) {
        bt = 0;
        gogo = !gogo;
    }
}

void winCup::describe(Fields<winCup>& f) {
    f.field("bt", &winCup::bt).field("gogo", &winCup::gogo);
}

} // namespace quirk
