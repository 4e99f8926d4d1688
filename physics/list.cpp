// Every behaviour of this folder, registered by name.
#include "app/game_types.h"
#include "physics/ropes.h"
#include "physics/spring_hover.h"
#include "physics/throw_me.h"
#include "physics/vehicles.h"
#include "runtime/types.h"

namespace quirk {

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
}

} // namespace quirk
