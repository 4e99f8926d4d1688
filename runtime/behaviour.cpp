#include "runtime/behaviour.h"

#include "runtime/lifecycle.h"

namespace quirk {

namespace {
// A behaviour is its fields and little more: the pointer to its type's hooks, its object
// and its type, then the component's flag, its record and a float share the last 8 bytes.
struct OneFloat : Behaviour {
    float value;
};
static_assert(sizeof(OneFloat) <= 3 * sizeof(void*) + 8, "the frame walks behaviours side by side");
} // namespace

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
