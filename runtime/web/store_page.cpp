// The player's store in the browser: its folder is an IndexedDB file system (IDBFS), read
// into memory before the game starts and written back after every store write and when
// the page is hidden or left.
#include "runtime/prefs.h"
#include "runtime/web/page.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <filesystem>

EM_JS_DEPS(quirk_store, "$stringToUTF8,$UTF8ToString");

namespace quirk::page {

namespace {

void (*whenReady)(const std::string& line) = nullptr;

} // namespace

} // namespace quirk::page

// Called by the page's script once the folder has loaded. Module.quirkStoreProblem then
// says why the saved progress could not be read, or is empty.
extern "C" EMSCRIPTEN_KEEPALIVE void quirk_store_loaded() {
    auto ready = quirk::page::whenReady;
    if (!ready)
        return;
    quirk::page::whenReady = nullptr;
    char why[256] = {};
    EM_ASM({ stringToUTF8(String(Module["quirkStoreProblem"] || ""), $0, $1); }, why, int(sizeof why));
    ready(why[0] ? "saved progress cannot be read in this browser (" + std::string(why) + "); starting afresh"
                 : std::string());
}

namespace quirk::page {

void loadStore(const std::string& storePath, void (*ready)(const std::string& line)) {
    whenReady = ready;
    const std::string folder = std::filesystem::path(storePath).parent_path().string();
    PrefsStore::onEveryWrite([](const std::string&) {
        EM_ASM({
            if (Module["quirkSaveStore"])
                Module["quirkSaveStore"]();
        });
    });
    // Mounts the folder and loads it. A browser without IndexedDB (some private windows),
    // or a damaged database, still gives a working folder in memory: the game plays, and
    // the problem is told once. Saves run one at a time, and once more after one when
    // writes came in while it ran. (All of it sits in one call's parentheses: a comma
    // outside them would end the script.)
    // clang-format off
    EM_ASM({
        (function(path) {
            var busy = false, again = false, told = false;
            function tell(error) {
                if (told)
                    return;
                told = true;
                err("quirk: progress cannot be saved in this browser (" + error + ")");
            }
            function save() {
                if (busy) {
                    again = true;
                    return;
                }
                busy = true;
                try {
                    FS.syncfs(false, function(error) {
                        busy = false;
                        if (error)
                            tell(error);
                        if (again) {
                            again = false;
                            save();
                        }
                    });
                } catch (error) {
                    busy = false;
                    tell(error);
                }
            }
            function loaded(problem) {
                Module["quirkStoreProblem"] = problem ? String(problem.message || problem) : "";
                told = told || !!problem; // the game tells it, once
                _quirk_store_loaded();
            }
            Module["quirkSaveStore"] = save;
            try {
                if (typeof IDBFS == "undefined")
                    throw "this build keeps no files in the browser";
                if (typeof indexedDB == "undefined" || !indexedDB)
                    throw "the browser has no IndexedDB";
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
        })(UTF8ToString($0));
    }, folder.c_str());
    // clang-format on
}

} // namespace quirk::page
