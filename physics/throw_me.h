// The throwing level's ball: a tap throws it on an arc that ends at the target after a
// random flight time; arriving there puts it back at a fresh spawn point.
#pragma once

#include "runtime/types.h"

namespace quirk {

class throwMe : public Behaviour {
  public:
    ObjectRef target; // the aim point; overlapping it puts the ball back
    float y = 0;      // world height of the spawn points (on the line z = -3)
    bool b = false;   // a throw is under way: presses are ignored
    bool fir = false; // the visible body (child 0) is spinning
    Vec3 spd{0};      // the spin, degrees per frame about the body's own x, y, z

    void started() override;
    void frame() override;
    void pressed() override;
    void overlapBegan3D(Collider3D& other) override;

    // The launch velocity that carries a body from origin to target in `time` seconds
    // under the world's 3D gravity, without drag. Reads nothing of the ball.
    Vec3 CalculateVelocity(Vec3 target, Vec3 origin, float time) const;
    Routine throwAgain();

    static void describe(Fields<throwMe>& f);

  private:
    void placeAtSpawn();
};

} // namespace quirk
