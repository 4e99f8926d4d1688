/*
 * Plays a matching round headless: five items on the left and five on the right, joined by
 * dragging a line from one to its partner across the screen. matchScene turns a Layout into scene
 * JSON; MatchRun writes it to a temporary level, starts it and turns item paths into screen points
 * to press, move to and release at. Results are read from the components and from the recorded
 * sound and pref events, which add up over a run. isWin::count is static and outlives a run;
 * starting the scene sets it back to 0.
 */
#include "matching/pair_match.h"

#include "matching/words.h"
#include "runtime/physics2d.h"
#include "runtime/random.h"
#include "runtime/scene_file.h"
#include "tests/support/fixture.h"

#include <functional>
#include <map>
#include <set>

namespace quirk::test {
namespace {

// kC and kCc must equal the c and cc that matchScene writes into both sides, and kCardStart the
// sprite colour in item(), or the colour checks compare with the wrong value.
const Colour kC = Colour::rgb(0x37C871);  // line and marks of a matched pair
const Colour kCc = Colour::rgb(0x2E9E5B); // tint of matched items
const Colour kMarkStart = Colour::rgb(0xFFC83D);
const Colour kCardStart = Colour::rgb(0xFFFFFF);
const Colour kLabelStart = Colour::rgb(0x243447);

// One pair for each of the five rows. The labels show the words with a capital, hot as Hot, so
// expectations are written that way.
const char* kFivePairs = "hot,cold\nup,down\nbig,small\nwet,dry\nfast,slow\n";

// What a test may change about the scene. The seed goes to GameRun and settles both the shuffle of
// the rows and the words drawn.
struct Layout {
    float leftBoxWidth = 2; // collider widths; a wide one reaches over the middle of the screen
    float rightBoxWidth = 2;
    std::string list = kFivePairs;
    std::function<std::string(std::string)> edit; // changes the scene text, when set
    uint32_t seed = 1;
};

// JSON of one item. `behaviour` closes the component list, so it must not end in a comma. `markX`
// is relative to the item and points to the middle: 0.8 on a left item at -3 puts its Mark at
// -2.2. The height is left at 0 because the items are put on their rows at the start.
std::string item(const std::string& name, float x, float boxWidth, const std::string& behaviour,
                 float markX) {
    char pos[64];
    std::snprintf(pos, sizeof pos, "[%g, 0, 0]", double(x));
    char box[64];
    std::snprintf(box, sizeof box, "[%g, 2]", double(boxWidth));
    char mark[64];
    std::snprintf(mark, sizeof mark, "[%g, 0, 0]", double(markX));
    return R"({"name": ")" + name + R"(", "position": )" + pos + R"(, "components": [
      {"type": "SpriteRenderer", "color": "#FFFFFF"},
      {"type": "BoxCollider2D", "size": )" +
           box + R"(},
      {"type": "LineRenderer", "points": [[0, 0, 0], [0, 0, 0]], "enabled": false},
      )" + behaviour +
           R"(],
     "children": [
      {"name": "Sel", "active": false, "components": [{"type": "SpriteRenderer", "color": "#FFC83D"}]},
      {"name": "Mark", "active": false, "position": )" +
           mark + R"(, "children": [
        {"name": "Dot", "components": [{"type": "SpriteRenderer", "color": "#FFC83D"}]}]}]})";
}

// Partners are tied by path and number, L2 with R2, whatever rows they stand on and whatever words
// they show. The failure sound sits on Left and the success sound on Right, which is how the tests
// tell them apart.
std::string matchScene(const Layout& lay) {
    std::string left, right, labels;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        left += (i ? ",\n" : "") +
                item("L" + n, -3, lay.leftBoxWidth,
                     R"({"type": "leftSide", "c": "#37C871", "cc": "#2E9E5B", "myText": "/Canvas/TL)" + n +
                         R"(", "rightWala": "/Right/R)" + n + R"(", "rightText": "/Canvas/TR)" + n + R"("})",
                     0.8f);
        right += (i ? ",\n" : "") +
                 item("R" + n, 3, lay.rightBoxWidth,
                      R"({"type": "rightSide", "c": "#37C871", "cc": "#2E9E5B", "leftWala": "/Left/L)" + n +
                          R"("})",
                      -0.8f);
        // These entries keep their trailing comma because WinPanel follows them in the same array;
        // the items above put the comma in front instead.
        labels += R"({"name": "TL)" + n + R"(", "components": [{"type": "Text", "font": "words"}]},
                     {"name": "TR)" +
                  n + R"(", "components": [{"type": "Text", "font": "words"}]},)";
    }
    // Rules stands after both columns, so isWin sees a fifth match in the very frame in which an
    // item counts it.
    return R"({"objects": [
  {"name": "Left", "components": [{"type": "words", "g": "/Right"}, {"type": "AudioSource", "clip": "sounds/failure"}],
   "children": [)" +
           left + R"(]},
  {"name": "Right", "components": [{"type": "AudioSource", "clip": "sounds/success"}], "children": [)" +
           right + R"(]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           labels + R"(
    {"name": "WinPanel", "active": false, "position": [540, 960, 0], "components": [{"type": "Image"}]}]},
  {"name": "Rules", "components": [{"type": "isWin", "winPanl": "/Canvas/WinPanel"}]}
]})";
}

// A headless "words" scene with scripted drags.
class MatchRun {
  public:
    // The files are written before GameRun opens the directory, and "file" and the screen size are
    // set before the start: the word list is looked up by that name and the labels are placed in
    // screen pixels.
    explicit MatchRun(const Layout& lay = {}, int screenWidth = 1080) {
        const std::string scene = matchScene(lay);
        lv.withGameAssets().scene("words", lay.edit ? lay.edit(scene) : scene).resource("o.txt", lay.list);
        run = std::make_unique<GameRun>(lv.dir(), lay.seed);
        run->game().setString("file", "o");
        run->game().setScreenSize(screenWidth, 1920);
        run->start("words");
        run->frames(1); // every item has started
    }

    // Worked out from where the item is now, so a shaking item gives a shifted point.
    Vec2 screenOf(const std::string& path) {
        return Vec2(mainCamera()->worldToScreen(run->at(path).transform().position()));
    }
    // Press at an item, then move to each point in turn, one frame each.
    void pressOn(const std::string& path) {
        run->pressAt(screenOf(path));
        run->frames(1);
    }
    void moveTo(Vec2 p) {
        run->moveTo(p);
        run->frames(1);
    }
    void release() {
        run->release();
        run->frames(1);
    }
    // Jumps from one item to the other in a single step, so nothing lying between them is touched.
    // Tests about what is on the way call moveTo for each stop.
    void drag(const std::string& from, const std::string& to) {
        pressOn(from);
        moveTo(screenOf(to));
        release();
    }

    // Counts over the whole run so far, not since the last drag. Events carry the clip's name
    // without its folder: "success" for sounds/success.
    size_t sounds(const std::string& clip, const std::string& path) const {
        size_t n = 0;
        for (auto& e : run->events("sound"))
            n += e["clip"] == clip && e["path"] == path;
        return n;
    }
    size_t successes() const { return sounds("success", "/Right"); }
    size_t failures() const { return sounds("failure", "/Left"); }

    // The number is the one in the item's name, not its row; the row is siblingIndex().
    leftSide& left(int i) { return run->get<leftSide>("/Left/L" + std::to_string(i)); }
    rightSide& right(int i) { return run->get<rightSide>("/Right/R" + std::to_string(i)); }
    Colour sprite(const std::string& path) { return run->get<SpriteRenderer>(path).color; }
    LineRenderer& line(const std::string& item) { return run->get<LineRenderer>(item); }
    bool matched(const std::string& item) { return run->shown(item + "/Mark"); }

    // The run is declared after the level files so that it is destroyed first, while the files'
    // owner still exists.
    TempLevels lv;
    std::unique_ptr<GameRun> run;
};

// `lineOwner` is the path of the item where the drag began; the pair's line is expected there and
// nowhere else.
void expectMatched(MatchRun& m, int i, const std::string& lineOwner) {
    const std::string L = "/Left/L" + std::to_string(i), R = "/Right/R" + std::to_string(i);
    for (const std::string& item : {L, R}) {
        EXPECT_TRUE(m.run->shown(item + "/Sel")) << item;
        EXPECT_TRUE(m.run->shown(item + "/Mark")) << item;
        EXPECT_EQ(m.sprite(item + "/Sel"), kC) << item;
        EXPECT_EQ(m.sprite(item + "/Mark/Dot"), kC) << item;
        EXPECT_EQ(m.sprite(item), kCc) << item;
        EXPECT_FALSE(m.run->get<BoxCollider2D>(item).enabled()) << item;
    }
    const std::string other = lineOwner == L ? R : L;
    LineRenderer& l = m.line(lineOwner);
    EXPECT_TRUE(l.enabled());
    EXPECT_EQ(l.startColor, kC);
    EXPECT_EQ(l.endColor, kC);
    // Guards the two indexings below. A failed ASSERT leaves this helper only; the calling test
    // goes on.
    ASSERT_EQ(l.points.size(), 2u);
    // The finished line runs from Mark to Mark, x -2.2 to 2.2, while a line still being dragged
    // starts at the item's centre.
    EXPECT_EQ(l.points[0], m.run->at(lineOwner + "/Mark").transform().position());
    EXPECT_EQ(l.points[1], m.run->at(other + "/Mark").transform().position());
    EXPECT_FALSE(m.line(other).enabled()) << "only the line of the item where the drag began stays";
    EXPECT_EQ(m.run->get<Text>("/Canvas/TL" + std::to_string(i)).color, colours::white);
    EXPECT_EQ(m.run->get<Text>("/Canvas/TR" + std::to_string(i)).color, colours::white);
}

// Checks the marks, tint and collider but not the line or the shake, so it also fits an item that
// was dragged and missed.
void expectUntouched(MatchRun& m, const std::string& item) {
    EXPECT_FALSE(m.run->shown(item + "/Sel")) << item;
    EXPECT_FALSE(m.run->shown(item + "/Mark")) << item;
    EXPECT_EQ(m.sprite(item), kCardStart) << item;
    EXPECT_TRUE(m.run->get<BoxCollider2D>(item).enabled()) << item;
}

TEST(PairMatch, StartPlacesItemsOnTheirRowsAndLabelsThePairs) {
    MatchRun m;
    std::map<std::string, std::string> partnerOf;
    for (auto [a, b] : std::vector<std::pair<const char*, const char*>>{
             {"Hot", "Cold"}, {"Up", "Down"}, {"Big", "Small"}, {"Wet", "Dry"}, {"Fast", "Slow"}})
        partnerOf[a] = b;
    // World heights from top to bottom, 3.75 apart, indexed by sibling index.
    const float rows[5] = {9, 5.25f, 1.5f, -2.25f, -6};
    for (int i = 0; i < 5; ++i) {
        for (const std::string& item : {"/Left/L" + std::to_string(i), "/Right/R" + std::to_string(i)}) {
            GameObject& o = m.run->at(item);
            EXPECT_EQ(o.transform().position().y, rows[o.siblingIndex()]) << item;
            // Character 1 is the one after the leading slash, so it tells /Left from /Right.
            EXPECT_EQ(o.transform().position().x, item[1] == 'L' ? -3.0f : 3.0f) << item;
        }
        const Text& mine = m.run->get<Text>("/Canvas/TL" + std::to_string(i));
        const Text& theirs = m.run->get<Text>("/Canvas/TR" + std::to_string(i));
        ASSERT_TRUE(partnerOf.count(mine.text)) << mine.text;
        EXPECT_EQ(theirs.text, partnerOf[mine.text]);
        // Labels live on the canvas in pixels, items in world units, so the item's place goes
        // through the camera before comparing.
        EXPECT_EQ(Vec2(mine.transform().position()), m.screenOf("/Left/L" + std::to_string(i)));
        EXPECT_EQ(Vec2(theirs.transform().position()), m.screenOf("/Right/R" + std::to_string(i)));
        // The resting place must be taken after the item was put on its row; a shake returns the
        // item to it.
        EXPECT_EQ(m.left(i).myStartPos, m.run->at("/Left/L" + std::to_string(i)).transform().position());
        EXPECT_EQ(m.right(i).myStartPos, m.run->at("/Right/R" + std::to_string(i)).transform().position());
    }
}

TEST(PairMatch, DragFromLeftOntoPartnerMatches) {
    MatchRun m;
    m.pressOn("/Left/L2");
    EXPECT_TRUE(m.left(2).canDrawLine);
    EXPECT_TRUE(m.run->shown("/Left/L2/Sel"));
    LineRenderer& l = m.line("/Left/L2");
    EXPECT_TRUE(l.enabled());
    EXPECT_EQ(l.startColor, colours::red);

    // Halfway: the red line follows the pointer, nothing is judged on the near half.
    const Vec2 mid = m.screenOf("/Left/L2") + Vec2(250, 0);
    // The left column is at pixel 540 - 3 * 96 = 252, so this point is at 502, still short of the
    // middle at 540.
    m.moveTo(mid);
    EXPECT_EQ(l.points[1], mainCamera()->screenToWorld(Vec3(mid, 0)));
    EXPECT_EQ(l.points[0], m.run->at("/Left/L2").transform().position());

    // Reaching the partner is enough: everything below holds before the finger is lifted.
    m.moveTo(m.screenOf("/Right/R2"));
    EXPECT_FALSE(m.left(2).canDrawLine);
    expectMatched(m, 2, "/Left/L2");
    EXPECT_EQ(m.successes(), 1u);
    EXPECT_EQ(isWin::count, 1);

    m.release(); // a release on a matched item does nothing
    // Half a second is well past the 0.15 s of a shake, so a late miss or a second count would
    // show here.
    m.run->frames(30);
    EXPECT_EQ(m.failures(), 0u);
    EXPECT_EQ(m.successes(), 1u);
    EXPECT_EQ(isWin::count, 1);
    expectMatched(m, 2, "/Left/L2");
    for (int i : {0, 1, 3, 4})
        expectUntouched(m, "/Left/L" + std::to_string(i));
}

TEST(PairMatch, DragFromRightOntoPartnerMatches) {
    MatchRun m;
    // The same pair rules from the other side; the line now belongs to the right item.
    m.drag("/Right/R4", "/Left/L4");
    expectMatched(m, 4, "/Right/R4");
    EXPECT_EQ(m.successes(), 1u);
    EXPECT_EQ(m.failures(), 0u);
    EXPECT_EQ(isWin::count, 1);
}

// The item shakes from the frame the miss is signalled and returns exactly to its rest.
void expectShakeThenRest(MatchRun& m, const std::string& item, bool& shakeMe, Vec3 rest) {
    // `shakeMe` is a reference into the component, so it is read afresh after the frames below.
    EXPECT_TRUE(shakeMe);
    m.run->frames(1);
    EXPECT_NE(m.run->at(item).transform().position(), rest) << "jitters while shaking";
    // 0.15 s is nine frames. With the one above, ten have passed since the miss, enough for the
    // wait to be over.
    m.run->seconds(0.15f);
    EXPECT_FALSE(shakeMe);
    // The item gets one more frame after the flag has fallen to go back to its place.
    m.run->frames(1);
    EXPECT_EQ(m.run->at(item).transform().position(), rest);
}

TEST(PairMatch, WrongItemIsAMissAtOnceAndAgainOnRelease) {
    MatchRun m;
    const Vec3 rest = m.left(0).myStartPos;
    // L0 keeps the press until the finger is lifted, even after its drag has ended. That is why
    // the release further down counts as a second miss.
    m.pressOn("/Left/L0");
    m.moveTo(m.screenOf("/Right/R3"));
    EXPECT_EQ(m.failures(), 1u);
    EXPECT_FALSE(m.left(0).canDrawLine);
    EXPECT_FALSE(m.line("/Left/L0").enabled());
    EXPECT_FALSE(m.run->shown("/Left/L0/Sel"));
    expectShakeThenRest(m, "/Left/L0", m.left(0).shakeMe, rest);

    m.moveTo(m.screenOf("/Right/R0")); // the drag has ended: reaching the partner now does nothing
    EXPECT_EQ(m.successes(), 0u);
    m.release();
    EXPECT_EQ(m.failures(), 2u);
    expectShakeThenRest(m, "/Left/L0", m.left(0).shakeMe, rest);
    expectUntouched(m, "/Left/L0");
    expectUntouched(m, "/Right/R3");
    EXPECT_EQ(isWin::count, 0);
}

TEST(PairMatch, OverlappingShakesStopWhenTheEarlierEnds) {
    MatchRun m;
    const Vec3 rest = m.right(1).myStartPos;
    m.pressOn("/Right/R1");
    m.moveTo(m.screenOf("/Left/L2")); // wrong: first shake
    m.run->frames(3);
    // Three frames and the one inside release make four since the first miss.
    m.release(); // second shake, four frames later
    EXPECT_EQ(m.failures(), 2u);
    EXPECT_TRUE(m.right(1).shakeMe);
    // Five more frames make nine, which is 0.15 s. The second shake began at frame four and would
    // have lasted to frame thirteen, but both share one flag, so the first wait to end stops both.
    m.run->seconds(0.15f - 4.0f / 60.0f); // 0.15 s after the first miss: its wait is over
    EXPECT_FALSE(m.right(1).shakeMe);
    m.run->frames(1);
    EXPECT_EQ(m.run->at("/Right/R1").transform().position(), rest);
    // Twelve frames carry the run past frame thirteen, when the second wait ends.
    m.run->seconds(0.2f); // the second routine clears it again and nothing moves
    EXPECT_EQ(m.run->at("/Right/R1").transform().position(), rest);
}

TEST(PairMatch, TapIsAMiss) {
    for (const std::string item : {"/Left/L1", "/Right/R1"}) {
        // A new run for each side, so that the sound count starts from nothing.
        MatchRun m;
        bool& shakeMe = item[1] == 'L' ? m.left(1).shakeMe : m.right(1).shakeMe;
        const Vec3 rest = item[1] == 'L' ? m.left(1).myStartPos : m.right(1).myStartPos;
        m.pressOn(item);
        m.release();
        EXPECT_EQ(m.failures(), 1u) << item; // both sides play the left column's sound
        EXPECT_FALSE(m.line(item).enabled());
        EXPECT_FALSE(m.run->shown(item + "/Sel"));
        expectShakeThenRest(m, item, shakeMe, rest);
    }
}

TEST(PairMatch, PressingAMatchedItemDoesNothing) {
    MatchRun m;
    m.drag("/Left/L3", "/Right/R3");
    // Its collider is off, so the press reaches nothing; the hooks themselves refuse too.
    m.pressOn("/Left/L3");
    m.release();
    // Called directly, past the collider, to show that a matched item refuses by its own state as
    // well.
    m.left(3).pressed();
    EXPECT_FALSE(m.left(3).canDrawLine);
    m.right(3).released();
    m.run->frames(20);
    EXPECT_EQ(m.failures(), 0u);
    expectMatched(m, 3, "/Left/L3");
}

// The scene text with `from` replaced by `to` in its first occurrence after `after`.
std::string replaceAfter(std::string scene, const std::string& after, const std::string& from,
                         const std::string& to) {
    // `after` picks the item, since the same component text occurs in all of a column's items. If
    // either text is missing, find gives npos and the scene comes back unchanged, so callers have
    // to check that their edit took hold.
    const size_t at = scene.find(from, scene.find(after));
    if (at != std::string::npos)
        scene.replace(at, from.size(), to);
    return scene;
}

TEST(PairMatch, AnItemWithoutALineStillTakesItsRowAndItsWords) {
    Layout lay;
    lay.edit = [](std::string s) {
        return replaceAfter(
            s, R"("name": "L2")",
            R"({"type": "LineRenderer", "points": [[0, 0, 0], [0, 0, 0]], "enabled": false},)", "");
    };
    MatchRun m(lay);
    // Proves that the edit found its text; otherwise the test would pass on an ordinary scene.
    ASSERT_EQ(m.run->at("/Left/L2").get<LineRenderer>(), nullptr);
    const float rows[5] = {9, 5.25f, 1.5f, -2.25f, -6};
    for (const std::string item : {"/Left/L2", "/Right/R2"}) {
        GameObject& o = m.run->at(item);
        EXPECT_EQ(o.transform().position().y, rows[o.siblingIndex()]) << item;
    }
    // The left item hands out the words of both labels, so losing its line must not cost the
    // partner its word or its resting place.
    EXPECT_NE(m.run->get<Text>("/Canvas/TL2").text, "");
    EXPECT_NE(m.run->get<Text>("/Canvas/TR2").text, "");
    EXPECT_EQ(m.left(2).myStartPos, m.run->at("/Left/L2").transform().position());
    EXPECT_EQ(m.right(2).myStartPos, m.run->at("/Right/R2").transform().position());
}

TEST(PairMatch, AMatchFromTheRightTintsBothItemsEvenWhenThePartnerHasNoLabels) {
    Layout lay;
    lay.edit = [](std::string s) {
        // L2 carries no leftSide (so no labels); R2's rest is authored, as nothing writes it.
        s = replaceAfter(s, R"("name": "L2")",
                         R"({"type": "leftSide", "c": "#37C871", "cc": "#2E9E5B", "myText": "/Canvas/TL2", )"
                         R"("rightWala": "/Right/R2", "rightText": "/Canvas/TR2"})",
                         R"({"type": "AudioSource"})");
        return replaceAfter(s, R"("name": "R2")", R"("leftWala": "/Left/L2")",
                            R"("leftWala": "/Left/L2", "myStartPos": [3, 0, 0])");
    };
    MatchRun m(lay);
    m.drag("/Right/R2", "/Left/L2");
    EXPECT_EQ(m.successes(), 1u);
    EXPECT_EQ(isWin::count, 1);
    // Checked one by one, because expectMatched also asks for white labels and this pair has none.
    EXPECT_TRUE(m.matched("/Right/R2"));
    EXPECT_EQ(m.sprite("/Right/R2"), kCc);
    EXPECT_EQ(m.sprite("/Left/L2"), kCc);
}

// `x` is the pointer's screen pixel at the end of the drag, and `judged` says whether the match
// must be made there.
struct HalfCase {
    const char* name;
    bool fromLeft;
    int width;
    float x;
    bool judged;
};
void PrintTo(const HalfCase& c, std::ostream* os) {
    *os << c.name;
}

class PairMatchFarHalf : public ::testing::TestWithParam<HalfCase> {};

// A wide collider on the far side reaches over the middle of the screen, so that only the
// far-half test decides whether the drag is judged there.
TEST_P(PairMatchFarHalf, OnlyStrictlyBeyondTheWholeHalfWidth) {
    const HalfCase& c = GetParam();
    Layout lay;
    (c.fromLeft ? lay.rightBoxWidth : lay.leftBoxWidth) = 7;
    // A box 7 wide at x 3 begins at -0.5, pixel 492, and so covers the middle at 540; the usual
    // box of 2 would begin at pixel 732. The box must be set before the run is built.
    MatchRun m(lay, c.width);
    const std::string from = c.fromLeft ? "/Left/L0" : "/Right/R0";
    const std::string to = c.fromLeft ? "/Right/R0" : "/Left/L0";
    m.pressOn(from);
    // The target's own height, since the shuffle may have put it on any row.
    const Vec2 point(c.x, m.screenOf(to).y);
    m.moveTo(point);
    // Makes sure that the pointer is on the partner, so a missing match can be due to the half
    // test alone.
    ASSERT_TRUE(
        m.run->get<BoxCollider2D>(to).overlapPoint(Vec2(mainCamera()->screenToWorld(Vec3(point, 0)))));
    EXPECT_EQ(m.successes(), c.judged ? 1u : 0u);
    EXPECT_EQ(m.matched(from), c.judged);
    m.release();
    EXPECT_EQ(m.failures(), c.judged ? 0u : 1u) << "an unjudged drag ends in a miss";
}

// The odd widths show that the half is a whole number: 1081 / 2 gives 540. From the left 540.5 is
// beyond it and judged, which a half of 540.5 would refuse; from the right 540 is not judged,
// which a half of 540.5 would allow.
INSTANTIATE_TEST_SUITE_P(Cases, PairMatchFarHalf,
                         ::testing::Values(HalfCase{"LeftAtHalf", true, 1080, 540, false},
                                           HalfCase{"LeftPastHalf", true, 1080, 541, true},
                                           HalfCase{"LeftOddWidthAtHalf", true, 1081, 540, false},
                                           HalfCase{"LeftOddWidthPastWholeHalf", true, 1081, 540.5f, true},
                                           HalfCase{"RightAtHalf", false, 1080, 540, false},
                                           HalfCase{"RightPastHalf", false, 1080, 539, true},
                                           HalfCase{"RightOddWidthAtWholeHalf", false, 1081, 540, false},
                                           HalfCase{"RightOddWidthPastHalf", false, 1081, 539.5f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PairMatch, DragStayingOnTheNearHalfIsNeverJudged) {
    MatchRun m;
    m.pressOn("/Left/L0");
    m.moveTo(m.screenOf("/Left/L1")); // over another left item
    // Empty ground: pixel 100 is about y -9, below the lowest row, and 300 is left of the middle.
    m.moveTo(Vec2(300, 100));
    EXPECT_TRUE(m.left(0).canDrawLine);
    EXPECT_EQ(m.failures(), 0u);
    m.release();
    EXPECT_EQ(m.failures(), 1u);
    expectUntouched(m, "/Left/L1");
}

TEST(PairMatch, AnotherItemOnTheWayDecides) {
    MatchRun m;
    m.pressOn("/Left/L0");
    m.moveTo(m.screenOf("/Right/R1"));
    // The wrong item has already ended the drag, so the right partner comes too late.
    m.moveTo(m.screenOf("/Right/R0"));
    EXPECT_EQ(m.successes(), 0u);
    EXPECT_EQ(m.failures(), 1u);
    EXPECT_FALSE(m.matched("/Left/L0"));
}

TEST(PairMatch, AMatchedItemOnTheWayIsPassedOver) {
    MatchRun m;
    m.drag("/Left/L1", "/Right/R1");
    m.pressOn("/Left/L0");
    // R1's collider went off with its match, so the pointer finds nothing there and the drag stays
    // open.
    m.moveTo(m.screenOf("/Right/R1"));
    EXPECT_TRUE(m.left(0).canDrawLine);
    EXPECT_EQ(m.failures(), 0u);
    m.moveTo(m.screenOf("/Right/R0"));
    // Two in all: the pair matched at the start and this one.
    EXPECT_EQ(m.successes(), 2u);
    expectMatched(m, 0, "/Left/L0");
    expectMatched(m, 1, "/Left/L1");
}

TEST(PairMatch, SameWordsOnTwoRowsStillNeedTheDesignatedPartner) {
    Layout lay;
    lay.list = "cat,hat\n"; // every row shows the same pair
    MatchRun m(lay);
    EXPECT_EQ(m.run->get<Text>("/Canvas/TR3").text, "Hat");
    EXPECT_EQ(m.run->get<Text>("/Canvas/TR4").text, "Hat");
    m.drag("/Left/L3", "/Right/R4");
    EXPECT_EQ(m.successes(), 0u);
    // One miss on reaching R4 and one on letting go.
    EXPECT_EQ(m.failures(), 2u);
    // Lets both shakes run out, so that the next press finds L3 at rest.
    m.run->seconds(0.3f);
    m.drag("/Left/L3", "/Right/R3");
    EXPECT_EQ(m.successes(), 1u);
}

// A round shows each word once: an item whose draw repeats a word already shown draws
// again among the pairs that repeat nothing. Rounds whose draws repeat nothing are exactly
// those of one draw per item (the shuffle's ten draws, then one per item in scene order).
TEST(PairMatch, ARoundShowsEveryWordOnceAndKeepsDrawsThatRepeatNothing) {
    std::string list;
    for (int i = 0; i < 30; ++i)
        list += "w" + std::to_string(i) + ",v" + std::to_string(i) + "\n";
    // Pair 30 shares its left word with pair 0 and pair 31 its right word with pair 1, so two
    // different pairs can still repeat a word on one side.
    list += "w0,v30\nw31,v1\n"; // words shared by two pairs repeat as well
    const int pairs = 32;
    int kept = 0, redrawn = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Layout lay;
        lay.list = list;
        lay.seed = seed;
        MatchRun m(lay);
        const auto& w = m.run->get<words>("/Left");
        ASSERT_EQ(w.op1.size(), size_t(pairs));

        // Replays the game's own generator from the same seed. The ten shuffle draws have to be
        // thrown away first; a change in the number or order of draws in the game would put this
        // replay out of step.
        Random r(seed);
        for (int i = 0; i < 10; ++i)
            r.range(0, 5);
        std::vector<int> first;
        std::set<std::string> firstLeft, firstRight;
        for (int i = 0; i < 5; ++i) {
            first.push_back(r.range(0, pairs));
            firstLeft.insert(w.op1[size_t(first.back())]);
            firstRight.insert(w.op2[size_t(first.back())]);
        }
        // A set drops duplicates, so five entries on both sides mean no repeat. Draws of pairs 0
        // and 30, for example, leave four on the left.
        const bool repeatsNothing = firstLeft.size() == 5 && firstRight.size() == 5;
        (repeatsNothing ? kept : redrawn)++;

        std::set<std::string> left, right;
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i);
            const std::string& l = m.run->get<Text>("/Canvas/TL" + n).text;
            const std::string& rt = m.run->get<Text>("/Canvas/TR" + n).text;
            left.insert(l);
            right.insert(rt);
            bool aPair = false;
            // Both labels must come from one entry of the list: w0 beside v1 are both real words,
            // but no pair.
            for (size_t k = 0; k < w.op1.size(); ++k)
                aPair = aPair || (w.op1[k] == l && w.op2[k] == rt);
            EXPECT_TRUE(aPair) << "seed " << seed << ": " << l << "," << rt;
            if (repeatsNothing) {
                EXPECT_EQ(l, w.op1[size_t(first[size_t(i)])]) << "seed " << seed;
                EXPECT_EQ(rt, w.op2[size_t(first[size_t(i)])]) << "seed " << seed;
            }
        }
        EXPECT_EQ(left.size(), 5u) << "seed " << seed;
        EXPECT_EQ(right.size(), 5u) << "seed " << seed;
    }
    // Both kinds of round must turn up among the sixty seeds, or one half of the rule went
    // untested.
    EXPECT_GT(kept, 0);
    EXPECT_GT(redrawn, 0);
}

// A list with fewer pairs than rows cannot fill a round without repeats: they stay, and
// every row still matches its own partner.
TEST(PairMatch, AShortListRepeatsItsPairs) {
    Layout lay;
    lay.list = "cat,hat\nsun,fun\n";
    MatchRun m(lay);
    std::set<std::string> shown;
    for (int i = 0; i < 5; ++i)
        shown.insert(m.run->get<Text>("/Canvas/TL" + std::to_string(i)).text);
    EXPECT_EQ(shown, (std::set<std::string>{"Cat", "Sun"}));
    // Rows may look alike here, but the partner is still the item with the same number.
    for (int i = 0; i < 5; ++i)
        m.drag("/Left/L" + std::to_string(i), "/Right/R" + std::to_string(i));
    EXPECT_EQ(m.successes(), 5u);
}

TEST(PairMatch, FifthMatchRecordsTheSceneThenShowsThePanelThreeSecondsLater) {
    MatchRun m;
    for (int i : {0, 1, 2, 3})
        m.drag("/Left/L" + std::to_string(i), "/Right/R" + std::to_string(i));
    EXPECT_EQ(isWin::count, 4);
    EXPECT_TRUE(m.run->events("pref").size() == 1u); // only "file"
    // Played step by step instead of with drag, so that the frame noted below is that of the match
    // and not of the release.
    m.pressOn("/Right/R4");
    m.moveTo(m.screenOf("/Left/L4"));
    const uint64_t matchFrame = m.run->frame();
    EXPECT_EQ(isWin::count, 5);
    auto prefs = m.run->events("pref");
    ASSERT_EQ(prefs.size(), 2u);
    // The win is stored under the scene's name.
    EXPECT_EQ(prefs[1]["key"], "words");
    EXPECT_EQ(prefs[1]["int"], 1);
    EXPECT_EQ(prefs[1]["frame"], matchFrame); // isWin's frame comes after the items' here
    EXPECT_EQ(m.run->game().getInt("words"), 1);
    EXPECT_TRUE(m.run->get<isWin>("/Rules").go);

    m.release();
    // The release took one frame and this takes 178, so 179 have passed; the next one makes 180,
    // three seconds after the match.
    m.run->seconds(3.0f - 2.0f / 60.0f);
    EXPECT_FALSE(m.run->shown("/Canvas/WinPanel"));
    m.run->frames(1);
    EXPECT_TRUE(m.run->shown("/Canvas/WinPanel"));
    EXPECT_EQ(m.run->frame(), matchFrame + 180);

    // Takes the count to 6. Waiting four seconds, longer than the panel's three, shows that no
    // second win is recorded.
    ++isWin::count; // a later rise changes nothing
    m.run->seconds(4);
    EXPECT_EQ(m.run->events("pref").size(), 2u);
    EXPECT_EQ(m.successes(), 5u);
}

TEST(PairMatch, StateDumpsShowTheSharedCount) {
    MatchRun m;
    // One match from each side, since both add to the same static count.
    m.drag("/Left/L1", "/Right/R1");
    m.drag("/Right/R3", "/Left/L3");
    const json dump = dumpScene(m.run->game());
    const auto rules =
        std::find_if(dump.begin(), dump.end(), [](const json& o) { return o["path"] == "/Rules"; });
    // Must stop the test here, because the lines below dereference the iterator.
    ASSERT_NE(rules, dump.end());
    EXPECT_EQ((*rules)["components"][0]["type"], "isWin");
    EXPECT_EQ((*rules)["components"][0]["count"], 2);
}

TEST(PairMatch, NoWinWhenThePanelIsAlreadyShowing) {
    MatchRun m;
    // Shown before the first match, so it is already up when the fifth one comes.
    m.run->at("/Canvas/WinPanel").setActive(true);
    for (int i = 0; i < 5; ++i)
        m.drag("/Left/L" + std::to_string(i), "/Right/R" + std::to_string(i));
    // The matches are still counted; just the win is held back.
    EXPECT_EQ(isWin::count, 5);
    m.run->seconds(4);
    EXPECT_EQ(m.run->events("pref").size(), 1u); // only "file"
    EXPECT_EQ(m.run->game().getInt("words"), 0);
    EXPECT_FALSE(m.run->get<isWin>("/Rules").go);
    // No wait for the panel was left running.
    EXPECT_EQ(m.run->game().routineCount(), 0);
}

TEST(PairMatch, CountIsResetWhenTheSceneStarts) {
    // Stands for a count left behind by an earlier game in the same process; without the reset,
    // the new round would begin at 7.
    isWin::count = 7;
    MatchRun m;
    EXPECT_EQ(isWin::count, 0);
}

TEST(PairMatch, WithoutAListItemsShowNoWordAndTakeNoPart) {
    // Built by hand, as MatchRun would set "file" and supply a list.
    TempLevels lv;
    lv.withGameAssets().scene("words", matchScene({}));
    GameRun run(lv.dir());
    run.start("words"); // "file" holds nothing
    run.frames(1);
    // The whole log is compared, so the missing list must be told once and not once for each item.
    EXPECT_EQ(run.logs(), std::vector<std::string>{"ERROR LINES"});
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(run.get<Text>("/Canvas/TL" + std::to_string(i)).text, "");
        EXPECT_EQ(run.get<Text>("/Canvas/TR" + std::to_string(i)).text, "");
        // With the colliders off, the tap below reaches no item: no drag begins and no sound is
        // played.
        EXPECT_FALSE(run.get<BoxCollider2D>("/Left/L" + std::to_string(i)).enabled());
        EXPECT_FALSE(run.get<BoxCollider2D>("/Right/R" + std::to_string(i)).enabled());
    }
    run.tap("/Left/L0");
    run.frames(3);
    EXPECT_TRUE(run.events("sound").empty());
    EXPECT_FALSE(run.get<leftSide>("/Left/L0").canDrawLine);
}

} // namespace
} // namespace quirk::test
