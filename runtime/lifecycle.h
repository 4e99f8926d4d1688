// The lifecycle scheduler: which hooks of which behaviours run when. Activation and the
// created / activated / deactivated hooks, the start list, the frame and lateFrame lists,
// the timed routines and the destroy queue, over the game clock (docs/frame.md). The
// game calls its phases in frame order; the scene tree reports activation to it.
#pragma once

#include "runtime/behaviour.h"
#include "runtime/routine.h"
#include "runtime/scene_tree.h"
#include "runtime/trace.h"

#include <deque>
#include <functional>
#include <vector>

namespace quirk {

class Lifecycle : public SceneHooks {
  public:
    Lifecycle(SceneTree& tree, Trace& trace);
    ~Lifecycle() override;
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // The scheduler of the running game.
    static Lifecycle& current();

    // [SECTION] The clock
    // Starts a frame of dt seconds: counts it and advances the game clock.
    void beginFrame(float dt) {
        ++frameCount_;
        clock_ += double(dt);
    }
    uint64_t frameCount() const { return frameCount_; }
    double clock() const { return clock_; }

    // [SECTION] Activation (reported by the scene tree)
    void activationChanged(std::vector<GameObject*>& changed) override;
    void componentAdded(Component& c) override;
    void activeSet(GameObject& o) override;
    void behaviourEnabled(Behaviour& b, bool on);
    void behaviourAdded(Behaviour& b);
    bool isStarted(const Behaviour& b) const { return peek(b).started; }

    // [SECTION] The phases of a frame
    void runStarts();
    // A behaviour that leaves the lists leaves the idle one in its place until the lists
    // are compacted, so that every place is called without a test.
    void runFrame() {
        if (!frameList_.empty())
            callFrames();
    }
    void runRoutines();
    void runLateFrame() {
        if (!lateList_.empty())
            callLateFrames();
    }
    // Drops the emptied places of the frame lists (once a frame, after lateFrame).
    void compactLists();
    // The destroys that are due: delayed ones whose time has come, then the queue.
    void runDestroys();

    // Sends a hook without arguments to the behaviours of `o` whose type overrides it
    // and that are started, enabled and active.
    void sendHook(GameObject* o, unsigned bit, void (Behaviour::*fn)());

    // [SECTION] Destroying
    // Removes the object and its children at the end of the frame, or `delay` seconds
    // from now. A later request never postpones an earlier one.
    void destroy(GameObject* object, float delay = 0);
    // Removes the object and its children now: no hooks of theirs run any more.
    void destroyNow(GameObject& root);
    // Everything but the persistent objects leaves, with their queued destroys.
    void unloadScene();

    // [SECTION] Timed routines
    void startRoutine(Behaviour& owner, Routine routine);
    void suspendOn(Routine::Handle h, double resumeAt, std::function<bool()> until);
    int routineCount() const;
    // Ends every routine without running it further (the game is closing).
    void clearRoutines();

  private:
    struct RoutineSlot {
        Routine::Handle handle;
        ObjectId owner;
        bool running = false;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        ObjectId id;
        double at;
    };
    // What the lifecycle keeps of one behaviour (Behaviour::state_ is its place).
    struct BehaviourState {
        bool created = false;
        bool started = false;
        bool activatedOnce = false; // has had its activated hook for the current activation
        bool startQueued = false;
        int32_t startSlot = -1; // index in the start list while queued
        int32_t frameSlot = -1; // index in the frame list, -1 when not in it
        int32_t lateSlot = -1;  // index in the lateFrame list, -1 when not in it
    };
    // The record of a behaviour; one that has none reads as never created.
    const BehaviourState& peek(const Behaviour& b) const { return states_[b.state_]; }
    // The record of a behaviour, made when it has none.
    BehaviourState& state(Behaviour& b);
    // Gives the record of a behaviour that leaves the scene for good back.
    void releaseState(Behaviour& b);

    void callFrames();
    void callLateFrames();
    void queueStart(Behaviour& b);
    void addToLists(Behaviour& b);
    void removeFromLists(Behaviour& b);
    void stopRoutinesOf(const GameObject& o);
    void endRoutine(RoutineSlot& r);
    static void collectBehaviours(GameObject& o, std::vector<Behaviour*>& out);

    SceneTree& tree_;
    Trace& trace_;
    uint64_t frameCount_ = 0;
    double clock_ = 0;

    // What stands in a frame list's emptied place: its hooks do nothing.
    static Behaviour* idle();
    std::vector<Behaviour*> frameList_;
    std::vector<Behaviour*> lateList_;
    std::vector<Behaviour*> startList_;
    bool listsDirty_ = false;
    // Records by Behaviour::state_; the first stays as made. A deque keeps a record in
    // place while hooks make more behaviours.
    std::deque<BehaviourState> states_{1};
    std::vector<uint32_t> freeStates_;
    std::vector<RoutineSlot> routines_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<ObjectId> destroyQueue_;
};

} // namespace quirk
