// Every behaviour of this folder, registered by name.
#include "app/game_types.h"
#include "physics/spring_hover.h"
#include "physics/throw_me.h"
#include "runtime/types.h"

namespace quirk {

void registerPhysics(TypeRegistry& r) {
    r.add<throwMe>("throwMe");
    r.add<six>("six");
}

} // namespace quirk
