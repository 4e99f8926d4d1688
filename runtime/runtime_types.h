// The one list of the runtime's own component types, as app/game_types.cpp is the game's:
// it stands on every part of the runtime that defines components.
#pragma once

#include "runtime/type_registry.h"

namespace quirk {

// Registers the runtime's own component types.
void registerRuntimeTypes(TypeRegistry& r);

} // namespace quirk
