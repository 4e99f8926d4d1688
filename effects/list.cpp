// Every behaviour of this folder, registered by name.
#include "effects/ambient.h"
#include "effects/colours.h"
#include "effects/cross.h"
#include "effects/register.h"
#include "runtime/types.h"

namespace quirk {

void registerEffects(TypeRegistry& r) {
    r.add<cross>("cross");
    r.add<myColor>("myColor");
    r.add<changeMyColor>("changeMyColor");
    r.add<chngClr>("chngClr");
    r.add<aankhe>("aankhe");
    r.add<bxDole>("bxDole");
    r.add<candl>("candl");
    r.add<winCup>("winCup");
}

} // namespace quirk
