// Jumpers: a platform jumper that rides what it stands on, a bouncing ball that
// shrinks at every trigger it crosses, and a ball kicked up at every contact until
// it can reach the finish.
#pragma once

#include "runtime/types.h"

namespace quirk {

// Jumps straight up at each pointer release while standing; rises through platforms
// (its collider is off), lands on them on the way down and becomes a child of what it
// stands on (except objects tagged "right"), so that moving platforms carry it.
// Children: 0 the standing look, 1 the jumping look, 3 the body that squashes.
class jumpMe : public Behaviour {
  public:
    float speed = 10; // strength of the upward impulse
    bool go = false;  // off the ground: a release does nothing
    void started() override;
    void frame() override;
    void lateFrame() override;
    void contactBegan(const Contact2D& contact) override;
    void contactStayed(const Contact2D& contact) override;
    void contactEnded(const Contact2D& contact) override;
    Routine makeScaleNormal();
    static void describe(Fields<jumpMe>& f);
};

// Starts in a random direction, leaves every contact at speed 2, and shrinks by 0.05
// at every trigger overlap (flashing child 0); below scale 0.1 it shows the win panel.
class jump1 : public Behaviour {
  public:
    float myScale = 3; // current uniform scale
    ObjectRef winPanl;
    void started() override;
    void contactBegan(const Contact2D& contact) override;
    void overlapBegan(Collider2D& other) override;
    Routine ug();
    static void describe(Fields<jump1>& f);
};

// Kicks its ball up at every contact; once the ball is 8.5 high the finish's collider
// is switched on, and a contact with a "Finish" object shows the win panel 1 s later.
class ContinueJump : public Behaviour {
  public:
    float speed = 0; // strength of the upward kick
    ObjectRef finish;
    ObjectRef winPanl;
    void frame() override;
    void contactBegan(const Contact2D& contact) override;
    Routine showWinner();
    static void describe(Fields<ContinueJump>& f);
};

} // namespace quirk
