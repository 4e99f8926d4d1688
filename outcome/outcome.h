// A level ends once: the first of its outcomes to show, the win panel or a loss (the lose
// panel, or the "Try again!" card of a level that starts over), is its outcome, and no
// outcome of the other kind shows after it (no chime, no Well done! behind a lose panel,
// no lose panel or restart over a win). Every behaviour that ends a level shows its panel
// through showOutcome, and a level that starts itself over does it through tryAgain.
#pragma once

#include "runtime/types.h"

namespace quirk {

// The outcomes' names, as the frame of every level has them (siblings under the Canvas).
inline constexpr std::string_view kWinPanel = "WinPanel";
inline constexpr std::string_view kLosePanel = "LosePanel";
inline constexpr std::string_view kTryAgain = "TryAgain";

// Whether the level of `panel` has already ended the other way: `panel` is a win or a
// loss and a sibling outcome of the other kind shows.
bool outcomeTaken(const GameObject& panel);

// Shows `panel` unless the level has already ended the other way; any other object is
// simply shown. Returns whether it shows.
bool showOutcome(GameObject& panel);
inline bool showOutcome(const ObjectRef& panel) {
    return panel && showOutcome(*panel);
}

// Starts the level over, saying so first: shows the level's "Try again!" card `card`
// (its sound, then the reload, are the card's restartSoon), unless the level is won or
// the card already shows. A scene without a card starts over at once.
void tryAgain(const ObjectRef& card);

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
