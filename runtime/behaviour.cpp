#include "runtime/behaviour.h"

#include "runtime/lifecycle.h"

namespace quirk {

void Behaviour::setEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    if (object().inScene() && object().activeInScene())
        Lifecycle::current().behaviourEnabled(*this, on);
}

bool Behaviour::isStarted() const {
    return state_ != 0 && Lifecycle::current().isStarted(*this);
}

void Behaviour::start(Routine routine) {
    Lifecycle::current().startRoutine(*this, std::move(routine));
}

} // namespace quirk
