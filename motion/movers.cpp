#include "motion/movers.h"

#include "runtime/game.h"

namespace quirk {
namespace {

// A step along the object's own axes: its rotation applies, its scale does not.
void stepOwn(Transform& t, Vec3 delta) {
    t.setPosition(t.position() + t.rotation() * delta);
}

} // namespace

void move::started() {
    Random& random = game().random();
    sec = random.range(2.0f, 10.0f);
    const float height = transform().position().y;
    start = Vec3(-2.3f, height, 0);
    end = Vec3(2.3f, height, 0);
    const float sx = random.range(1.5f, 3.5f);
    const float sy = random.range(0.4f, 0.6f);
    transform().setLocalScale(Vec3(sx, sy, 1));
}

// The phase follows the game clock, which counts from the start of the game.
void move::frame() {
    transform().setPosition(lerp(start, end, pingPong(game().time() / sec, 1)));
}

void move::describe(Fields<move>& f) {
    f.field("start", &move::start).field("end", &move::end).field("sec", &move::sec);
}

void moveInForward::pressed() {
    go = true;
}

void moveInForward::released() {
    go = false;
}

void moveInForward::frame() {
    if (!go)
        return;
    stepOwn(transform(), x ? Vec3(0.1f, 0, 0) : Vec3(-0.1f, 0, 0));
}

void moveInForward::describe(Fields<moveInForward>& f) {
    f.field("x", &moveInForward::x).field("go", &moveInForward::go);
}

void box1::frame() {
    stepOwn(transform(), Vec3(spd, 0, 0));
    if (transform().position().x > 2)
        spd = -spd;
    if (transform().position().x < -2)
        spd = -spd;
}

void box1::describe(Fields<box1>& f) {
    f.field("spd", &box1::spd);
}

void comeRound::frame() {
    if (!(span > 0))
        return;
    const Vec3 at = transform().position();
    if (at.x > to)
        transform().setPosition(Vec3(at.x - span, at.y, at.z));
}

void comeRound::describe(Fields<comeRound>& f) {
    f.field("to", &comeRound::to).field("span", &comeRound::span);
}

void alldn::frame() {
    if (!(secondsForOneLength > 0))
        return; // no pulse without a length of time
    transform().setLocalScale(
        lerp(initialscale, wantscale, pingPong(game().time() / secondsForOneLength, 1)));
}

void alldn::describe(Fields<alldn>& f) {
    f.field("initialscale", &alldn::initialscale)
        .field("wantscale", &alldn::wantscale)
        .field("secondsForOneLength", &alldn::secondsForOneLength);
}

// Each child's `move` is enabled only after the child has been placed, so its own
// started (which runs in this same start pass) records the height given here.
void adjustY::started() {
    GameObject& self = gameObject();
    GameObject* first = self.child(0);
    if (!first)
        return;
    const int h = game().random().range(2, 5);
    first->transform().setPosition(Vec3(transform().position().x, float(h), 0));
    auto* slider = first->get<move>();
    if (!slider)
        return;
    slider->setEnabled(true);
    for (size_t i = 1; i < self.childCount(); ++i) {
        GameObject* c = self.child(i);
        const int g = game().random().range(3, 5);
        c->transform().setPosition(Vec3(0, self.child(i - 1)->transform().position().y + float(g), 0));
        auto* m = c->get<move>();
        if (!m)
            return;
        m->setEnabled(true);
    }
}

} // namespace quirk
