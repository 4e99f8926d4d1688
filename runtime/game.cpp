#include "runtime/game.h"

#include "runtime/components.h"
#include "runtime/physics2d.h"
#include "runtime/physics3d.h"
#include "runtime/prefs.h"
#include "runtime/scene_file.h"
#include "runtime/types.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quirk {

namespace {
Game* current_ = nullptr;
}

Game& Game::current() {
    assert(current_ && "no game is running");
    return *current_;
}
bool Game::exists() { return current_ != nullptr; }

// [SECTION] Set-up

Game::Game(GameOptions options) : options_(std::move(options)), resources_(options_.levelsDir), random_(options_.seed) {
    assert(!current_ && "one game at a time");
    current_ = this;
    std::string path = options_.prefsPath;
    if (path.empty()) {
        char tmpl[] = "/tmp/quirk-prefs-XXXXXX";
        if (const char* dir = mkdtemp(tmpl)) {
            tempPrefsDir_ = dir;
            path = tempPrefsDir_ + "/prefs.db";
        }
    }
    std::string warning;
    prefs_ = PrefsStore::open(path, &warning);
    if (!warning.empty()) log(warning);
    if (!prefs_ && tempPrefsDir_.empty()) {
        // No store can be made where asked (a read-only folder, say): keep the game going
        // on a temporary store so progress works for this run.
        char tmpl[] = "/tmp/quirk-prefs-XXXXXX";
        if (const char* dir = mkdtemp(tmpl)) {
            tempPrefsDir_ = dir;
            prefs_ = PrefsStore::open(tempPrefsDir_ + "/prefs.db", nullptr);
        }
    }
    if (!prefs_) {
        // Nothing to keep even this run's progress in (no writable folder anywhere): say
        // why and stop cleanly rather than play a game that forgets every step.
        std::fprintf(stderr, "quirk: no preferences store can be made (%s)\n", warning.c_str());
        std::exit(2);
    }
    addSystem(makePhysics2D());
    addSystem(makePhysics3D());
    std::string error;
    if (!options_.levelsDir.empty() && !loadBuildList(options_.levelsDir, buildList_, error)) log(error);
}

Game::~Game() {
    // Destroy objects while the game is still current: components may look it up.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    // Components that registered themselves somewhere (colliders, audio sources) leave
    // those registries, so that a later game never meets them.
    std::vector<GameObject*> all;
    for (auto& r : roots_) all.push_back(r.get());
    for (size_t i = 0; i < all.size(); ++i)
        for (auto& c : all[i]->children_) all.push_back(c.get());
    for (GameObject* o : all)
        if (o->inScene_)
            for (auto& c : o->components_) c->detached();
    roots_.clear();
    prefs_.reset();
    if (!tempPrefsDir_.empty()) {
        std::error_code ec;
        fs::remove_all(tempPrefsDir_, ec);
    }
    current_ = nullptr;
}

// [SECTION] Object table

ObjectId Game::allocateId(GameObject* o) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.object = o;
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    return {slot, s.generation};
}

void Game::releaseId(ObjectId id) {
    if (id.slot >= slots_.size()) return;
    slots_[id.slot].object = nullptr;
    freeSlots_.push_back(id.slot);
}

GameObject* Game::resolve(ObjectId id) const {
    if (!id || id.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

GameObject* Game::makeObject(std::string name, GameObject* parent) {
    auto o = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = o.get();
    raw->id_ = allocateId(raw);
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(o));
    return raw;
}

GameObject* Game::createObject(std::string name, GameObject* parent) {
    GameObject* o = makeObject(std::move(name), parent);
    attachTree(*o);
    return o;
}

GameObject* Game::instantiate(const std::string& prefab, GameObject* parent, std::string* error) {
    LoadContext ctx;
    ctx.resources = &resources_;
    GameObject* o = buildPrefabInstance(*this, prefab, parent, ctx);
    if (!ctx.errors.empty()) {
        if (error) *error = ctx.errors.front().line();
        log(ctx.errors.front().line());
        if (o) destroyNow(*o);
        return nullptr;
    }
    attachTree(*o);
    return o;
}

void Game::attachTree(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->inScene_ = true;
        for (auto& c : o->components_) c->attached();
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    std::vector<GameObject*> changed;
    root.refreshActive(root.parent_ ? root.parent_->activeInScene_ : true, changed);
    activationChanged(changed);
}

// Lookups search the current scene's roots first and the persistent roots after them,
// so that a persistent object never shadows a scene object of the same name (the
// persistent roots come first in the root list, having been there before the load).
GameObject* Game::findByName(std::string_view name) const {
    for (const bool persistent : {false, true}) {
        std::vector<GameObject*> stack;
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
            if ((*it)->persistent_ == persistent) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->name() == name && !o->destroyQueued_) return o;
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
        }
    }
    return nullptr;
}

GameObject* Game::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.front() != '/') return findByName(path);
    path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const bool persistent : {false, true})
        for (auto& r : roots_) {
            if (r->persistent_ != persistent || r->name() != first) continue;
            return slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
        }
    return nullptr;
}

Camera* Game::mainCamera() const {
    for (const bool persistent : {false, true})
        for (auto& r : roots_)
            if (r->persistent_ == persistent && r->name() == "Camera" && !r->destroyQueued_)
                if (auto* c = r->get<Camera>()) return c;
    return nullptr;
}

void Game::persist(GameObject* o) {
    if (!o) return;
    while (o->parent_) o = o->parent_; // a root keeps its whole tree
    o->persistent_ = true;
}

// [SECTION] Activation and hooks

void Game::traceActive(GameObject& o) {
    if (trace_.on()) trace_.event("active", {{"path", o.path()}, {"value", o.activeSelf_}});
}

void Game::collectBehaviours(GameObject& o, std::vector<Behaviour*>& out) {
    for (auto& c : o.components_)
        if (c->type_->behaviour) out.push_back(static_cast<Behaviour*>(c.get()));
}

void Game::activationChanged(std::vector<GameObject*>& changed) {
    // Created hooks of everything that became active run before any activated hook.
    std::vector<Behaviour*> list;
    for (GameObject* o : changed)
        if (o->activeInScene_) collectBehaviours(*o, list);
    for (Behaviour* b : list) {
        if (b->created_ || !b->object().activeInScene_) continue;
        b->created_ = true;
        if (b->type_->hooks & hook::created) b->created();
    }
    for (GameObject* o : changed) {
        const bool on = o->activeInScene_;
        for (auto& c : o->components_)
            if (!c->type_->behaviour) c->activeChanged(on);
        if (!on) {
            list.clear();
            collectBehaviours(*o, list);
            for (Behaviour* b : list) {
                if (!b->activatedOnce_) continue;
                b->activatedOnce_ = false;
                removeFromLists(*b);
                if (b->type_->hooks & hook::deactivated) b->deactivated();
            }
            stopRoutinesOf(*o);
        }
    }
    for (GameObject* o : changed) {
        if (!o->activeInScene_) continue;
        list.clear();
        collectBehaviours(*o, list);
        for (Behaviour* b : list) {
            if (b->activatedOnce_ || !b->enabled_ || !b->created_ || !b->object().activeInScene_) continue;
            b->activatedOnce_ = true;
            if (b->type_->hooks & hook::activated) b->activated();
            if (!b->object().activeInScene_ || !b->enabled_) continue;
            if (b->started_) addToLists(*b);
            else if (!b->startQueued_) queueStart(*b);
        }
    }
}

void Behaviour::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (object().inScene() && object().activeInScene()) Game::current().behaviourEnabled(*this, on);
}

void Game::behaviourEnabled(Behaviour& b, bool on) {
    if (on) {
        if (b.activatedOnce_ || !b.created_) return;
        b.activatedOnce_ = true;
        if (b.type_->hooks & hook::activated) b.activated();
        if (!b.enabled_ || !b.object().activeInScene_) return;
        if (b.started_) addToLists(b);
        else if (!b.startQueued_) queueStart(b);
    } else if (b.activatedOnce_) {
        b.activatedOnce_ = false;
        removeFromLists(b);
        if (b.type_->hooks & hook::deactivated) b.deactivated();
    }
}

void Game::behaviourAdded(Behaviour& b) {
    if (!b.object().activeInScene_) return;
    b.created_ = true;
    if (b.type_->hooks & hook::created) b.created();
    if (b.enabled_ && b.object().activeInScene_) behaviourEnabled(b, true);
}

void Game::addToLists(Behaviour& b) {
    const unsigned h = b.type_->hooks;
    if ((h & hook::frame) && b.frameSlot_ < 0) {
        b.frameSlot_ = int32_t(frameList_.size());
        frameList_.push_back(&b);
    }
    if ((h & hook::lateFrame) && b.lateSlot_ < 0) {
        b.lateSlot_ = int32_t(lateList_.size());
        lateList_.push_back(&b);
    }
}

void Game::removeFromLists(Behaviour& b) {
    if (b.frameSlot_ >= 0) {
        frameList_[size_t(b.frameSlot_)] = nullptr;
        b.frameSlot_ = -1;
        listsDirty_ = true;
    }
    if (b.lateSlot_ >= 0) {
        lateList_[size_t(b.lateSlot_)] = nullptr;
        b.lateSlot_ = -1;
        listsDirty_ = true;
    }
    if (b.startQueued_) {
        // By slot, not by search: unloading a scene that never started stays linear.
        startList_[size_t(b.startSlot_)] = nullptr;
        b.startQueued_ = false;
        b.startSlot_ = -1;
    }
}

void Game::compactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    auto compact = [](std::vector<Behaviour*>& list, int32_t Behaviour::*slot) {
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            list[w]->*slot = int32_t(w);
            ++w;
        }
        list.resize(w);
    };
    compact(frameList_, &Behaviour::frameSlot_);
    compact(lateList_, &Behaviour::lateSlot_);
}

void Game::queueStart(Behaviour& b) {
    b.startQueued_ = true;
    b.startSlot_ = int32_t(startList_.size());
    startList_.push_back(&b);
}

void Game::runStarts() {
    // Starts may activate more objects: those are appended and start in the same pass.
    for (size_t i = 0; i < startList_.size(); ++i) {
        Behaviour* b = startList_[i];
        if (!b) continue; // hidden, disabled or destroyed since it was queued
        startList_[i] = nullptr;
        b->startQueued_ = false;
        b->startSlot_ = -1;
        if (!b->activatedOnce_ || !b->enabled_ || !b->object().activeInScene_) continue;
        b->started_ = true;
        if (b->type_->hooks & hook::started) b->started();
        if (b->activatedOnce_ && b->enabled_ && b->object().activeInScene_) addToLists(*b);
    }
    startList_.clear();
}

// [SECTION] Timed routines

void Behaviour::start(Routine routine) { Game::current().startRoutine(*this, std::move(routine)); }

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Game& g = Game::current();
    g.suspendOn(h, g.clock() + double(seconds), nullptr);
}

void WaitUntil::await_suspend(Routine::Handle h) { Game::current().suspendOn(h, 0, std::move(pred)); }

void Game::suspendOn(Routine::Handle h, double resumeAt, std::function<bool()> until) {
    auto& p = h.promise();
    p.resumeAt = resumeAt;
    p.until = std::move(until);
    p.suspendedInFrame = frameCount_;
}

void Game::startRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    if (!owner.object().activeInScene_ || owner.object().destroyQueued_) {
        h.destroy(); // a hidden object runs no routines
        return;
    }
    h.promise().suspendedInFrame = frameCount_;
    routines_.push_back({h, owner.object().id(), true, false});
    const size_t index = routines_.size() - 1;
    h.resume();
    RoutineSlot& slot = routines_[index];
    slot.running = false;
    if (slot.cancelled || h.done()) {
        h.destroy();
        slot.handle = {};
    }
}

void Game::endRoutine(RoutineSlot& r) {
    if (r.running) {
        r.cancelled = true; // ended once it next suspends
    } else {
        r.handle.destroy();
        r.handle = {};
    }
}

void Game::stopRoutinesOf(const GameObject& o) {
    const ObjectId id = o.id();
    for (auto& r : routines_)
        if (r.handle && r.owner == id) endRoutine(r);
}

int Game::routineCount() const {
    int n = 0;
    for (auto& r : routines_)
        if (r.handle && !r.cancelled) ++n;
    return n;
}

void Game::runRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineSlot* r = &routines_[i];
        if (!r->handle || r->running || r->cancelled) continue;
        auto& p = r->handle.promise();
        if (p.suspendedInFrame >= frameCount_) continue;
        if (clock_ + 1e-9 < p.resumeAt) continue;
        if (p.until && !p.until()) continue;
        Routine::Handle h = r->handle;
        r->running = true;
        h.resume();
        r = &routines_[i]; // the vector may have grown
        r->running = false;
        if (r->cancelled || h.done()) {
            h.destroy();
            r->handle = {};
        }
    }
    // Drop ended routines, keeping start order.
    std::erase_if(routines_, [](const RoutineSlot& r) { return !r.handle; });
}

// [SECTION] Destroying

void Game::destroy(GameObject* o, float delay) {
    if (!o) return;
    if (delay <= 0) {
        if (std::find(destroyQueue_.begin(), destroyQueue_.end(), o->id()) == destroyQueue_.end())
            destroyQueue_.push_back(o->id());
        return;
    }
    const double at = clock_ + double(delay);
    for (auto& d : delayedDestroys_)
        if (d.id == o->id()) {
            d.at = std::min(d.at, at);
            return;
        }
    delayedDestroys_.push_back({o->id(), at});
}

void Game::destroyNow(GameObject& root) {
    if (root.inScene_ && trace_.on()) trace_.event("destroy", {{"path", root.path()}});
    std::vector<GameObject*> all{&root};
    for (size_t i = 0; i < all.size(); ++i)
        for (auto& c : all[i]->children_) all.push_back(c.get());
    for (GameObject* o : all) {
        o->destroyQueued_ = true;
        o->activeInScene_ = false;
        for (auto& c : o->components_) {
            if (c->type_->behaviour) {
                auto* b = static_cast<Behaviour*>(c.get());
                b->activatedOnce_ = false;
                removeFromLists(*b);
            }
            if (o->inScene_) c->detached();
        }
    }
    // One pass over the routines for the whole tree (a scene unload stays linear).
    for (auto& r : routines_)
        if (r.handle)
            if (GameObject* owner = resolve(r.owner); owner && owner->destroyQueued_) endRoutine(r);
    if (pointerTarget_ == root.id()) pointerTarget_ = {};
    for (GameObject* o : all) releaseId(o->id_);
    auto& list = root.parent_ ? root.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &root; });
    if (it != list.end()) list.erase(it);
}

// [SECTION] Scenes

int Game::buildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return int(i);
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
    if (!ok && error) *error = fatalError_;
    return ok;
}

bool Game::loadNow(const std::string& name, int index, const std::string& file, std::string* error) {
    // Everything but the persistent objects leaves.
    std::vector<GameObject*> leaving;
    for (auto& r : roots_)
        if (!r->persistent_) leaving.push_back(r.get());
    for (GameObject* o : leaving) destroyNow(*o);
    destroyQueue_.clear();
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [&](const DelayedDestroy& d) { return !resolve(d.id); }),
                           delayedDestroys_.end());
    pointerTarget_ = uiPressTarget_ = {};

    const std::string path = file.empty() ? sceneFilePath(options_.levelsDir, name) : file;
    LoadContext ctx;
    ctx.resources = &resources_;
    std::vector<GameObject*> built;
    const bool ok = buildSceneFile(*this, path, ctx, built);
    if (!ok || !ctx.errors.empty()) {
        for (GameObject* o : built)
            if (resolve(o->id())) destroyNow(*o);
        if (error) *error = ctx.errors.empty() ? path + ": cannot be loaded" : ctx.errors.front().line();
        log(error ? *error : std::string("scene cannot be loaded"));
        return false;
    }
    sceneName_ = name;
    sceneIndex_ = index;
    trace_.event("scene", {{"name", name}, {"index", index}});
    inLoad_ = true;
    // Attach the whole scene as one activation: every created before any activated.
    std::vector<GameObject*> changed;
    for (GameObject* o : built) {
        std::vector<GameObject*> stack{o};
        while (!stack.empty()) {
            GameObject* x = stack.back();
            stack.pop_back();
            x->inScene_ = true;
            for (auto& c : x->components_) c->attached();
            for (auto it = x->children_.rbegin(); it != x->children_.rend(); ++it) stack.push_back(it->get());
        }
    }
    for (GameObject* o : built) o->refreshActive(true, changed);
    activationChanged(changed);
    inLoad_ = false;
    for (auto& s : systems_) s->sceneLoaded();
    return true;
}

// [SECTION] The frame

void Game::frame(float dt) {
    ++frameCount_;
    dt_ = dt;
    clock_ += double(dt);
    trace_.setFrame(frameCount_);

    runStarts();
    physicsAccumulator_ += dt;
    int steps = 0;
    while (physicsAccumulator_ >= fixedDt - 1e-6f && steps < 8) {
        for (auto& s : systems_) s->fixedStep(fixedDt);
        physicsAccumulator_ -= fixedDt;
        ++steps;
        runStarts();
    }
    if (steps == 8) physicsAccumulator_ = 0; // a long stall does not replay forever

    runPointer();
    runStarts();

    const size_t n = frameList_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = frameList_[i]) b->frame();

    runRoutines();

    const size_t m = lateList_.size();
    for (size_t i = 0; i < m; ++i)
        if (Behaviour* b = lateList_[i]) b->lateFrame();

    compactLists();
    endOfFrame();
    input_.endFrame();
}

void Game::endOfFrame() {
    if (!delayedDestroys_.empty()) {
        for (auto& d : delayedDestroys_)
            if (clock_ + 1e-9 >= d.at) destroy(resolve(d.id));
        std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return clock_ + 1e-9 >= d.at; });
    }
    if (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue_);
        for (ObjectId id : queue)
            if (GameObject* o = resolve(id)) destroyNow(*o);
    }
    if (pendingLoad_) {
        LoadRequest r = *pendingLoad_;
        pendingLoad_.reset();
        const std::string name = r.index >= 0 ? buildList_[size_t(r.index)] : r.name;
        const int index = r.index >= 0 ? r.index : buildIndexOf(r.name);
        loadNow(name, index, {}, &fatalError_);
    }
}

void Game::runPointer() {
    auto send = [this](GameObject* o, unsigned bit, void (Behaviour::*fn)()) {
        if (!o || !o->activeInScene()) return;
        std::vector<Behaviour*> list;
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->component(i);
            if (c->type().behaviour && (c->type().hooks & bit)) list.push_back(static_cast<Behaviour*>(c));
        }
        for (Behaviour* b : list)
            if (b->activatedOnce_ && b->enabled_ && b->started_ && resolve(b->object().id())) (b->*fn)();
    };
    const Vec2 at = input_.pointer();
    if (input_.pressedThisFrame()) {
        // World colliders under the pointer.
        GameObject* best = nullptr;
        float bestDistance = 0;
        for (auto& s : systems_) {
            float d = 0;
            if (GameObject* o = s->pick(at, d); o && (!best || d < bestDistance)) {
                best = o;
                bestDistance = d;
            }
        }
        pointerTarget_ = best ? best->id() : ObjectId{};
        send(best, hook::pressed, &Behaviour::pressed);
        // The user-interface element under the pointer.
        GameObject* target = ui::pressTarget(ui::hitTest(at));
        uiPressTarget_ = target ? target->id() : ObjectId{};
        if (target) {
            if (auto* b = target->get<Button>(); b && b->enabled() && b->interactable) b->pressedLook_ = true;
            send(target, hook::pointerDown, &Behaviour::pointerDown);
        }
    } else if (input_.held()) {
        send(resolve(pointerTarget_), hook::dragged, &Behaviour::dragged);
    }
    if (input_.releasedThisFrame()) {
        GameObject* pressedOn = resolve(pointerTarget_);
        pointerTarget_ = {};
        send(pressedOn, hook::released, &Behaviour::released);
        GameObject* target = resolve(uiPressTarget_);
        uiPressTarget_ = {};
        if (target) {
            auto* button = target->get<Button>();
            if (button) button->pressedLook_ = false;
            send(target, hook::pointerUp, &Behaviour::pointerUp);
            GameObject* under = ui::pressTarget(ui::hitTest(at));
            if (button && under == target && target->activeInScene() && button->enabled() && button->interactable)
                button->click();
        }
    }
}

GameObject* Game::pressedObject() const { return resolve(pointerTarget_); }

// [SECTION] Services

void Game::log(const std::string& text) {
    logLines_.push_back(text);
    if (trace_.on()) trace_.event("log", {{"text", text}});
    if (logSink) logSink(text);
}

int Game::getInt(const std::string& key) const { return prefs_->getInt(key); }
std::string Game::getString(const std::string& key) const { return prefs_->getString(key); }

void Game::setInt(const std::string& key, int value) {
    prefs_->setInt(key, value);
    const bool saved = prefs_->lastError().empty();
    if (trace_.on()) {
        Trace::json e = {{"key", key}, {"int", value}};
        if (!saved) e["saved"] = false;
        trace_.event("pref", std::move(e));
    }
    if (!saved) reportUnsaved();
    else lastPrefsError_.clear();
}

void Game::setString(const std::string& key, const std::string& value) {
    prefs_->setString(key, value);
    const bool saved = prefs_->lastError().empty();
    if (trace_.on()) {
        Trace::json e = {{"key", key}, {"string", value}};
        if (!saved) e["saved"] = false;
        trace_.event("pref", std::move(e));
    }
    if (!saved) reportUnsaved();
    else lastPrefsError_.clear();
}

// A write that did not reach the disk is kept in memory and tried again by the store;
// the player's progress is at risk until then, so say so once, until writes succeed again.
void Game::reportUnsaved() {
    if (!lastPrefsError_.empty()) return; // told once until a write gets through again
    lastPrefsError_ = prefs_->lastError();
    log(lastPrefsError_);
    std::fprintf(stderr, "quirk: %s\n", lastPrefsError_.c_str());
}

void Game::addSystem(std::unique_ptr<System> s) { systems_.push_back(std::move(s)); }

void Game::openUrl(const std::string& url) {
    trace_.event("open-url", {{"url", url}});
    if (platform_) platform_->openUrl(url);
}

void Game::quit() {
    trace_.event("quit");
    quit_ = true;
}

} // namespace quirk
