#include "runtime/ui_pointer.h"

#include "runtime/components.h"
#include "runtime/game.h"

namespace quirk {

namespace {
// How far, in screen pixels, a finger may slide and still tap.
constexpr float kTapSlop = 24.0f;
} // namespace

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

    void pointerPressed(Vec2 at) override {
        GameObject* target = resolve(pressTarget_);
        if (target && !target->activeInScene())
            target = nullptr; // hidden by a world press in this frame
        pressTarget_ = target ? target->id() : ObjectId{};
        if (!target)
            return;
        if (auto* b = target->get<Button>(); b && b->enabled() && b->interactable)
            b->pressedLook_ = true;
        pressedAt_ = at;
        targetAt_ = Vec2(target->transform().position());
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
        // An element carried along by the finger (dragged, not tapped) is under it at the
        // release wherever it was let go: that is a drop, not a click.
        const bool carried = glm::length(at - pressedAt_) > kTapSlop &&
                             glm::length(Vec2(target->transform().position()) - targetAt_) > kTapSlop;
        GameObject* under = ui::pressTarget(ui::hitTest(at));
        if (button && !carried && under == target && target->activeInScene() && button->enabled() &&
            button->interactable)
            button->click();
    }

    void sceneLoaded() override { pressTarget_ = {}; }
    unsigned takes() const override { return pointer | loads; }

  private:
    ObjectId pressTarget_; // the element pressed
    Vec2 pressedAt_{};     // where the press landed
    Vec2 targetAt_{};      // where the pressed element stood then
};

std::unique_ptr<System> makeUiPointer() {
    return std::make_unique<UiPointer>();
}

} // namespace quirk
