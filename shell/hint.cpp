/*
 * Ties a click on the object to one effect on Obj, chosen by showHint; without an Obj a press does
 * nothing.
 */
#include "shell/hint.h"

#include "outcome/outcome.h"
#include "runtime/components.h"
#include "runtime/game.h"

namespace quirk {

void hint::started() {
    onOwnClick(*this, &hint::clk);
}

void hint::clk() {
    if (!Obj)
        return;
    if (showHint)
        showOutcome(Obj);
    else
        Obj->setActive(false);
}

void hint::describe(Fields<hint>& f) {
    f.field("showHint", &hint::showHint).field("Obj", &hint::Obj);
}

} // namespace quirk
