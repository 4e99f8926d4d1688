/*
 * Turns the text of an input script into events, one for each line that still holds words once its
 * `#` comment is cut off. A line is read as a frame number, an event name and that event's
 * arguments. The first bad line ends the parse, and events read before it stay in `out`, which is
 * appended to and not cleared.
 */
#include "runtime/input.h"
#include "runtime/text.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace quirk {

namespace {
bool number(const std::string& s, float& out) {
    auto [p, ec] = fromChars(s.data(), s.data() + s.size(), out);
    // The whole word has to be used up: "12px" yields 12 but stops at the "p", so it is refused.
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

bool parseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Files with CRLF line ends leave a '\r' that would otherwise end up in the path of a
        // press-on or tap-on line.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        if (auto hash = raw.find('#'); hash != std::string::npos)
            raw.resize(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty())
            continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        InputEvent e;
        e.line = lineNo;
        unsigned long long f = 0;
        auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), f);
        // Refuses "0", "-1", "12a" (stops before the "a") and numbers too large for the type,
        // which set `ec`.
        if (ec != std::errc() || p != w[0].data() + w[0].size() || f < 1)
            return fail("expected a frame number (1 or more)");
        e.frame = f;
        if (w.size() < 2)
            return fail("expected an event after the frame number");
        const std::string& k = w[1];
        if (k == "press" || k == "move") {
            if (w.size() != 4 || !number(w[2], e.at.x) || !number(w[3], e.at.y))
                return fail("expected \"" + k + " X Y\"");
            // from_chars reads "nan" and "inf" too; a pointer is always somewhere on the screen.
            if (!std::isfinite(e.at.x) || !std::isfinite(e.at.y))
                return fail("\"" + k + " X Y\" takes finite numbers");
            e.kind = k == "press" ? InputEvent::Kind::press : InputEvent::Kind::move;
        } else if (k == "release" || k == "back") {
            if (w.size() != 2)
                return fail("\"" + k + "\" takes no arguments");
            e.kind = k == "release" ? InputEvent::Kind::release : InputEvent::Kind::back;
        } else if (k == "press-on" || k == "tap-on") {
            // The path is the rest of the line: object names may hold spaces.
            const size_t at = raw.find(k) + k.size();
            const size_t from = raw.find_first_not_of(" \t", at);
            const size_t to = raw.find_last_not_of(" \t");
            if (from == std::string::npos || raw[from] != '/')
                return fail("expected \"" + k + " /PATH\"");
            e.kind = k == "press-on" ? InputEvent::Kind::pressOn : InputEvent::Kind::tapOn;
            e.path = raw.substr(from, to - from + 1);
        } else {
            return fail("unknown event \"" + k + "\"");
        }
        out.push_back(e);
    }
    return true;
}

} // namespace quirk
