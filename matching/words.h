// The word-pair list of the matching scene "words": loads the list chosen under "file"
// and shuffles the rows of both columns, before any item starts.
#pragma once

#include "runtime/types.h"

#include <optional>
#include <string>
#include <vector>

namespace quirk {

// On the left column's root; its five children are the left items.
class words : public Behaviour {
  public:
    std::vector<std::string> op1; // first word of every pair, in line order
    std::vector<std::string> op2; // op2[i] is the partner of op1[i]
    ObjectRef g;                  // the right column's root
    static void describe(Fields<words>& f);

    void created() override;

  private:
    std::optional<std::string> level; // the chosen list's bytes; none when not chosen or found
};

} // namespace quirk
