/*
 * Turns the raw bytes of a word list into two parallel lists of capitalised UTF-8 words. The
 * byte-order mark picks a decoder, and what it decodes leaves through appendUtf8, so later steps
 * can rely on valid UTF-8. The text is then cut into lines, each line at its commas, and the first
 * character of either word is raised. Nothing is kept between calls; results live in the return
 * values and in the caller's two vectors.
 */
#include "matching/word_list.h"

#include <cstdint>

namespace quirk {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Surrogates and values beyond U+10FFFF are replaced here, so the UTF-16 and UTF-32 decoders can
// pass on whatever they read.
void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For U+20AC the three parts are 0x2, 0x02 and 0x2C, giving the bytes E2 82 AC.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`; advances `i`. A byte that starts no valid sequence
// (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short) gives U+FFFD
// and is skipped on its own.
char32_t nextUtf8(std::string_view s, size_t& i) {
    const auto b0 = uint8_t(s[i]);
    if (b0 < 0x80)
        return ++i, b0;
    // `extra` counts the continuation bytes and `min` is the smallest code point that needs this
    // length. C0 80 decodes to 0, below its `min` of 0x80, and is refused as overlong.
    int extra = 0;
    char32_t c = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0)
        extra = 1, c = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0)
        extra = 2, c = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0)
        extra = 3, c = b0 & 0x07, min = 0x10000;
    else
        return ++i, kReplacement;
    // i + extra is the index of the last continuation byte, so this check keeps the loop below
    // inside the text.
    if (i + size_t(extra) >= s.size())
        return ++i, kReplacement; // cut short by the end
    for (int k = 1; k <= extra; ++k) {
        const auto b = uint8_t(s[i + size_t(k)]);
        // `i` still stands on the lead byte here. For E2 41 42 only E2 is replaced, and "AB" is
        // then read normally.
        if ((b & 0xC0) != 0x80)
            return ++i, kReplacement;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return ++i, kReplacement;
    i += size_t(extra) + 1;
    return c;
}

// Valid text comes out byte for byte the same. A bad byte grows to the three bytes of U+FFFD, so
// the reserved size is no upper limit.
std::string fromUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
        appendUtf8(out, nextUtf8(s, i));
    return out;
}

std::string fromUtf16(std::string_view s, bool bigEndian) {
    std::string out;
    // Reads two bytes, so i + 1 must lie inside the text; the loop conditions below see to that.
    auto unit = [&](size_t i) -> char32_t {
        const auto a = uint8_t(s[i]), b = uint8_t(s[i + 1]);
        return bigEndian ? char32_t(a << 8 | b) : char32_t(b << 8 | a);
    };
    size_t i = 0;
    for (; i + 1 < s.size(); i += 2) {
        const char32_t u = unit(i);
        // i + 3 < size makes sure the second unit is complete. D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size()) {
            const char32_t v = unit(i + 2);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                // Together with the loop's own step this passes all four bytes of the pair. When
                // the second unit is no low surrogate, it is read again as a character of its own.
                i += 2;
                continue;
            }
        }
        appendUtf8(out, u); // a lone surrogate turns into U+FFFD there
    }
    if (i < s.size())
        appendUtf8(out, kReplacement); // an odd byte at the end
    return out;
}

std::string fromUtf32(std::string_view s, bool bigEndian) {
    std::string out;
    size_t i = 0;
    for (; i + 3 < s.size(); i += 4) {
        const auto b0 = uint32_t(uint8_t(s[i])), b1 = uint32_t(uint8_t(s[i + 1])),
                   b2 = uint32_t(uint8_t(s[i + 2])), b3 = uint32_t(uint8_t(s[i + 3]));
        appendUtf8(out,
                   bigEndian ? (b0 << 24 | b1 << 16 | b2 << 8 | b3) : (b3 << 24 | b2 << 16 | b1 << 8 | b0));
    }
    // One to three bytes left over give a single U+FFFD.
    if (i < s.size())
        appendUtf8(out, kReplacement);
    return out;
}

// substr shortens the count to what is there, so a text shorter than the prefix compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Upper case within a block where capitals and small letters alternate, one pair per two
// code points: `evenIsUpper` tells whether the capital is the even code point.
char32_t alternating(char32_t c, bool evenIsUpper) {
    // With capitals on even code points 0x101 becomes 0x100; with capitals on odd ones 0x13A
    // becomes 0x139.
    const bool even = c % 2 == 0;
    if (even == evenIsUpper)
        return c; // already a capital
    return c - 1; // the small letter follows its capital
}

} // namespace

// The sv suffix keeps the zero bytes inside the marks, which a plain C string would end at. Text
// without a mark is taken as UTF-8.
std::string decodeText(std::string_view bytes) {
    using namespace std::string_view_literals;
    // The UTF-32 LE mark begins with the UTF-16 LE one, so it is looked for first.
    if (startsWith(bytes, "\xFF\xFE\x00\x00"sv))
        return fromUtf32(bytes.substr(4), false);
    if (startsWith(bytes, "\x00\x00\xFE\xFF"sv))
        return fromUtf32(bytes.substr(4), true);
    if (startsWith(bytes, "\xEF\xBB\xBF"sv))
        return fromUtf8(bytes.substr(3));
    if (startsWith(bytes, "\xFF\xFE"sv))
        return fromUtf16(bytes.substr(2), false);
    if (startsWith(bytes, "\xFE\xFF"sv))
        return fromUtf16(bytes.substr(2), true);
    return fromUtf8(bytes);
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the "\n" of a "\r\n", which would otherwise count as a second, empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

char32_t upperCase(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 32;
    if (c < 0x80)
        return c;
    // Latin-1
    if (c == 0xB5)
        return 0x39C; // micro sign
    // 0xF7 is the division sign, which sits among the small letters and has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    if (c == 0xFF)
        return 0x178;
    // Latin Extended-A
    if (c == 0x131)
        return 'I'; // dotless i
    if (c == 0x17F)
        return 'S'; // long s
    // Dotless i has to be caught before this range, since the pairing would turn 0x131 into 0x130.
    // The ranges break at 0x138 and 0x149, which have no partner and after which the parity of the
    // capitals flips.
    if (c >= 0x100 && c <= 0x137)
        return alternating(c, true);
    if (c >= 0x139 && c <= 0x148)
        return alternating(c, false);
    if (c >= 0x14A && c <= 0x177)
        return alternating(c, true);
    if (c >= 0x179 && c <= 0x17E)
        return alternating(c, false);
    // Greek
    if (c == 0x3AC)
        return 0x386;
    if (c >= 0x3AD && c <= 0x3AF)
        return c - 37;
    // Must come before the range below, where subtracting 32 would give 0x3A2, which is no letter.
    if (c == 0x3C2)
        return 0x3A3; // final sigma
    if (c >= 0x3B1 && c <= 0x3CB)
        return c - 32;
    if (c == 0x3CC)
        return 0x38C;
    if (c == 0x3CD || c == 0x3CE)
        return c - 63;
    // Cyrillic
    if (c >= 0x430 && c <= 0x44F)
        return c - 32;
    if (c >= 0x450 && c <= 0x45F)
        return c - 80;
    if (c >= 0x460 && c <= 0x481)
        return alternating(c, true);
    if (c >= 0x48A && c <= 0x4BF)
        return alternating(c, true);
    if (c >= 0x4C1 && c <= 0x4CE)
        return alternating(c, false);
    if (c == 0x4CF)
        return 0x4C0;
    if (c >= 0x4D0 && c <= 0x52F)
        return alternating(c, true);
    // Armenian
    if (c >= 0x561 && c <= 0x586)
        return c - 48;
    // Latin Extended Additional (Vietnamese and others)
    if (c >= 0x1E00 && c <= 0x1E95)
        return alternating(c, true);
    if (c >= 0x1EA0 && c <= 0x1EFF)
        return alternating(c, true);
    // Full-width Latin
    if (c >= 0xFF41 && c <= 0xFF5A)
        return c - 32;
    return c;
}

// nextUtf8 leaves `i` just past the first character, however many bytes it took, and the rest is
// appended untouched.
std::string upperFirst(std::string_view word) {
    if (word.empty())
        return {};
    size_t i = 0;
    const char32_t first = nextUtf8(word, i);
    std::string out;
    appendUtf8(out, upperCase(first));
    out.append(word.substr(i));
    return out;
}

WordPairsRead readWordPairs(std::string_view bytes, std::vector<std::string>& first,
                            std::vector<std::string>& second) {
    const std::string text = decodeText(bytes);
    const std::vector<std::string> lines = splitLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const size_t comma = line.find(',');
        // Without a first comma the search is skipped, because npos + 1 would wrap to 0.
        const size_t comma2 = comma == std::string::npos ? comma : line.find(',', comma + 1);
        const std::string_view a = std::string_view(line).substr(0, comma);
        // In "quiet,loud,x" the commas are at 5 and 10, so the second word starts at 6 and is 10 -
        // 5 - 1 = 4 long.
        const std::string_view b =
            comma == std::string::npos
                ? std::string_view{}
                : std::string_view(line).substr(comma + 1, comma2 == std::string::npos ? std::string::npos
                                                                                       : comma2 - comma - 1);
        // A blank line stops the reading too; pairs from earlier lines stay in both lists.
        if (a.empty() || b.empty())
            return {n + 1, line};
        first.push_back(upperFirst(a));
        second.push_back(upperFirst(b));
    }
    return {};
}

} // namespace quirk
