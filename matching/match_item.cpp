/*
 * Places, inspects and shakes items laid out in five rows, reading their state from the scene
 * instead of storing it. An item's sibling index gives its row; child 0 is its selection mark and
 * child 1 its match mark, whose sprite sits one level deeper.
 */
#include "matching/match_item.h"

#include "runtime/game.h"

namespace quirk::matchItem {

float rowY(int row) {
    static constexpr float ys[rowCount] = {9.0f, 5.25f, 1.5f, -2.25f, -6.0f};
    return row >= 0 && row < rowCount ? ys[row] : 0.0f;
}

// An index outside the five rows leaves the item where it is; rowY alone would give it height 0.
void placeOnRow(GameObject& item) {
    const int row = item.siblingIndex();
    if (row < 0 || row >= rowCount)
        return;
    Transform& t = item.transform();
    t.setPosition(Vec3(t.position().x, rowY(row), 0.0f));
}

GameObject* selectionMark(const GameObject& item) {
    return item.child(0);
}
GameObject* matchMark(const GameObject& item) {
    return item.child(1);
}

SpriteRenderer* selectionSprite(const GameObject& item) {
    GameObject* mark = selectionMark(item);
    return mark ? mark->get<SpriteRenderer>() : nullptr;
}

SpriteRenderer* matchSprite(const GameObject& item) {
    GameObject* mark = matchMark(item);
    GameObject* shape = mark ? mark->child(0) : nullptr;
    return shape ? shape->get<SpriteRenderer>() : nullptr;
}

// The mark's visibility is the match state, so an item under a hidden parent also reads as
// unmatched.
bool matched(const GameObject& item) {
    GameObject* mark = matchMark(item);
    return mark && mark->activeInScene();
}

bool pointerWorld(Vec3& out) {
    Camera* camera = mainCamera();
    if (!camera)
        return false;
    out = camera->screenToWorld(Vec3(game().input().pointer(), 0.0f));
    return true;
}

int halfWidth() {
    return game().screenWidth() / 2;
}
// Both side tests are strict, so the middle belongs to neither: at width 800, x = 400 fails both.
bool onRightHalf(float screenX) {
    return screenX > float(halfWidth());
}
bool onLeftHalf(float screenX) {
    return screenX < float(halfWidth());
}

GameObject* itemAt(Vec3 world) {
    Collider2D* c = physics2d::overlapPoint(Vec2(world.x, world.y));
    return c ? &c->object() : nullptr;
}

// Each shake step starts from the current position, not from rest, so offsets add up until shaking
// stops and the item snaps back.
void shakeOrRest(Transform& t, bool shaking, Vec3 rest) {
    if (!shaking) {
        if (t.position() != rest)
            t.setPosition(rest); // a resting item does not touch its transform
        return;
    }
    const Vec3 p = t.position();
    const float a = game().random().range(-0.1f, 0.1f);
    const float b = game().random().range(-0.1f, 0.1f);
    t.setPosition(Vec3(p.x + a, p.y + b, 0.0f));
}

} // namespace quirk::matchItem
