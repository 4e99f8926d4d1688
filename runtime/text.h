// Numbers as text: shown in texts and used as scene names and keys.
#pragma once

#include <string>
#include <string_view>

namespace quirk {

// Reads plain decimal text as a whole number: an optional leading minus sign and digits,
// nothing else, within the range of int. False when the text does not read.
bool parseWholeNumber(std::string_view text, int& out);

} // namespace quirk
