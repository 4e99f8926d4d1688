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

    // Whether pairs a and b of the lists may share a screen: no word of one is a word of
    // the other, and they are not kept apart by the list's table (words that both fit one
    // partner: Soft fits Loud as well as Quiet does).
    bool canShareScreen(size_t a, size_t b) const;
    // The list's groups of first words whose pairs never share a screen.
    static const std::vector<std::vector<std::string>>& keptApart(const std::string& list);

  private:
    std::optional<std::string> level; // the chosen list's bytes; none when not chosen or found
    std::string chosen;               // the chosen list's name
};

} // namespace quirk
