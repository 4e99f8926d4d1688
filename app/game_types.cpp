/*
 * Fills the shared type registry once, runtime types first and then each folder's; later calls
 * return at the static flag.
 */
#include "app/game_types.h"

#include "runtime/runtime_types.h"

namespace quirk {

void registerGameTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    TypeRegistry& r = types();
    registerRuntimeTypes(r);
    registerShell(r);
    registerOutcome(r);
    registerMatching(r);
    registerAnswers(r);
    registerPhysics(r);
    registerMotion(r);
    registerEffects(r);
}

} // namespace quirk
