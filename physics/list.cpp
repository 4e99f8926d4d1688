// Every behaviour of this folder, registered by name.
#include "physics/jumpers.h"
#include "physics/register.h"
#include "physics/ropes.h"
#include "physics/shooters.h"
#include "physics/spring_hover.h"
#include "physics/throw_me.h"
#include "physics/vehicles.h"
#include "runtime/types.h"

namespace quirk {

// Adds each behaviour type to the registry under a string spelled exactly like its class name. The
// string is separate text that the compiler does not tie to the class, so renaming a class means
// editing both, and a new behaviour needs its header included above too.
void registerPhysics(TypeRegistry& r) {
    r.add<throwMe>("throwMe");
    r.add<six>("six");
    r.add<car1>("car1");
    r.add<gadi1>("gadi1");
    r.add<cam1>("cam1");
    r.add<mov>("mov");
    r.add<mov1>("mov1");
    r.add<rot1>("rot1");
    r.add<dori>("dori");
    r.add<Connector>("Connector");
    r.add<dolr1>("dolr1");
    r.add<ring1>("ring1");
    r.add<duet>("duet");
    r.add<jumpMe>("jumpMe");
    r.add<jump1>("jump1");
    r.add<ContinueJump>("ContinueJump");
    r.add<pushMe>("pushMe");
    r.add<bullet1>("bullet1");
    r.add<bullet2>("bullet2");
    r.add<gun2>("gun2");
    r.add<gun1>("gun1");
    r.add<bird>("bird");
    r.add<winBird>("winBird");
}

} // namespace quirk
