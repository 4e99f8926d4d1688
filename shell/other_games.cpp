#include "shell/other_games.h"

#include "runtime/components.h"
#include "runtime/game.h"

namespace quirk {

void games::activated() {
    const int k = game().random().range(1, 11);
    bt = uint8_t(k);
    for (int i = 4 * k - 3; i <= 4 * k; ++i) {
        GameObject* entry = gameObject().child(size_t(i));
        if (!entry)
            return;
        entry->setActive(true);
    }
}

void games::deactivated() {
    GameObject& panel = gameObject();
    for (size_t i = 0; i < panel.childCount(); ++i)
        panel.child(i)->setActive(false);
}

void games::describe(Fields<games>& f) {
    f.field("bt", &games::bt);
}

void openUrl::started() {
    onOwnClick(*this, &openUrl::clk);
}

void openUrl::clk() {
    game().openUrl(url);
}

void openUrl::describe(Fields<openUrl>& f) {
    f.field("url", &openUrl::url);
}

} // namespace quirk
