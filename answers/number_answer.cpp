/*
 * Steps a number shown as text up or down and compares it with an expected answer. Each click on
 * plus or minus parses the display and writes the new value back, and ok judges that same text, so
 * the three buttons work together only through the display.
 */
#include "answers/number_answer.h"

#include "outcome/outcome.h"
#include "runtime/text.h"

#include <climits>

namespace quirk {

void plus::started() {
    onOwnClick(*this, &plus::clk);
}

void plus::clk() {
    if (!no_of_balls)
        return;
    int v = 0;
    if (!parseWholeNumber(no_of_balls->text, v))
        return;
    if (v == INT_MAX)
        return; // the display cannot go higher
    // Counting starts from the display, not from i: if plus wrote 5 and minus then wrote 4, plus
    // must give 5 again, while its own i would lead to 6.
    i = v + 1;
    no_of_balls->text = std::to_string(i);
}

void plus::describe(Fields<plus>& f) {
    f.field("no_of_balls", &plus::no_of_balls).field("i", &plus::i);
}

void minus::started() {
    onOwnClick(*this, &minus::clk);
}

void minus::clk() {
    if (!no_of_balls)
        return;
    int v = 0;
    if (!parseWholeNumber(no_of_balls->text, v))
        return;
    if (v == INT_MIN)
        return; // the display cannot go lower
    i = v - 1;
    no_of_balls->text = std::to_string(i);
}

void minus::describe(Fields<minus>& f) {
    f.field("no_of_balls", &minus::no_of_balls).field("i", &minus::i);
}

void ok::started() {
    onOwnClick(*this, &ok::clk);
}

void ok::clk() {
    if (!no_of_balls)
        return;
    // Text is compared, not value: an answer of "7" does not match a display of "07".
    if (no_of_balls->text == answer) {
        if (!winPanl)
            return;
        showOutcome(winPanl);
    } else {
        if (!loseCross)
            return;
        loseCross->setActive(true);
    }
}

void ok::describe(Fields<ok>& f) {
    f.field("answer", &ok::answer)
        .field("winPanl", &ok::winPanl)
        .field("loseCross", &ok::loseCross)
        .field("no_of_balls", &ok::no_of_balls);
}

} // namespace quirk
