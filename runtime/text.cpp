#include "runtime/text.h"

#include <charconv>

namespace quirk {

bool parseWholeNumber(std::string_view text, int& out) {
    if (text.empty() || text.front() == '+')
        return false;
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size())
        return false;
    out = v;
    return true;
}

} // namespace quirk
