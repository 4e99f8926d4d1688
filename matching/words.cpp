/*
 * Sets up a round of word matching. At creation the stored choice "file" selects a list, the rows
 * of both columns are shuffled, and the list's pairs are read into op1 and op2. The screen-sharing
 * test then works on those vectors and on the chosen name, so it has to be asked after creation;
 * while the lists are empty it answers false.
 */
#include "matching/words.h"

#include "matching/word_list.h"
#include "runtime/game.h"

#include <algorithm>

namespace quirk {

void words::describe(Fields<words>& f) {
    f.field("op1", &words::op1).field("op2", &words::op2).field("g", &words::g);
}

const std::vector<std::vector<std::string>>& words::keptApart(const std::string& list) {
    // By first word, as the list's lines begin (first letter raised).
    static const std::vector<std::vector<std::string>> none;
    // Entries are compared exactly with op1, whose words have been through upperFirst, so they
    // must be spelled with the same raised first letter.
    static const std::vector<std::vector<std::string>> opposites = {
        {"Loud", "Hard"},      // Quiet, Soft
        {"Up", "Top", "High"}, // Down, Bottom, Low
        {"Happy", "Laugh"},    // Sad, Cry
        {"Day", "Light"},      // Night, Dark
        {"First", "Start"},    // Last, Finish
        {"Big", "Long"},       // Small, Short
    };
    static const std::vector<std::vector<std::string>> rhymes = {
        {"Sock", "Box"}, // clock, fox
    };
    static const std::vector<std::vector<std::string>> same = {
        {"Fast", "Hurry"},  // quick, rush
        {"Noisy", "Shout"}, // loud, yell
        {"Pretty", "Kind"}, // beautiful, nice
    };
    if (list == "o")
        return opposites;
    if (list == "r")
        return rhymes;
    if (list == "s")
        return same;
    return none;
}

bool words::canShareScreen(size_t a, size_t b) const {
    const size_t pairs = std::min(op1.size(), op2.size());
    if (a >= pairs || b >= pairs)
        return false;
    // Compares all four combinations of words, so a pair never shares a screen with itself.
    for (const std::string* x : {&op1[a], &op2[a]})
        for (const std::string* y : {&op1[b], &op2[b]})
            if (*x == *y)
                return false;
    // Only first words are looked up. In list "o", a pair starting with Loud and one starting with
    // Hard fall into the same group and are refused.
    for (const auto& group : keptApart(chosen)) {
        const bool hasA = std::find(group.begin(), group.end(), op1[a]) != group.end();
        const bool hasB = std::find(group.begin(), group.end(), op1[b]) != group.end();
        if (hasA && hasB)
            return false;
    }
    return true;
}

void words::created() {
    // Choose the list.
    const std::string file = game().getString("file");
    level.reset();
    chosen.clear();
    for (const char* name : {"o", "r", "s"}) {
        if (file != name)
            continue;
        level = game().resources().text(name);
        chosen = name;
        break;
    }

    // Shuffle the rows: five passes, each moving the first child of either column to a
    // random row.
    for (int pass = 0; pass < 5; ++pass) {
        // Child 0 is looked up afresh in each pass, as the previous move may have put another row
        // first. A column without children ends the method before the list is read.
        GameObject* left = object().child(0);
        if (!left)
            return;
        left->setSiblingIndex(game().random().range(0, 5));
        GameObject* right = g ? g->child(0) : nullptr;
        if (!right)
            return;
        right->setSiblingIndex(game().random().range(0, 5));
    }

    if (!level) {
        game().log("ERROR LINES");
        return;
    }

    // Pairs read before a failing line are kept, so the log entry does not mean that the lists are
    // empty.
    const WordPairsRead read = readWordPairs(*level, op1, op2);
    if (read.failedLine != 0)
        game().log("words: list \"" + file + "\" line " + std::to_string(read.failedLine) +
                   " does not hold two words separated by a comma: \"" + read.failedText + "\"");
    else if (op1.empty())
        game().log("words: list \"" + file + "\" holds no word pairs");
}

} // namespace quirk
