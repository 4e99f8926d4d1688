// Counting levels: a number display changed by plus and minus, judged by OK.
// The display's text is the one place the entered number lives.
#pragma once

#include "runtime/components.h"
#include "runtime/types.h"

namespace quirk {

// Button: one more on the display.
class plus : public Behaviour {
  public:
    Ref<Text> no_of_balls; // the number display
    int32_t i = 0;         // the value it last wrote; never read back
    void started() override;
    void clk();
    static void describe(Fields<plus>& f);
};

// Button: one less on the display.
class minus : public Behaviour {
  public:
    Ref<Text> no_of_balls; // the number display
    int32_t i = 0;         // the value it last wrote; never read back
    void started() override;
    void clk();
    static void describe(Fields<minus>& f);
};

// Button: shows the win panel when the display reads exactly `answer`, else the cross.
class ok : public Behaviour {
  public:
    std::string answer; // the expected text of the display, compared exactly
    ObjectRef winPanl;
    ObjectRef loseCross;   // the wrong-answer cross
    Ref<Text> no_of_balls; // the number display
    void started() override;
    void clk();
    static void describe(Fields<ok>& f);
};

} // namespace quirk
