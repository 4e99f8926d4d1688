/*
 * Runs a seven-button code puzzle on one running sum. Once the check button has its click handler,
 * started clears the state and ties each child button to a handler that calls press with its own
 * flag, trigger and bonus. A check click does nothing until all seven marks show; it then leads to
 * the win panel, or hides the marks for another try.
 */
#include "answers/button_code.h"

#include "outcome/outcome.h"
#include "runtime/components.h"
#include "runtime/game.h"

#include <string>

namespace quirk {

namespace {
// The mark of code button i: child 0 of child i; null when the scene lacks it.
GameObject* markOf(const GameObject& board, size_t i) {
    GameObject* button = board.child(i);
    return button ? button->child(0) : nullptr;
}
} // namespace

void parent1::started() {
    if (!onOwnClick(*this, &parent1::clk))
        return; // no check button: the board stays dead
    reset();
    void (parent1::*handlers[7])() = {&parent1::zero, &parent1::one,  &parent1::two, &parent1::three,
                                      &parent1::four, &parent1::five, &parent1::six};
    for (size_t i = 0; i < 7; ++i) {
        GameObject* child = gameObject().child(i);
        Button* button = child ? child->get<Button>() : nullptr;
        if (!button)
            return; // the buttons from here on never respond
        // The lambda copies the handler pointer because the handlers array is local and gone by
        // the time a click arrives.
        button->clicked.add(*this, [this, h = handlers[i]] { (this->*h)(); });
    }
}

void parent1::zero() {
    press(0, ze, 0, 9);
}
void parent1::one() {
    press(1, on, 9, 99);
}
void parent1::two() {
    press(2, tw, 108, 10);
}
void parent1::three() {
    press(3, th, 118, 50);
}
void parent1::four() {
    press(4, fo, 168, 62);
}
void parent1::five() {
    press(5, fi, 230, 31);
}
void parent1::six() {
    press(6, si, 261, 80);
}

void parent1::press(int i, bool& pressedFlag, int32_t trigger, int32_t bonus) {
    if (!pressedFlag) {
        GameObject* mark = markOf(gameObject(), size_t(i));
        // Returning here leaves flag and sum untouched, so a button without a mark never counts as
        // pressed.
        if (!mark)
            return;
        mark->setActive(true);
        // In order the sum runs 0, 9, 108, 118, 168, 230, 261, 341. Starting with button 1 instead
        // gives 1, which no trigger matches, so seven presses end at 7.
        berij += berij == trigger ? bonus : 1;
        pressedFlag = true;
    }
    game().log(std::to_string(berij));
}

void parent1::clk() {
    for (size_t i = 0; i < 7; ++i) {
        GameObject* mark = markOf(gameObject(), i);
        if (!mark || !mark->activeInScene())
            return;
    }
    if (berij == 341) {
        if (!winPanl)
            return;
        showOutcome(winPanl);
        return;
    }
    // The loop above returned on a missing mark, so markOf finds all seven here.
    for (size_t i = 0; i < 7; ++i)
        markOf(gameObject(), i)->setActive(false);
    if (!croSS)
        return;
    croSS->setActive(true);
    reset();
}

void parent1::reset() {
    berij = 0;
    ze = on = tw = th = fo = fi = si = false;
}

void parent1::describe(Fields<parent1>& f) {
    f.field("winPanl", &parent1::winPanl)
        .field("croSS", &parent1::croSS)
        .field("berij", &parent1::berij)
        .field("ze", &parent1::ze)
        .field("on", &parent1::on)
        .field("tw", &parent1::tw)
        .field("th", &parent1::th)
        .field("fo", &parent1::fo)
        .field("fi", &parent1::fi)
        .field("si", &parent1::si);
}

} // namespace quirk
