// Two small win rules: all six marks found, and two objects resting on the goal platform.
#pragma once

#include "runtime/types.h"

namespace quirk {

// Shows the win panel while all six marks show, unless the lose panel does.
class showWinPanl : public Behaviour {
  public:
    ObjectRef winPanl, losePanl;
    ObjectRef on, tw, th, fo, fi, si; // the first to sixth mark
    void frame() override;
    static void describe(Fields<showWinPanl>& f);
};

// A goal platform: placed 4 units above `g` two seconds after it starts, and won two
// seconds after it first holds exactly two children.
class finish : public Behaviour {
  public:
    ObjectRef winPanl;
    ObjectRef g;     // the object whose height places the platform
    bool go = false; // the win routine has been started
    void started() override;
    void frame() override;
    Routine myPosition();
    Routine showWinPanl();
    static void describe(Fields<finish>& f);
};

} // namespace quirk
