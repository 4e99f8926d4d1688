// Pushers and shooters: a block that slides along its own axis until it sticks, a ball
// launched once that bounces at a fixed speed, a projectile and the gun that fires it,
// a gun that spins and settles, and the bird flock counted above height 5.
#pragma once

#include "runtime/types.h"

namespace quirk {

// Each tap (anywhere) sends the block along its own y axis, alternately + and -, 0.1
// units a frame, until it touches something: it sticks to (becomes a child of) what it
// touched; "Finish" wins after 1 s, "Respawn" restarts the level. Taps are ignored while
// it moves and once the win panel shows. Children: 0 the look for -y, 1 for +y.
class pushMe : public Behaviour {
  public:
    ObjectRef winPanl;
    ObjectRef again;   // the "Try again!" card, shown before the level starts over
    bool go = true;    // at rest: the next tap moves it
    bool push = false; // direction of the next or current move: true = +y
    void started() override;
    void frame() override;
    void contactBegan(const Contact2D& contact) override;
    Routine showWinPanl();
    static void describe(Fields<pushMe>& f);
};

// A tap launches the ball once, up and to the right at speed `spd`; it leaves every
// contact at that speed with its bounce sound. "Finish" wins (and removes the ball),
// "Respawn" restarts the level.
class bullet1 : public Behaviour {
  public:
    ObjectRef winPanl;
    ObjectRef again;   // the "Try again!" card, shown before the level starts over
    float spd = 3.6f;  // launch and bounce speed, units per second
    bool gogo = false; // launched
    void started() override;
    void pressed() override;
    void contactBegan(const Contact2D& contact) override;
    static void describe(Fields<bullet1>& f);
};

// A projectile: each time it is shown it starts again at `startPos`, 0.9 faster than
// the last shot (while below 20); it flies up along its own y axis and hides at height
// 3.85 or when it meets an object tagged "Player".
class bullet2 : public Behaviour {
  public:
    ObjectRef startPos;
    float speed = 0; // units per second
    void started() override;
    void activated() override;
    void frame() override;
    void overlapBegan(Collider2D& other) override;
    static void describe(Fields<bullet2>& f);
};

// Follows the pointer sideways and fires its projectile (shows `bullet1`) on every
// release of the pointer.
class gun2 : public Behaviour {
  public:
    ObjectRef bullet1; // the projectile object (it carries bullet2)
    bool gogo = true;  // following the pointer
    void started() override;
    void frame() override;
    static void describe(Fields<gun2>& f);
};

// Waits while `coinKlektr` shows, then slides to its spot, flips, spins wildly for 2 s
// and settles at 75 degrees, where a press on it hides child 0.
class gun1 : public Behaviour {
  public:
    ObjectRef coinKlektr;    // while active in the scene the gun waits
    bool go = false;         // arrived at its spot
    bool rotRandom = false;  // spinning
    bool ug1 = false;        // the stop routine has been started
    float plusSpd = 0.0001f; // spin step in degrees, doubled every spinning frame
    // The largest spin step. Doubling from 0.0001 every frame for 2 s stays far below
    // it at 60 frames a second (about 1.3e32 degrees), but would overflow to infinity
    // above about 70 frames a second; the step holds here instead.
    static constexpr float kMaxSpin = 1.0e36f;
    void started() override;
    void frame() override;
    void pressed() override;
    Routine StopRot();
    static void describe(Fields<gun1>& f);
};

// A bird perched while `gun` shows; once the gun has gone it flies, wings beating every
// second frame, towards a random point at height 10. Counts itself in `count` above
// height 5: once perched, every second frame flying.
class bird : public Behaviour {
  public:
    ObjectRef gun;
    bool gogo = false;    // flying
    bool go = false;      // wing phase, and the guard of the count
    uint8_t bt = 0;       // frames of the wing beat
    Vec3 pos{0};          // destination
    static uint8_t count; // times a bird was counted above height 5; wraps at 256
    void started() override;
    void frame() override;
    static void describe(Fields<bird>& f);
};

// The bird level's win rule: shows the win panel once bird::count reaches 7.
class winBird : public Behaviour {
  public:
    ObjectRef winPanl;
    bool go = false; // the win has been shown
    void started() override;
    void frame() override;
    static void describe(Fields<winBird>& f);
};

} // namespace quirk
