// What every part of an object's physics (a collider or a rigid body, 2D or 3D) shares:
// its world re-syncs the object whenever the part joins or leaves the scene, is enabled
// or disabled, or its object is shown or hidden.
#pragma once

#include "runtime/scene.h"

namespace quirk {

class PhysicsPart : public Component {
  public:
    // Takes part in physics and queries: still in the scene, enabled, and the object
    // active in the scene.
    bool live() const { return !gone_ && enabled() && object().activeInScene(); }

    void setEnabled(bool on) override {
        if (on == enabled_)
            return;
        Component::setEnabled(on);
        resync();
    }
    void attached() override { resync(); }
    void detached() override {
        gone_ = true;
        resync();
    }
    void activeChanged(bool) override { resync(); }

  protected:
    // Asks the part's world to rebuild what it holds for the object.
    virtual void refreshWorld() = 0;

  private:
    void resync() {
        if (object().inScene())
            refreshWorld();
    }
    bool gone_ = false;
};

} // namespace quirk
