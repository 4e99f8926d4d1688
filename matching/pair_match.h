// Pair matching by drawn line: the player drags a red line from an item of one column
// to its partner in the other. Five matches win the scene.
#pragma once

#include "runtime/components.h"
#include "runtime/types.h"

#include <optional>

namespace quirk {

class words;

// A left item: places itself and its partner on their rows, gives both their words, and
// runs a drag that starts here.
class leftSide : public Behaviour {
  public:
    Colour c = colours::white;  // the finished line and the marks of a matched pair
    Colour cc = colours::white; // tint of both items' own sprites once matched
    Ref<Text> myText;           // this item's label
    ObjectRef rightWala;        // the partner: one right item
    Ref<Text> rightText;        // the partner's label
    bool canDrawLine = false;   // a drag that began here is in progress
    Vec3 myStartPos{0};         // rest position, recorded at started
    bool shakeMe = false;       // the item is shaking
    Ref<LineRenderer> l;        // the own line renderer
    static void describe(Fields<leftSide>& f);

    void started() override;
    void frame() override;
    void pressed() override;
    void released() override;
    Routine shakeMera();

  private:
    bool match(); // false when level data is missing (the frame stops there)
    size_t avoidShownWords(const words& list, size_t k);
    std::optional<size_t> drawn; // the pair this item shows, once drawn
};

// A right item: the mirror of leftSide; its partner's leftSide places it and sets its label.
class rightSide : public Behaviour {
  public:
    Colour c = colours::white;
    Colour cc = colours::white;
    ObjectRef leftWala;       // the partner: one left item
    bool canDrawLine = false; // a drag that began here is in progress
    bool shakeMe = false;
    Vec3 myStartPos{0}; // rest position, written by the partner's leftSide at its started
    Ref<LineRenderer> l;
    static void describe(Fields<rightSide>& f);

    void started() override;
    void frame() override;
    void pressed() override;
    void released() override;
    Routine shakeMera();

  private:
    bool match(); // false when level data is missing (the frame stops there)
};

// Counts the matches of the scene and, at five, records the scene as solved and shows
// the win panel three seconds later.
class isWin : public Behaviour {
  public:
    ObjectRef winPanl;
    static inline int count = 0; // matches made in the current scene; reset at started
    bool go = false;             // the win has been handled
    static void describe(Fields<isWin>& f);

    void started() override;
    void frame() override;
    Routine showWinPanl();
};

} // namespace quirk
