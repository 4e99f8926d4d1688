// A button that shows or hides one object of the scene (a hint, or a panel's close).
#pragma once

#include "runtime/types.h"

namespace quirk {

class hint : public Behaviour {
  public:
    bool showHint = false; // the active flag a press gives Obj
    ObjectRef Obj;         // the object shown or hidden
    void started() override;
    void clk();
    static void describe(Fields<hint>& f);
};

} // namespace quirk
