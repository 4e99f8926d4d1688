// Numbers as text: shown in texts and used as scene names and keys.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <version>

namespace quirk {

// Reads plain decimal text as a whole number: an optional leading minus sign and digits,
// nothing else, within the range of int. False when the text does not read.
bool parseWholeNumber(std::string_view text, int& out);

// Text from a file as it may be printed on a terminal: valid UTF-8 stays, while control
// characters (NUL and escapes among them), DEL, C1 controls and bytes that are not UTF-8
// become \xNN, and a backslash becomes two. Names from files never cut a message short
// or drive the terminal.
std::string printable(std::string_view text);
// std::from_chars's reading of a floating-point number (plain decimal or scientific, an
// optional leading minus, "inf" and "nan"; no leading space, plus sign or hex) over the C
// library's strtof/strtod, for standard libraries that read only whole numbers.
std::from_chars_result fromCharsByStrtod(const char* first, const char* last, float& out);
std::from_chars_result fromCharsByStrtod(const char* first, const char* last, double& out);

// std::from_chars for every number type, also where the standard library lacks it for
// floating point.
template <class T> std::from_chars_result fromChars(const char* first, const char* last, T& out) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>)
        return fromCharsByStrtod(first, last, out);
    else
#endif
        return std::from_chars(first, last, out);
}

} // namespace quirk
