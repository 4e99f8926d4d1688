/*
 * Draws one group of entries when the panel is activated, and puts a question between an entry's
 * press and the opening of its address. openUrl::clk hands its url to grownUps::ask, which stores
 * it with a fresh answer; key() then collects digits, and only a full, matching set reaches
 * game().openUrl. close() clears url, answer and tapped together, so an empty answer means that
 * nothing is waiting.
 */
#include "shell/other_games.h"

#include "runtime/components.h"
#include "runtime/game.h"

namespace quirk {

void games::activated() {
    // The upper bound is exclusive, so k runs from 1 to 10; k = 3, say, shows children 9 to 12.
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
    auto* check = gate ? gate->get<grownUps>() : nullptr;
    if (!check)
        return;
    check->ask(url);
}

void openUrl::describe(Fields<openUrl>& f) {
    f.field("url", &openUrl::url).field("gate", &openUrl::gate);
}

namespace {

const char* const kNumberWords[] = {"zero", "one", "two",   "three", "four",
                                    "five", "six", "seven", "eight", "nine"};

} // namespace

void grownUps::deactivated() {
    close();
}

void grownUps::ask(const std::string& address) {
    GameObject* panel = gameObject().child(0);
    if (!panel || !question)
        return;
    url = address;
    answer.clear();
    tapped.clear();
    std::string words;
    // Each digit is 1 to 9, never 0; drawing 7, 2 and 5 gives the answer "725" and the words
    // "seven, two, five".
    for (int i = 0; i < digits; ++i) {
        const int d = game().random().range(1, 10);
        answer += char('0' + d);
        words += (i ? ", " : "") + std::string(kNumberWords[d]);
    }
    question->text = "Tap " + words;
    showEntered();
    panel->setActive(true);
}

void grownUps::key(int digit) {
    GameObject* panel = gameObject().child(0);
    if (!panel || !panel->activeInScene() || answer.empty() || digit < 0 || digit > 9)
        return;
    tapped += char('0' + digit);
    showEntered();
    if (tapped.size() < answer.size())
        return;
    // The address and the verdict are taken before close(), which clears the strings they come
    // from.
    const std::string address = url;
    const bool right = tapped == answer;
    close();
    if (right)
        game().openUrl(address);
}

void grownUps::close() {
    url.clear();
    answer.clear();
    tapped.clear();
    if (GameObject* panel = gameObject().child(0))
        panel->setActive(false);
}

void grownUps::showEntered() {
    if (!entered)
        return;
    std::string shown;
    // With "7" tapped for the answer "725", this shows the 7 followed by two underscores.
    for (size_t i = 0; i < answer.size(); ++i)
        shown += std::string(i ? "  " : "") + (i < tapped.size() ? std::string(1, tapped[i]) : "_");
    entered->text = shown;
}

void grownUps::describe(Fields<grownUps>& f) {
    f.field("question", &grownUps::question)
        .field("entered", &grownUps::entered)
        .field("url", &grownUps::url)
        .field("answer", &grownUps::answer)
        .field("tapped", &grownUps::tapped)
        .op("key", &grownUps::key)
        .op("close", &grownUps::close);
}

} // namespace quirk
