/*
 * Hands a waiting coroutine to the current Lifecycle, with either a clock time or a predicate to
 * resume on.
 */
#include "runtime/routine.h"

#include "runtime/lifecycle.h"

namespace quirk {

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Lifecycle& l = Lifecycle::current();
    l.suspendOn(h, l.clock() + double(seconds), nullptr);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Lifecycle::current().suspendOn(h, 0, std::move(pred));
}

} // namespace quirk
