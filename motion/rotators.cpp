/*
 * Turns objects about z frame by frame. The aiming and copying behaviours work out an absolute
 * angle from the pointer or a target and overwrite the rotation, while the spinning ones add a
 * step to the rotation they find. zRot has a second phase: once its flag is set, frame() stops
 * turning, places the object at random points and starts one coroutine that switches it off.
 */
#include "motion/rotators.h"

#include "runtime/components.h"
#include "runtime/game.h"

#include <charconv>
#include <cmath>

namespace quirk {
namespace {

// The shortest text that reads back as the same number ("30", "29.999998").
std::string numberText(float v) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the range up to r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

Quat aboutZ(float degrees) {
    return fromEuler(Vec3(0, 0, degrees));
}

} // namespace

void rot::frame() {
    if (!game().input().held() || game().pressOnInterface())
        return;
    Camera* camera = mainCamera();
    if (!camera)
        return;
    const Vec3 p = camera->screenToWorld(Vec3(game().input().pointer(), 0));
    const Vec3 own = transform().position();
    // The z difference is dropped, so depth has no influence on the turn.
    const Vec3 d(p.x - own.x, p.y - own.y, 0);
    // Straight down, every turn is as short: turn about z so that the object stays flat.
    if (d.x == 0 && d.y < 0)
        transform().setRotation(aboutZ(180));
    else
        transform().setRotation(fromToRotation(Vec3(0, 1, 0), d));
}

void rott::frame() {
    if (!target)
        return;
    const Vec3 a = target->transform().eulerAngles();
    game().log(numberText(a.z));
    if (game().input().pressedThisFrame() && !game().pressOnInterface())
        ug = transform().eulerAngles().z;
    // With ug at 20 and the target at 30 degrees, the object stands at 50.
    transform().setRotation(aboutZ(ug + a.z));
}

void rott::describe(Fields<rott>& f) {
    f.field("target", &rott::target).field("ug", &rott::ug);
}

void rotateTowards::frame() {
    if (!target)
        return;
    const Vec3 t = target->transform().position();
    const Vec3 own = transform().position();
    // atan2 gives radians and the factor turns them into degrees: a target one unit right and one
    // up gives 45. A target at the same x and y gives 0.
    const float angle = std::atan2(t.y - own.y, t.x - own.x) * 57.29578f;
    transform().setRotation(aboutZ(angle));
}

void rotateTowards::describe(Fields<rotateTowards>& f) {
    f.field("target", &rotateTowards::target);
}

void JustRotateIt::frame() {
    transform().rotateOwn(Vec3(0, 0, rotSpeed));
}

void JustRotateIt::describe(Fields<JustRotateIt>& f) {
    f.field("rotSpeed", &JustRotateIt::rotSpeed);
}

void zRot::started() {
    go = false;
    const Vec3 p = transform().position();
    // The bounds are taken once from the starting position, so the shake cannot drift: a start at
    // x = 2 keeps it between 1.75 and 2.25.
    x = p.x - 0.25f;
    xx = p.x + 0.25f;
    y = p.y - 0.25f;
    yy = p.y + 0.25f;
    killit = false;
    // The two ranges leave out the values between -1 and 1, so no object spins too slowly to
    // notice.
    if (game().random().range(0, 2) == 1)
        f = game().random().range(1.0f, 3.5f);
    else
        f = game().random().range(-3.5f, -1.0f);
}

void zRot::frame() {
    if (!killit) {
        transform().rotateOwn(Vec3(0, 0, f));
        return;
    }
    const float px = game().random().range(x, xx);
    const float py = game().random().range(y, yy);
    transform().setPosition(Vec3(px, py, transform().position().z));
    // This branch runs on each frame of the shake; go lets only the first one start the routine.
    if (!go) {
        go = true;
        start(killme());
    }
}

Routine zRot::killme() {
    co_await wait(0.5f);
    gameObject().setActive(false);
}

void zRot::describe(Fields<zRot>& fs) {
    fs.field("killit", &zRot::killit)
        .field("f", &zRot::f)
        .field("x", &zRot::x)
        .field("xx", &zRot::xx)
        .field("y", &zRot::y)
        .field("yy", &zRot::yy)
        .field("go", &zRot::go);
}

} // namespace quirk
