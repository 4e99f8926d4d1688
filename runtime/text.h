// Numbers as text: shown in texts and used as scene names and keys.
#pragma once

#include <string>
#include <string_view>

namespace quirk {

// Reads plain decimal text as a whole number: an optional leading minus sign and digits,
// nothing else, within the range of int. False when the text does not read.
bool parseWholeNumber(std::string_view text, int& out);

// Text from a file as it may be printed on a terminal: valid UTF-8 stays, while control
// characters (NUL and escapes among them), DEL, C1 controls and bytes that are not UTF-8
// become \xNN, and a backslash becomes two. Names from files never cut a message short
// or drive the terminal.
std::string printable(std::string_view text);

} // namespace quirk
