// The pointer (touch or primary mouse button) and the back key, as one frame sees them.
#pragma once

#include "runtime/math.h"

#include <string>
#include <vector>

namespace quirk {

class Input {
  public:
    // Screen position in pixels of the logical screen, origin bottom left, y up.
    Vec2 pointer() const { return pointer_; }
    bool pressedThisFrame() const { return pressed_; }
    bool releasedThisFrame() const { return released_; }
    bool held() const { return held_; }
    bool backPressed() const { return back_; }

    // Fed by the backend (window events or the input script) before the frame runs.
    void press(Vec2 at) {
        pointer_ = at;
        pressed_ = true;
        held_ = true;
    }
    void move(Vec2 to) { pointer_ = to; }
    void release() {
        if (held_)
            released_ = true;
        held_ = false;
    }
    void back() { back_ = true; }
    // Clears the this-frame flags at the end of a frame.
    void endFrame() { pressed_ = released_ = back_ = false; }

  private:
    Vec2 pointer_{0};
    bool pressed_ = false;
    bool released_ = false;
    bool held_ = false;
    bool back_ = false;
};

// One line of an input script.
struct InputEvent {
    enum class Kind { press, move, release, pressOn, tapOn, back };
    uint64_t frame = 0;
    Kind kind = Kind::press;
    Vec2 at{0};
    std::string path;
    int line = 0;
};

// Parses an input script; on a bad line returns false with `error` naming the line.
bool parseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error);

} // namespace quirk
