// A level ends once: the first of its outcomes to show, the win panel or a loss (the lose
// panel, or the "Try again!" card of a level that starts over), is its outcome, and no
// outcome of the other kind shows after it (no chime, no Well done! behind a lose panel,
// no lose panel or restart over a win). Every behaviour that ends a level shows its panel
// through showOutcome, and a level that starts itself over does it through tryAgain.
//
// A win is seen before it is rewarded: showOutcome holds the win panel back for
// kResultSeconds, while the level's result stays in sight (Pip out of the cup, the lamp
// lit, the lock open). From the moment of the win the level is won: no loss shows, and
// presses reach nothing of the level, until the panel pops up with its chime.
#pragma once

#include "runtime/types.h"

namespace quirk {

// The outcomes' names, as the frame of every level has them (siblings under the Canvas).
inline constexpr std::string_view kWinPanel = "WinPanel";
inline constexpr std::string_view kLosePanel = "LosePanel";
inline constexpr std::string_view kTryAgain = "TryAgain";

// How long a won level's result stays in sight before its win panel shows.
inline constexpr float kResultSeconds = 1.0f;

// Whether the level of `panel` has already ended the other way: `panel` is a win or a
// loss and a sibling outcome of the other kind shows, or a loss and the level is won
// (its win panel on its way).
bool outcomeTaken(const GameObject& panel);

// Shows `panel` unless the level has already ended the other way; any other object is
// simply shown. A win panel shows kResultSeconds later (see winHold). Returns whether it
// shows or is on its way.
bool showOutcome(GameObject& panel);
inline bool showOutcome(const ObjectRef& panel) {
    return panel && showOutcome(*panel);
}

// Starts the level over, saying so first: shows the level's "Try again!" card `card`
// (its sound, then the reload, are the card's restartSoon), unless the level is won or
// the card already shows. A scene without a card starts over at once.
void tryAgain(const ObjectRef& card);

// Whether the win panel under `parent` is on its way: the level is won, its result in
// sight.
bool winOnItsWay(const GameObject& parent);

// The second between a win and its panel, kept by the win panel's parent (showOutcome
// adds it there): the panel shows when it is over, and until then a full-screen shield
// over the interface takes every press, so that nothing the player does undoes the win.
class winHold : public Behaviour {
  public:
    ObjectRef panel;      // the win panel on its way, or none
    ObjectRef shield;     // the press-taking cover while it is on its way
    bool holding = false; // a win panel is on its way
    void hold(GameObject& winPanel);
    Routine showLater();
    static void describe(Fields<winHold>& f);
};

// The "Try again!" card: when it shows (with its Pop's failure sound), the level loads
// again `seconds` later.
class restartSoon : public Behaviour {
  public:
    float seconds = 1.0f;
    void activated() override;
    Routine reloadLater();
    static void describe(Fields<restartSoon>& f);
};

} // namespace quirk
