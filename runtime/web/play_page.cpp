// The game in the page's canvas: one picture per animation frame of the browser, the
// same window play as the desktop's, with the page's services in place of the desktop's.
#include "runtime/ads.h"
#include "runtime/speech_host.h"
#include "runtime/speech_voice.h"
#include "runtime/web/page.h"
#include "runtime/window/window.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <filesystem>

namespace quirk::page {

namespace {

struct Page {
    RunOptions options;
    std::string storeLine; // why the saved progress could not be read; "" when it could
    bool storeLoaded = false;
    std::unique_ptr<window::WindowPlay> play;
};

Page* thePage = nullptr;

// What the page gives a game: addresses open in a new tab, the pictures' names are
// spoken by the voice inside the page (no request leaves the device), every other
// download goes through the browser's fetch.
std::shared_ptr<void> pageSetUp(Game& game) {
    game.setPlatform(makePagePlatform());
    game.addSystem(std::make_unique<LocalVoiceDownloads>(speechHost(), std::make_unique<FetchDownloads>()));
    if (!thePage->storeLine.empty()) {
        std::fprintf(stderr, "quirk: %s\n", thePage->storeLine.c_str());
        game.log(thePage->storeLine);
    }
    return nullptr;
}

void end(int code) {
    emscripten_cancel_main_loop();
    thePage->play.reset();
    emscripten_force_exit(code);
}

void picture() {
    Page& p = *thePage;
    if (!p.storeLoaded)
        return; // the store is still being read: the page shows its progress bar
    if (!p.play) {
        int code = 0;
        p.play = window::WindowPlay::open(p.options, pageSetUp, {}, false, code);
        if (!p.play)
            return end(code);
    }
    if (!p.play->frame())
        end(p.play->exitCode());
}

// The first folder of the voice's data that the page holds.
std::string voiceData() {
    std::error_code ec;
    for (const char* dir : {"/espeak-ng-data", "/usr/share/espeak-ng-data", "/share/espeak-ng-data"})
        if (std::filesystem::is_directory(dir, ec))
            return dir;
    return {};
}

} // namespace

void play(RunOptions options) {
    thePage = new Page{std::move(options)};
    std::error_code ec;
    if (std::filesystem::is_regular_file("/levels/build.json", ec))
        thePage->options.levels = "/levels";
    setVoiceData(voiceData());
    if (thePage->options.prefs.empty()) {
        thePage->storeLoaded = true; // a store for this visit only
    } else {
        loadStore(thePage->options.prefs, [](const std::string& line) {
            thePage->storeLine = line;
            thePage->storeLoaded = true;
        });
    }
    // The browser's own pace (its animation frames); the game's clock decides how many
    // game frames each picture runs.
    emscripten_set_main_loop(picture, 0, false);
}

} // namespace quirk::page

// The browser's back button or back gesture, as the page gives it: the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void quirk_back() {
    if (quirk::page::thePage && quirk::page::thePage->play)
        quirk::page::thePage->play->back();
}
