/*
 * Button behaviours attach their handler to their own click in started(), and the handler asks
 * game() for another scene; the classes with describe() offer operations by name for menus to bind
 * instead. A string passed to loadScene picks a scene by name, an int by build index. Progress is
 * stored under the level number as text with the value 1, written just before the load.
 */
#include "shell/scene_flow.h"

#include "runtime/components.h"
#include "runtime/game.h"
#include "runtime/text.h"

#include <climits>

namespace quirk {

void menu::started() {
    onOwnClick(*this, &menu::clkd);
}
void menu::clkd() {
    game().loadScene("menu");
}

void next::started() {
    onOwnClick(*this, &next::clkd);
}

void next::clkd() {
    int m = 0;
    if (!parseWholeNumber(game().sceneName(), m))
        return; // not a level scene
    // Stops before m + 1, which would overflow a signed int.
    if (m == INT_MAX)
        return; // no level can follow
    // In scene "4" this sets key "5" to 1 and opens scene "5".
    const int n = m + 1;
    game().setInt(std::to_string(n), 1);
    game().loadScene(std::to_string(n));
}

void reload::started() {
    onOwnClick(*this, &reload::clk);
}
void reload::clk() {
    game().loadScene(game().sceneIndex());
}

void reloadThis::started() {
    if (game().random().range(0, 10) == 9)
        game().setInt("showad", 1);
    onOwnClick(*this, &reloadThis::clkd);
}
void reloadThis::clkd() {
    game().loadScene("123");
}

void randomLevel::started() {
    onOwnClick(*this, &randomLevel::clkd);
}

void randomLevel::clkd() {
    const int n = game().random().range(1, 43);
    // The key is the number as text but the load takes it as a build index, so the two match only
    // where scene n sits at index n.
    game().setInt(std::to_string(n), 1);
    game().loadScene(n);
}

void redirect::started() {
    start(loadmainmenu());
}

Routine redirect::loadmainmenu() {
    co_await wait(1.0f);
    game().loadScene("menu");
}

void loadThisScene::loadScene(int i) {
    game().loadScene(std::to_string(i));
}
void loadThisScene::describe(Fields<loadThisScene>& f) {
    f.op("loadScene", &loadThisScene::loadScene);
}

void loadSinName::LoadWithSceneName(std::string s) {
    game().loadScene(s);
}

void loadSinName::loadwithFileName(std::string s) {
    game().setString("file", s);
    game().loadScene("words");
}

void loadSinName::describe(Fields<loadSinName>& f) {
    f.op("LoadWithSceneName", &loadSinName::LoadWithSceneName)
        .op("loadwithFileName", &loadSinName::loadwithFileName);
}

void loadFirstLevelOnly::loadFirstLevel() {
    game().loadScene(2);
}
void loadFirstLevelOnly::describe(Fields<loadFirstLevelOnly>& f) {
    f.op("loadFirstLevel", &loadFirstLevelOnly::loadFirstLevel);
}

void otherOrThis::PlayRegularGame() {
    game().loadScene("123");
}

void otherOrThis::EnaOdrGems() {
    if (!otherGames)
        return;
    otherGames->setActive(true);
}

void otherOrThis::describe(Fields<otherOrThis>& f) {
    f.field("otherGames", &otherOrThis::otherGames)
        .op("PlayRegularGame", &otherOrThis::PlayRegularGame)
        .op("EnaOdrGems", &otherOrThis::EnaOdrGems);
}

} // namespace quirk
