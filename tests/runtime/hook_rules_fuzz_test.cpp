// Behaviours that change the tree from inside their hooks and routines (show, hide,
// re-parent, reorder, destroy, create, enable, load), chosen at random: whatever they
// do, every behaviour's hooks keep the documented order, and nothing dangles (run this
// under the sanitizers).
#include "app/game_types.h"
#include "runtime/types.h"
#include "tests/support/fixture.h"

#include <random>

namespace quirk::test {
namespace {

// Plays one small scene under forty seeds while its Meddler behaviours change the object tree from
// inside their own hooks. A Meddler records in three flags which hooks it has had, compares them
// with the hook now being called, then makes one random change through meddle(). A broken rule
// goes into a shared list instead of failing on the spot, and the test reads that list after the
// frames of a seed. The random picks come from one shared generator, reseeded for each run, so the
// seed in a failure message names its sequence of rolls.
std::mt19937& dice() {
    static std::mt19937 r;
    return r;
}
// Gives 0 to n - 1. n must be above zero, since it is the divisor.
int roll(int n) {
    return int(dice()() % uint32_t(n));
}
std::vector<std::string>& violations() {
    static std::vector<std::string> v;
    return v;
}

class Meddler : public Behaviour {
  public:
    void created() override {
        check(!created_, "created twice");
        // The flag changes before meddle() here and in the hooks below, because a change may call
        // another hook of this same behaviour before this one returns.
        created_ = true;
        meddle();
    }
    void activated() override {
        // deactivated() clears active_, so a later activated() is legal again, while created_ and
        // started_ stay set for good.
        check(created_ && !active_, "activated before created or twice in a row");
        check(object().activeInScene() && enabled(), "activated while hidden or disabled");
        active_ = true;
        meddle();
    }
    void deactivated() override {
        check(active_, "deactivated without activated");
        active_ = false;
        meddle();
    }
    void started() override {
        check(active_ && !started_, "started before activated or twice");
        check(object().activeInScene() && enabled(), "started while hidden or disabled");
        started_ = true;
        if (roll(2))
            start(steps());
        meddle();
    }
    void frame() override {
        check(started_ && active_ && object().activeInScene() && enabled(), "frame out of order");
        meddle();
    }
    void lateFrame() override {
        check(started_ && active_ && object().activeInScene() && enabled(), "lateFrame out of order");
        if (roll(4) == 0)
            meddle();
    }
    Routine steps() {
        for (int i = 0; i < 6; ++i) {
            co_await wait(float(roll(3)) * 0.05f);
            // Asks only that the object is visible, not that the behaviour is enabled, unlike the
            // frame hooks.
            check(object().activeInScene(), "routine resumed on a hidden object");
            meddle();
        }
    }

  private:
    bool created_ = false, active_ = false, started_ = false;

    void check(bool ok, const char* what) {
        if (!ok && violations().size() < 20)
            violations().push_back(object().path() + ": " + what);
    }

    // Picks among the objects under all roots, hidden ones included. The pointer holds only until
    // the next change to the tree.
    static GameObject* any() {
        std::vector<GameObject*> all;
        for (auto& r : game().roots()) {
            std::vector<GameObject*> stack{r.get()};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                all.push_back(o);
                for (size_t i = 0; i < o->childCount(); ++i)
                    stack.push_back(o->child(i));
            }
        }
        return all.empty() ? nullptr : all[size_t(roll(int(all.size())))];
    }

    void meddle() {
        GameObject* o = any();
        if (!o || o->name() == "Camera")
            return;
        // Rolls 10 and 11 change nothing, and showing or hiding has two chances in twelve.
        switch (roll(12)) {
        case 0:
        case 1:
            o->setActive(!o->activeSelf());
            break;
        case 2:
            // The new parent may be o itself or one of its own descendants, so impossible moves
            // are asked for too.
            o->setParent(roll(3) ? any() : nullptr, roll(2) == 0);
            break;
        case 3:
            // Ranges from -1 to 3, so indexes outside the sibling list occur as well.
            o->setSiblingIndex(roll(5) - 1);
            break;
        case 4:
            game().destroy(o, roll(2) ? 0.0f : 0.1f * float(roll(4)));
            break;
        case 5:
            if (game().roots().size() < 60)
                game().createObject("n", roll(2) ? o : nullptr)->add<Meddler>();
            break;
        case 6:
            if (o->componentCount() < 4)
                o->add<Meddler>();
            break;
        case 7:
            if (auto* m = o->get<Meddler>())
                m->setEnabled(!m->enabled());
            break;
        case 8:
            if (auto* m = o->get<Meddler>(); m && o->activeInScene() && roll(2))
                m->start(m->steps());
            break;
        case 9:
            // With the one in twelve above, about one meddle in 480 loads a scene.
            if (roll(40) == 0)
                game().loadScene(roll(2) ? "a" : "b");
            break;
        default:
            break;
        }
    }
};

const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "Meddler"}], "children": [
    {"name": "B", "components": [{"type": "Meddler"}, {"type": "Meddler", "enabled": false}]},
    {"name": "C", "active": false, "components": [{"type": "Meddler"}]}]},
  {"name": "D", "components": [{"type": "Meddler"}], "children": [{"name": "E", "components": [{"type": "Meddler"}]}]},
  {"name": "F", "active": false, "components": [{"type": "Meddler"}]}]})";

TEST(HookRules, HoldWhateverHooksDoToTheTree) {
    static bool registered = false;
    if (!registered) {
        registerGameTypes();
        types().add<Meddler>("Meddler");
        registered = true;
    }
    TempLevels lv;
    lv.scene("a", kScene).scene("b", kScene);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Seeding and clearing come before the start, so hooks run while the scene loads are
        // covered too.
        dice().seed(seed);
        violations().clear();
        GameRun run(lv.dir(), seed);
        run.start("a");
        run.frames(120, 0.05f);
        EXPECT_TRUE(violations().empty()) << "seed " << seed << ": " << violations().front();
    }
}

} // namespace
} // namespace quirk::test
