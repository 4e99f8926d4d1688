/*
 * Adds the runtime's component types to a registry, each under the name given as a string; the 2D
 * and 3D physics types come from registration functions of their own, called at the end.
 */
#include "runtime/runtime_types.h"

#include "runtime/components.h"
#include "runtime/event_receiver.h"
#include "runtime/physics2d.h"
#include "runtime/physics3d.h"
#include "runtime/pop.h"

namespace quirk {

void registerRuntimeTypes(TypeRegistry& r) {
    r.add<Camera>("Camera");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<LineRenderer>("LineRenderer");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<AudioSource>("AudioSource");
    r.add<Canvas>("Canvas");
    r.add<Text>("Text");
    r.add<Image>("Image");
    r.add<Button>("Button");
    r.add<Pop>("Pop");
    r.add<EventReceiver>("EventReceiver");
    registerPhysics2DTypes(r);
    registerPhysics3DTypes(r);
}

} // namespace quirk
