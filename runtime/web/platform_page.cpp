// Web addresses opened by the browser the game runs in.
#include "runtime/web/page.h"
#include "runtime/web_address.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

EM_JS_DEPS(quirk_platform, "$UTF8ToString");

namespace quirk::page {

namespace {

class PagePlatform : public Platform {
  public:
    void openUrl(const std::string& url) override {
        std::string why;
        if (!isWebAddress(url, &why)) {
            game().log("Not opening \"" + url + "\": " + why);
            return;
        }
        // A new tab that cannot reach back into the game's page (window.open then
        // answers null whether or not the browser let the tab open).
        EM_ASM(
            {
                try {
                    window.open(UTF8ToString($0), "_blank", "noopener,noreferrer");
                } catch (e) {
                }
            },
            url.c_str());
    }
};

} // namespace

std::unique_ptr<Platform> makePagePlatform() {
    return std::make_unique<PagePlatform>();
}

} // namespace quirk::page
