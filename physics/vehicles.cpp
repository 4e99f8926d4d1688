/*
 * Turns taps and held buttons into movement, eases a camera after an object and answers contacts
 * by tag. The button behaviours share one pattern: pressed() raises gogo, frame() acts while it is
 * set, and released() clears it. In car1 the same name instead latches the win.
 */
#include "physics/vehicles.h"

#include "outcome/outcome.h"
#include "runtime/game.h"
#include "runtime/physics2d.h"

#include <algorithm>
#include <cmath>

namespace quirk {

namespace {
const Vec3 kRestPoint{0.0f, -3.0f, 0.0f};
constexpr float kDriveStep = 0.05f; // world units per frame
constexpr float kTurnStep = 2.0f;   // degrees per frame
} // namespace

// [SECTION] car1

void car1::started() {
    gogo = false;
}

void car1::frame() {
    const float step = game().deltaTime() / game().timeScale();
    if (!gogo && game().input().pressedThisFrame() && !game().pressOnInterface()) {
        auto* body = gameObject().get<Rigidbody2D>();
        if (!body)
            return;
        body->addForce({0.0f, 100.0f * step});
    }
    const Vec3 here = transform().position();
    // Moves at most 0.5 * step towards the rest point and stops exactly on it, which ends the pull
    // until the next push.
    if (here != kRestPoint && !gogo)
        transform().setPosition(moveTowards(here, kRestPoint, 0.5f * step));
    if (transform().position().y > 3.0f) {
        if (!winPanl)
            return;
        showOutcome(winPanl);
        gogo = true;
    }
}

void car1::describe(Fields<car1>& f) {
    f.field("winPanl", &car1::winPanl).field("gogo", &car1::gogo);
}

// [SECTION] gadi1

void gadi1::contactBegan(const Contact2D& contact) {
    if (contact.tag == "Respawn") {
        if (!winPanl)
            return;
        // Once the win panel is up, touching a hazard no longer restarts the level.
        if (!winPanl->activeInScene())
            tryAgain(again);
    }
    if (contact.tag == "Finish") {
        if (!winPanl)
            return;
        showOutcome(winPanl);
    }
}

void gadi1::describe(Fields<gadi1>& f) {
    f.field("winPanl", &gadi1::winPanl).field("again", &gadi1::again);
}

// [SECTION] cam1

void cam1::frame() {
    if (!gadi)
        return;
    const Vec3 car = gadi->transform().position();
    const Vec3 target{car.x, car.y, -10.0f};
    const float t = 2.0f * game().deltaTime() / game().timeScale();
    // Covers a fraction of the remaining gap, so the camera slows as it closes in: a step of 0.02
    // gives t = 0.04, or 4% of the distance.
    transform().setPosition(lerp(transform().position(), target, t));
}

void cam1::describe(Fields<cam1>& f) {
    f.field("gadi", &cam1::gadi);
}

// [SECTION] mov

void mov::started() {
    gogo = false;
}

void mov::pressed() {
    gogo = true;
}

void mov::released() {
    gogo = false;
}

void mov::frame() {
    if (!gogo)
        return;
    GameObject* parent = gameObject().parent();
    if (!parent)
        return;
    Transform& slid = parent->transform();
    // The limit is tested before the step, so the last step may end beyond it: from 3.9, a kitna
    // of 0.25 on an unrotated, unscaled parent reaches 4.15 and then stops.
    if (kitna > 0 && slid.position().x < 4.0f)
        slid.translateOwn({kitna, 0.0f, 0.0f});
    if (kitna < 0 && slid.position().x > 0.0f)
        slid.translateOwn({kitna, 0.0f, 0.0f});
}

void mov::describe(Fields<mov>& f) {
    f.field("kitna", &mov::kitna).field("gogo", &mov::gogo);
}

// [SECTION] mov1

void mov1::started() {
    go = false;
    gogo = false;
}

void mov1::pressed() {
    gogo = true;
}

void mov1::released() {
    // Flipping on release keeps one direction for the whole hold.
    go = !go;
    gogo = false;
}

void mov1::frame() {
    if (!gogo)
        return;
    if (!gadi)
        return;
    gadi->transform().translateOwn({0.0f, go ? kDriveStep : -kDriveStep, 0.0f});
}

void mov1::describe(Fields<mov1>& f) {
    f.field("gadi", &mov1::gadi).field("go", &mov1::go).field("gogo", &mov1::gogo);
}

// [SECTION] rot1

void rot1::started() {
    go = false;
    gogo = false;
}

void rot1::pressed() {
    gogo = true;
}

void rot1::released() {
    go = !go;
    gogo = false;
}

void rot1::frame() {
    if (!gadi)
        return;
    if (gogo) {
        gadi->transform().rotateOwn({0.0f, 0.0f, go ? kTurnStep : -kTurnStep});
        return;
    }
    // Zero means no settling, and must not reach the division below.
    if (!(snap > 0))
        return;
    const float z = gadi->transform().eulerAngles().z;
    // The signed turn to the nearest multiple: with snap 90 and z 93, off is -3, so the car turns
    // -2 and then -1. At z 350 it is +10, carrying on through 360.
    const float off = std::round(z / snap) * snap - z;
    if (std::abs(off) > 1e-3f)
        gadi->transform().rotateOwn({0.0f, 0.0f, std::clamp(off, -kTurnStep, kTurnStep)});
}

void rot1::describe(Fields<rot1>& f) {
    f.field("gadi", &rot1::gadi).field("go", &rot1::go).field("gogo", &rot1::gogo).field("snap", &rot1::snap);
}

} // namespace quirk
