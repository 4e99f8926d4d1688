/*
 * Decides which outcome a level gets and when its panel appears. showOutcome asks outcomeTaken
 * whether the other kind came first, then either switches the panel on or hands a win to a winHold
 * on the panel's parent. The hold's flag counts as a win before any panel is visible, which is how
 * losses are refused in between. Restarting goes through the same gate: tryAgain shows a card, and
 * the card's restartSoon reloads the scene.
 */
#include "outcome/outcome.h"

#include "runtime/components.h"
#include "runtime/game.h"

namespace quirk {

namespace {

enum class Kind { none, win, loss };

// The kind rests on the exact object name. A renamed panel becomes none, and is then shown at once
// with no check against its siblings.
Kind kindOf(std::string_view name) {
    if (name == kWinPanel)
        return Kind::win;
    if (name == kLosePanel || name == kTryAgain)
        return Kind::loss;
    return Kind::none;
}

} // namespace

bool winOnItsWay(const GameObject& parent) {
    const winHold* h = parent.get<winHold>();
    return h && h->holding;
}

bool outcomeTaken(const GameObject& panel) {
    const Kind own = kindOf(panel.name());
    const GameObject* parent = panel.parent();
    if (own == Kind::none || !parent)
        return false;
    // During the hold the win panel is still inactive, so the search of the siblings below would
    // miss it.
    if (own == Kind::loss && winOnItsWay(*parent))
        return true;
    for (size_t i = 0; i < parent->childCount(); ++i) {
        const GameObject* sibling = parent->child(i);
        if (!sibling || sibling == &panel || !sibling->activeInScene())
            continue;
        const Kind other = kindOf(sibling->name());
        if (other != Kind::none && other != own)
            return true;
    }
    return false;
}

bool showOutcome(GameObject& panel) {
    if (outcomeTaken(panel))
        return false;
    GameObject* parent = panel.parent();
    if (kindOf(panel.name()) == Kind::win && !panel.activeInScene() && parent && parent->activeInScene()) {
        // Some rules call showOutcome on each frame; without this check each call would add
        // another shield and another routine.
        if (!winOnItsWay(*parent)) {
            winHold* h = parent->get<winHold>();
            if (!h)
                h = parent->add<winHold>();
            h->hold(panel);
        }
        return true;
    }
    panel.setActive(true);
    // Can be false although the panel was just switched on, when something above it is inactive.
    return panel.activeInScene();
}

// [SECTION] winHold

void winHold::hold(GameObject& winPanel) {
    panel = ObjectRef(&winPanel);
    holding = true;
    GameObject* cover = game().createObject("Shield", &gameObject());
    // Centred and as large as the screen: 1080 by 1920 places it at 540, 960. The zero colour
    // below keeps the result visible through it.
    cover->transform().setLocalPosition({game().screenWidth() * 0.5f, game().screenHeight() * 0.5f, 0.0f});
    Image* image = cover->add<Image>();
    image->size = {float(game().screenWidth()), float(game().screenHeight())};
    image->color = {0.0f, 0.0f, 0.0f, 0.0f};
    shield = ObjectRef(cover);
    start(showLater());
}

Routine winHold::showLater() {
    co_await wait(kResultSeconds);
    // Cleared together with the shield. The panel is then switched on directly, because
    // showOutcome would see an inactive win panel and start another hold.
    holding = false;
    if (shield)
        game().destroy(shield.get());
    if (panel)
        panel->setActive(true);
}

void winHold::describe(Fields<winHold>& f) {
    f.field("panel", &winHold::panel).field("shield", &winHold::shield).field("holding", &winHold::holding);
}

void tryAgain(const ObjectRef& card) {
    if (!card) {
        game().loadScene(game().sceneIndex());
        return;
    }
    if (card->activeInScene())
        return;
    // Not switched on directly, so that a level already won refuses the card and is not reloaded.
    showOutcome(card);
}

void restartSoon::activated() {
    start(reloadLater());
}

Routine restartSoon::reloadLater() {
    co_await wait(seconds);
    game().loadScene(game().sceneIndex());
}

void restartSoon::describe(Fields<restartSoon>& f) {
    f.field("seconds", &restartSoon::seconds);
}

} // namespace quirk
