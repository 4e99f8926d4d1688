// A body held above the ground by invisible springs: each spring point looks straight
// down and, where the ground is near, pushes up at that point, harder the nearer it is.
#pragma once

#include "runtime/types.h"

#include <vector>

namespace quirk {

class Rigidbody3D;

class six : public Behaviour {
  public:
    std::vector<ObjectRef> springs; // the spring points (children of the body), in order
    Ref<Rigidbody3D> rb;            // the body held up
    ObjectRef CM;                   // its local position becomes the centre of mass

    void started() override;
    void frame() override;
    static void describe(Fields<six>& f);

    static constexpr float kReach = 1.1f; // how far down a spring looks, world units
};

} // namespace quirk
