// The player's store in the browser: its folder is an IndexedDB file system (IDBFS), read
// into memory before the game starts and written back after every store write and when
// the page is hidden or left.
#include "runtime/prefs.h"
#include "runtime/web/page.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <filesystem>

namespace quirk::page {

namespace {

void (*whenReady)(const std::string& line) = nullptr;

} // namespace

} // namespace quirk::page

// Called by the page's script once the folder has loaded; `problem` is empty, or why
// the saved progress could not be read.
extern "C" EMSCRIPTEN_KEEPALIVE void quirk_store_loaded(const char* problem) {
    if (auto ready = quirk::page::whenReady) {
        quirk::page::whenReady = nullptr;
        const std::string why = problem ? problem : "";
        ready(why.empty() ? std::string()
                          : "saved progress cannot be read in this browser (" + why + "); starting afresh");
    }
}

EM_JS_DEPS(quirk_store, "$stringToUTF8,$lengthBytesUTF8,$UTF8ToString,malloc,free");

// Mounts the folder and loads it. A browser without IndexedDB (some private windows), or
// a damaged database, still gives a working folder in memory: the game plays, and the
// problem is told once. Saves are queued: one at a time, and one more after it when
// writes came in while it ran.
// clang-format off
EM_JS(void, quirk_mount_store, (const char* folder), {
    var path = UTF8ToString(folder);
    var state = {busy: false, again: false, told: false};
    var tell = function(error) {
        if (!state.told) {
            state.told = true;
            err("quirk: progress cannot be saved in this browser (" + error + ")");
        }
    };
    var save = function() {
        if (state.busy) {
            state.again = true;
            return;
        }
        state.busy = true;
        try {
            FS.syncfs(false, function(error) {
                state.busy = false;
                if (error)
                    tell(error);
                if (state.again) {
                    state.again = false;
                    save();
                }
            });
        } catch (error) {
            state.busy = false;
            tell(error);
        }
    };
    Module["quirkSaveStore"] = save;
    var loaded = function(problem) {
        var text = problem ? String(problem.message || problem) : "";
        var bytes = lengthBytesUTF8(text) + 1;
        var at = _malloc(bytes);
        stringToUTF8(text, at, bytes);
        _quirk_store_loaded(at);
        _free(at);
    };
    try {
        if (typeof IDBFS == "undefined")
            throw "this build keeps no files in the browser";
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, function(error) { loaded(error); });
    } catch (error) {
        loaded(error || "no IndexedDB");
        return;
    }
    if (typeof document == "object") {
        document.addEventListener("visibilitychange", function() {
            if (document.visibilityState == "hidden")
                save();
        });
        window.addEventListener("pagehide", save);
    }
});

EM_JS(void, quirk_save_store, (), {
    if (Module["quirkSaveStore"])
        Module["quirkSaveStore"]();
});
// clang-format on

namespace quirk::page {

void loadStore(const std::string& storePath, void (*ready)(const std::string& line)) {
    whenReady = ready;
    const std::string folder = std::filesystem::path(storePath).parent_path().string();
    PrefsStore::onEveryWrite([](const std::string&) { quirk_save_store(); });
    quirk_mount_store(folder.c_str());
}

} // namespace quirk::page
