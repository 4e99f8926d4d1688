/*
 * Polls simple conditions each frame and reports a win through showOutcome. One rule tests its
 * marks afresh each time and keeps no state; the other starts a delayed routine once and remembers
 * that in go.
 */
#include "outcome/outcome_panels.h"

#include "outcome/outcome.h"
#include "runtime/game.h"

namespace quirk {

void showWinPanl::frame() {
    if (!losePanl || losePanl->activeInScene())
        return;
    // An unset mark counts as not found, so all six must be assigned for a win to be possible.
    for (const ObjectRef* mark : {&on, &tw, &th, &fo, &fi, &si})
        if (!*mark || !(*mark)->activeInScene())
            return;
    if (!winPanl)
        return;
    showOutcome(winPanl);
}

void showWinPanl::describe(Fields<showWinPanl>& f) {
    f.field("winPanl", &showWinPanl::winPanl)
        .field("losePanl", &showWinPanl::losePanl)
        .field("on", &showWinPanl::on)
        .field("tw", &showWinPanl::tw)
        .field("th", &showWinPanl::th)
        .field("fo", &showWinPanl::fo)
        .field("fi", &showWinPanl::fi)
        .field("si", &showWinPanl::si);
}

void finish::started() {
    go = false;
    start(myPosition());
}

Routine finish::myPosition() {
    co_await wait(2.0f);
    if (!g)
        co_return;
    const Vec3 own = transform().position();
    // Keeps its own x and takes only the height: g at y = 3 puts the platform at 7.
    transform().setPosition({own.x, g->transform().position().y + 4.0f, 0.0f});
}

void finish::frame() {
    // Exactly two children are needed at this moment; the count is not tested again after the
    // wait. Inside this class showWinPanl means the coroutine, not the behaviour of the same name.
    if (gameObject().childCount() == 2 && !go) {
        start(showWinPanl());
        go = true;
    }
}

Routine finish::showWinPanl() {
    co_await wait(2.0f);
    if (!winPanl)
        co_return;
    showOutcome(winPanl);
}

void finish::describe(Fields<finish>& f) {
    f.field("winPanl", &finish::winPanl).field("g", &finish::g).field("go", &finish::go);
}

} // namespace quirk
