// The grown-ups' gate as a grown-up passes it: reads the numbers asked for in words and
// taps them on the pad (Key1 .. Key9 beside the question, under GATE/Check/Card).
#pragma once

#include "shell/other_games.h"
#include "tests/support/fixture.h"

#include <sstream>
#include <string>

namespace quirk::test {

// The digits that the gate's question asks for ("Tap seven, two, five" gives "725").
inline std::string gateAnswer(const std::string& question) {
    static const char* const names[] = {"zero", "one", "two",   "three", "four",
                                        "five", "six", "seven", "eight", "nine"};
    std::string digits, word;
    std::istringstream in(question);
    while (in >> word) {
        while (!word.empty() && (word.back() == ',' || word.back() == '.'))
            word.pop_back();
        for (int d = 0; d <= 9; ++d)
            if (word == names[d])
                digits += char('0' + d);
    }
    return digits;
}

// Taps `digits` on the gate's pad, one tap every two frames.
inline void tapOnGate(GameRun& run, const std::string& gate, const std::string& digits) {
    for (char d : digits) {
        run.tap(gate + "/Check/Card/Key" + std::string(1, d));
        run.frames(2);
    }
}

// Answers the gate's question as a grown-up would.
inline void passGate(GameRun& run, const std::string& gate) {
    tapOnGate(run, gate, gateAnswer(run.get<grownUps>(gate).question->text));
}

} // namespace quirk::test
