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

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto escape = [&](unsigned char b) {
        static const char hex[] = "0123456789abcdef";
        out += "\\x";
        out += hex[b >> 4];
        out += hex[b & 15];
    };
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                escape(c);
            else if (c == '\\')
                out += "\\\\";
            else
                out += char(c);
            ++i;
            continue;
        }
        const size_t extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
        char32_t cp = extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        bool ok = extra > 0 && i + extra < text.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char b = static_cast<unsigned char>(text[i + k]);
            ok = (b >> 6) == 2;
            cp = (cp << 6) | (b & 0x3F);
        }
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= least[extra] && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF &&
             !(cp >= 0x80 && cp <= 0x9F); // C1 controls (CSI among them) are escapes too
        if (!ok) {
            escape(c);
            ++i;
            continue;
        }
        out.append(text.substr(i, extra + 1));
        i += extra + 1;
    }
    return out;
}

} // namespace quirk
