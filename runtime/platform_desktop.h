// The desktop platform: the system browser through the desktop's opener.
#pragma once

#include "runtime/game.h"
#include "runtime/web_address.h"

#include <memory>
#include <string>

namespace quirk {

// Opens web addresses with `opener` (found on PATH), the address as its one argument,
// without a shell and without waiting. Anything but an http or https address is logged
// and refused. Install it only when playing in a window: headless runs only trace.
std::unique_ptr<Platform> makeDesktopPlatform(std::string opener = "xdg-open");

} // namespace quirk
