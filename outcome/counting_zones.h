// Counting zones: areas that count what leaves or arrives, the rule that judges a level
// by two such areas, a bubble popped by taps into progress marks, and boxes that count
// themselves away on their first contact.
#pragma once

#include "runtime/types.h"

namespace quirk {

class Text;

// A 2D trigger area that counts the colliders leaving it.
class EntryCounter : public Behaviour {
  public:
    uint8_t Count = 0; // exits counted; wraps from 255 to 0
    void started() override;
    void overlapEnded(Collider2D& other) override;
    static void describe(Fields<EntryCounter>& f);
};

// A 2D trigger area that counts the colliders arriving in it, in the step they arrive.
class ArrivalCounter : public Behaviour {
  public:
    uint8_t Count = 0; // arrivals counted; wraps from 255 to 0
    void started() override;
    void overlapBegan(Collider2D& other) override;
    static void describe(Fields<ArrivalCounter>& f);
};

// Once the area on child 0 has counted maxCount exits, waits 3 s and judges the level by
// the count of the area on child 1: at most minCount wins.
class result1 : public Behaviour {
  public:
    ObjectRef winPanl, losePanl;
    int32_t maxCount = 0;
    int32_t minCount = 0;
    bool waitingHelp = false; // the judgement has been started
    void started() override;
    void frame() override;
    Routine showWinPanel();
    static void describe(Fields<result1>& f);
};

// Answers every arrival in the area `rings` (an ArrivalCounter) in the frame it comes: the
// mark on the area shows for markSeconds (its sound plays as it shows), the next of the
// lights under `lights` lights up, and the goal-th count wins. The first arrival in the
// area `wakes` loses at once.
class tally : public Behaviour {
  public:
    ObjectRef winPanl, losePanl;
    ObjectRef rings, wakes;
    ObjectRef mark;   // shown a moment at each count
    ObjectRef lights; // one child a count, drawn faint until lit
    int32_t goal = 3;
    int32_t counted = 0; // counts answered so far
    float markSeconds = 0.5f;
    void started() override;
    void frame() override;
    Routine showMark();
    static void describe(Fields<tally>& f);
};

// A 3D trigger area counting arrivals into two texts until the win panel shows.
class coinsCollector : public Behaviour {
  public:
    ObjectRef winPanl;
    Ref<Text> txt;      // the bare count
    Ref<Text> txtFinal; // the labelled count
    int32_t counter = 0;
    void started() override;
    void overlapBegan3D(Collider3D& other) override;
    static void describe(Fields<coinsCollector>& f);
};

// A bubble that grows with each press and, big enough, pops into the next of the five
// marks under coinCollector; the fifth pop removes it.
class bbl1 : public Behaviour {
  public:
    ObjectRef coinCollector; // children 0 to 4: the progress marks
    float scl = 0.3f;
    bool gogo = false; // a pop is due on the next frame
    void started() override;
    void frame() override;
    void pressed() override;
    static void describe(Fields<bbl1>& f);
};

// A box placed at random that disappears on its first contact, counting itself.
class deleteBox : public Behaviour {
  public:
    static inline int32_t count = 0; // boxes removed, shared by all boxes
    void started() override;
    void contactBegan(const Contact2D& contact) override;
    static void describe(Fields<deleteBox>& f);

  private:
    bool removed_ = false; // counted once, however many contacts its last frame brings
};

} // namespace quirk
