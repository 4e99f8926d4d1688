#include "answers/tap_drag.h"

#include "outcome/outcome.h"
#include "runtime/components.h"
#include "runtime/game.h"

namespace quirk {

void onClkDelMe::pressed() {
    game().destroy(&gameObject());
}

void onClkShowObj::pressed() {
    if (!cross)
        return;
    showOutcome(cross);
}

void onClkShowObj::describe(Fields<onClkShowObj>& f) {
    f.field("cross", &onClkShowObj::cross);
}

void dragMe::started() {
    rb = gameObject().get<Rigidbody2D>();
}

void dragMe::pressed() {
    if (!rb)
        return;
    rb->gravityScale = 0;
    auto* box = gameObject().get<BoxCollider2D>();
    if (!box)
        return;
    box->setEnabled(false);
    Camera* camera = mainCamera();
    if (!camera)
        return;
    screenPoint = camera->worldToScreen(transform().position());
    const Vec2 pointer = game().input().pointer();
    offset = transform().position() - camera->screenToWorld(Vec3(pointer, screenPoint.z));
}

// The depth stays the one measured at the press: the piece moves in the plane parallel
// to the screen in which it was grabbed.
void dragMe::dragged() {
    Camera* camera = mainCamera();
    if (!camera)
        return;
    const Vec2 pointer = game().input().pointer();
    transform().setPosition(camera->screenToWorld(Vec3(pointer, screenPoint.z)) + offset);
}

// The body's velocity is left as it is; the gravity scale is always 1 after a release.
void dragMe::released() {
    auto* box = gameObject().get<BoxCollider2D>();
    if (!box)
        return;
    box->setEnabled(true);
    if (!rb)
        return;
    rb->gravityScale = 1;
}

void dragMe::describe(Fields<dragMe>& f) {
    f.field("screenPoint", &dragMe::screenPoint).field("offset", &dragMe::offset).field("rb", &dragMe::rb);
}

void dragMe3d::dragged() {
    Camera* camera = mainCamera();
    if (!camera)
        return;
    const Vec3 p = camera->screenToWorld(Vec3(game().input().pointer(), 0));
    transform().setPosition(Vec3(p.x, p.y, 0));
}

void UIElementDragger::pointerDown() {
    dragging = true;
}

void UIElementDragger::pointerUp() {
    dragging = false;
}

void UIElementDragger::frame() {
    if (!dragging)
        return;
    transform().setPosition(Vec3(game().input().pointer(), 0));
}

void UIElementDragger::describe(Fields<UIElementDragger>& f) {
    f.field("dragging", &UIElementDragger::dragging);
}

} // namespace quirk
