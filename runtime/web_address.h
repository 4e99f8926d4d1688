// Which addresses the game hands to a browser.
#pragma once

#include <string>

namespace quirk {

// Whether an address may be handed to the system browser: an http or https address
// with a host and no spaces or control characters. Otherwise `why` says what is wrong.
bool isWebAddress(const std::string& url, std::string* why = nullptr);

} // namespace quirk
