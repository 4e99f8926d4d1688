// Contact and timer rules: show an object on a tagged contact (at once, or once a
// lasting contact has outrun a 100-frame countdown), remove an object on a tagged
// contact or after some seconds, judge a level by where the centre of four objects
// goes, and a timer bar that wins when full.
#pragma once

#include "runtime/types.h"

namespace quirk {

// Shows `second` when a contact with a `tagRa` object begins, unless `first` shows.
class col : public Behaviour {
  public:
    ObjectRef first, second;
    std::string tagRa;
    void contactBegan(const Contact2D& contact) override;
    static void describe(Fields<col>& f);
};

// The first lasting contact with a `tagRa` object starts a countdown of 100 frames;
// after it, any lasting `tagRa` contact shows `second`, unless `first` shows.
class colStay : public Behaviour {
  public:
    ObjectRef first, second;
    std::string tagRa;
    bool gogo = false;  // the countdown is running
    bool gogo1 = false; // the countdown has run out
    uint8_t bt = 0;     // frames counted
    void started() override;
    void frame() override;
    void contactStayed(const Contact2D& contact) override;
    static void describe(Fields<colStay>& f);
};

// Removes its object when it touches an object tagged `tagRa`.
class delOnCol : public Behaviour {
  public:
    std::string tagRa;
    void contactBegan(const Contact2D& contact) override;
    static void describe(Fields<delOnCol>& f);
};

// Removes its object `seconds` seconds after its first frame.
class delMi : public Behaviour {
  public:
    int32_t seconds = 0;
    void frame() override;
    static void describe(Fields<delMi>& f);
};

// Keeps its object at the centre of g1..g4 (z = 0); overlapping a "Finish" area wins
// after 1 s, a "Respawn" area loses after 0.15 s, each unless the other panel shows.
class PlayerMiddle : public Behaviour {
  public:
    ObjectRef g1, g2, g3, g4;
    ObjectRef winPanl, losePanl;
    void frame() override;
    void overlapBegan(Collider2D& other) override;
    Routine showWinPanl();
    Routine showLosePanl();
    static void describe(Fields<PlayerMiddle>& f);
};

// A timer bar on the object's image, filled by a random amount each frame; shows the
// win panel every frame once it is full.
class timr : public Behaviour {
  public:
    float fillAmount = 0;
    ObjectRef winPanl;
    void started() override;
    void frame() override;
    static void describe(Fields<timr>& f);
};

} // namespace quirk
