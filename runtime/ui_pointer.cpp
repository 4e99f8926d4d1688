#include "runtime/ui_pointer.h"

#include "runtime/components.h"
#include "runtime/game.h"

namespace quirk {

class UiPointer : public System {
  public:
    // The element under the press is the one there when the finger lands: a panel that a
    // world object's pressed hook shows in the same frame is not pressed by that touch
    // (nor clicked by its release).
    void pointerLanding(Vec2 at) override {
        GameObject* target = ui::pressTarget(ui::hitTest(at));
        pressTarget_ = target ? target->id() : ObjectId{};
    }

    bool coversWorld(Vec2 at) override { return ui::hitTest(at) != nullptr; }

    void pointerPressed(Vec2) override {
        GameObject* target = resolve(pressTarget_);
        if (target && !target->activeInScene())
            target = nullptr; // hidden by a world press in this frame
        pressTarget_ = target ? target->id() : ObjectId{};
        if (!target)
            return;
        if (auto* b = target->get<Button>(); b && b->enabled() && b->interactable)
            b->pressedLook_ = true;
        Lifecycle::current().sendHook(target, hook::pointerDown, &Behaviour::pointerDown);
    }

    void pointerReleased(Vec2 at) override {
        GameObject* target = resolve(pressTarget_);
        pressTarget_ = {};
        if (!target)
            return;
        auto* button = target->get<Button>();
        if (button)
            button->pressedLook_ = false;
        Lifecycle::current().sendHook(target, hook::pointerUp, &Behaviour::pointerUp);
        GameObject* under = ui::pressTarget(ui::hitTest(at));
        if (button && under == target && target->activeInScene() && button->enabled() && button->interactable)
            button->click();
    }

    void sceneLoaded() override { pressTarget_ = {}; }
    unsigned takes() const override { return pointer | loads; }

  private:
    ObjectId pressTarget_; // the element pressed
};

std::unique_ptr<System> makeUiPointer() {
    return std::make_unique<UiPointer>();
}

} // namespace quirk
