// The matching item and its rows, shared by the word matching and the word-to-picture
// matching: the row table, the line that follows the pointer, the far-half test and the
// shake.
//
// A matching item has its own sprite renderer, a 2D box collider, a two-point line
// renderer (hidden = disabled), child 0 the selection mark (with a sprite renderer) and
// child 1 the match mark, whose child 0 carries the mark's sprite renderer. Child 1 is
// where a finished line ends.
#pragma once

#include "runtime/components.h"
#include "runtime/physics2d.h"

namespace quirk::matchItem {

constexpr int rowCount = 5;
// World y of a row (the item's sibling index in its column); rows 0 to 4 only.
float rowY(int row);
// Puts the item on the row of its sibling index, keeping its world x, with z = 0. An
// item whose sibling index is not 0 to 4 is not moved.
void placeOnRow(GameObject& item);

// The selection mark (child 0) and the match mark (child 1); null when missing.
GameObject* selectionMark(const GameObject& item);
GameObject* matchMark(const GameObject& item);
// The sprite renderers the match colour is given to: child 0's, and child 1's child 0's.
SpriteRenderer* selectionSprite(const GameObject& item);
SpriteRenderer* matchSprite(const GameObject& item);
// The item is matched while its match mark is active in the scene.
bool matched(const GameObject& item);

// The pointer's world point: the main camera's screen-to-world conversion of the
// pointer's screen position at depth 0. False when there is no main camera.
bool pointerWorld(Vec3& out);
// Half the screen width in whole pixels (the remainder dropped).
int halfWidth();
// Whether a screen x lies on the far half of a drag from the left column (strictly
// right of the middle) or from the right column (strictly left of it).
bool onRightHalf(float screenX);
bool onLeftHalf(float screenX);
// The object of the live 2D collider under a world point, or null.
GameObject* itemAt(Vec3 world);

// The jitter of a shaking item, or its rest: while `shaking`, moves it to its current
// position plus two fresh random offsets in [-0.1, 0.1] (x first, then y), with z = 0;
// otherwise puts it at `rest`.
void shakeOrRest(Transform& t, bool shaking, Vec3 rest);

} // namespace quirk::matchItem
