/*
 * Decides when the hooks of behaviours run. The scene tree reports activation here, which runs
 * created and activated at once and queues a first start; `runStarts` then runs started and enters
 * the behaviour in the frame lists. A behaviour that leaves a list has its place blanked and not
 * erased, so loops under way keep their indexes, and `compactLists` closes the gaps later. Timed
 * routines belong to an object and end when it is hidden or destroyed. Ordinary destroys wait in a
 * queue for `runDestroys`.
 */
#include "runtime/lifecycle.h"

#include "runtime/assert.h"
#include "runtime/type_registry.h"

#include <algorithm>

namespace quirk {

namespace {
Lifecycle* current_ = nullptr;
}

// Registers itself with the tree, and the destructor uses the tree again, so the tree has to
// outlive the lifecycle.
Lifecycle::Lifecycle(SceneTree& tree, Trace& trace) : tree_(tree), trace_(trace) {
    QUIRK_ASSERT(!current_, "one lifecycle at a time");
    current_ = this;
    tree_.setHooks(this);
}

Lifecycle::~Lifecycle() {
    // Done while `current()` still answers, because destroying a suspended routine runs the
    // destructors of its locals, which may call back here.
    clearRoutines();
    if (tree_.hooks() == this)
        tree_.setHooks(nullptr);
    current_ = nullptr;
}

Lifecycle& Lifecycle::current() {
    QUIRK_ASSERT(current_, "no game is running");
    return *current_;
}

// [SECTION] Activation and hooks

void Lifecycle::activeSet(GameObject& o) {
    if (trace_.on())
        trace_.event("active", {{"path", o.path()}, {"value", o.activeSelf_}});
}

// Keeps component order, which is therefore the hook order within an object. The cast relies on
// `type_->behaviour` being set for behaviours only.
void Lifecycle::collectBehaviours(GameObject& o, std::vector<Behaviour*>& out) {
    for (auto& c : o.components_)
        if (c->type_->behaviour)
            out.push_back(static_cast<Behaviour*>(c.get()));
}

void Lifecycle::activationChanged(std::vector<GameObject*>& changed) {
    // Created hooks of everything that became active run before any activated hook.
    std::vector<Behaviour*> list;
    for (GameObject* o : changed)
        if (o->activeInScene_)
            collectBehaviours(*o, list);
    for (Behaviour* b : list) {
        // Checked again for each one because an earlier created hook may have hidden this object.
        // It then stays uncreated and gets the hook at its next activation.
        if (peek(*b).created || !b->object().activeInScene_)
            continue;
        // Set before the call, so an activation change made inside the hook does not run created a
        // second time.
        state(*b).created = true;
        if (b->type_->hooks & hook::created)
            b->created();
    }
    for (GameObject* o : changed) {
        const bool on = o->activeInScene_;
        for (auto& c : o->components_)
            if (!c->type_->behaviour)
                c->activeChanged(on);
        if (!on) {
            list.clear();
            collectBehaviours(*o, list);
            for (Behaviour* b : list) {
                // A behaviour that was disabled had no activated hook for this activation, so it
                // gets no deactivated hook either.
                if (!peek(*b).activatedOnce)
                    continue;
                // The flag and the list places go before the hook runs, so a nested change from
                // inside it finds nothing left to deactivate.
                state(*b).activatedOnce = false;
                removeFromLists(*b);
                if (b->type_->hooks & hook::deactivated)
                    b->deactivated();
            }
            // Hiding ends the routines for good; showing the object again does not resume them.
            // Disabling a single behaviour does not come through here and leaves them running.
            stopRoutinesOf(*o);
        }
    }
    // A separate pass, so everything being hidden has had its deactivated hooks before anything
    // shown gets its activated hook.
    for (GameObject* o : changed) {
        if (!o->activeInScene_)
            continue;
        list.clear();
        collectBehaviours(*o, list);
        for (Behaviour* b : list) {
            if (peek(*b).activatedOnce || !b->enabled_ || !peek(*b).created || !b->object().activeInScene_)
                continue;
            state(*b).activatedOnce = true;
            if (b->type_->hooks & hook::activated)
                b->activated();
            // The activated hook may have hidden the object or disabled the behaviour, which must
            // then stay out of the lists.
            if (!b->object().activeInScene_ || !b->enabled_)
                continue;
            // Started runs once in a behaviour's life. After hide and show it goes straight back
            // to the frame lists, having had activated twice but created and started once.
            if (peek(*b).started)
                addToLists(*b);
            else if (!peek(*b).startQueued)
                queueStart(*b);
        }
    }
}

void Lifecycle::componentAdded(Component& c) {
    if (c.type_->behaviour)
        behaviourAdded(static_cast<Behaviour&>(c));
}

// Expects `enabled_` to hold the new value already, since it is read again after the hook. A
// behaviour not yet created is left alone when enabled; `activationChanged` gives it both hooks
// once its object is active.
void Lifecycle::behaviourEnabled(Behaviour& b, bool on) {
    if (on) {
        if (peek(b).activatedOnce || !peek(b).created)
            return;
        state(b).activatedOnce = true;
        if (b.type_->hooks & hook::activated)
            b.activated();
        if (!b.enabled_ || !b.object().activeInScene_)
            return;
        if (peek(b).started)
            addToLists(b);
        else if (!peek(b).startQueued)
            queueStart(b);
    } else if (peek(b).activatedOnce) {
        state(b).activatedOnce = false;
        removeFromLists(b);
        if (b.type_->hooks & hook::deactivated)
            b.deactivated();
    }
}

// On an inactive object nothing runs yet, and the first activation does this work instead.
void Lifecycle::behaviourAdded(Behaviour& b) {
    if (!b.object().activeInScene_)
        return;
    state(b).created = true;
    if (b.type_->hooks & hook::created)
        b.created();
    // The created hook may have disabled the behaviour or hidden its object. If it already led to
    // activation, `behaviourEnabled` returns without a second activated hook.
    if (b.enabled_ && b.object().activeInScene_)
        behaviourEnabled(b, true);
}

Lifecycle::BehaviourState& Lifecycle::state(Behaviour& b) {
    // Place 0 means "no record" and is the shared default that `peek` reads, so it is never handed
    // out: `states_` begins with one entry and the first behaviour gets 1. Places given back are
    // used again before the deque grows.
    if (b.state_ == 0) {
        if (!freeStates_.empty()) {
            b.state_ = freeStates_.back() & 0xFFFFFFu;
            freeStates_.pop_back();
        } else {
            QUIRK_ASSERT(states_.size() < (1u << 24), "more than 16 million behaviours in the scene");
            b.state_ = uint32_t(states_.size()) & 0xFFFFFFu;
            states_.emplace_back();
        }
    }
    return states_[b.state_];
}

void Lifecycle::releaseState(Behaviour& b) {
    if (b.state_ == 0)
        return;
    // Reset before reuse, or the next behaviour to get this place would count as created and
    // started.
    states_[b.state_] = BehaviourState{};
    freeStates_.push_back(b.state_);
    b.state_ = 0;
}

// The slot tests make a second call harmless, so callers need not know whether the behaviour is
// listed. Entries added while a list is being called get their first call next frame.
void Lifecycle::addToLists(Behaviour& b) {
    const unsigned h = b.type_->hooks;
    BehaviourState& s = state(b);
    if ((h & hook::frame) && s.frameSlot < 0) {
        s.frameSlot = int32_t(frameList_.size());
        frameList_.push_back(&b);
    }
    if ((h & hook::lateFrame) && s.lateSlot < 0) {
        s.lateSlot = int32_t(lateList_.size());
        lateList_.push_back(&b);
    }
}

void Lifecycle::removeFromLists(Behaviour& b) {
    if (b.state_ == 0)
        return;
    BehaviourState& s = states_[b.state_];
    if (s.frameSlot >= 0) {
        // Erasing here would shift the later entries, making their stored slots wrong and
        // upsetting a `callFrames` under way.
        frameList_[size_t(s.frameSlot)] = idle();
        s.frameSlot = -1;
        listsDirty_ = true;
    }
    if (s.lateSlot >= 0) {
        lateList_[size_t(s.lateSlot)] = idle();
        s.lateSlot = -1;
        listsDirty_ = true;
    }
    if (s.startQueued) {
        // By slot, not by search: unloading a scene that never started stays linear.
        startList_[size_t(s.startSlot)] = nullptr;
        s.startQueued = false;
        s.startSlot = -1;
    }
}

Behaviour* Lifecycle::idle() {
    static Behaviour nothing;
    return &nothing;
}

void Lifecycle::compactLists() {
    if (!listsDirty_)
        return;
    listsDirty_ = false;
    // Moves the entries down in order and rewrites their slots. [A, idle, B] becomes [A, B], with
    // B's slot going from 2 to 1; without that, a later removal of B would blank the wrong place.
    // It must not run while a list is being called.
    auto compact = [this](std::vector<Behaviour*>& list, int32_t BehaviourState::*slot) {
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (list[r] == idle())
                continue;
            list[w] = list[r];
            states_[list[w]->state_].*slot = int32_t(w);
            ++w;
        }
        list.resize(w);
    };
    compact(frameList_, &BehaviourState::frameSlot);
    compact(lateList_, &BehaviourState::lateSlot);
}

void Lifecycle::queueStart(Behaviour& b) {
    BehaviourState& s = state(b);
    s.startQueued = true;
    s.startSlot = int32_t(startList_.size());
    startList_.push_back(&b);
}

void Lifecycle::runStarts() {
    // Starts may activate more objects: those are appended and start in the same pass.
    for (size_t i = 0; i < startList_.size(); ++i) {
        Behaviour* b = startList_[i];
        if (!b)
            continue; // hidden, disabled or destroyed since it was queued
        startList_[i] = nullptr;
        BehaviourState& s = state(*b);
        s.startQueued = false;
        s.startSlot = -1;
        if (!s.activatedOnce || !b->enabled_ || !b->object().activeInScene_)
            continue;
        // Set before the hook, so a hide and show inside it lists the behaviour directly and does
        // not queue another start. The `addToLists` below then changes nothing.
        s.started = true;
        if (b->type_->hooks & hook::started)
            b->started();
        if (peek(*b).activatedOnce && b->enabled_ && b->object().activeInScene_)
            addToLists(*b);
    }
    startList_.clear();
}

// The frame lists call each place's hook by its virtual call alone: guessing the
// base's empty hook (which only the idle places have) would add a test to every call.
#if defined(__GNUC__) && !defined(__clang__)
#define QUIRK_NO_GUESSED_HOOK __attribute__((optimize("no-devirtualize-speculatively")))
#else
#define QUIRK_NO_GUESSED_HOOK
#endif

QUIRK_NO_GUESSED_HOOK void Lifecycle::callFrames() {
    // The count is fixed first, so behaviours listed by a frame hook wait for the next frame.
    // Places emptied meanwhile hold the idle behaviour and can still be called.
    const size_t n = frameList_.size();
    for (size_t i = 0; i < n; ++i)
        frameList_[i]->frame();
}

QUIRK_NO_GUESSED_HOOK void Lifecycle::callLateFrames() {
    const size_t n = lateList_.size();
    for (size_t i = 0; i < n; ++i)
        lateList_[i]->lateFrame();
}

void Lifecycle::sendHook(GameObject* o, unsigned bit, void (Behaviour::*fn)()) {
    if (!o || !o->activeInScene())
        return;
    // Collected first because a hook may add components to the object. The state is tested just
    // before each call, as an earlier hook may have disabled or hidden a later behaviour.
    std::vector<Behaviour*> list;
    for (auto& c : o->components_)
        if (c->type_->behaviour && (c->type_->hooks & bit))
            list.push_back(static_cast<Behaviour*>(c.get()));
    for (Behaviour* b : list)
        if (peek(*b).activatedOnce && b->enabled_ && peek(*b).started && tree_.resolve(b->object().id()))
            (b->*fn)();
}

// [SECTION] Timed routines

void Lifecycle::suspendOn(Routine::Handle h, double resumeAt, std::function<bool()> until) {
    // Both conditions have to hold: the time is reached and `until`, if set, returns true. The
    // frame number keeps `runRoutines` from resuming the routine in the frame it suspended in.
    auto& p = h.promise();
    p.resumeAt = resumeAt;
    p.until = std::move(until);
    p.suspendedInFrame = frameCount_;
}

void Lifecycle::startRoutine(Behaviour& owner, Routine routine) {
    // The handle is owned here from now on, so each path has to destroy it or keep it in a slot.
    Routine::Handle h = routine.release();
    if (!h)
        return;
    if (!owner.object().activeInScene_ || owner.object().destroyQueued_) {
        h.destroy(); // a hidden object runs no routines
        return;
    }
    h.promise().suspendedInFrame = frameCount_;
    // Entered before the first resume and marked running, so a routine that hides its own object
    // is found and cancelled, not destroyed in the middle of its run.
    routines_.push_back({h, owner.object().id(), true, false});
    const size_t index = routines_.size() - 1;
    h.resume();
    // Looked up again by index, as the routine may have started others and moved the vector.
    RoutineSlot& slot = routines_[index];
    slot.running = false;
    if (slot.cancelled || h.done()) {
        h.destroy();
        // The empty slot stays until `runRoutines` drops it; erasing it here would shift the
        // indexes of a loop that may be running.
        slot.handle = {};
    }
}

void Lifecycle::endRoutine(RoutineSlot& r) {
    // A coroutine may only be destroyed while suspended, so a running one is marked and whoever
    // resumed it destroys it.
    if (r.running) {
        r.cancelled = true; // ended once it next suspends
    } else {
        r.handle.destroy();
        r.handle = {};
    }
}

void Lifecycle::stopRoutinesOf(const GameObject& o) {
    const ObjectId id = o.id();
    for (auto& r : routines_)
        if (r.handle && r.owner == id)
            endRoutine(r);
}

int Lifecycle::routineCount() const {
    int n = 0;
    for (auto& r : routines_)
        if (r.handle && !r.cancelled)
            ++n;
    return n;
}

void Lifecycle::clearRoutines() {
    for (auto& r : routines_)
        if (r.handle)
            r.handle.destroy();
    routines_.clear();
}

void Lifecycle::runRoutines() {
    // Routines started during this pass have already run their first part in `startRoutine` and
    // are left for a later frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineSlot* r = &routines_[i];
        if (!r->handle || r->running || r->cancelled)
            continue;
        auto& p = r->handle.promise();
        if (p.suspendedInFrame >= frameCount_)
            continue;
        // The clock is a sum of many frame times, so a small tolerance absorbs rounding: a wait
        // until 2.0 ends at 1.9999999995 and not a frame later.
        if (clock_ + 1e-9 < p.resumeAt)
            continue;
        if (p.until && !p.until())
            continue;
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

void Lifecycle::destroy(GameObject* o, float delay) {
    if (!o)
        return;
    if (delay <= 0) {
        // Once per object, without a search: a scene of 100,000 roots destroyed one by
        // one costs no more than its size.
        if (!o->inDestroyQueue_) {
            o->inDestroyQueue_ = true;
            destroyQueue_.push_back(o->id());
        }
        return;
    }
    const double at = clock_ + double(delay);
    for (auto& d : delayedDestroys_)
        if (d.id == o->id()) {
            // The earlier time wins. A delay of 5 asked for at clock 10 is due at 15; a delay of 2
            // asked for at 11 moves it to 13, and a delay of 9 after that leaves it at 13.
            d.at = std::min(d.at, at);
            return;
        }
    delayedDestroys_.push_back({o->id(), at});
}

void Lifecycle::destroyNow(GameObject& root) {
    if (root.inScene_ && trace_.on())
        trace_.event("destroy", {{"path", root.path()}});
    std::vector<GameObject*> all;
    SceneTree::collect(root, all);
    for (GameObject* o : all) {
        // Set on the whole tree before the routines are looked at, because the pass below finds
        // the routines to end by this flag.
        o->destroyQueued_ = true;
        o->activeInScene_ = false;
        for (auto& c : o->components_) {
            if (c->type_->behaviour) {
                auto* b = static_cast<Behaviour*>(c.get());
                // Has to come before `releaseState`, since the list places to blank are stored in
                // the record.
                removeFromLists(*b);
                releaseState(*b); // no hook of it runs any more
            }
            if (o->inScene_)
                c->detached();
        }
    }
    // One pass over the routines for the whole tree (a scene unload stays linear).
    for (auto& r : routines_)
        if (r.handle)
            if (GameObject* owner = tree_.resolve(r.owner); owner && owner->destroyQueued_)
                endRoutine(r);
    // Comes last because the routine pass still has to resolve the owners' ids.
    tree_.remove(root);
}

void Lifecycle::runDestroys() {
    if (!delayedDestroys_.empty()) {
        // Due ones join the queue below and go in this same call. `destroy` without a delay does
        // not touch this list, and an object already gone resolves to null and is ignored.
        for (auto& d : delayedDestroys_)
            if (clock_ + 1e-9 >= d.at)
                destroy(tree_.resolve(d.id));
        std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return clock_ + 1e-9 >= d.at; });
    }
    if (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        // Swapped out first, so destroys asked for while these run go into a fresh queue for the
        // next call.
        queue.swap(destroyQueue_);
        for (ObjectId id : queue)
            if (GameObject* o = tree_.resolve(id))
                o->inDestroyQueue_ = false;
        // Resolved again for each id, since destroying a parent may already have removed a child
        // that was queued too.
        for (ObjectId id : queue)
            if (GameObject* o = tree_.resolve(id))
                destroyNow(*o);
    }
}

void Lifecycle::unloadScene() {
    // Collected first because `destroyNow` changes the list of roots. Only a root's own
    // `persistent_` flag counts, and it keeps everything below that root.
    std::vector<GameObject*> leaving;
    for (auto& r : tree_.roots())
        if (!r->persistent_)
            leaving.push_back(r.get());
    for (GameObject* o : leaving)
        destroyNow(*o);
    for (ObjectId id : destroyQueue_)
        if (GameObject* o = tree_.resolve(id))
            o->inDestroyQueue_ = false; // a persistent object asked for stays askable
    destroyQueue_.clear();
    // Delayed destroys of persistent objects still resolve, so they stay and come due in the next
    // scene.
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return !tree_.resolve(d.id); });
}

} // namespace quirk
