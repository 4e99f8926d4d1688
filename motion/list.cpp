// Every behaviour of this folder, registered by name.
#include "app/game_types.h"
#include "runtime/types.h"

namespace quirk {

void registerMotion(TypeRegistry& r) {
    (void)r;
}

} // namespace quirk
