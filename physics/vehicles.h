// Vehicle controls: the car's drive and turn buttons, the camera that keeps the car in
// view, the car's judge, a hold button that slides its parent, and a body lifted by taps.
#pragma once

#include "runtime/types.h"

namespace quirk {

// A body that every tap anywhere pushes up while it sinks back to its rest point
// (0, -3, 0); lifted above 3 it wins.
class car1 : public Behaviour {
  public:
    ObjectRef winPanl;
    bool gogo = false; // won: taps and the pull-back stop
    void started() override;
    void frame() override;
    static void describe(Fields<car1>& f);
};

// The car's judge: a hazard restarts the level, the goal shows the win panel.
class gadi1 : public Behaviour {
  public:
    ObjectRef winPanl;
    ObjectRef again; // the "Try again!" card, shown before the level starts over
    void contactBegan(const Contact2D& contact) override;
    static void describe(Fields<gadi1>& f);
};

// The camera eases towards the car, at z = -10.
class cam1 : public Behaviour {
  public:
    ObjectRef gadi; // the car
    void frame() override;
    static void describe(Fields<cam1>& f);
};

// A hold button that slides its parent along the parent's own x, between x 0 and 4.
class mov : public Behaviour {
  public:
    float kitna = 0;   // step per frame; its sign picks the limit
    bool gogo = false; // held
    void started() override;
    void frame() override;
    void pressed() override;
    void released() override;
    static void describe(Fields<mov>& f);
};

// The drive button: while held, steps the car along its own up axis, backward on the
// first hold and the other way after every release.
class mov1 : public Behaviour {
  public:
    ObjectRef gadi;
    bool go = false;   // false: backward (-y), true: forward (+y)
    bool gogo = false; // held
    void started() override;
    void frame() override;
    void pressed() override;
    void released() override;
    static void describe(Fields<mov1>& f);
};

// The turn button: while held, turns the car about its own z, clockwise on the first
// hold and the other way after every release. With a `snap`, a released car goes on
// turning at the same pace to the nearest whole number of snaps (90: straight along one
// of the roads), so a hold need not end on the exact frame.
class rot1 : public Behaviour {
  public:
    ObjectRef gadi;
    bool go = false;   // false: clockwise (-z), true: counter-clockwise (+z)
    bool gogo = false; // held
    float snap = 0;    // degrees the car settles to a multiple of once let go; 0: none
    void started() override;
    void frame() override;
    void pressed() override;
    void released() override;
    static void describe(Fields<rot1>& f);
};

} // namespace quirk
