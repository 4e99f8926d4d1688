/*
 * Checks how `words` fills its two lists from a text resource and how the two columns are shuffled
 * when the scene starts. Both parts write a small level from `columnsScene` into a temporary
 * directory, start the scene and look at the result at once, without running a frame. The reading
 * part is driven by a table whose rows give the bytes of a list, the pairs expected and the log
 * outcome. The shuffling part replays each seed through a reference model and compares the order
 * of the names.
 */
#include "matching/words.h"

#include "runtime/random.h"
#include "tests/support/fixture.h"

#include <algorithm>
#include <optional>

namespace quirk::test {
namespace {

// Two columns of five items, the left root carrying `words`.
std::string columnsScene(const std::string& wordsExtra = "") {
    // `wordsExtra` is spliced in right after the value of `g`, so it must be empty or begin with a
    // comma, as in the ScenePairsComeFirst row.
    std::string s = R"({"objects": [
  {"name": "Left", "components": [{"type": "words", "g": "/Right")" +
                    wordsExtra + R"(}], "children": [
    {"name": "L0"}, {"name": "L1"}, {"name": "L2"}, {"name": "L3"}, {"name": "L4"}]},
  {"name": "Right", "children": [
    {"name": "R0"}, {"name": "R1"}, {"name": "R2"}, {"name": "R3"}, {"name": "R4"}]}
]})";
    return s;
}

// Works on code units, so a character beyond U+FFFF is already a surrogate pair here: U+1F34E goes
// out big-endian as D8 3C DF 4E.
std::string utf16(const std::u16string& s, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : s) {
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        // The braced form keeps zero bytes, which every ASCII letter has: `a` becomes 00 61 or 61
        // 00.
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

std::string utf32(const std::u32string& s, bool bigEndian) {
    // The length 4 is needed because the marks hold zero bytes. Read as C strings, the big-endian
    // mark would be empty and the little-endian one would shrink to FF FE, the UTF-16 mark.
    std::string out = bigEndian ? std::string("\x00\x00\xFE\xFF", 4) : std::string("\xFF\xFE\x00\x00", 4);
    for (char32_t u : s) {
        const char b[4] = {char(u >> 24), char((u >> 16) & 0xFF), char((u >> 8) & 0xFF), char(u & 0xFF)};
        out += bigEndian ? std::string{b[0], b[1], b[2], b[3]} : std::string{b[3], b[2], b[1], b[0]};
    }
    return out;
}

using Words = std::vector<std::string>;

// The table fills these fields by position, so a new field belongs at the end, with a default.
struct ReadCase {
    const char* name;
    std::string file;                   // stored under "file"
    // `nullopt` writes no resource at all, while an empty string writes an empty one; the two are
    // expected to log different messages.
    std::optional<std::string> content; // written as resource "<list>.txt", if any
    Words op1, op2;                     // expected lists
    bool errorLines = false;            // "ERROR LINES" is logged
    // Pairs before the failing line are kept and nothing after it is read: `apple,red`, `banana`,
    // `sun,moon` gives only Apple and Red, with 2 here.
    int failedLine = 0;                 // the reading failed at this line (1-based), 0: no failure
    std::string list = "o";             // resource name written
    std::string sceneWords = "";        // extra fields of `words` in the scene
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the case.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// The names become test names, so they must be unique and hold no spaces or punctuation. Some
// literals are split after a hex escape because the escape would otherwise swallow a following `a`
// or `b` as further digits.
const std::vector<ReadCase> kReadCases = {
    {"OnePairWithLineFeed", "o", "apple,red\n", {"Apple"}, {"Red"}},
    {"LinesInOrder",
     "r",
     "cat,hat\nsun,fun\nbee,tree",
     {"Cat", "Sun", "Bee"},
     {"Hat", "Fun", "Tree"},
     false,
     0,
     "r"},
    {"CarriageReturnLineFeed", "o", "apple,red\r\nsun,moon\r\n", {"Apple", "Sun"}, {"Red", "Moon"}},
    {"CarriageReturnAlone", "o", "apple,red\rsun,moon\r", {"Apple", "Sun"}, {"Red", "Moon"}},
    {"SpaceAfterCommaIsKept", "o", "apple, red\n", {"Apple"}, {" red"}},
    {"ThirdFieldIgnored", "o", "a,b,c\n", {"A"}, {"B"}},
    {"FirstLetterOnlyIsRaised",
     "s",
     "big,LARGE\nsMall,3rd\n",
     {"Big", "SMall"},
     {"LARGE", "3rd"},
     false,
     0,
     "s"},
    {"NonAsciiFirstLetters", "o", "élan,ñu\nкот,пёс\nöl,ÿes\n", {"Élan", "Кот", "Öl"}, {"Ñu", "Пёс", "Ÿes"}},
    {"EmptyResource", "o", "", {}, {}},
    {"BlankLineInTheMiddle", "o", "apple,red\n\nsun,moon\n", {"Apple"}, {"Red"}, false, 2},
    {"TwoLineFeedsAtTheEnd", "o", "apple,red\nsun,moon\n\n", {"Apple", "Sun"}, {"Red", "Moon"}, false, 3},
    {"LineWithoutComma", "o", "apple,red\nbanana\nsun,moon", {"Apple"}, {"Red"}, false, 2},
    {"EmptySecondWord", "o", "apple,\nsun,moon", {}, {}, false, 1},
    {"EmptyFirstWord", "o", "apple,red\n,moon", {"Apple"}, {"Red"}, false, 2},
    {"Utf8Mark",
     "o",
     "\xEF\xBB\xBF"
     "apple,red\n",
     {"Apple"},
     {"Red"}},
    {"Utf16LittleEndianMark", "o", utf16(u"apple,red\r\nüber,ähm", false), {"Apple", "Über"}, {"Red", "Ähm"}},
    {"Utf16BigEndianMark",
     "o",
     utf16(u"apple,red\n\U0001F34Eb,c", true),
     {"Apple", "\U0001F34Eb"},
     {"Red", "C"}},
    {"Utf32LittleEndianMark", "o", utf32(U"ice,hot\n", false), {"Ice"}, {"Hot"}},
    {"Utf32BigEndianMark", "o", utf32(U"ice,hot", true), {"Ice"}, {"Hot"}},
    {"BrokenUtf8BecomesReplacement",
     "o",
     "\xFF"
     "ab,c\n",
     {"\xEF\xBF\xBD"
      "ab"},
     {"C"}},
    {"ScenePairsComeFirst",
     "o",
     "apple,red\n",
     {"Keep", "Apple"},
     {"Kept", "Red"},
     false,
     0,
     "o",
     R"(, "op1": ["Keep"], "op2": ["Kept"])"},
    {"UnknownListName", "x", "apple,red\n", {}, {}, true, 0, "x"},
    {"NothingStored", "", "apple,red\n", {}, {}, true},
    {"NameIsCaseSensitive", "O", "apple,red\n", {}, {}, true},
    {"ChosenListMissing", "s", std::nullopt, {}, {}, true},
};

class WordsReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(WordsReading, FillsTheListsAndLogs) {
    const ReadCase& c = GetParam();
    TempLevels lv;
    lv.scene("words", columnsScene(c.sceneWords));
    if (c.content)
        lv.resource(c.list + ".txt", *c.content);
    GameRun run(lv.dir());
    // An empty name is not stored, so the NothingStored row runs with the key absent, not set to
    // an empty string.
    if (!c.file.empty())
        run.game().setString("file", c.file);
    run.start("words");
    const auto& w = run.get<words>("/Left");
    EXPECT_EQ(w.op1, c.op1);
    EXPECT_EQ(w.op2, c.op2);
    EXPECT_EQ(w.op1.size(), w.op2.size());

    const auto logs = run.logs();
    if (c.errorLines) {
        EXPECT_EQ(logs, std::vector<std::string>{"ERROR LINES"});
    } else if (c.failedLine) {
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("line " + std::to_string(c.failedLine) + " "), std::string::npos) << logs[0];
    } else if (c.op1.empty()) { // a list that was read but gave no pair at all
        EXPECT_EQ(logs, std::vector<std::string>{"words: list \"" + c.file + "\" holds no word pairs"});
    } else {
        // The message is evaluated only when the check fails, and then `logs` has a first element.
        EXPECT_TRUE(logs.empty()) << logs[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WordsReading, ::testing::ValuesIn(kReadCases),
                         [](const auto& p) { return std::string(p.param.name); });

std::vector<std::string> childNames(GameObject& column) {
    std::vector<std::string> names;
    for (size_t i = 0; i < column.childCount(); ++i)
        names.push_back(column.child(i)->name());
    return names;
}

// The shuffle as the game describes it, on names: five passes, each moving the first
// left child, then the first right child, to a drawn index.
void referenceShuffle(uint32_t seed, Words& left, Words& right) {
    // The model matches only while the game takes the same draws in the same order, left before
    // right in each pass; one extra draw would shift all that follow.
    Random r(seed);
    auto move = [&](Words& v) {
        std::string first = v.front();
        v.erase(v.begin());
        // Four names remain after the erase, so the index must be 0 to 4 and the bound 5 has to be
        // exclusive. A draw of 2 turns L0 L1 L2 L3 L4 into L1 L2 L0 L3 L4; a draw of 0 changes
        // nothing.
        v.insert(v.begin() + r.range(0, 5), first);
    };
    for (int pass = 0; pass < 5; ++pass) {
        move(left);
        move(right);
    }
}

TEST(WordsShuffle, BothColumnsShuffledIndependentlyEvenWithoutAList) {
    TempLevels lv;
    lv.scene("words", columnsScene());
    int leftMoved = 0, columnsDiffer = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        GameRun run(lv.dir(), seed);
        run.start("words"); // "file" holds nothing: no list, still shuffled
        EXPECT_EQ(run.logs(), std::vector<std::string>{"ERROR LINES"});
        Words left = childNames(run.at("/Left")), right = childNames(run.at("/Right"));

        Words expectLeft = {"L0", "L1", "L2", "L3", "L4"}, expectRight = {"R0", "R1", "R2", "R3", "R4"};
        referenceShuffle(seed, expectLeft, expectRight);
        EXPECT_EQ(left, expectLeft) << "seed " << seed;
        EXPECT_EQ(right, expectRight) << "seed " << seed;
        // The position an item reports for itself must agree with its place in the parent's list
        // of children.
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(run.at("/Left/" + left[i]).siblingIndex(), int(i));
            EXPECT_EQ(run.at("/Right/" + right[i]).siblingIndex(), int(i));
        }
        leftMoved += left != Words{"L0", "L1", "L2", "L3", "L4"};
        // Renames R3 to L3 and so on, so that the next comparison sees only the order; with the R
        // names the columns would differ every time.
        for (auto& n : right)
            n[0] = 'L';
        columnsDiffer += left != right;
    }
    // A shuffle can by chance restore the starting order or give both columns the same one, so 9
    // of the 12 seeds are enough.
    EXPECT_GT(leftMoved, 8);
    EXPECT_GT(columnsDiffer, 8);
}

} // namespace
} // namespace quirk::test
