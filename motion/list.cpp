// Every behaviour of this folder, registered by name.
#include "motion/followers.h"
#include "motion/movers.h"
#include "motion/register.h"
#include "motion/rotators.h"
#include "runtime/types.h"

namespace quirk {

void registerMotion(TypeRegistry& r) {
    r.add<followp>("followp");
    r.add<followCam>("followCam");
    r.add<followCamXY>("followCamXY");
    r.add<followYCam>("followYCam");
    r.add<followYplus>("followYplus");
    r.add<rot>("rot");
    r.add<rott>("rott");
    // The word `class` makes the name mean the type even where a function of the same name is
    // visible, since such a lookup ignores anything that is not a type. The entry for `move` below
    // relies on the same rule.
    r.add<class rotateTowards>("rotateTowards");
    r.add<JustRotateIt>("JustRotateIt");
    r.add<zRot>("zRot");
    r.add<class move>("move");
    r.add<moveInForward>("moveInForward");
    r.add<box1>("box1");
    r.add<alldn>("alldn");
    r.add<comeRound>("comeRound");
    r.add<adjustY>("adjustY");
}

} // namespace quirk
