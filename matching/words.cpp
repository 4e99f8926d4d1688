#include "matching/words.h"

#include "matching/word_list.h"
#include "runtime/game.h"

namespace quirk {

void words::describe(Fields<words>& f) {
    f.field("op1", &words::op1).field("op2", &words::op2).field("g", &words::g);
}

void words::created() {
    // Choose the list.
    const std::string file = game().getString("file");
    level.reset();
    for (const char* name : {"o", "r", "s"}) {
        if (file != name)
            continue;
        level = game().resources().text(name);
        break;
    }

    // Shuffle the rows: five passes, each moving the first child of either column to a
    // random row.
    for (int pass = 0; pass < 5; ++pass) {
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

    const WordPairsRead read = readWordPairs(*level, op1, op2);
    if (read.failedLine != 0)
        game().log("words: list \"" + file + "\" line " + std::to_string(read.failedLine) +
                   " does not hold two words separated by a comma: \"" + read.failedText + "\"");
    else if (op1.empty())
        game().log("words: list \"" + file + "\" holds no word pairs");
}

} // namespace quirk
