// The window's game clock: game frames of a fixed length, whatever the display's rate
// and the machine's load (docs/frame.md).
#pragma once

#include <algorithm>

namespace quirk::window {

// Counts the game frames owed to the real time that has passed. Each picture the window
// shows tells it the seconds since the last one; it answers how many game frames of
// `step` seconds to run before that picture. A display faster than the game gets a game
// frame on some pictures only; a slow or loaded one gets several per picture, up to
// `maxPerPicture`: time beyond that is dropped, so that a stall slows the game down
// instead of making it jump.
class FixedClock {
  public:
    explicit FixedClock(double step = 1.0 / 60.0, int maxPerPicture = 4)
        : step_(step), max_(std::max(1, maxPerPicture)), owed_(step) {}

    double step() const { return step_; }
    int maxPerPicture() const { return max_; }

    // The first picture runs one game frame at once (the clock starts one frame owed).
    int advance(double elapsed) {
        owed_ += std::max(0.0, elapsed);
        // Pictures paced by a 60 Hz display come a little early or late by turns: a frame
        // almost due is run now and its lead is paid back from the next interval, so
        // such a display gets exactly one game frame per picture, never zero then two.
        const double due = step_ * (1.0 - kSlack);
        int n = 0;
        while (owed_ >= due && n < max_) {
            owed_ -= step_;
            ++n;
        }
        if (owed_ >= due)
            owed_ = 0; // behind by more than the cap: the rest is not made up
        return n;
    }

    // Seconds until the next game frame falls due (0 when one is due now).
    double untilNext() const { return std::max(0.0, step_ * (1.0 - kSlack) - owed_); }

  private:
    static constexpr double kSlack = 0.25; // a quarter of a frame (4 ms) of jitter
    double step_;
    int max_;
    double owed_;
};

} // namespace quirk::window
