// Every behaviour of this folder, registered by name.
#include "answers/button_code.h"
#include "answers/number_answer.h"
#include "answers/register.h"
#include "answers/tap_drag.h"
#include "runtime/types.h"

namespace quirk {

// Called by registerGameTypes behind its once-only guard, so that path adds these names a single
// time. A new behaviour in this folder needs its own line here.
void registerAnswers(TypeRegistry& r) {
    r.add<plus>("plus");
    r.add<minus>("minus");
    r.add<ok>("ok");
    r.add<parent1>("parent1");
    r.add<onClkDelMe>("onClkDelMe");
    r.add<onClkShowObj>("onClkShowObj");
    r.add<dragMe>("dragMe");
    r.add<dragMe3d>("dragMe3d");
    r.add<UIElementDragger>("UIElementDragger");
}

} // namespace quirk
