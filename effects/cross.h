// A mark that pops up from half size each time it is shown, then hides itself.
#pragma once

#include "runtime/types.h"

namespace quirk {

class cross : public Behaviour {
  public:
    void activated() override;
    void frame() override;
};

} // namespace quirk
