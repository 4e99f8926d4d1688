#include "effects/cross.h"

#include "runtime/game.h"

namespace quirk {

void cross::activated() {
    transform().setLocalScale(Vec3(0.5f));
}

// Grows at 2.5 scale units per second, so a pop takes sqrt(0.75) / 2.5, about 0.35 s.
void cross::frame() {
    const Vec3 full(1.0f);
    const Vec3 scale =
        moveTowards(transform().localScale(), full, 2.5f * game().deltaTime() / game().timeScale());
    transform().setLocalScale(scale);
    if (scale == full)
        gameObject().setActive(false);
}

} // namespace quirk
