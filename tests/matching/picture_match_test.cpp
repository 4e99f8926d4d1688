/*
 * Plays a five-row picture-and-word matching scene through simulated pointer input and checks what
 * the player would see and hear. A Layout chooses the names and box widths, scene() turns it into
 * level JSON, and PictureRun writes that to a temporary level folder, starts it and sends the
 * gestures. Each gesture helper runs one frame afterwards, so an expectation sees what the game
 * made of the gesture. The match count is read from the static isWin::count, which is expected to
 * begin at zero in each new run, even right after a run that ended at 1.
 */
#include "matching/picture_match.h"

#include "matching/pair_match.h"
#include "runtime/physics2d.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

const Colour kGreen{0, 1, 0, 1};

// Child order matters here: the tests reach Sel as child(0), Mark as child(1) and Dot as Mark's
// own child(0). The behaviour goes last in the component list, so it must come without a trailing
// comma.
std::string item(const std::string& name, float x, float boxWidth, const std::string& behaviour,
                 float markX) {
    // The fixed text takes roughly 230 of these 256 bytes, and snprintf cuts off what does not
    // fit, which would leave broken JSON. A longer component list needs a larger buffer.
    char buf[256];
    std::snprintf(buf, sizeof buf, R"("position": [%g, 0, 0], "components": [
      {"type": "SpriteRenderer", "sprite": "art/ball_red"},
      {"type": "BoxCollider2D", "size": [%g, 2]},
      {"type": "LineRenderer", "points": [[0, 0, 0], [0, 0, 0]], "enabled": false}, )",
                  double(x), double(boxWidth));
    char mark[64];
    std::snprintf(mark, sizeof mark, "[%g, 0, 0]", double(markX));
    return R"({"name": ")" + name + "\", " + buf + behaviour + R"(],
     "children": [
      {"name": "Sel", "active": false, "components": [{"type": "SpriteRenderer", "color": "#FFC83D"}]},
      {"name": "Mark", "active": false, "position": )" +
           mark + R"(, "children": [
        {"name": "Dot", "components": [{"type": "SpriteRenderer", "color": "#FFC83D"}]}]}]})";
}

// Index i of both lists is one row on the screen, but items pair up by name, so the lists may hold
// repeats or stand in different orders. scene() reads indices 0 to 4, so both need five entries.
struct Layout {
    std::vector<std::string> pictures{"Owl", "Cat", "Dog", "Fish", "Bee"};
    std::vector<std::string> words{"Owl", "Cat", "Dog", "Fish", "Bee"};
    float pictureBox = 2, wordBox = 2;
};

// The audio sources have distinct paths so that a test can tell by path which one played: a drag
// from a picture uses /right for a match and /Pictures for a miss, a drag from a word uses /Words
// and /wrong.
std::string scene(const Layout& lay) {
    std::string left, right, labels;
    for (size_t i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        left += (i ? ",\n" : "") + item(lay.pictures[i], -3, lay.pictureBox, R"({"type": "picture"})", 0.8f);
        right += (i ? ",\n" : "") + item(lay.words[i], 3, lay.wordBox,
                                         R"({"type": "myText", "T": "/Canvas/T)" + n + "\"}", -0.8f);
        // Word i refers to its label by the path /Canvas/T followed by i. The comma after each
        // label is right even for the last, because WinPanel follows in the same child list.
        labels += R"({"name": "T)" + n + R"(", "components": [{"type": "Text", "font": "words"}]},)";
    }
    return R"({"objects": [
  {"name": "Pictures", "components": [{"type": "AudioSource", "clip": "sounds/failure"}], "children": [)" +
           left + R"(]},
  {"name": "Words", "components": [{"type": "AudioSource", "clip": "sounds/success"}], "children": [)" +
           right + R"(]},
  {"name": "right", "components": [{"type": "AudioSource", "clip": "sounds/success"}]},
  {"name": "wrong", "components": [{"type": "AudioSource", "clip": "sounds/failure"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           labels + R"(
    {"name": "WinPanel", "active": false, "position": [540, 960, 0], "components": [{"type": "Image"}]}]},
  {"name": "Rules", "components": [{"type": "isWin", "winPanl": "/Canvas/WinPanel"}]}
]})";
}

class PictureRun {
  public:
    explicit PictureRun(const Layout& lay = {}) {
        lv.withGameAssets().scene("pictures", scene(lay));
        run = std::make_unique<GameRun>(lv.dir());
        run->start("pictures");
        run->frames(1);
    }
    GameObject& pic(int i) { return *run->at("/Pictures").child(size_t(i)); }
    GameObject& word(int i) { return *run->at("/Words").child(size_t(i)); }
    Vec2 screenOf(GameObject& o) { return Vec2(mainCamera()->worldToScreen(o.transform().position())); }
    void pressOn(GameObject& o) {
        run->pressAt(screenOf(o));
        run->frames(1);
    }
    void moveTo(Vec2 p) {
        run->moveTo(p);
        run->frames(1);
    }
    void moveOnto(GameObject& o) { moveTo(screenOf(o)); }
    void release() {
        run->release();
        run->frames(1);
    }
    // The target's position is read after the press frame, and the pairing is judged in the move
    // frame, so the release only ends a drag that is already decided.
    void drag(GameObject& from, GameObject& to) {
        pressOn(from);
        moveOnto(to);
        release();
    }
    // Counts over the whole run so far, so a second miss raises the figure from 1 to 2; the
    // comparison adds 0 or 1 per event.
    size_t sounds(const std::string& path) const {
        size_t n = 0;
        for (auto& e : run->events("sound"))
            n += e["path"] == path;
        return n;
    }
    Colour colour(GameObject& o) { return o.get<SpriteRenderer>()->color; }

    // Declared before run, so that run is destroyed first, while lv still exists.
    TempLevels lv;
    std::unique_ptr<GameRun> run;
};

// The order of the arguments matters: own is the item the drag began on, and only its line is
// checked. That line must join the two Mark children, not the centres of the items.
void expectMatched(PictureRun& m, GameObject& own, GameObject& other) {
    for (GameObject* o : {&own, &other}) {
        EXPECT_TRUE(o->child(0)->activeInScene()) << o->path();
        EXPECT_TRUE(o->child(1)->activeInScene()) << o->path();
        EXPECT_EQ(m.colour(*o->child(0)), kGreen) << o->path();
        EXPECT_EQ(m.colour(*o->child(1)->child(0)), kGreen) << o->path();
        EXPECT_FALSE(o->get<BoxCollider2D>()->enabled()) << o->path();
        EXPECT_EQ(m.colour(*o), colours::white) << "own sprites keep their colour";
    }
    auto* line = own.get<LineRenderer>();
    EXPECT_TRUE(line->enabled());
    EXPECT_EQ(line->startColor, kGreen);
    EXPECT_EQ(line->endColor, kGreen);
    EXPECT_EQ(line->points[0], own.child(1)->transform().position());
    EXPECT_EQ(line->points[1], other.child(1)->transform().position());
}

TEST(PictureMatch, StartPlacesEachItemAndLabelsTheWords) {
    PictureRun m;
    // The scene loads each item at y 0, so these heights come from the game's start code: steps of
    // 3.75 down from 9.
    const float rows[5] = {9, 5.25f, 1.5f, -2.25f, -6};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.pic(i).transform().position(), Vec3(-3, rows[i], 0));
        EXPECT_EQ(m.word(i).transform().position(), Vec3(3, rows[i], 0));
        const Text& t = m.run->get<Text>("/Canvas/T" + std::to_string(i));
        EXPECT_EQ(t.text, m.word(i).name());
        EXPECT_EQ(Vec2(t.transform().position()), m.screenOf(m.word(i)));
        for (GameObject* o : {&m.pic(i), &m.word(i)}) {
            EXPECT_EQ(o->get<LineRenderer>()->startColor, colours::red);
            EXPECT_EQ(m.colour(*o->child(0)), colours::red);
        }
    }
    // The words carry the same sprite, so a count of 10 would mean that they log it as well.
    size_t logged = 0;
    for (auto& line : m.run->logs())
        logged += line == "ball_red";
    EXPECT_EQ(logged, 5u) << "each picture logs its sprite's name";
}

TEST(PictureMatch, APictureDraggedOntoItsWordMatches) {
    PictureRun m;
    m.pressOn(m.pic(0));
    EXPECT_TRUE(m.pic(0).get<picture>()->canDrawLine);
    EXPECT_TRUE(m.pic(0).child(0)->activeInScene());
    m.moveTo(m.screenOf(m.pic(0)) + Vec2(200, 0));
    auto* line = m.pic(0).get<LineRenderer>();
    EXPECT_TRUE(line->enabled());
    EXPECT_EQ(line->startColor, colours::red);
    m.moveOnto(m.word(0));
    // The pointer is still down here, so the match is made on reaching the word and does not wait
    // for the release.
    expectMatched(m, m.pic(0), m.word(0));
    EXPECT_EQ(m.sounds("/right"), 1u);
    EXPECT_EQ(isWin::count, 1);
    EXPECT_TRUE(m.word(0).get<myText>()->DoneWithMe);
    EXPECT_TRUE(m.pic(0).get<picture>()->jodlaKa);
    m.release();
    m.run->frames(20);
    expectMatched(m, m.pic(0), m.word(0));
    EXPECT_EQ(m.sounds("/Pictures"), 0u) << "no miss after a match";
    EXPECT_EQ(m.sounds("/right"), 1u);

    // The call is made directly because the collider is off by now; it checks that the word itself
    // refuses the press.
    m.word(0).get<myText>()->pressed(); // a matched word item takes no press
    EXPECT_FALSE(m.word(0).get<myText>()->amiChose);
    EXPECT_FALSE(m.word(0).get<myText>()->canDrawLine);
}

TEST(PictureMatch, AWordDraggedOntoItsPictureMatchesWithTheWordColumnsSound) {
    PictureRun m;
    m.drag(m.word(3), m.pic(3));
    expectMatched(m, m.word(3), m.pic(3));
    EXPECT_EQ(m.sounds("/Words"), 1u);
    EXPECT_EQ(m.sounds("/right"), 0u);
    EXPECT_TRUE(m.pic(3).get<picture>()->DoneWithMe);
    EXPECT_EQ(isWin::count, 1);
}

TEST(PictureMatch, AnotherNameIsAMissAtOnceAndAgainOnRelease) {
    struct Case {
        bool fromPicture;
        const char* failurePath;
    };
    for (Case c : {Case{true, "/Pictures"}, Case{false, "/wrong"}}) {
        PictureRun m;
        GameObject& own = c.fromPicture ? m.pic(1) : m.word(1);
        GameObject& wrongOne = c.fromPicture ? m.word(2) : m.pic(2);
        GameObject& partner = c.fromPicture ? m.word(1) : m.pic(1);
        // Taken before the press, since a miss shakes the item and it must come back to exactly
        // this place.
        const Vec3 rest = own.transform().position();
        m.pressOn(own);
        m.moveOnto(wrongOne);
        EXPECT_EQ(m.sounds(c.failurePath), 1u) << c.failurePath;
        EXPECT_FALSE(own.child(0)->activeInScene());
        bool shaking = c.fromPicture ? own.get<picture>()->shakeCamera : own.get<myText>()->shakeCamera;
        EXPECT_TRUE(shaking);
        m.run->frames(1);
        EXPECT_NE(own.transform().position(), rest) << "jitters";
        EXPECT_FALSE(own.get<LineRenderer>()->enabled()) << "the line goes in the next frame";
        m.moveOnto(partner); // the attempt is over until the next press
        EXPECT_EQ(isWin::count, 0);
        m.release();
        EXPECT_EQ(m.sounds(c.failurePath), 2u);
        m.run->seconds(0.3f);
        EXPECT_EQ(own.transform().position(), rest);
        EXPECT_FALSE(partner.child(1)->activeInScene());
        m.drag(own, partner); // pressed again, it matches
        EXPECT_EQ(isWin::count, 1);
    }
}

TEST(PictureMatch, TwoPicturesOfOneNameMatchEitherWordOfThatName) {
    Layout lay;
    lay.pictures = {"Owl", "Owl", "Dog", "Fish", "Bee"};
    lay.words = {"Dog", "Owl", "Fish", "Owl", "Bee"};
    PictureRun m(lay);
    // Row 3 is joined to row 0, so neither the row nor the order in the list can decide the
    // pairing. This leaves picture 1 and word 1 free for the second drag.
    m.drag(m.word(3), m.pic(0)); // the second word "Owl" onto the first picture "Owl"
    expectMatched(m, m.word(3), m.pic(0));
    m.drag(m.pic(1), m.word(1));
    expectMatched(m, m.pic(1), m.word(1));
    EXPECT_EQ(isWin::count, 2);
}

TEST(PictureMatch, AMatchedItemJudgesNothingMoreInThatPress) {
    Layout lay;
    lay.pictures = {"Owl", "Owl", "Dog", "Fish", "Bee"};
    lay.words = {"Owl", "Owl", "Dog", "Fish", "Bee"};
    PictureRun m(lay);
    m.pressOn(m.pic(0));
    m.moveOnto(m.word(0));
    // This word would be a valid partner as well, so only the end of judging after the first match
    // keeps the count at 1.
    m.moveOnto(m.word(1)); // the other word of the same name, still held
    m.release();
    EXPECT_EQ(isWin::count, 1) << "one drag is one match";
    EXPECT_TRUE(m.word(1).get<BoxCollider2D>()->enabled());
    m.drag(m.pic(1), m.word(1));
    EXPECT_EQ(isWin::count, 2);
}

TEST(PictureMatch, OnlyTheFarHalfIsJudged) {
    Layout lay;
    // A width of 7 centred on x -3 spans -6.5 to 0.5, past the middle at 0; the default width of 2
    // ends at -2.
    lay.pictureBox = 7; // the pictures reach over the middle of the screen
    PictureRun m(lay);
    // From a word item across the middle to a point of its picture still on the near half.
    m.pressOn(m.word(2));
    const float y = m.screenOf(m.pic(2)).y;
    m.moveTo(Vec2(540, y));
    // Makes sure the pointer really is inside the picture's box, so that the zero count below is
    // due to the half-screen rule and not to a point beside the picture.
    ASSERT_TRUE(
        m.pic(2).get<BoxCollider2D>()->overlapPoint(Vec2(mainCamera()->screenToWorld(Vec3(540, y, 0)))));
    EXPECT_EQ(isWin::count, 0) << "exactly half the width is not the far half";
    m.moveOnto(m.word(2)); // back over the own item: nothing is judged
    EXPECT_TRUE(m.word(2).get<myText>()->amiChose);
    m.release();
    EXPECT_EQ(m.sounds("/wrong"), 1u) << "the release of an unjudged drag is a miss";
    m.drag(m.word(2), m.pic(2));
    EXPECT_EQ(isWin::count, 1);
}

TEST(PictureMatch, FiveMatchesShowTheWinPanelThreeSecondsLater) {
    PictureRun m;
    // Even rows are dragged from the picture and odd rows from the word, so matches from both
    // sides must add to the same count.
    for (int i = 0; i < 5; ++i)
        m.drag(i % 2 ? m.word(i) : m.pic(i), i % 2 ? m.pic(i) : m.word(i));
    EXPECT_EQ(isWin::count, 5);
    EXPECT_EQ(m.run->game().getInt("pictures"), 1);
    // The checks at 2.9 s and 3.1 s enclose the delay. The last match was made in the move frame,
    // before the release frame, so the margin has to stay larger than a frame.
    m.run->seconds(2.9f);
    EXPECT_FALSE(m.run->shown("/Canvas/WinPanel"));
    m.run->seconds(0.2f);
    EXPECT_TRUE(m.run->shown("/Canvas/WinPanel"));
}

} // namespace
} // namespace quirk::test
