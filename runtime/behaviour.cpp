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

void Behaviour::start(Routine routine) {
    Lifecycle::current().startRoutine(*this, std::move(routine));
}

} // namespace quirk
