// The banner-advertising layer: the calls the game makes on an advertising service,
// served by our own house banners (docs/ads.md).
//
// No mobile advertising SDK exists on the desktop, so this layer offers the same few
// operations and serves the game's own banner creatives ("ui/banner_house_N" sprites)
// instead of network ads. Loading is asynchronous: `load` returns at once and the
// creative appears on a later frame; the game never waits for it and never learns the
// outcome. Every call is traced as an `ad` event with `call` and its arguments.
//
// The state belongs to the current game (a new game starts with no banner).
#pragma once

#include "runtime/math.h"
#include "runtime/types.h"

#include <memory>
#include <optional>
#include <string>

namespace quirk {
class System;
}

namespace quirk::ads {

// A handle to a banner view. Empty (id 0) until a banner is created.
struct BannerView {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(BannerView, BannerView) = default;
};

// The service's full-width banner size: as wide as the screen, a height the service
// chooses for the device (170 px on the logical 1080 x 1920 screen).
enum class AdSize { fullWidth };
// Where a banner view sits on the screen.
enum class AdPosition { bottom };

// An ad request. The game only ever builds empty ones (no targeting, keywords or test
// devices).
struct AdRequest {};

// Height in logical pixels of a full-width banner.
inline constexpr int kBannerHeight = 170;

// Starts the service with the application identifier. Called once, before the first
// banner request.
void initialize(const std::string& appId);
// Creates a banner view, not yet loaded and not shown.
BannerView createBanner(const std::string& adUnitId, AdSize size, AdPosition position);
// An empty request.
AdRequest buildRequest();
// Starts loading a creative into the view; returns at once. A view that was destroyed
// (or never created) loads nothing.
void load(BannerView view, const AdRequest& request);
// Makes the view visible; it draws once its creative has loaded.
void show(BannerView view);
// Removes the view from the screen and releases its creative.
void destroy(BannerView view);

// What the window draws: the sprite resource of the banner on screen and its rectangle
// in logical pixels (origin bottom left, y up). Nothing while no view is shown or while
// the shown view's creative is still loading.
struct DrawnBanner {
    std::string sprite; // e.g. "ui/banner_house_2"
    Vec2 min{0};        // bottom-left corner
    Vec2 size{0};       // full screen width x kBannerHeight
};
std::optional<DrawnBanner> currentBanner();

// How creatives load: on a worker thread each (the desktop), or, where the platform has
// no threads (the page, and its node build), in the first frame after the request.
// Set once where a run is set up, for the whole process.
enum class Loading { thread, nextFrame };
void setLoading(Loading way);

// Blocks until every started load has finished. Only for screenshots and tests, which
// want the frame as it looks once the banner is in; the game itself never calls it.
void finishLoading();

// The ad service of a game: a system a run makes with its game (runtime/session.h), and
// that ends with it. In a game without it the calls are only traced.
std::unique_ptr<System> makeService();

} // namespace quirk::ads

namespace quirk {
// A banner view as a behaviour field: dumped as its id (null when empty). It is state,
// so a scene file may only leave it empty.
template <> struct Codec<ads::BannerView> {
    static bool load(const json& j, ads::BannerView& v, LoadContext& c, const std::string& w) {
        if (!j.is_null())
            return c.error(w, "a banner view is state and cannot be authored"), false;
        v = {};
        return true;
    }
    static json dump(ads::BannerView v) { return v ? json(v.id) : json(nullptr); }
};
} // namespace quirk
