// Reading the word-pair lists: text decoding, lines, and first letters in capitals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quirk {

// The text of a resource as UTF-8. A byte-order mark at the start is skipped; a UTF-16
// (LE/BE) or UTF-32 (LE/BE) mark switches the decoding to that encoding. Bytes that do
// not decode become U+FFFD, so a label never holds broken UTF-8.
std::string decodeText(std::string_view bytes);

// Splits text into lines. A line ends at "\n", "\r" or "\r\n"; the last line needs no
// terminator and a terminator after it adds no further empty line. Empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

// The word with its first character (code point) in upper case, the rest unchanged.
// Covers Latin (with Latin-1, Extended-A and Extended Additional), Greek, Cyrillic and
// Armenian; other characters are kept as they are.
std::string upperFirst(std::string_view word);
char32_t upperCase(char32_t c);

// Where reading stopped: the line (counted from 1) that did not give two words, or 0
// when every line was read.
struct WordPairsRead {
    size_t failedLine = 0;
    std::string failedText;
};

// Appends the pairs of a list's text to `first` and `second`, line by line, until the end
// or the first line that cannot give two non-empty words ("first,second"; anything from a
// second comma on is ignored, nothing is trimmed). A failing line adds nothing to either
// list, so entry i of `second` stays the partner of entry i of `first`.
WordPairsRead readWordPairs(std::string_view bytes, std::vector<std::string>& first,
                            std::vector<std::string>& second);

} // namespace quirk
