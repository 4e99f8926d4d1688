// The other-games panel: each opening shows one group of four entries drawn at random
// from ten; an entry opens its web address in the system browser.
#pragma once

#include "runtime/components.h"
#include "runtime/types.h"

#include <cstdint>
#include <string>

namespace quirk {

// On the panel. Children 1..40 are the entries, group k being children 4k-3..4k.
class games : public Behaviour {
  public:
    uint8_t bt = 0; // the group drawn at the last opening, 1 to 10
    void activated() override;
    void deactivated() override;
    static void describe(Fields<games>& f);
};

// On an entry: a press asks the grown-ups' gate to open `url`. Without a gate nothing
// leaves the game.
class openUrl : public Behaviour {
  public:
    std::string url; // the web address of the entry
    ObjectRef gate;  // the object carrying the grown-ups' gate
    void started() override;
    void clk();
    static void describe(Fields<openUrl>& f);
};

// The grown-ups' gate in front of every web address: it asks for three numbers written
// in words ("Tap seven, two, five") on a pad of numerals, which a child who cannot read
// yet cannot follow and a child tapping at random passes once in 729 tries; a wrong
// answer closes the gate. Child 0 is the gate's panel, hidden until an address is asked for.
class grownUps : public Behaviour {
  public:
    Ref<Text> question; // the instruction, its numbers in words
    Ref<Text> entered;  // the numbers tapped so far
    std::string url;    // the address waiting for the gate
    std::string answer; // the numbers to tap, as digits; empty while nothing waits
    std::string tapped; // the numbers tapped so far, as digits
    static constexpr int digits = 3;
    void deactivated() override;
    void ask(const std::string& address); // shows a fresh question for `address`
    void key(int digit);                  // bound: a number of the pad
    void close();                         // bound: back to the game, nothing opened
    static void describe(Fields<grownUps>& f);

  private:
    void showEntered();
};

} // namespace quirk
