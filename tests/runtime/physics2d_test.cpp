/*
 * Runs small JSON scenes through the real game loop and checks what the 2D physics does with them.
 * A test writes a scene into a TempLevels, starts a GameRun on it, advances it by frames or
 * seconds, then reads back transforms, Rigidbody2D fields, the Box2D body or the log. The probe
 * behaviour turns hooks into log lines, so the order and number of callbacks become plain string
 * comparisons. A scene that names the probe needs registerProbe called before it is loaded. The
 * probe's two static maps outlive a scene and are shared by the tests of one process.
 */
#include "tests/support/fixture.h"

#include "app/game_types.h"
#include "runtime/limits.h"
#include "runtime/physics2d.h"

#include <box2d/box2d.h>

#include <cmath>
#include <functional>

#include <map>

namespace quirk::test {
namespace {

// Writes every contact, overlap and pointer hook it receives to the log.
class probe2d : public Behaviour {
  public:
    void contactBegan(const Contact2D& c) override { note("began", c); }
    void contactStayed(const Contact2D& c) override { note("stayed", c); }
    void contactEnded(const Contact2D& c) override { note("ended", c); }
    // Overlap lines carry just the two names, without a tag: a ball entering a zone gives "Zone
    // overlapBegan Ball" on the zone's side.
    void overlapBegan(Collider2D& c) override { game().log(name() + " overlapBegan " + c.object().name()); }
    void overlapEnded(Collider2D& c) override { game().log(name() + " overlapEnded " + c.object().name()); }
    void pressed() override { game().log(name() + " pressed"); }
    void dragged() override { game().log(name() + " dragged"); }
    void released() override { game().log(name() + " released"); }

    // Static, so a test can read it by object name without holding the probe. Entries are never
    // cleared: a value is meaningful after a contact of the current scene has overwritten it.
    static inline std::map<std::string, Vec2> normals; // last first-point normal, per object name
    // Overwritten by each contact hook, an ended one included, and also with 0, whereas the normal
    // above survives a contact without points.
    static inline std::map<std::string, size_t> points;

  private:
    std::string name() const { return gameObject().name(); }
    // Builds "<object> <what> <other> <tag>", such as "Ball began Ground Finish". When the contact
    // has no other object the name becomes "?", and an empty tag then leaves a trailing space:
    // "Ground ended ? ".
    void note(const char* what, const Contact2D& c) {
        // A contact may arrive without points, and reading points[0] would then be out of range;
        // the earlier normal is kept instead.
        if (!c.points.empty())
            normals[name()] = c.points[0].normal;
        points[name()] = c.points.size();
        game().log(name() + " " + what + " " + (c.other ? c.other->name() : "?") + " " + c.tag);
    }
};

// May be called by as many tests as like: registerGameTypes runs on each call, while the static
// flag lets the probe be added to the type table just once per process.
void registerProbe() {
    registerGameTypes();
    static bool done = false;
    if (!done)
        types().add<probe2d>("probe2d");
    done = true;
}

// Counts whole-line matches, so the other object's name and tag must agree too, not merely the
// hook.
int count(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
}

// A 20 by 1 box at the origin without a Rigidbody2D, hence static. Its top is at y = 0.5, so a
// unit box or a circle of radius 0.5 comes to rest with its centre at y = 1.
const char* kGround = R"({"name": "Ground", "tag": "Finish", "position": [0, 0, 0], "components": [
    {"type": "BoxCollider2D", "size": [20, 1]}, {"type": "probe2d"}]})";

TEST(Physics2D, AFallingBodyLandsOnAStaticCollider) {
    registerProbe();
    TempLevels lv;
    lv.scene("s", sceneOf(std::string(kGround) + R"(, {"name": "Box", "position": [0, 5, 0], "components": [
        {"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    // Half a second of free fall drops the box about 1.2 m, from 5 to about 3.8, at some 4.9 m/s.
    // The two limits below are looser than that and merely tell falling from hanging.
    run.seconds(0.5f);
    const float midway = run.at("/Box").transform().position().y;
    EXPECT_LT(midway, 4.0f);
    EXPECT_LT(run.get<Rigidbody2D>("/Box").velocity.y, -3.0f);
    run.seconds(3);
    // Ground top 0.5 plus half the box's height gives 1. The tolerance allows for the slight
    // overlap or gap the contact solver leaves.
    EXPECT_NEAR(run.at("/Box").transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(run.get<Rigidbody2D>("/Box").velocity.y, 0.0f, 0.01f);
}

// A rigid body alone puts its object in the world: it falls and takes forces, with the
// mass of its field (no collider gives it one).
TEST(Physics2D, ABodyWithoutCollidersFallsAndTakesForces) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Free", "components": [{"type": "Rigidbody2D"}]},
        {"name": "Heavy", "position": [5, 0, 0], "components": [{"type": "Rigidbody2D", "mass": 4, "gravityScale": 0}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(1);
    EXPECT_LT(run.at("/Free").transform().position().y, -4.0f); // about g / 2
    run.get<Rigidbody2D>("/Heavy").addImpulse({8, 0});
    run.frames(1);
    EXPECT_NEAR(run.get<Rigidbody2D>("/Heavy").velocity.x, 2.0f, 1e-3f); // 8 / 4
}

// The hooks one object heard, in order, with repeated stays folded into one "stayed*".
std::vector<std::string> heard(const std::vector<std::string>& logs, const std::string& who) {
    std::vector<std::string> out;
    for (const auto& l : logs) {
        // Matches the prefix at position 0 only; the space after the name keeps "Ball" from also
        // taking the lines of an object called "Ball2".
        if (l.rfind(who + " ", 0) != 0)
            continue;
        std::string what = l.substr(who.size() + 1);
        // "stayed" and its space are 7 characters, so "stayed Ground Finish" becomes "stayed*
        // Ground Finish".
        if (what.rfind("stayed", 0) == 0)
            what = "stayed* " + what.substr(7);
        // Drops a line equal to the one before it, whichever hook it is. A second "began" after an
        // "ended" still shows, because its neighbour differs.
        if (out.empty() || out.back() != what)
            out.push_back(what);
    }
    return out;
}

TEST(Physics2D, ContactsBeginStayAndEndInOrderWithNormalsAwayFromTheOther) {
    registerProbe();
    TempLevels lv;
    lv.scene("s", sceneOf(std::string(kGround) + R"(, {"name": "Ball", "tag": "Player", "position": [0, 2, 0],
        "components": [{"type": "CircleCollider2D"}, {"type": "Rigidbody2D"}, {"type": "probe2d"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(2);
    // The ball falls 1 m in about 0.45 s, which leaves roughly 1.5 s of resting contact to be
    // reported as stays.
    EXPECT_GT(count(run.logs(), "Ball stayed Ground Finish"), 30);
    // Both sides must hear of the same stays, each line naming the other object and its tag.
    EXPECT_EQ(count(run.logs(), "Ball stayed Ground Finish"), count(run.logs(), "Ground stayed Ball Player"));
    EXPECT_EQ(probe2d::points["Ball"], 1u);                  // a circle on a box touches at one point
    EXPECT_NEAR(probe2d::normals["Ball"].y, 1.0f, 1e-3f);    // away from the ground: up
    EXPECT_NEAR(probe2d::normals["Ground"].y, -1.0f, 1e-3f); // away from the ball: down

    run.at("/Ball").transform().setPosition({0, 8, 0}); // lift it off
    // One frame of 0.02 s lets the physics notice the jump, and the ten after it show that nothing
    // more is reported. Together they are far too short for the 7 m drop back, so no second
    // "began" can appear.
    run.frames(1, 0.02f);
    run.frames(10);
    EXPECT_EQ(
        heard(run.logs(), "Ball"),
        (std::vector<std::string>{"began Ground Finish", "stayed* Ground Finish", "ended Ground Finish"}));
    EXPECT_EQ(heard(run.logs(), "Ground"),
              (std::vector<std::string>{"began Ball Player", "stayed* Ball Player", "ended Ball Player"}));
}

TEST(Physics2D, TriggersReportOverlapsAndNotContacts) {
    registerProbe();
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Zone", "position": [0, 0, 0], "components": [
          {"type": "BoxCollider2D", "size": [4, 2], "isTrigger": true}, {"type": "probe2d"}]},
        {"name": "Ball", "position": [0, 3, 0], "components": [
          {"type": "CircleCollider2D", "radius": 0.25}, {"type": "Rigidbody2D"}, {"type": "probe2d"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(3);
    const auto logs = run.logs();
    // Compared with the entire log, so this fixes the order of the two sides, Zone before Ball
    // both times, and shows that no contact line was written.
    const std::vector<std::string> want = {"Zone overlapBegan Ball", "Ball overlapBegan Zone",
                                           "Zone overlapEnded Ball", "Ball overlapEnded Zone"};
    EXPECT_EQ(logs, want);
    // Three seconds of free fall from y = 3 end near -41; a ball held up by the zone would be far
    // above -5.
    EXPECT_LT(run.at("/Ball").transform().position().y, -5.0f); // it fell through
}

TEST(Physics2D, TwoStaticCollidersNeverOverlap) {
    registerProbe();
    TempLevels lv;
    // Both objects sit at the origin and neither has a Rigidbody2D, so the shapes do overlap and
    // the empty log comes from both being static.
    lv.scene("s", sceneOf(R"({"name": "Zone", "components": [
          {"type": "BoxCollider2D", "size": [4, 2], "isTrigger": true}, {"type": "probe2d"}]},
        {"name": "Wall", "components": [{"type": "BoxCollider2D"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(10);
    EXPECT_TRUE(run.logs().empty());
}

TEST(Physics2D, HidingOrDestroyingAnObjectEndsItsContactsAndOverlaps) {
    registerProbe();
    struct Case {
        const char* what;
        bool destroy;
        const char* contactEnded; // what the ground hears
        int overlapEnded;         // what the zone hears
    };
    // A hidden ball still exists, so the ground's last record can name it and its tag. A destroyed
    // one is gone by then: the ground gets a record with no other object and an empty tag, and the
    // zone gets no overlapEnded.
    const Case cases[] = {
        {"hidden", false, "Ground ended Ball Player", 1},
        {"destroyed: the record has no other side", true, "Ground ended ? ", 0},
    };
    for (const auto& c : cases) {
        TempLevels lv;
        // The ball starts at its resting height on the ground, y = 1, and inside the zone, so both
        // the contact and the overlap begin within the first second.
        lv.scene("s",
                 sceneOf(std::string(kGround) + R"(, {"name": "Zone", "position": [0, 1, 0], "components": [
              {"type": "BoxCollider2D", "size": [4, 2], "isTrigger": true}, {"type": "probe2d"}]},
            {"name": "Ball", "tag": "Player", "position": [0, 1, 0], "components": [
              {"type": "CircleCollider2D"}, {"type": "Rigidbody2D"}]})"));
        GameRun run(lv.dir());
        run.start("s");
        run.seconds(1);
        // Asserted rather than expected: the checks on endings mean nothing if the contact and the
        // overlap never began.
        ASSERT_EQ(count(run.logs(), "Zone overlapBegan Ball"), 1) << c.what;
        ASSERT_EQ(count(run.logs(), "Ground began Ball Player"), 1) << c.what;
        if (c.destroy)
            run.game().destroy(run.find("/Ball"));
        else
            run.at("/Ball").setActive(false);
        // destroy takes the object away at the end of a frame and not at once, so the ending needs
        // further frames in which to be reported.
        run.frames(3);
        EXPECT_EQ(count(run.logs(), "Zone overlapEnded Ball"), c.overlapEnded) << c.what;
        EXPECT_EQ(count(run.logs(), c.contactEnded), 1) << c.what;
        // Nothing stays after the end.
        const auto logs = run.logs();
        // The inner find locates the "ended" line and the outer one looks for a stay from there
        // on. Without an "ended" line the search would be empty and pass, which is why the count
        // above has to hold as well.
        EXPECT_EQ(std::find(std::find(logs.begin(), logs.end(), c.contactEnded), logs.end(),
                            "Ground stayed Ball Player"),
                  logs.end())
            << c.what;
    }
}

struct PointCase {
    const char* what;
    Vec2 at;
    const char* expected; // object name, or "" for none
};

TEST(Physics2D, PointQueryFindsTheNearestLiveCollider) {
    TempLevels lv;
    // Worked shapes: the box's corners reach 1.41 along the axes, but its faces are 1 from the
    // centre, so (0.9, 0.9), at distance 1.27, is outside. Scale 2 turns Front into a circle of
    // radius 1 centred at (4, 0), covering x from 3 to 5. Back covers 4.5 to 5.5, and where they
    // overlap Front wins with the smaller z.
    lv.scene("s", sceneOf(R"({"name": "Box", "position": [0, 0, 0], "rotation": [0, 0, 45], "components": [
          {"type": "BoxCollider2D", "size": [2, 2]}]},
        {"name": "Front", "position": [3, 0, -1], "scale": [2, 2, 1], "components": [
          {"type": "CircleCollider2D", "radius": 0.5, "offset": [0.5, 0]}]},
        {"name": "Back", "position": [5, 0, 1], "components": [{"type": "BoxCollider2D"}]},
        {"name": "Off", "position": [-5, 0, 0], "components": [{"type": "BoxCollider2D", "enabled": false}]},
        {"name": "Hidden", "active": false, "position": [-8, 0, 0], "components": [{"type": "BoxCollider2D"}]})"));
    GameRun run(lv.dir());
    // No frame is run before the queries, so colliders must be found as soon as the scene has
    // started, ahead of the first physics step.
    run.start("s");
    const PointCase cases[] = {
        {"centre of the turned box", {0, 0}, "Box"},
        {"corner of the turned box's bounds, outside the box", {0.9f, 0.9f}, ""},
        {"inside the turned box along its diagonal", {0, 1.3f}, "Box"},
        {"scaled circle with offset", {4.9f, 0}, "Front"},
        {"nearer of two overlapping", {4.8f, 0.1f}, "Front"},
        {"only the back one", {5.3f, 0}, "Back"},
        {"disabled collider", {-5, 0}, ""},
        {"hidden object", {-8, 0}, ""},
    };
    for (const auto& c : cases) {
        // A null result means that nothing was hit; it is mapped to the empty string that the
        // table uses for "none".
        Collider2D* hit = physics2d::overlapPoint(c.at);
        EXPECT_EQ(hit ? hit->object().name() : std::string(), c.expected) << c.what;
    }
}

TEST(Physics2D, ADisabledColliderTakesNoPartInPhysics) {
    TempLevels lv;
    lv.scene(
        "s",
        sceneOf(
            R"({"name": "Ground", "components": [{"type": "BoxCollider2D", "size": [20, 1], "enabled": false}]},
        {"name": "Box", "position": [0, 2, 0], "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(1.5f);
    EXPECT_LT(run.at("/Box").transform().position().y, -3.0f);
    // Enabled again, it holds the next box.
    run.get<BoxCollider2D>("/Ground").setEnabled(true);
    run.at("/Box").transform().setPosition({0, 2, 0});
    // Clears the nearly 15 m/s gained in 1.5 s of falling, so that the second drop starts from
    // rest.
    run.get<Rigidbody2D>("/Box").velocity = Vec2(0);
    run.seconds(2);
    EXPECT_NEAR(run.at("/Box").transform().position().y, 1.0f, 0.03f);
}

TEST(Physics2D, SettingThePositionTeleportsTheBodyAndWakesIt) {
    TempLevels lv;
    // The ground reaches from x = -20 to 20, so the box still lands on it after being moved to x =
    // 6, at the same resting height.
    lv.scene("s", sceneOf(R"({"name": "Ground", "components": [{"type": "BoxCollider2D", "size": [40, 1]}]},
        {"name": "Box", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(2); // at rest, asleep
    run.at("/Box").transform().setPosition({6, 4, 0});
    run.frames(1, 0.02f);
    // Read from the rigid body and not the transform, to show that the new position reached the
    // physics side.
    EXPECT_NEAR(run.get<Rigidbody2D>("/Box").position().x, 6.0f, 1e-4f);
    EXPECT_LT(run.at("/Box").transform().position().y, 4.0f); // it fell from there
    run.seconds(2);
    EXPECT_NEAR(run.at("/Box").transform().position().x, 6.0f, 1e-3f);
    EXPECT_NEAR(run.at("/Box").transform().position().y, 1.0f, 0.03f);
}

// A behaviour may scale or move an object without end after loading; the world holds the
// body at the world size, so the engine neither asserts nor hands back infinities.
TEST(Physics2D, ScalingOrMovingPastTheWorldSizeKeepsBodiesFinite) {
    // Radius 100 times the later scale of 1e18 is 1e20, whose square is beyond the largest float,
    // about 3.4e38. Left unbounded, the circle's area and mass would be infinite.
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "P", "children": [{"name": "Ball", "components": [
        {"type": "CircleCollider2D", "radius": 100}, {"type": "Rigidbody2D"}]}]},
        {"name": "Box", "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    // Steps once at ordinary sizes, so the changes below hit bodies that are already being
    // simulated.
    run.frames(1, 0.02f);
    run.at("/P").transform().setLocalScale(Vec3(1e18f));
    // 3e38 is still a finite float, but doubling or squaring it overflows.
    run.at("/Box").transform().setPosition({3e38f, -3e38f, 0});
    run.frames(5, 0.02f);
    for (const char* path : {"/P/Ball", "/Box"}) {
        const Vec2 p = run.get<Rigidbody2D>(path).position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << path;
        EXPECT_LE(std::abs(p.x), float(limits::kWorldSize) * 2) << path;
        // A NaN mass fails here too, since no comparison with NaN is true.
        EXPECT_GT(run.get<Rigidbody2D>(path).actualMass(), 0.0f) << path;
    }
}

TEST(Physics2D, MovingAPlatformAwayWakesWhatRestedOnIt) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Platform", "components": [{"type": "BoxCollider2D", "size": [4, 1]}]},
        {"name": "Ball", "position": [0, 1, 0], "components": [{"type": "CircleCollider2D"}, {"type": "Rigidbody2D"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(3); // at rest long enough to sleep
    ASSERT_NEAR(run.at("/Ball").transform().position().y, 1.0f, 0.03f);
    // The platform has no Rigidbody2D and is moved through its transform. A sleeping body is not
    // simulated, so unless this move wakes the ball it would hang in the air at y = 1.
    run.at("/Platform").transform().setPosition({20, 0, 0});
    run.seconds(0.5f);
    // Falling 1 m takes about 0.45 s, so the ball must wake almost at once to be below 0 after
    // half a second.
    EXPECT_LT(run.at("/Ball").transform().position().y, 0.0f);
}

TEST(Physics2D, ChildStaticColliderFollowsItsMovingParent) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Mover", "position": [0, 0, 0], "children": [
          {"name": "Shelf", "position": [0, 0, 0], "components": [{"type": "BoxCollider2D", "size": [4, 0.5]}]}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.at("/Mover").transform().setPosition({10, 3, 0});
    run.frames(1);
    EXPECT_EQ(physics2d::overlapPoint({10, 3})->object().name(), "Shelf");
    // A collider without a Rigidbody2D has a Box2D body as well, and it must still be there after
    // the parent has moved.
    b2Body* body = physics2d::bodyOf(run.at("/Mover/Shelf"));
    ASSERT_NE(body, nullptr);
}

TEST(Physics2D, CollidersLeaveInAnyOrderAndTheRestKeepTheirJoiningOrder) {
    struct Case {
        const char* what;
        std::vector<int> hidden; // boxes hidden before any step, in this order
    };
    // Traced for the fourth case: hiding 1, 3, 5, 7, 9 and 0 leaves B2, B4, B6, B8. Showing B1,
    // the first one hidden, then gives B2, B4, B6, B8, B1.
    const Case cases[] = {
        {"none", {}},
        {"the first", {0}},
        {"the last", {9}},
        {"every other, which closes the list up", {1, 3, 5, 7, 9, 0}},
        {"all but one, from the back", {9, 8, 7, 6, 5, 4, 3, 2, 0}},
    };
    std::string objects;
    // Unit boxes 3 apart, at x = 0 to 27, leave gaps of 2, so the point query at 3 * i can hit no
    // box but number i.
    for (int i = 0; i < 10; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "B)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(3 * i) + R"(, 0, 0], "components": [{"type": "BoxCollider2D"}]})";
    TempLevels lv;
    lv.scene("s", sceneOf(objects));
    for (const auto& c : cases) {
        GameRun run(lv.dir());
        run.start("s");
        // Built in scene order whatever the order of hiding, because removals must not reshuffle
        // the colliders that remain.
        std::vector<std::string> expected;
        for (int i = 0; i < 10; ++i)
            if (std::find(c.hidden.begin(), c.hidden.end(), i) == c.hidden.end())
                expected.push_back("B" + std::to_string(i));
        for (int i : c.hidden)
            run.at("/B" + std::to_string(i)).setActive(false);
        auto names = [] {
            std::vector<std::string> out;
            for (Collider2D* col : physics2d::colliders())
                out.push_back(col->object().name());
            return out;
        };
        EXPECT_EQ(names(), expected) << c.what;
        // The point query has to agree with the list: a shown box is found at its place and a
        // hidden one is not.
        for (int i = 0; i < 10; ++i) {
            Collider2D* hit = physics2d::overlapPoint({3.0f * i, 0});
            const bool shown =
                std::find(expected.begin(), expected.end(), "B" + std::to_string(i)) != expected.end();
            EXPECT_EQ(hit ? hit->object().name() : std::string(), shown ? "B" + std::to_string(i) : "")
                << c.what << ", box " << i;
        }
        // One shown again joins at the end; a step changes nothing of the order.
        if (!c.hidden.empty()) {
            run.at("/B" + std::to_string(c.hidden.front())).setActive(true);
            expected.push_back("B" + std::to_string(c.hidden.front()));
        }
        run.frames(2);
        EXPECT_EQ(names(), expected) << c.what;
    }
}

// Bodies made in a load join the physics at its first step; what they were given before
// that step (mass, velocities, several colliders) holds, and one that leaves before it
// takes nothing with it.
TEST(Physics2D, BodiesMadeBeforeTheFirstStepKeepTheirMassAndMotion) {
    registerProbe();
    TempLevels lv;
    lv.scene("s", sceneOf(std::string(kGround) + R"(,
        {"name": "Gone", "position": [-6, 3, 0], "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}]},
        {"name": "Pair", "position": [0, 20, 0], "components": [
          {"type": "BoxCollider2D", "size": [2, 1]}, {"type": "CircleCollider2D", "radius": 0.5, "offset": [1.5, 0]},
          {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [3, 0], "angularVelocity": 90,
           "useAutoMass": true, "linearDamping": 0, "angularDamping": 0}]},
        {"name": "L", "position": [4, 3, 0], "components": [
          {"type": "BoxCollider2D", "size": [2, 0.5]}, {"type": "BoxCollider2D", "size": [0.5, 2], "offset": [-0.75, 0.75]},
          {"type": "Rigidbody2D"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    auto& pair = run.get<Rigidbody2D>("/Pair");
    // Read before any step has run: the mass must already count both colliders, and the step below
    // must not change it.
    const float mass = pair.actualMass();
    EXPECT_NEAR(mass, 2.0f + 3.14159265f * 0.25f, 1e-4f); // both colliders, density 1
    run.at("/Gone").setActive(false);
    run.frames(1, 0.02f);
    EXPECT_FLOAT_EQ(pair.actualMass(), mass);
    EXPECT_NEAR(pair.velocity.x, 3.0f, 1e-4f); // of the centre, which turns about itself
    EXPECT_NEAR(pair.angularVelocity, 90.0f, 1e-3f);
    // 3 m/s for 0.02 s is 0.06. The object's origin lies about 0.42 left of the centre of mass and
    // swings around it, but a turn of 1.8 degrees moves it almost purely in y, so x stays within
    // the tolerance.
    EXPECT_NEAR(run.at("/Pair").transform().position().x, 0.06f, 0.01f);
    // The L falls and comes to rest on the ground, with both its colliders.
    run.seconds(3);
    // Lying on its long side the L has its origin 0.25 above the ground's top, at y = 0.75.
    // Falling through would take it far below the lower limit.
    const float y = run.at("/L").transform().position().y;
    EXPECT_GT(y, 0.6f);
    EXPECT_LT(y, 1.5f);
    EXPECT_EQ(physics2d::overlapPoint({-6, 3}), nullptr);
}

struct BodyCase {
    const char* what;
    // Pasted in after a comma, so it must hold at least one field for the scene to stay valid
    // JSON.
    const char* rigidbody; // extra JSON fields
    float after1sY;        // expected height after 50 steps of 0.02 s from 10
    float tolerance;
};

// Height after n steps of dt under gravity g with a start velocity, as the stepper
// integrates it (velocity first, then position).
constexpr float fallen(float v0, float g, int n, float dt) {
    // Step k moves the body by its speed after k gains of g * dt, and the sum of 1 to n is n(n +
    // 1) / 2. For g = 9.81, n = 50 and dt = 0.02 the drop is 5.003, giving 4.997. The continuous
    // formula would give 5.095, well outside the 1e-3 tolerance.
    return 10 + v0 * n * dt - g * dt * dt * n * (n + 1) / 2;
}

TEST(Physics2D, BodyKindsAndGravityScale) {
    // The expected heights span one second: the kinematic body at -2 m/s goes from 10 to 8. A
    // tolerance of 0, as for the static body, demands exact equality.
    const BodyCase cases[] = {
        {"dynamic falls", R"("bodyType": "dynamic")", fallen(0, 9.81f, 50, 0.02f), 1e-3f},
        {"half gravity", R"("gravityScale": 0.5)", fallen(0, 4.905f, 50, 0.02f), 1e-3f},
        {"no gravity", R"("gravityScale": 0)", 10, 1e-4f},
        {"kinematic ignores gravity", R"("bodyType": "kinematic")", 10, 1e-4f},
        {"kinematic with velocity", R"("bodyType": "kinematic", "velocity": [0, -2])", 8, 1e-3f},
        {"static stays", R"("bodyType": "static")", 10, 0},
        {"upward start velocity", R"("velocity": [0, 9.81])", fallen(9.81f, 9.81f, 50, 0.02f), 1e-3f},
    };
    for (const auto& c : cases) {
        TempLevels lv;
        lv.scene("s", sceneOf(std::string(R"({"name": "B", "position": [0, 10, 0], "components": [
            {"type": "CircleCollider2D"}, {"type": "Rigidbody2D", )") +
                              c.rigidbody + "}]}"));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(50, 0.02f);
        EXPECT_NEAR(run.at("/B").transform().position().y, c.after1sY, c.tolerance) << c.what;
    }
}

// A field set by a behaviour between steps reaches the body at the next step, whichever
// field it is; the rest of the body stays as it was. (The world tells at once whether any
// field changed: one it left out of that test would never reach the body.)
TEST(Physics2D, EachFieldSetBetweenStepsReachesTheBody) {
    struct Case {
        const char* field;
        std::function<void(Rigidbody2D&)> set;
        // Looks at the Box2D body itself, since the Rigidbody2D field would show the new value
        // even if it never got through.
        std::function<bool(const b2Body&)> applied;
    };
    const Case cases[] = {
        {"velocity",
         [](Rigidbody2D& rb) {
             // The check below compares x alone, because gravity changes y during the step while x
             // stays exactly 3.
             rb.velocity = {3, 4};
         },
         [](const b2Body& b) { return b.GetLinearVelocity().x == 3.0f; }},
        {"angularVelocity", [](Rigidbody2D& rb) { rb.angularVelocity = 90; },
         [](const b2Body& b) {
             // The field is in degrees a second and Box2D uses radians: 90 degrees is pi / 2.
             return std::abs(b.GetAngularVelocity() - 1.5707964f) < 0.01f;
         }}, // after a damped step
        {"gravityScale", [](Rigidbody2D& rb) { rb.gravityScale = 0.25f; },
         [](const b2Body& b) { return b.GetGravityScale() == 0.25f; }},
        {"mass", [](Rigidbody2D& rb) { rb.mass = 7; }, [](const b2Body& b) { return b.GetMass() == 7.0f; }},
        {"useAutoMass", [](Rigidbody2D& rb) { rb.useAutoMass = true; },
         [](const b2Body& b) { return std::abs(b.GetMass() - 8.0f) < 1e-4f; }}, // 2 x 2 at density 2
        {"linearDamping", [](Rigidbody2D& rb) { rb.linearDamping = 0.5f; },
         [](const b2Body& b) { return b.GetLinearDamping() == 0.5f; }},
        {"angularDamping", [](Rigidbody2D& rb) { rb.angularDamping = 0.75f; },
         [](const b2Body& b) { return b.GetAngularDamping() == 0.75f; }},
        {"fixedRotation", [](Rigidbody2D& rb) { rb.fixedRotation = true; },
         [](const b2Body& b) { return b.IsFixedRotation(); }},
        {"bodyType", [](Rigidbody2D& rb) { rb.bodyType = "kinematic"; },
         [](const b2Body& b) { return b.GetType() == b2_kinematicBody; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TempLevels lv;
        // The box's area of 4 at density 2 would weigh 8, while the field says 3, so switching
        // useAutoMass on makes a visible difference.
        lv.scene("s", sceneOf(R"({"name": "B", "position": [0, 10, 0], "components": [
            {"type": "BoxCollider2D", "size": [2, 2], "density": 2}, {"type": "Rigidbody2D", "mass": 3}]})"));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(5, 0.02f);
        const b2Body* body = physics2d::bodyOf(run.at("/B"));
        ASSERT_NE(body, nullptr);
        // Without this a check could pass merely because the body had the value from the start.
        ASSERT_FALSE(c.applied(*body)); // not so before
        c.set(run.get<Rigidbody2D>("/B"));
        run.frames(1, 0.02f);
        EXPECT_TRUE(c.applied(*body));
        // The change, even that of bodyType, must be made on the existing body. A rebuilt one
        // would leave this pointer, and others obtained from bodyOf, dangling.
        EXPECT_EQ(body, physics2d::bodyOf(run.at("/B")));
    }
}

TEST(Physics2D, TheTransformTurnsWithTheBody) {
    for (float spin : {90.0f, -45.0f, 180.0f, 270.0f, 359.0f}) {
        TempLevels lv;
        // Damping is set to 0 so that after one second the angle in degrees equals the spin; any
        // damping would leave it short.
        lv.scene("s", sceneOf(R"({"name": "B", "components": [{"type": "BoxCollider2D"},
            {"type": "Rigidbody2D", "gravityScale": 0, "angularDamping": 0, "angularVelocity": )" +
                              std::to_string(spin) + "}]}"));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(50, 0.02f); // one second
        const float z = run.at("/B").transform().eulerAngles().z;
        // The transform's angle is compared as it comes, so it must already lie in the range of
        // wrapDegrees. The body's own rotation is wrapped first in the line below.
        EXPECT_NEAR(z, wrapDegrees(spin), 0.01f) << spin;
        EXPECT_NEAR(wrapDegrees(run.get<Rigidbody2D>("/B").rotation()), wrapDegrees(spin), 0.01f) << spin;
    }
}

TEST(Physics2D, ImpulsesForcesAndMass) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "B", "components": [{"type": "BoxCollider2D", "size": [2, 2]},
        {"type": "Rigidbody2D", "gravityScale": 0, "mass": 2}]},
        {"name": "Auto", "position": [10, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2], "density": 3},
        {"type": "Rigidbody2D", "gravityScale": 0, "useAutoMass": true}]})"));
    GameRun run(lv.dir());
    run.start("s");
    auto& rb = run.get<Rigidbody2D>("/B");
    // The mass field wins over the shape: the 2 by 2 box at density 1 would weigh 4. With
    // useAutoMass the other box takes area 4 times density 3, which is 12.
    EXPECT_FLOAT_EQ(rb.actualMass(), 2.0f);
    EXPECT_FLOAT_EQ(run.get<Rigidbody2D>("/Auto").actualMass(), 12.0f);
    rb.addImpulse({4, 0});
    EXPECT_FLOAT_EQ(rb.velocity.x, 2.0f); // impulse / mass, at once
    run.frames(1, 0.02f);
    // 2 m/s for one step of 0.02 s.
    EXPECT_NEAR(run.at("/B").transform().position().x, 0.04f, 1e-5f);
    // A force of 2 N on 2 kg for one 0.02 s step adds 0.02 m/s.
    rb.addForce({0, 2});
    run.frames(1, 0.02f);
    EXPECT_NEAR(rb.velocity.y, 0.02f, 1e-5f);
    // An impulse given while the object is hidden applies when it is shown.
    run.at("/Auto").setActive(false);
    run.get<Rigidbody2D>("/Auto").addImpulse({0, 24});
    run.at("/Auto").setActive(true);
    // 24 / 12 = 2, read without a frame in between, so the stored impulse is applied by the
    // showing itself.
    EXPECT_FLOAT_EQ(run.get<Rigidbody2D>("/Auto").velocity.y, 2.0f);
    // A force off the centre turns the body.
    rb.addForceAtPosition({0, 10}, {1, 0});
    run.frames(1, 0.02f);
    // The body has drifted only to about x = 0.08, so the upward push acts to the right of its
    // centre and turns it counterclockwise, the positive direction.
    EXPECT_GT(rb.angularVelocity, 0.0f);
}

TEST(Physics2D, PointerHooksGoToTheColliderUnderThePress) {
    registerProbe();
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Tile", "position": [0, 0, 0], "components": [
          {"type": "BoxCollider2D", "size": [2, 2]}, {"type": "probe2d"}]},
        {"name": "Off", "position": [5, 0, 0], "components": [
          {"type": "BoxCollider2D", "size": [2, 2], "enabled": false}, {"type": "probe2d"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    Camera* cam = mainCamera();
    const Vec2 tile(cam->worldToScreen({0, 0, 0}));
    const Vec2 off(cam->worldToScreen({5, 0, 0}));
    run.pressAt(tile);
    run.frames(1);
    // The pointer is now over another object while still held. Drags and the release must go to
    // the collider that took the press, not to whatever lies under the pointer.
    run.moveTo(off);
    // Two frames give two "dragged" lines although the pointer moved once: the hook follows the
    // frames for which the press is held.
    run.frames(2);
    run.release();
    run.frames(1);
    // A press that starts on a disabled collider reaches no one, so it adds nothing to the log.
    run.pressAt(off);
    run.frames(1);
    run.release();
    run.frames(1);
    const std::vector<std::string> want = {"Tile pressed", "Tile dragged", "Tile dragged", "Tile released"};
    EXPECT_EQ(run.logs(), want);
}

// A user-interface element that takes presses (a dialog's backdrop) stands between the
// finger and the world: the collider behind it gets no press while it is shown, and one
// again once it is hidden. A text, which takes no presses, lets the press through.
TEST(Physics2D, APressOnTheUserInterfaceReachesNoColliderBehindIt) {
    registerProbe();
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Tile", "position": [0, 0, 0], "components": [
          {"type": "BoxCollider2D", "size": [2, 2]}, {"type": "probe2d"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Label", "position": [540, 960, 0], "components": [{"type": "Text", "text": "Tile", "size": [400, 400]}]},
          {"name": "Backdrop", "active": false, "position": [540, 960, 0],
           "components": [{"type": "Image", "size": [1080, 1920]}]}]})"));
    GameRun run(lv.dir());
    run.start("s");
    const Vec2 tile(mainCamera()->worldToScreen({0, 0, 0}));
    // The press and the release each get a frame of their own, so that each is seen; with no held
    // frame between them no "dragged" line is expected.
    auto press = [&] {
        run.pressAt(tile);
        run.frames(1);
        run.release();
        run.frames(1);
    };
    press();
    run.at("/Canvas/Backdrop").setActive(true);
    press();
    run.at("/Canvas/Backdrop").setActive(false);
    press();
    // Three presses but two pairs: the middle one, made with the backdrop shown, yields neither a
    // "pressed" nor a "released". The Label lies over the tile the whole time.
    const std::vector<std::string> want = {"Tile pressed", "Tile released", "Tile pressed", "Tile released"};
    EXPECT_EQ(run.logs(), want);
}

// The names are matched with case: "Dynamic" is refused although "dynamic" is valid. The checker
// must return 1 and point to the field by its path in the JSON, with indices counted from 0.
TEST(Physics2D, TheCheckerNamesAnUnknownBodyType) {
    TempLevels lv;
    lv.scene(
        "s",
        R"({"objects": [{"name": "B", "components": [{"type": "Rigidbody2D", "bodyType": "Dynamic"}]}]})");
    std::string out;
    EXPECT_EQ(runQuirk("check " + lv.dir(), &out), 1);
    EXPECT_NE(
        out.find(
            "s.json: /objects/0/components/0/bodyType: expected \"dynamic\", \"kinematic\" or \"static\""),
        std::string::npos)
        << out;
}

} // namespace
} // namespace quirk::test
