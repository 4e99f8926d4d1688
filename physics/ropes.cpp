/*
 * Moves objects by the pointer or by the positions of other objects, and turns touches into
 * outcomes. The pointer-driven behaviours share one helper that projects the pointer through the
 * main camera; when it fails they leave their transform alone. Contact with a hazard only starts a
 * routine, which waits 0.15 s before it shows the losing panel. The steered head instead compares
 * its target each frame with a counter kept by deleteBox.
 */
#include "physics/ropes.h"

#include "outcome/counting_zones.h"
#include "outcome/outcome.h"
#include "runtime/components.h"
#include "runtime/game.h"
#include "runtime/physics2d.h"

namespace quirk {

namespace {
// The main camera's world point under the pointer, at the given screen depth.
bool pointerWorld(float depth, Vec3& out) {
    Camera* camera = mainCamera();
    if (!camera)
        return false;
    // Written only on success, so callers must test the result before they use the point.
    out = camera->screenToWorld(Vec3(game().input().pointer(), depth));
    return true;
}
} // namespace

// [SECTION] dori

void dori::pressed() {
    Camera* camera = mainCamera();
    if (!camera)
        return;
    // Taken first because its z is the depth at which the pointer is projected, both here and
    // during the drag.
    screenPoint = camera->worldToScreen(transform().position());
    Vec3 finger;
    if (!pointerWorld(screenPoint.z, finger))
        return;
    // Keeps the grab point under the finger: with the end at x 2 and the finger at 1.5 the offset
    // is 0.5, so a finger dragged to 3 puts the end at 3.5. Without it the end would jump to the
    // pointer.
    offset = transform().position() - finger;
}

void dori::dragged() {
    Vec3 finger;
    if (!pointerWorld(screenPoint.z, finger))
        return;
    transform().setPosition(finger + offset);
}

void dori::frame() {
    GameObject* rope = gameObject().child(0);
    if (!rope)
        return;
    auto* line = rope->get<LineRenderer>();
    if (!line)
        return;
    // The near point is set before the anchor is tested, so it follows the drag even with no
    // target; the far point then keeps its last position.
    line->setPosition(0, transform().position());
    if (!target)
        return;
    line->setPosition(1, target->transform().position());
}

void dori::contactBegan(const Contact2D& contact) {
    if (contact.tag == "Respawn")
        start(showLosePanl());
}

Routine dori::showLosePanl() {
    co_await wait(0.15f);
    if (!losePanl)
        co_return;
    showOutcome(losePanl);
}

void dori::describe(Fields<dori>& f) {
    f.field("losePanl", &dori::losePanl)
        .field("target", &dori::target)
        .field("screenPoint", &dori::screenPoint)
        .field("offset", &dori::offset);
}

// [SECTION] Connector

void Connector::started() {
    if (!start || !end)
        return;
    SetPos(start->transform().position(), end->transform().position());
}

void Connector::frame() {
    if (!start || !end)
        return;
    SetPos(start->transform().position(), end->transform().position());
}

void Connector::SetPos(Vec3 startPosition, Vec3 endPosition) {
    const Vec3 d = endPosition - startPosition;
    // The link is centred between its ends, then turned and stretched. For ends (0,0,0) and
    // (0,4,0) with factor 0.5 the centre is (0,2,0), the rotation is none and the y scale is 2.
    // The x and z scales are kept, so the thickness does not change with length.
    transform().setPosition(startPosition + d / 2.0f);
    transform().setRotation(fromToRotation(Vec3(0.0f, 1.0f, 0.0f), d));
    const Vec3 scale = transform().localScale();
    transform().setLocalScale({scale.x, glm::length(d) * factor, scale.z});
}

void Connector::overlapBegan(Collider2D& other) {
    if (other.object().compareTag("Respawn"))
        Behaviour::start(showLosePanl()); // `start` alone names the link's end
}

Routine Connector::showLosePanl() {
    co_await wait(0.15f);
    if (!losePanl)
        co_return;
    showOutcome(losePanl);
}

void Connector::describe(Fields<Connector>& f) {
    f.field("losePanl", &Connector::losePanl)
        .field("start", &Connector::start)
        .field("end", &Connector::end)
        .field("factor", &Connector::factor);
}

// [SECTION] dolr1

void dolr1::started() {
    gogo = false;
}

void dolr1::pressed() {
    gogo = true;
}

void dolr1::released() {
    gogo = false;
}

void dolr1::frame() {
    // Without a child 4 the whole frame is skipped, carrying and delivery included.
    GameObject* key = gameObject().child(4);
    if (!key)
        return;
    if (key->activeInScene()) {
        auto* box = gameObject().get<BoxCollider2D>();
        if (!box)
            return;
        box->setEnabled(true);
    }
    if (gogo) {
        Vec3 finger;
        if (!pointerWorld(0.0f, finger))
            return;
        transform().setPosition({finger.x, finger.y, 0.0f});
    }
    if (!dukandar)
        return;
    const Vec3 here = transform().position();
    const Vec3 there = dukandar->transform().position();
    // Distance in x and y only. An item at (1,1) reaches a receiver at (2,2), 1.41 away, but not
    // one at (2.2,2), 1.56 away. Being held is not required, so a receiver that moves close enough
    // also takes it.
    if (glm::length(Vec2(here.x - there.x, here.y - there.y)) < 1.5f) {
        gameObject().setActive(false);
        if (given)
            given->setActive(true);
    }
}

void dolr1::describe(Fields<dolr1>& f) {
    f.field("dukandar", &dolr1::dukandar).field("given", &dolr1::given).field("gogo", &dolr1::gogo);
}

// [SECTION] ring1

void ring1::overlapBegan(Collider2D&) {
    // Done ahead of the early returns, so the object leaves its parent even if it has no child 0
    // or box collider.
    gameObject().setParent(nullptr, true);
    GameObject* hanger = gameObject().child(0);
    if (!hanger)
        return;
    hanger->setActive(false);
    auto* box = gameObject().get<BoxCollider2D>();
    if (!box)
        return;
    box->setEnabled(true);
}

// [SECTION] duet

void duet::started() {
    count = 0;
}

void duet::faceMouse() {
    Vec3 finger;
    if (!pointerWorld(0.0f, finger))
        return;
    const Vec3 here = transform().position();
    // Turns the head's own +y towards the pointer; z is zeroed so that it turns only in the plane.
    // From (0,0) a pointer at (3,0) gives a quarter turn clockwise.
    transform().setRotation(
        fromToRotation(Vec3(0.0f, 1.0f, 0.0f), Vec3(finger.x - here.x, finger.y - here.y, 0.0f)));
}

void duet::frame() {
    if (!mainCamera())
        return;
    const Input& input = game().input();
    if (game().pressOnInterface())
        pointerOnInterface_ = true;
    else if (input.pressedThisFrame() || input.pointer() != lastPointer_)
        pointerOnInterface_ = false;
    // Stored after the comparison above; stored earlier, pointer movement could never be noticed.
    lastPointer_ = input.pointer();
    if (!pointerOnInterface_)
        faceMouse();
    if (maxCount == deleteBox::count) {
        if (!winPanl)
            return;
        showOutcome(winPanl);
    }
    if (input.pressedThisFrame() && !game().pressOnInterface())
        go = true;
    if (input.releasedThisFrame())
        go = false;
    else if (go)
        transform().translateOwn({0.0f, speed * game().deltaTime() / game().timeScale(), 0.0f});
}

void duet::contactBegan(const Contact2D& contact) {
    if (contact.tag == "Finish") {
        tryAgain(again);
        return;
    }
    // With three entries, contacts one to three reveal indices 0 to 2 and later ones stop here,
    // before the list is indexed.
    if (count >= lonn.size())
        return;
    GameObject* next = lonn[count].get();
    if (!next)
        return;
    auto* sprite = next->get<SpriteRenderer>();
    if (!sprite)
        return;
    sprite->setEnabled(true);
    auto* circle = next->get<CircleCollider2D>();
    if (!circle)
        return;
    circle->setEnabled(true);
    // Advanced only once both components are enabled, so an entry lacking one stays next in line.
    ++count;
    game().log("hi" + std::to_string(count));
}

void duet::describe(Fields<duet>& f) {
    f.field("winPanl", &duet::winPanl)
        .field("again", &duet::again)
        .field("maxCount", &duet::maxCount)
        .field("speed", &duet::speed)
        .field("lonn", &duet::lonn)
        .field("count", &duet::count)
        .field("go", &duet::go);
}

} // namespace quirk
