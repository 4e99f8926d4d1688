#include "runtime/ads.h"

#include "runtime/game.h"

#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <system_error>

namespace quirk::ads {

namespace {

// The house creatives, served in turn: "ui/banner_house_1", "_2", ...
constexpr const char* kCreativePrefix = "ui/banner_house_";

// Picks the creative for the n-th load and checks that its file can be read. Runs on a
// worker thread: it touches only the resources folder.
std::string fetchCreative(const Resources& resources, int turn) {
    std::vector<std::string> creatives;
    for (auto& name : resources.list("ui", Resources::Kind::sprite))
        if (name.rfind(kCreativePrefix, 0) == 0)
            creatives.push_back(name);
    if (creatives.empty())
        return {};
    const std::string& pick = creatives[size_t(turn) % creatives.size()];
    const std::string file = resources.file(pick, Resources::Kind::sprite);
    if (file.empty() || !readFile(file))
        return {};
    return pick;
}

struct View {
    bool shown = false;
    uint64_t shownOrder = 0;
    std::future<std::string> loading; // the creative, "" when none could be loaded
    uint64_t loadFrame = 0;           // the game frame of the load
    std::string creative;
};

// The service's state, one per game. It rides on the game as a system so that it ends
// with the game.
class Service : public System {
  public:
    ~Service() override { finish(); }
    unsigned takes() const override { return 0; } // state only: no part in the frame

    std::map<int, View> views;
    std::vector<std::future<std::string>> retired; // loads of destroyed views, still running
    int nextId = 1;
    int loads = 0;
    uint64_t shows = 0;
    // The painters of one offscreen frame draw their bands of the screen in parallel, and
    // each asks for the banner: collecting a finished load is done by one at a time.
    std::mutex drawing;

    void finish() {
        for (auto& [id, v] : views)
            if (v.loading.valid())
                v.creative = v.loading.get();
        retired.clear(); // each future waits for its worker as it goes
    }
    // Collects finished loads without waiting.
    // Collects finished loads without waiting; a load without a thread is done here, in
    // a frame after the one that asked for it.
    void poll() {
        for (auto& [id, v] : views) {
            if (!v.loading.valid())
                continue;
            const auto status = v.loading.wait_for(std::chrono::seconds(0));
            if (status == std::future_status::ready ||
                (status == std::future_status::deferred && game().frameCount() > v.loadFrame))
                v.creative = v.loading.get();
        }
        std::erase_if(retired, [](auto& f) {
            // A load without a thread that was never run is dropped unrun.
            return f.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
        });
    }
};

Loading& loadingWay() {
    static Loading way = Loading::thread;
    return way;
}

// The running game's ad service; null without a game or in a game made without a run's
// systems (runtime/session.h), where the calls are traced and do nothing.
Service* service() {
    return Game::exists() ? game().system<Service>() : nullptr;
}

void traceCall(Trace::json fields) {
    game().trace().event("ad", std::move(fields));
}

} // namespace

void setLoading(Loading way) {
    loadingWay() = way;
}

void initialize(const std::string& appId) {
    // House banners need no account: the service is ready as soon as the game is.
    traceCall({{"call", "initialize"}, {"appId", appId}});
}

BannerView createBanner(const std::string& adUnitId, AdSize, AdPosition) {
    Service* s = service();
    if (!s)
        return {};
    s->poll();
    const BannerView view{s->nextId++};
    s->views[view.id];
    traceCall({{"call", "create"},
               {"adUnit", adUnitId},
               {"size", "full-width"},
               {"position", "bottom"},
               {"banner", view.id}});
    return view;
}

AdRequest buildRequest() {
    traceCall({{"call", "request"}});
    return {};
}

void load(BannerView view, const AdRequest&) {
    traceCall({{"call", "load"}, {"banner", view.id}});
    Service* found = service();
    if (!found)
        return;
    Service& s = *found;
    auto it = s.views.find(view.id);
    if (it == s.views.end())
        return;
    View& v = it->second;
    // A load still running is set aside: replacing its future now would wait for it.
    if (v.loading.valid())
        s.retired.push_back(std::move(v.loading));
    v.creative.clear();
    v.loadFrame = game().frameCount();
    // The resources object is copied: the worker must not reach into the game.
    auto fetch = [resources = game().resources(), turn = s.loads++] {
        return fetchCreative(resources, turn);
    };
    if (loadingWay() == Loading::nextFrame) {
        v.loading = std::async(std::launch::deferred, std::move(fetch));
        return;
    }
    try {
        v.loading = std::async(std::launch::async, std::move(fetch));
    } catch (const std::system_error&) {
        // No thread to load with: like any failed load, the banner shows nothing.
    }
}

void show(BannerView view) {
    traceCall({{"call", "show"}, {"banner", view.id}});
    Service* s = service();
    if (!s)
        return;
    auto it = s->views.find(view.id);
    if (it == s->views.end())
        return;
    it->second.shown = true;
    it->second.shownOrder = ++s->shows;
}

void destroy(BannerView view) {
    traceCall({{"call", "destroy"}, {"banner", view.id}});
    Service* s = service();
    if (!s)
        return;
    auto it = s->views.find(view.id);
    if (it == s->views.end())
        return;
    // A load still running is set aside: dropping its future now would wait for it.
    if (it->second.loading.valid())
        s->retired.push_back(std::move(it->second.loading));
    s->views.erase(it);
}

std::optional<DrawnBanner> currentBanner() {
    Service* s = service();
    if (!s)
        return std::nullopt;
    std::lock_guard lock(s->drawing);
    s->poll();
    const View* top = nullptr;
    for (auto& [id, v] : s->views)
        if (v.shown && (!top || v.shownOrder > top->shownOrder))
            top = &v;
    if (!top || top->loading.valid() || top->creative.empty())
        return std::nullopt;
    DrawnBanner b;
    b.sprite = top->creative;
    b.min = Vec2(0, 0);
    b.size = Vec2(float(game().screenWidth()), float(kBannerHeight));
    return b;
}

void finishLoading() {
    if (Service* s = service())
        s->finish();
}

std::unique_ptr<System> makeService() {
    return std::make_unique<Service>();
}

} // namespace quirk::ads
