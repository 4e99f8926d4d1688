// The advertising banner as the window draws it: full width, along the bottom, over the
// user interface, and only while a loaded banner is shown.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/ads.h"
#include "runtime/window/window.h"
#include "shell/banner.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

const char* kRedBanner =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="170" viewBox="0 0 1080 170">)"
    R"(<rect x="0" y="0" width="1080" height="170" fill="#FF0000"/></svg>)";

bool red(Colour c) {
    return c.r > 0.8f && c.g < 0.25f && c.b < 0.25f;
}
bool white(Colour c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}

TEST(BannerDrawing, ShownFullWidthAtTheBottomOverTheScreen) {
    TempLevels lv;
    lv.resource("ui/banner_house_1.svg", kRedBanner);
    // A white screen, with the banner object; showad refreshes it.
    lv.scene("s", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "White", "position": [540, 960, 0], "components": [{"type": "Image", "size": [1080, 1920]}]}]},
      {"name": "Ads", "components": [{"type": "admob"}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    window::Offscreen off;
    ASSERT_TRUE(off.ok()) << off.error();

    off.draw(run.game());
    EXPECT_TRUE(white(off.picture().at(540, 85))) << "nothing before the banner is requested";

    run.frames(1);
    ads::finishLoading();
    off.draw(run.game());
    const window::Picture p = off.picture();
    for (int x : {2, 540, 1077}) {
        EXPECT_TRUE(red(p.at(x, 2))) << x;
        EXPECT_TRUE(red(p.at(x, 167))) << x;
        EXPECT_TRUE(white(p.at(x, 173))) << x << ": the banner is 170 px high";
    }

    // Destroyed and not replaced: the screen shows through again.
    ads::destroy(run.get<admob>("/Ads").bannerView);
    off.draw(run.game());
    EXPECT_TRUE(white(off.picture().at(540, 85)));
}

} // namespace
} // namespace quirk::test
#endif
