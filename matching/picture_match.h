// Word-to-picture matching: the player draws a line from a picture to the word that
// names it, or back. A match is judged by equal object names.
#pragma once

#include "runtime/components.h"
#include "runtime/types.h"

namespace quirk {

// On each picture (left column).
class picture : public Behaviour {
  public:
    bool DoneWithMe = false;  // matched by a word item: presses do nothing
    bool shakeCamera = false; // the item is shaking
    bool jodlaKa = false;     // this item made a match itself (the finished line is its own)
    bool canDrawLine = false; // the line follows the pointer
    bool amiChose = false;    // pressed and held: the item under the pointer is judged
    Vec3 myStartPos{0};       // rest position, recorded at started
    Ref<LineRenderer> l;      // the own line renderer
    static void describe(Fields<picture>& f);

    void started() override;
    void frame() override;
    void pressed() override;
    void released() override;
    Routine shakeCameraBa();
};

// On each word item (right column); shows the item's name as its label.
class myText : public Behaviour {
  public:
    Ref<Text> T; // the item's label
    bool DoneWithMe = false;
    bool shakeCamera = false;
    bool jodlaKa = false;
    bool canDrawLine = false;
    bool amiChose = false;
    Vec3 myStartPos{0};
    Ref<LineRenderer> l;
    static void describe(Fields<myText>& f);

    void started() override;
    void frame() override;
    void pressed() override;
    void released() override;
    Routine shakeCameraBa();
};

} // namespace quirk
