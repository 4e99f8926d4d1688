/*
 * Moves physics bodies that jump, bounce or drift, and shows a win panel for two of them. jumpMe
 * is a small state machine spread over callbacks: frame() launches, lateFrame() restores the
 * collider during the fall, and the contact callbacks keep go, which blocks a new jump while set.
 * The other two act directly on contacts and overlaps by changing velocity or adding impulses.
 * Several steps find their parts by child index, so the order of the children must be kept.
 */
#include "physics/jumpers.h"

#include "outcome/outcome.h"
#include "runtime/game.h"
#include "runtime/physics2d.h"

namespace quirk {

namespace {
void show(GameObject* o, bool on) {
    if (o)
        o->setActive(on);
}
} // namespace

// [SECTION] jumpMe

void jumpMe::started() {
    GameObject* standing = gameObject().child(0);
    if (!standing)
        return;
    standing->setActive(true);
}

void jumpMe::frame() {
    // go blocks a second jump in the air. The jump comes on release, and a press on the interface
    // does not count.
    if (!game().input().releasedThisFrame() || game().pressOnInterface() || go)
        return;
    GameObject* body = gameObject().child(3);
    if (!body)
        return;
    body->transform().setLocalScale({0.9f, 1.1f, 1.0f});
    GameObject* standing = gameObject().child(0);
    if (!standing)
        return;
    standing->setActive(false);
    GameObject* jumping = gameObject().child(1);
    if (!jumping)
        return;
    jumping->setActive(true);
    gameObject().setParent(nullptr, true);
    auto* box = gameObject().get<BoxCollider2D>();
    if (!box)
        return;
    // With its collider off the body can rise through whatever is above it; lateFrame() switches
    // it on again once the body falls.
    box->setEnabled(false);
    auto* rb = gameObject().get<Rigidbody2D>();
    if (!rb)
        return;
    rb->addImpulse({0.0f, speed});
    // Set last, so an early return above leaves go false and the next release tries again.
    go = true;
}

// Every frame of the fall, not only the first.
void jumpMe::lateFrame() {
    if (!go)
        return;
    auto* rb = gameObject().get<Rigidbody2D>();
    // While the body rises or hangs near the top the collider stays off; only a downward speed
    // above 0.1 passes.
    if (!rb || !(rb->velocity.y < -0.1f))
        return;
    auto* box = gameObject().get<BoxCollider2D>();
    if (!box)
        return;
    box->setEnabled(true);
    GameObject* jumping = gameObject().child(1);
    if (!jumping)
        return;
    jumping->setActive(false);
    GameObject* standing = gameObject().child(0);
    if (!standing)
        return;
    standing->setActive(true);
}

void jumpMe::contactBegan(const Contact2D&) {
    GameObject* body = gameObject().child(3);
    if (!body)
        return;
    body->transform().setLocalScale({1.2f, 0.85f, 1.0f});
    start(makeScaleNormal());
    // Touching something is not yet standing on it: go is cleared by contactStayed(), so a jump
    // has to wait until the contact lasts.
    go = true;
}

Routine jumpMe::makeScaleNormal() {
    co_await wait(0.2f);
    GameObject* body = gameObject().child(3);
    if (!body)
        co_return;
    body->transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

void jumpMe::contactStayed(const Contact2D& contact) {
    // Becoming a child of the other object makes the jumper move along with it. Objects tagged
    // "right" are left out, but contact with them still allows the next jump.
    if (contact.tag != "right" && contact.other)
        gameObject().setParent(contact.other, true);
    go = false;
}

void jumpMe::contactEnded(const Contact2D&) {
    go = true;
}

void jumpMe::describe(Fields<jumpMe>& f) {
    f.field("speed", &jumpMe::speed).field("go", &jumpMe::go);
}

// [SECTION] jump1

void jump1::started() {
    myScale = 3;
    const float dx = game().random().range(-2.5f, 2.5f);
    const float dy = game().random().range(-2.5f, 2.5f);
    const float m = game().random().range(-2.5f, 2.5f);
    auto* rb = gameObject().get<Rigidbody2D>();
    if (!rb)
        return;
    // The direction has length 1 before scaling, so the speed is the size of m, at most 2.5; a
    // negative m reverses the direction.
    rb->velocity = normalise(Vec2(dx, dy)) * m;
}

void jump1::contactBegan(const Contact2D& contact) {
    if (contact.points.empty())
        return;
    auto* rb = gameObject().get<Rigidbody2D>();
    if (!rb)
        return;
    const Vec2 n = contact.points[0].normal;
    const Vec2 v = contact.velocity; // as it arrived: the step has already stopped it
    // Mirrors the arrival velocity about the contact normal, then sets the speed to 2 whatever it
    // was. Arriving with (1, -1) on a floor with normal (0, 1) gives (1, 1), and so about (1.41,
    // 1.41).
    rb->velocity = normalise(v - 2.0f * glm::dot(v, n) * n) * 2.0f;
}

void jump1::overlapBegan(Collider2D&) {
    GameObject* flash = gameObject().child(0);
    if (!flash)
        return;
    flash->setActive(true);
    start(ug());
    myScale = myScale - 0.05f;
    transform().setLocalScale({myScale, myScale, 0.0f});
    // From 3 in steps of 0.05, it takes about 58 overlaps to get here.
    if (myScale < 0.1f) {
        if (!winPanl)
            return;
        showOutcome(winPanl);
    }
}

Routine jump1::ug() {
    co_await wait(0.25f);
    show(gameObject().child(0), false);
}

void jump1::describe(Fields<jump1>& f) {
    f.field("myScale", &jump1::myScale).field("winPanl", &jump1::winPanl);
}

// [SECTION] ContinueJump

void ContinueJump::frame() {
    // The finish object's collider is switched on only once this object has climbed to 8.5, and
    // nothing here switches it off again.
    if (transform().position().y < 8.5f)
        return;
    if (!finish)
        return;
    auto* box = finish->get<BoxCollider2D>();
    if (!box)
        return;
    box->setEnabled(true);
}

void ContinueJump::contactBegan(const Contact2D& contact) {
    auto* rb = gameObject().get<Rigidbody2D>();
    if (!rb)
        return;
    // Added on each contact whatever the tag, on top of the velocity the body has at that moment,
    // which keeps it bouncing.
    rb->addImpulse({0.0f, speed});
    if (contact.tag == "Finish")
        start(showWinner());
}

Routine ContinueJump::showWinner() {
    co_await wait(1.0f);
    if (!winPanl)
        co_return;
    showOutcome(winPanl);
}

void ContinueJump::describe(Fields<ContinueJump>& f) {
    f.field("speed", &ContinueJump::speed)
        .field("finish", &ContinueJump::finish)
        .field("winPanl", &ContinueJump::winPanl);
}

} // namespace quirk
