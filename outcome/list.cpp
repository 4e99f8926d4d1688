// Every behaviour of this folder, registered by name.
#include "app/game_types.h"
#include "runtime/types.h"
#include "outcome/outcome_panels.h"

namespace quirk {

void registerOutcome(TypeRegistry& r) {
    r.add<showWinPanl>("showWinPanl");
    r.add<finish>("finish");
}

} // namespace quirk
