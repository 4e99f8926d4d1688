// The other-games panel: each opening shows one group of four entries drawn at random
// from ten; an entry opens its web address in the system browser.
#pragma once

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

// On an entry: a press opens `url`.
class openUrl : public Behaviour {
  public:
    std::string url; // the web address of the entry
    void started() override;
    void clk();
    static void describe(Fields<openUrl>& f);
};

} // namespace quirk
