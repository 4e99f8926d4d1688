#include "runtime/game.h"

#include "runtime/prefs.h"
#include "runtime/scene_file.h"
#include "runtime/text.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quirk {

namespace {
Game* current_ = nullptr;
}

Game& Game::current() {
    QUIRK_ASSERT(current_, "no game is running");
    return *current_;
}
bool Game::exists() {
    return current_ != nullptr;
}

// [SECTION] Set-up

namespace {

// A run ended by SIGTERM or SIGINT removes its temporary store too. The handler only
// unlinks paths made beforehand (async-signal-safe), then ends the process as the signal
// would have.
char tempStoreFiles[5][4096];
volatile std::sig_atomic_t tempStoreSet = 0;
struct sigaction previousTerm, previousInt;

void removeTempStore(int sig) {
    if (tempStoreSet) {
        for (int i = 0; i < 4; ++i)
            ::unlink(tempStoreFiles[i]);
        ::rmdir(tempStoreFiles[4]);
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void watchTempStore(const std::string& dir) {
    const char* sides[] = {"/prefs.db", "/prefs.db-wal", "/prefs.db-shm", "/prefs.db-journal", ""};
    if (dir.size() + 20 >= sizeof tempStoreFiles[0])
        return;
    tempStoreSet = 0;
    for (int i = 0; i < 5; ++i)
        std::snprintf(tempStoreFiles[i], sizeof tempStoreFiles[i], "%s%s", dir.c_str(), sides[i]);
    tempStoreSet = 1;
    struct sigaction sa {};
    sa.sa_handler = removeTempStore;
    sigemptyset(&sa.sa_mask);
    // Only where nobody else handles the signal: a window's own quit handling stays.
    for (auto [sig, previous] : {std::pair{SIGTERM, &previousTerm}, std::pair{SIGINT, &previousInt}}) {
        struct sigaction now {};
        sigaction(sig, nullptr, &now);
        if (now.sa_handler == SIG_DFL || now.sa_handler == removeTempStore)
            sigaction(sig, &sa, previous);
    }
}

void forgetTempStore() {
    tempStoreSet = 0;
}

} // namespace

Game::Game(GameOptions options, GameSystems systems)
    : options_(std::move(options)), resources_(options_.levelsDir), random_(options_.seed),
      pickRay_(std::move(systems.pickRay)) {
    QUIRK_ASSERT(!current_, "one game at a time");
    current_ = this;
    std::string path = options_.prefsPath;
    if (path.empty()) {
        char tmpl[] = "/tmp/quirk-prefs-XXXXXX";
        if (const char* dir = mkdtemp(tmpl)) {
            tempPrefsDir_ = dir;
            path = tempPrefsDir_ + "/prefs.db";
            watchTempStore(tempPrefsDir_);
        }
    }
    std::string warning;
    prefs_ = PrefsStore::open(path, &warning);
    if (!warning.empty())
        log(warning);
    if (!prefs_ && tempPrefsDir_.empty()) {
        // No store can be made where asked (a full disk, another process's lock, a
        // read-only folder): keep the game going on a temporary store so progress works
        // for this run, trace its writes as not saved, and keep trying the real one.
        char tmpl[] = "/tmp/quirk-prefs-XXXXXX";
        if (const char* dir = mkdtemp(tmpl)) {
            tempPrefsDir_ = dir;
            watchTempStore(tempPrefsDir_);
            prefs_ = PrefsStore::open(tempPrefsDir_ + "/prefs.db", nullptr);
            if (prefs_)
                wantedPrefs_ = path;
        }
    }
    if (!prefs_) {
        // Nothing to keep even this run's progress in (no writable folder anywhere): say
        // why and stop cleanly rather than play a game that forgets every step.
        std::fprintf(stderr, "quirk: no preferences store can be made (%s)\n", warning.c_str());
        std::exit(2);
    }
    std::string error;
    if (!options_.levelsDir.empty() && !loadBuildList(options_.levelsDir, buildList_, error))
        log(error);
    for (auto& s : systems.systems)
        addSystem(std::move(s));
}

Game::~Game() {
    // Destroy objects while the game is still current: components may look it up.
    lifecycle_.clearRoutines();
    clear();
    if (!wantedPrefs_.empty())
        retryStore(); // a last chance for this session's progress
    prefs_.reset();
    if (!tempPrefsDir_.empty()) {
        std::error_code ec;
        fs::remove_all(tempPrefsDir_, ec);
        forgetTempStore();
    }
    current_ = nullptr;
}

// [SECTION] Scenes

int Game::buildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name)
            return int(i);
    return -1;
}

void Game::loadScene(const std::string& name) {
    trace_.event("load", {{"name", name}});
    if (buildIndexOf(name) < 0) {
        trace_.event("load-failed", {{"name", name}});
        log("Cannot load scene \"" + name + "\": it is not in the build list");
        return;
    }
    pendingLoad_ = LoadRequest{name, -1};
}

void Game::loadScene(int index) {
    trace_.event("load", {{"index", index}});
    if (index < 0 || size_t(index) >= buildList_.size()) {
        trace_.event("load-failed", {{"index", index}});
        log("Cannot load build index " + std::to_string(index) + ": the build list has " +
            std::to_string(buildList_.size()) + " scenes");
        return;
    }
    pendingLoad_ = LoadRequest{{}, index};
}

bool Game::startAt(int index) {
    if (index < 0 || size_t(index) >= buildList_.size()) {
        fatalError_ = "build index " + std::to_string(index) + " is not in the build list";
        return false;
    }
    return loadNow(buildList_[size_t(index)], index, {}, &fatalError_);
}

bool Game::startAt(const std::string& name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        fatalError_ = "scene \"" + name + "\" is not in the build list";
        return false;
    }
    return loadNow(name, index, {}, &fatalError_);
}

bool Game::startFile(const std::string& path, std::string* error) {
    const std::string name = fs::path(path).stem().string();
    const bool ok = loadNow(name, buildIndexOf(name), path, &fatalError_);
    if (!ok && error)
        *error = fatalError_;
    return ok;
}

bool Game::loadNow(const std::string& name, int index, const std::string& file, std::string* error) {
    // Everything but the persistent objects leaves.
    lifecycle_.unloadScene();
    pointerTarget_ = {};

    const std::string path = file.empty() ? sceneFilePath(options_.levelsDir, name) : file;
    LoadContext ctx;
    ctx.resources = &resources_;
    std::vector<GameObject*> built;
    const bool ok = buildSceneFile(*this, path, ctx, built);
    if (!ok || !ctx.errors.empty()) {
        for (GameObject* o : built)
            if (resolve(o->id()))
                lifecycle_.destroyNow(*o);
        if (error)
            *error = ctx.errors.empty() ? path + ": cannot be loaded" : ctx.errors.front().line();
        log(error ? *error : std::string("scene cannot be loaded"));
        return false;
    }
    sceneName_ = name;
    sceneIndex_ = index;
    trace_.event("scene", {{"name", name}, {"index", index}});
    // Attach the whole scene as one activation: every created before any activated.
    attachTrees(built);
    for (System* s : loading_)
        s->sceneLoaded();
    return true;
}

// [SECTION] The frame

void Game::frame(float dt) {
    lifecycle_.beginFrame(dt);
    dt_ = dt;
    trace_.setFrame(lifecycle_.frameCount());

    lifecycle_.runStarts();
    if ((!lastPrefsError_.empty() || !wantedPrefs_.empty()) && lifecycle_.frameCount() >= nextStoreTry_)
        retryStore();
    physicsAccumulator_ += dt;
    int steps = 0;
    while (physicsAccumulator_ >= fixedDt - 1e-6f && steps < 8) {
        for (System* s : stepping_)
            s->fixedStep(fixedDt);
        physicsAccumulator_ -= fixedDt;
        ++steps;
        lifecycle_.runStarts();
    }
    if (steps == 8)
        physicsAccumulator_ = 0; // a long stall does not replay forever

    runPointer();
    lifecycle_.runStarts();

    lifecycle_.runFrame();
    lifecycle_.runRoutines();
    lifecycle_.runLateFrame();

    lifecycle_.compactLists();
    endOfFrame();
    input_.endFrame();
}

void Game::endOfFrame() {
    lifecycle_.runDestroys();
    if (pendingLoad_) {
        LoadRequest r = *pendingLoad_;
        pendingLoad_.reset();
        const std::string name = r.index >= 0 ? buildList_[size_t(r.index)] : r.name;
        const int index = r.index >= 0 ? r.index : buildIndexOf(r.name);
        loadNow(name, index, {}, &fatalError_);
    }
}

// The pointer hooks of world colliders: the systems pick the collider the press's ray
// from the main camera meets (the nearest wins), which gets pressed, then dragged while
// held and released. A press on a user-interface element that takes presses (a button, a
// dialog's backdrop) reaches no world collider behind it. Each press and release then
// goes to the systems (the user interface).
void Game::runPointer() {
    const Vec2 at = input_.pointer();
    if (!input_.held() && !input_.releasedThisFrame())
        pressOnInterface_ = false; // the pointer is up: no press to tell about
    if (input_.pressedThisFrame()) {
        bool covered = false;
        for (System* s : pointing_) {
            s->pointerLanding(at);
            covered = s->coversWorld(at) || covered;
        }
        pressOnInterface_ = covered;
        GameObject* best = nullptr;
        float bestDistance = 0;
        if (const std::optional<PickRay> ray = !covered && pickRay_ ? pickRay_(at) : std::nullopt)
            for (System* s : picking_) {
                float d = 0;
                if (GameObject* o = s->pick(*ray, d); o && (!best || d < bestDistance)) {
                    best = o;
                    bestDistance = d;
                }
            }
        pointerTarget_ = best ? best->id() : ObjectId{};
        lifecycle_.sendHook(best, hook::pressed, &Behaviour::pressed);
        for (System* s : pointing_)
            s->pointerPressed(at);
    } else if (input_.held()) {
        lifecycle_.sendHook(resolve(pointerTarget_), hook::dragged, &Behaviour::dragged);
    }
    if (input_.releasedThisFrame()) {
        GameObject* pressedOn = resolve(pointerTarget_);
        pointerTarget_ = {};
        lifecycle_.sendHook(pressedOn, hook::released, &Behaviour::released);
        for (System* s : pointing_)
            s->pointerReleased(at);
    }
}

// [SECTION] Services

void Game::log(const std::string& text) {
    logLines_.push_back(text);
    if (trace_.on())
        trace_.event("log", {{"text", text}});
}

int Game::getInt(const std::string& key) const {
    return prefs_->getInt(key);
}
std::string Game::getString(const std::string& key) const {
    return prefs_->getString(key);
}

void Game::setInt(const std::string& key, int value) {
    prefs_->setInt(key, value);
    afterPrefWrite({{"key", key}, {"int", value}});
}

void Game::setString(const std::string& key, const std::string& value) {
    prefs_->setString(key, value);
    afterPrefWrite({{"key", key}, {"string", value}});
}

// The store that could not be opened is tried again, and unsaved writes are written
// again, at most once a second of frames: neither waits on a lock.
void Game::retryStore() {
    nextStoreTry_ = lifecycle_.frameCount() + 60;
    if (wantedPrefs_.empty()) {
        if (prefs_->retryUnsaved())
            lastPrefsError_.clear();
        return;
    }
    std::string warning;
    std::unique_ptr<PrefsStore> real = PrefsStore::open(wantedPrefs_, &warning);
    if (!real || real->readOnly())
        return;
    if (!warning.empty())
        log(warning);
    real->takeValues(*prefs_);
    prefs_ = std::move(real);
    wantedPrefs_.clear();
    lastPrefsError_.clear();
    log("prefs store \"" + prefs_->path() + "\" opened; this session's progress is in it");
}

// Traces a store write as it really went, and tells the player's risk once.
void Game::afterPrefWrite(Trace::json event) {
    if (!wantedPrefs_.empty() && lifecycle_.frameCount() >= nextStoreTry_)
        retryStore();
    const bool standIn = !wantedPrefs_.empty();
    if (standIn && prefs_->lastError().empty()) {
        // Written, but to the temporary store only: it goes with the process.
        if (trace_.on())
            event["saved"] = false;
        if (trace_.on())
            trace_.event("pref", std::move(event));
        if (lastPrefsError_.empty()) {
            lastPrefsError_ = "prefs store \"" + wantedPrefs_ +
                              "\" cannot be opened: progress is kept for this run only until it can";
            log(lastPrefsError_);
            std::fprintf(stderr, "quirk: %s\n", printable(lastPrefsError_).c_str());
        }
        return;
    }
    const bool saved = prefs_->lastError().empty();
    if (trace_.on()) {
        if (!saved)
            event["saved"] = false;
        trace_.event("pref", std::move(event));
    }
    if (!saved)
        reportUnsaved();
    else
        lastPrefsError_.clear();
}

// A write that did not reach the disk is kept in memory and tried again by the store;
// the player's progress is at risk until then, so say so once, until writes succeed again.
void Game::reportUnsaved() {
    if (!lastPrefsError_.empty())
        return; // told once until a write gets through again
    lastPrefsError_ = prefs_->lastError();
    log(lastPrefsError_);
    std::fprintf(stderr, "quirk: %s\n", printable(lastPrefsError_).c_str());
}

void Game::addSystem(std::unique_ptr<System> s) {
    const unsigned takes = s->takes();
    if (takes & System::steps)
        stepping_.push_back(s.get());
    if (takes & System::picks)
        picking_.push_back(s.get());
    if (takes & System::pointer)
        pointing_.push_back(s.get());
    if (takes & System::loads)
        loading_.push_back(s.get());
    systems_.push_back(std::move(s));
}

void Game::openUrl(const std::string& url) {
    trace_.event("open-url", {{"url", url}});
    if (platform_)
        platform_->openUrl(url);
}

void Game::quit() {
    trace_.event("quit");
    quit_ = true;
}

} // namespace quirk
