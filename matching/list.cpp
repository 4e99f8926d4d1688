// Every behaviour of this folder, registered by name.
#include "app/game_types.h"
#include "matching/pair_match.h"
#include "matching/words.h"
#include "runtime/types.h"

namespace quirk {

void registerMatching(TypeRegistry& r) {
    r.add<words>("words");
    r.add<leftSide>("leftSide");
    r.add<rightSide>("rightSide");
    r.add<isWin>("isWin");
}

} // namespace quirk
