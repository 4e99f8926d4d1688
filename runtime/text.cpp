/*
 * Turns text into numbers and file text into something fit to print. The whole-number reader
 * leaves the work to std::from_chars and adds the demand that the entire text is used up. The
 * printing routine walks the bytes once, copying what decodes as sound UTF-8 and escaping the
 * rest. The floating-point readers share one template: it first measures the prefix that
 * from_chars would accept, then gives strtof or strtod a copy of just that prefix, so that the C
 * library's wider grammar never shows.
 */
#include "runtime/text.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace quirk {

bool parseWholeNumber(std::string_view text, int& out) {
    if (text.empty() || text.front() == '+')
        return false;
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses text such as "12a", where from_chars reads 12 and stops at the letter;
    // `out` keeps its old value on every failure.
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
            // Tab and newline count as controls too: a newline prints as \x0a, so the result stays
            // on one line.
            if (c < 0x20 || c == 0x7F)
                escape(c);
            else if (c == '\\')
                out += "\\\\";
            else
                out += char(c);
            ++i;
            continue;
        }
        // Zero marks a byte that cannot lead a sequence, such as a stray continuation byte; `ok`
        // then starts false.
        const size_t extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
        char32_t cp = extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        bool ok = extra > 0 && i + extra < text.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char b = static_cast<unsigned char>(text[i + k]);
            ok = (b >> 6) == 2;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Smallest code point for each sequence length, to refuse overlong forms: C0 AF decodes to
        // 0x2F, below 0x80.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= least[extra] && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF &&
             !(cp >= 0x80 && cp <= 0x9F); // C1 controls (CSI among them) are escapes too
        // Only the first byte is escaped and decoding resumes at the next, so E2 41 gives \xe2 and
        // then a plain A.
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

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Ignores case, provided `word` itself is given in lower-case letters.
bool startsWithWord(const char* p, const char* last, std::string_view word) {
    if (last - p < static_cast<std::ptrdiff_t>(word.size()))
        return false;
    for (char w : word) {
        const char c = *p++;
        if (c != w && c != w - 'a' + 'A')
            return false;
    }
    return true;
}

// The longest prefix std::from_chars would read (chars_format::general): a minus, then
// "inf", "infinity", "nan", "nan(...)", or digits with at most one point and an exponent
// that has digits. Zero when nothing reads.
std::ptrdiff_t numberLength(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    // Tried before "inf", which would otherwise match first and leave "inity" unread.
    if (startsWithWord(p, last, "infinity"))
        return p + 8 - first;
    if (startsWithWord(p, last, "inf"))
        return p + 3 - first;
    if (startsWithWord(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (isDigit(*q) || *q == '_' || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z')))
                ++q;
            if (q != last && *q == ')')
                p = q + 1;
        }
        return p - first;
    }
    bool digits = false;
    while (p != last && isDigit(*p))
        ++p, digits = true;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p))
            ++p, digits = true;
    }
    if (!digits)
        return 0;
    // An exponent without digits is left out of the number: "1e+" has length 1.
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-'))
            ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q))
                ++q;
            p = q;
        }
    }
    return p - first;
}

template <class T> std::from_chars_result readByStrtod(const char* first, const char* last, T& out) {
    const std::ptrdiff_t n = numberLength(first, last);
    // Hex stops here as well: "0x10" measures 1, so only the "0" is read.
    if (n == 0)
        return {first, std::errc::invalid_argument};
    // strtod needs a terminated copy; the prefix above is exactly what it will read.
    const std::string text(first, static_cast<std::size_t>(n));
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be mistaken for this call's.
    errno = 0;
    T v;
    // Each type needs its own function for its own range: 1e40 overflows a float but reads as a
    // double.
    if constexpr (std::is_same_v<T, float>)
        v = std::strtof(text.c_str(), &end);
    else
        v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + n)
        return {first, std::errc::invalid_argument};
    // Too large or too small to represent (strtod gave infinity or zero for a number that
    // is neither): the value is left as it was. A subnormal result reads.
    if (errno == ERANGE &&
        (v == 0 || v > std::numeric_limits<T>::max() || v < -std::numeric_limits<T>::max()))
        return {first + n, std::errc::result_out_of_range};
    out = v;
    return {first + n, std::errc()};
}

} // namespace

std::from_chars_result fromCharsByStrtod(const char* first, const char* last, float& out) {
    return readByStrtod(first, last, out);
}

std::from_chars_result fromCharsByStrtod(const char* first, const char* last, double& out) {
    return readByStrtod(first, last, out);
}

} // namespace quirk
