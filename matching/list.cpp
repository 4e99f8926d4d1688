// Every behaviour of this folder, registered by name.
#include "matching/pair_match.h"
#include "matching/picture_match.h"
#include "matching/picture_names.h"
#include "matching/register.h"
#include "matching/words.h"
#include "runtime/types.h"

namespace quirk {

// Each string equals its class name but is typed by hand, so renaming a class does not change it.
// A new behaviour needs its own add call here.
void registerMatching(TypeRegistry& r) {
    r.add<words>("words");
    r.add<leftSide>("leftSide");
    r.add<rightSide>("rightSide");
    r.add<isWin>("isWin");
    r.add<myChildrenName1>("myChildrenName1");
    r.add<myNameIs>("myNameIs");
    r.add<rescue>("rescue");
    r.add<picture>("picture");
    r.add<myText>("myText");
}

} // namespace quirk
