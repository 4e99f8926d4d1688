// Ropes and links: a rope end dragged with its grab offset, a link stretched between two
// points, an item carried to a receiver, a hanging item that falls free, and a steered
// head that reveals hidden objects and wins by the number of boxes removed.
#pragma once

#include "runtime/types.h"

#include <vector>

namespace quirk {

// A rope end the player drags; a line runs from it to its anchor, and a hazard loses.
class dori : public Behaviour {
  public:
    ObjectRef losePanl;
    ObjectRef target;    // the anchor: the far end of the rope
    Vec3 screenPoint{0}; // the end's screen position at the press (z: depth)
    Vec3 offset{0};      // world offset from the pointer to the end at the press
    void frame() override;
    void pressed() override;
    void dragged() override;
    void contactBegan(const Contact2D& contact) override;
    Routine showLosePanl();
    static void describe(Fields<dori>& f);
};

// A link drawn along its own y, stretched and turned between two points every frame;
// a hazard entering it loses.
class Connector : public Behaviour {
  public:
    ObjectRef losePanl;
    ObjectRef start, end; // the link's two ends (their transforms)
    float factor = 1;     // local y scale per world unit of length
    void started() override;
    void frame() override;
    void overlapBegan(Collider2D& other) override;
    void SetPos(Vec3 startPosition, Vec3 endPosition);
    Routine showLosePanl();
    static void describe(Fields<Connector>& f);
};

// An item carried under the finger; near enough to its receiver it disappears (and
// `given`, the receiver's own copy of it, shows in the same frame). It can be
// picked up once its child 4 shows (or something else enables its box collider).
class dolr1 : public Behaviour {
  public:
    ObjectRef dukandar; // the receiver
    ObjectRef given;    // shown in the item's place when the receiver takes it, or none
    bool gogo = false;  // held under the pointer
    void started() override;
    void frame() override;
    void pressed() override;
    void released() override;
    static void describe(Fields<dolr1>& f);
};

// A hanging item that falls free when anything enters its trigger: it leaves its parent,
// hides its child 0 and enables its box collider.
class ring1 : public Behaviour {
  public:
    void overlapBegan(Collider2D& other) override;
    static void describe(Fields<ring1>&) {}
};

// A head that faces the finger and moves forward while it is held. Every contact reveals
// the next hidden object; removing exactly maxCount boxes wins; the finish restarts.
class duet : public Behaviour {
  public:
    ObjectRef winPanl;
    ObjectRef again; // the "Try again!" card, shown before the level starts over
    int32_t maxCount = 0;
    float speed = 0;             // world units per second while held
    std::vector<ObjectRef> lonn; // hidden objects, in the order they are revealed
    uint8_t count = 0;           // objects of lonn revealed
    bool go = false;             // the pointer is held
    void started() override;
    void frame() override;
    void contactBegan(const Contact2D& contact) override;
    void faceMouse();
    static void describe(Fields<duet>& f);

  private:
    // The pointer rests where a press on the interface left it: the goat keeps looking
    // where it looked until the pointer moves again or presses in the play.
    bool pointerOnInterface_ = false;
    Vec2 lastPointer_{0.0f};
};

} // namespace quirk
