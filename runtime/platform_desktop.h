// The desktop platform: the system browser through the desktop's opener.
#pragma once

#include "runtime/game.h"

#include <memory>
#include <string>

namespace quirk {

// Whether an address may be handed to the system browser: an http or https address
// with a host and no spaces or control characters. Otherwise `why` says what is wrong.
bool isWebAddress(const std::string& url, std::string* why = nullptr);

// Opens web addresses with `opener` (found on PATH), the address as its one argument,
// without a shell and without waiting. Anything but an http or https address is logged
// and refused. Install it only when playing in a window: headless runs only trace.
std::unique_ptr<Platform> makeDesktopPlatform(std::string opener = "xdg-open");

} // namespace quirk
