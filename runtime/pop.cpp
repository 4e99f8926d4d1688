/*
 * Stamps the game clock when an enabled element becomes active, then turns later clock times into
 * the pop's linear progress.
 */
#include "runtime/pop.h"

#include "runtime/game.h"

namespace quirk {

void Pop::describe(Fields<Pop>& f) {
    f.field("seconds", &Pop::seconds).field("from", &Pop::from).field("sound", &Pop::sound);
}

void Pop::activeChanged(bool activeInScene) {
    if (!activeInScene || !enabled())
        return;
    Game& g = Game::current();
    shownAt_ = g.clock();
    shown_ = true;
    playOneShot(*this, sound);
}

float Pop::elapsed(double now) const {
    // The negated comparison also treats a NaN duration as done.
    if (!shown_ || !enabled() || !(seconds > 0))
        return 1;
    return std::clamp(float((now - shownAt_) / double(seconds)), 0.0f, 1.0f);
}

} // namespace quirk
