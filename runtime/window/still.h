// Whether a frame needs drawing: a digest of everything the painter reads, so that the
// window can skip drawing and presenting while the picture stays the same.
#pragma once

#include "runtime/game.h"

#include <cstdint>

namespace quirk::window {

// A digest of what the painter (draw.h) reads to draw the game's frame: the tree of active
// objects and their transforms, the fields of every enabled camera, renderer, canvas,
// image, text, button and pop, the game clock while a pop is under way, and the banner.
// Two frames with the same key draw the same picture. Behaviours are skipped: they draw
// nothing themselves. Whatever the painter comes to read must be added here too.
uint64_t pictureKey(Game& game);

} // namespace quirk::window
