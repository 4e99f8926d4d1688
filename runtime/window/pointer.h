// From window events to the game's one pointer: where the logical screen sits in the
// window, and the pointer's presses and releases frame by frame.
#pragma once

#include "runtime/input.h"

#include <algorithm>
#include <cstdint>

namespace quirk::window {

// Where the logical screen sits in the window's drawable pixels: scaled to fit, centred,
// with bars where the window's shape differs.
struct Letterbox {
    float scale = 1, x = 0, y = 0; // drawable pixels per screen pixel; the screen's top left
    int screenW = 1080, screenH = 1920;

    void fit(int outW, int outH) {
        scale = std::min(float(outW) / float(screenW), float(outH) / float(screenH));
        x = (float(outW) - float(screenW) * scale) * 0.5f;
        y = (float(outH) - float(screenH) * scale) * 0.5f;
    }
    // A drawable pixel (y down) to the logical screen (origin bottom left, y up), clamped
    // to the screen: a press in a bar lands on the nearest edge.
    Vec2 toScreen(float px, float py) const {
        const float lx = std::clamp((px - x) / scale, 0.0f, float(screenW));
        const float ly = std::clamp((py - y) / scale, 0.0f, float(screenH));
        return {lx, float(screenH) - ly};
    }
};

// Pointer events of one frame, as the window reports them. The frame of a press sees the
// pointer where it was pressed: moves and a release that arrive in the same frame (a fast
// click) wait for the next frame, so that every click is seen pressed for one frame.
struct PointerFeed {
    bool fingerDown = false; // a touch holds the pointer
    int64_t finger = 0;      // which finger
    bool releaseOwed = false;
    bool moveOwed = false;
    Vec2 movedTo{0};

    // Before the frame's events.
    void beginFrame(Input& in) {
        if (moveOwed)
            in.move(movedTo);
        if (releaseOwed)
            in.release();
        moveOwed = releaseOwed = false;
    }
    void press(Input& in, Vec2 at) { in.press(at); }
    void move(Input& in, Vec2 to) {
        if (in.pressedThisFrame()) {
            moveOwed = true;
            movedTo = to;
        } else {
            in.move(to);
        }
    }
    void release(Input& in) {
        if (in.pressedThisFrame())
            releaseOwed = true;
        else
            in.release();
    }
};

} // namespace quirk::window
