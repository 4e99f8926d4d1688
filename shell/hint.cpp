#include "shell/hint.h"

#include "runtime/components.h"
#include "runtime/game.h"

namespace quirk {

void hint::started() {
    onOwnClick(*this, &hint::clk);
}

void hint::clk() {
    if (!Obj)
        return;
    Obj->setActive(showHint);
}

void hint::describe(Fields<hint>& f) {
    f.field("showHint", &hint::showHint).field("Obj", &hint::Obj);
}

} // namespace quirk
