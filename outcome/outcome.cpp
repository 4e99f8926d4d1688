#include "outcome/outcome.h"

#include "runtime/game.h"

namespace quirk {

namespace {

enum class Kind { none, win, loss };

Kind kindOf(std::string_view name) {
    if (name == kWinPanel)
        return Kind::win;
    if (name == kLosePanel || name == kTryAgain)
        return Kind::loss;
    return Kind::none;
}

} // namespace

bool outcomeTaken(const GameObject& panel) {
    const Kind own = kindOf(panel.name());
    const GameObject* parent = panel.parent();
    if (own == Kind::none || !parent)
        return false;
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
    panel.setActive(true);
    return panel.activeInScene();
}

void tryAgain(const ObjectRef& card) {
    if (!card) {
        game().loadScene(game().sceneIndex());
        return;
    }
    if (card->activeInScene())
        return;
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
