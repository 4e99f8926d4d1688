// Camera followers: every frame the follower moves towards a point taken from the object
// it follows, snapping or easing along a vector slerp about the world origin.
#pragma once

#include "runtime/types.h"

namespace quirk {

// Chases `plyr` (position and rotation) while the pointer is held anywhere.
class followp : public Behaviour {
  public:
    ObjectRef plyr;        // the object to chase
    float mindistance = 1; // the distance at which the chase runs at its nominal rate
    float dis = 0;         // the distance measured this frame
    float speed = 1;       // rate factor
    bool go = false;       // the pointer is being held
    void frame() override;
    static void describe(Fields<followp>& f);
};

// Stands at (x, y, -10) of the object named "Player", found once at started.
class followCam : public Behaviour {
  public:
    ObjectRef t; // the followed object
    void started() override;
    void frame() override;
    static void describe(Fields<followCam>& f);
};

// Eases towards `player`'s x and y, keeping its own z.
class followCamXY : public Behaviour {
  public:
    ObjectRef player;
    float speed = 0.2f;
    void frame() override;
    static void describe(Fields<followCamXY>& f);
};

// Eases towards `player`'s y, keeping its own x and z.
class followYCam : public Behaviour {
  public:
    ObjectRef player;
    float speed = 0.2f;
    void frame() override;
    static void describe(Fields<followYCam>& f);
};

// Eases towards `maxY` above `player`'s y, keeping its own x and z.
class followYplus : public Behaviour {
  public:
    ObjectRef player;
    float speed = 0.2f;
    float maxY = 0; // height added to the followed y (below it when negative)
    void frame() override;
    static void describe(Fields<followYplus>& f);
};

} // namespace quirk
