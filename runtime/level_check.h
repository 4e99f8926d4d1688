// `quirk check levels`: every scene and prefab of a levels folder, and the build list.
#pragma once

#include "runtime/type_registry.h"

#include <string>
#include <vector>

namespace quirk {

// Checks every scene and prefab of a levels folder and the build list; one error per
// problem. Loads each file into a game of its own, as a run would.
std::vector<LoadError> checkLevels(const std::string& levelsDir);

} // namespace quirk
