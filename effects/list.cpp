// Every behaviour of this folder, registered by name.
#include "app/game_types.h"
#include "runtime/types.h"
#include "effects/cross.h"

namespace quirk {

void registerEffects(TypeRegistry& r) {
    r.add<cross>("cross");
}

} // namespace quirk
