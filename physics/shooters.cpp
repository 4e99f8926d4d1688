/*
 * Runs movers, projectiles and guns driven by the pointer, and a flock whose win rests on a shared
 * counter. Flags reset at the start and changed by input, contacts or timed routines decide what
 * each frame does. A gun fires by activating its projectile object, whose activation hook puts it
 * back at the start point. The birds add to one static count that the win check reads in its own
 * frame; a starting bird zeroes it, so the count holds only if the birds start before any is
 * counted.
 */
#include "physics/shooters.h"

#include "effects/colours.h"
#include "outcome/outcome.h"
#include "runtime/components.h"
#include "runtime/game.h"
#include "runtime/physics2d.h"

#include <algorithm>

namespace quirk {

namespace {
// Hides `off`, then shows `on`; stops at a missing one.
void swapLooks(GameObject* off, GameObject* on) {
    if (!off)
        return;
    off->setActive(false);
    if (!on)
        return;
    on->setActive(true);
}
} // namespace

// [SECTION] pushMe

void pushMe::started() {
    go = true;
    push = false;
}

void pushMe::frame() {
    if (!winPanl)
        return;
    if (game().input().pressedThisFrame() && !game().pressOnInterface() && go && !winPanl->activeInScene()) {
        // Leaves whatever it stuck to, so that object no longer carries it during the slide.
        gameObject().setParent(nullptr, true);
        go = false;
        // Flipped before the look is chosen. The start sets it to false, so the first tap gives
        // true: child 1 shows and the block moves along +y.
        push = !push;
        if (push)
            swapLooks(gameObject().child(0), gameObject().child(1));
        else
            swapLooks(gameObject().child(1), gameObject().child(0));
    }
    if (winPanl->activeInScene())
        return;
    // A step per frame, not per second: at 60 frames a second this is 6 units a second. The slide
    // begins in the same frame as the tap.
    if (!go)
        transform().translateOwn({0.0f, push ? 0.1f : -0.1f, 0.0f});
}

void pushMe::contactBegan(const Contact2D& contact) {
    const bool respawn = contact.tag == "Respawn";
    const bool finish = contact.tag == "Finish";
    // Only ordinary objects become the parent; the finish and the hazard do not.
    if (!respawn && !finish && contact.other)
        gameObject().setParent(contact.other, true);
    if (finish)
        start(showWinPanl());
    if (respawn)
        tryAgain(again);
    go = true;
}

Routine pushMe::showWinPanl() {
    co_await wait(1.0f);
    if (!winPanl)
        co_return;
    showOutcome(winPanl);
}

void pushMe::describe(Fields<pushMe>& f) {
    f.field("winPanl", &pushMe::winPanl)
        .field("again", &pushMe::again)
        .field("go", &pushMe::go)
        .field("push", &pushMe::push);
}

// [SECTION] bullet1

void bullet1::started() {
    spd = 3.6f;
    gogo = false;
}

void bullet1::pressed() {
    if (gogo)
        return;
    auto* rb = gameObject().get<Rigidbody2D>();
    if (!rb)
        return;
    // The direction is normalised first, so only spd sets the speed: (2.2, 2.0) becomes about
    // (0.74, 0.67), and at 3.6 the velocity is about (2.66, 2.42).
    rb->velocity = normalise(Vec2(2.2f, 2.0f)) * spd;
    // Set only after the body is found, so a press without one does not use up the single launch.
    gogo = true;
}

void bullet1::contactBegan(const Contact2D& contact) {
    if (contact.tag == "Finish") {
        if (!winPanl)
            return;
        showOutcome(winPanl);
        game().destroy(&gameObject());
    }
    if (contact.tag == "Respawn")
        tryAgain(again);
    // Without a contact point there is no normal to reflect about, so neither bounce nor sound
    // follows.
    if (contact.points.empty())
        return;
    auto* rb = gameObject().get<Rigidbody2D>();
    if (!rb)
        return;
    const Vec2 n = contact.points[0].normal;
    const Vec2 v = contact.velocity; // as it arrived: the step has already stopped it
    // Mirrors the arrival velocity about the normal, then restores the fixed speed. Arriving at
    // (3,-4) on a floor with normal (0,1) gives (3,4), which is scaled to (2.16, 2.88).
    rb->velocity = normalise(v - 2.0f * glm::dot(v, n) * n) * spd;
    auto* audio = gameObject().get<AudioSource>();
    if (!audio)
        return;
    audio->play();
}

void bullet1::describe(Fields<bullet1>& f) {
    f.field("winPanl", &bullet1::winPanl)
        .field("again", &bullet1::again)
        .field("spd", &bullet1::spd)
        .field("gogo", &bullet1::gogo);
}

// [SECTION] bullet2

void bullet2::started() {
    speed = 2;
}

// The first activation comes before started, so the first shot flies at 2.
void bullet2::activated() {
    // After the first shot at 2 the next ones fly at 2.9, 3.8 and so on. The test precedes the
    // addition, so a speed just under 20 can still step past it, to less than 20.9.
    if (speed < 20)
        speed += 0.9f;
    if (!startPos)
        return;
    transform().setPosition(startPos->transform().position());
}

void bullet2::frame() {
    // Height is tested before the move, so the projectile may pass 3.85 by one step and hide on
    // the next frame. It is hidden, not destroyed, so the gun can show the same object again.
    if (transform().position().y < 3.85f)
        transform().translateOwn({0.0f, speed * game().deltaTime() / game().timeScale(), 0.0f});
    else
        gameObject().setActive(false);
}

void bullet2::overlapBegan(Collider2D& other) {
    if (other.object().compareTag("Player"))
        gameObject().setActive(false);
}

void bullet2::describe(Fields<bullet2>& f) {
    f.field("startPos", &bullet2::startPos).field("speed", &bullet2::speed);
}

// [SECTION] gun2

void gun2::started() {
    // True from the start, so the gun follows the pointer even before the first touch.
    gogo = true;
}

void gun2::frame() {
    Input& in = game().input();
    if (game().pressOnInterface()) {
        // A press on a button: the cannon neither follows it nor fires on its release,
        // and waits for the next touch on the play.
        gogo = false;
        return;
    }
    if (in.pressedThisFrame())
        gogo = true;
    if (in.releasedThisFrame()) {
        // Cleared before firing, so the gun stays where it is in the release frame and until the
        // next press.
        gogo = false;
        if (!bullet1)
            return;
        bullet1->setActive(true);
    }
    if (!gogo)
        return;
    Camera* camera = mainCamera();
    if (!camera)
        return;
    const Vec2 p = in.pointer();
    const Vec3 world = camera->screenToWorld({p.x, p.y, 10.0f});
    const Vec3 own = transform().position();
    // Only x comes from the pointer; the gun keeps its own height and depth.
    transform().setPosition({world.x, own.y, own.z});
}

void gun2::describe(Fields<gun2>& f) {
    f.field("bullet1", &gun2::bullet1).field("gogo", &gun2::gogo);
}

// [SECTION] gun1

namespace {
const Vec3 kGunSpot{-1.68f, -2.52f, 0.0f};
}

void gun1::started() {
    ug1 = false;
    rotRandom = false;
    go = false;
    plusSpd = 0.0001f;
}

void gun1::frame() {
    if (!coinKlektr)
        return;
    if (!coinKlektr->activeInScene() && !go)
        transform().setPosition(
            moveTowards(transform().position(), kGunSpot, 2.2f * game().deltaTime() / game().timeScale()));
    // Exact comparison: arrival relies on the slide ending on the very same values as kGunSpot.
    if (transform().position() == kGunSpot) {
        transform().setLocalScale({-1.0f, 1.0f, 1.0f});
        // Moves 0.01 below the spot, so the comparison above fails from the next frame and this
        // block runs once; go keeps the slide from pulling the gun back.
        transform().setPosition({-1.68f, -2.53f, 0.0f});
        go = true;
        rotRandom = true;
    } else if (!rotRandom) {
        return;
    }
    if (!ug1) {
        start(StopRot());
        ug1 = true;
    }
    // The first spinning frame turns 0.0002 degrees, the tenth about 0.1 and the twentieth about
    // 105.
    plusSpd = std::min(plusSpd * 2.0f, kMaxSpin);
    transform().rotateOwn({0.0f, 0.0f, plusSpd});
}

Routine gun1::StopRot() {
    co_await wait(2.0f);
    // Cleared before the final angle is set, so that later frames return early and do not turn the
    // gun away from it.
    rotRandom = false;
    transform().setEulerAngles({0.0f, 0.0f, 75.0f});
    auto* box = gameObject().get<BoxCollider2D>();
    if (!box)
        co_return;
    box->setEnabled(true);
}

void gun1::pressed() {
    GameObject* mark = gameObject().child(0);
    if (!mark)
        return;
    mark->setActive(false);
}

void gun1::describe(Fields<gun1>& f) {
    f.field("coinKlektr", &gun1::coinKlektr)
        .field("go", &gun1::go)
        .field("rotRandom", &gun1::rotRandom)
        .field("ug1", &gun1::ug1)
        .field("plusSpd", &gun1::plusSpd);
}

// [SECTION] bird

uint8_t bird::count = 0;

void bird::started() {
    go = false;
    count = 0;
    // Drawn once and used for both wings, so that they match.
    const Colour colour = colourOn(game().random());
    GameObject* wingA = gameObject().child(0);
    if (!wingA || !wingA->get<SpriteRenderer>())
        return;
    wingA->get<SpriteRenderer>()->color = colour;
    GameObject* wingB = gameObject().child(1);
    if (!wingB || !wingB->get<SpriteRenderer>())
        return;
    wingB->get<SpriteRenderer>()->color = colour;
    bt = 0;
    gogo = false;
    go = false;
    pos = {game().random().range(-7.0f, 7.0f), 10.0f, 0.0f};
}

void bird::frame() {
    // One flag serves as count guard and wing phase. A perched bird above 5 is counted once, since
    // the flag stays set; in flight the beat below clears it, and the next frame counts again.
    if (transform().position().y > 5 && !go) {
        go = true;
        count = uint8_t(count + 1);
    }
    if (!gun)
        return;
    // Latched: once the gun has been seen inactive the bird keeps flying, even if the gun shows
    // again.
    if (!gun->activeInScene())
        gogo = true;
    else if (!gogo)
        return;
    bt = uint8_t(bt + 1);
    if (bt >= 2) {
        bt = 0;
        const bool was = go;
        go = !go;
        GameObject* shown = gameObject().child(was ? 1 : 0);
        if (!shown)
            return;
        shown->setActive(true);
        GameObject* hidden = gameObject().child(was ? 0 : 1);
        if (!hidden)
            return;
        hidden->setActive(false);
    }
    // A fresh speed each frame makes the flight uneven, averaging about 0.6.
    const float r = game().random().range(0.3f, 0.9f);
    transform().setPosition(
        moveTowards(transform().position(), pos, r * game().deltaTime() / game().timeScale()));
}

void bird::describe(Fields<bird>& f) {
    f.field("gun", &bird::gun)
        .field("gogo", &bird::gogo)
        .field("go", &bird::go)
        .field("bt", &bird::bt)
        .field("pos", &bird::pos);
}

// [SECTION] winBird

void winBird::started() {
    go = false;
}

void winBird::frame() {
    if (go || !(bird::count > 6))
        return;
    // Set before the panel is tested, so the win is handled once and later changes of the count
    // have no effect.
    go = true;
    if (!winPanl)
        return;
    showOutcome(winPanl);
}

void winBird::describe(Fields<winBird>& f) {
    f.field("winPanl", &winBird::winPanl).field("go", &winBird::go);
}

} // namespace quirk
