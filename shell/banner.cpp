/*
 * Shows an advertising banner at the start, then checks "showad" each frame: a 1 asks for a
 * replacement, and the value returns to 0 once the request is made.
 */
#include "shell/banner.h"

#include "runtime/game.h"

namespace quirk {

// Settings of the ad network account, given per build (CMake cache variables).
static const char* const kAppId = QUIRK_AD_APP_ID;
static const char* const kBannerId = QUIRK_AD_BANNER_ID;

void admob::created() {
    game().persist(&gameObject());
}

void admob::started() {
    ads::initialize(kAppId);
    RequestBanner();
}

void admob::RequestBanner() {
    // The old banner must go first, because bannerView is overwritten below and its handle would
    // be lost.
    if (bannerView)
        ads::destroy(bannerView);
    bannerView = ads::createBanner(kBannerId, ads::AdSize::fullWidth, ads::AdPosition::bottom);
    const ads::AdRequest request = ads::buildRequest();
    ads::load(bannerView, request);
    ads::show(bannerView);
}

void admob::frame() {
    if (game().getInt("showad") != 1)
        return;
    RequestBanner();
    game().setInt("showad", 0);
}

void admob::describe(Fields<admob>& f) {
    f.field("bannerView", &admob::bannerView);
}

} // namespace quirk
