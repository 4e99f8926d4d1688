/*
 * Numbers the level buttons, colours the reached ones and opens a level on a press. The label text
 * links these steps, being both the key read for progress and the scene loaded: a button labelled
 * "5" reads key "5" and opens scene "5".
 */
#include "shell/level_select.h"

#include "runtime/components.h"
#include "runtime/game.h"

namespace quirk {

namespace {
// The UI text on an object's child 0, or null.
Text* labelOf(const GameObject& o) {
    GameObject* c = o.child(0);
    return c ? c->get<Text>() : nullptr;
}
} // namespace

void nameGenerator::created() {
    GameObject& grid = gameObject();
    for (size_t i = 0; i < grid.childCount(); ++i) {
        Text* label = labelOf(*grid.child(i));
        // Numbering stops at the first child without a label, so later buttons keep their text.
        if (!label)
            return;
        label->text = std::to_string(i + 1);
        label->fontSize = 50;
    }
}

void ButtonRa::started() {
    if (!onOwnClick(*this, &ButtonRa::clicked))
        return;
    Text* label = labelOf(gameObject());
    if (!label)
        return;
    if (game().getInt(label->text) != 1)
        return;
    auto* image = gameObject().get<Image>();
    if (!image)
        return;
    image->color = colours::cyan;
}

void ButtonRa::clicked() {
    Text* label = labelOf(gameObject());
    if (!label)
        return;
    game().loadScene(label->text);
}

void reachedStar::lateFrame() {
    auto* image = gameObject().get<Image>();
    if (!image || !mark || mark->activeSelf())
        return;
    // The colour is the signal from ButtonRa::started, so both places must use the same cyan.
    if (image->color == colours::cyan)
        mark->setActive(true);
}

void reachedStar::describe(Fields<reachedStar>& f) {
    f.field("mark", &reachedStar::mark);
}

} // namespace quirk
