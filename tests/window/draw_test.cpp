// Drawing: small scenes rendered offscreen, checked by the colours of their pixels.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/window/draw.h"
#include "runtime/window/window.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace quirk::test {
namespace {

using window::Offscreen;
using window::Picture;

// A sprite of 100 x 100 pixels: red on the left half, blue on the right.
const char* kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="50" height="100" fill="#FF0000"/>)"
    R"(<rect x="50" y="0" width="50" height="100" fill="#0000FF"/></svg>)";
// As large as kHalvesSvg, so swapping one for the other changes the colours and not the extent. It
// is one flat colour, so a probe that is not red lies outside the sprite, behind something else,
// or on a tinted pixel.
const char* kRedSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="100" height="100" fill="#FF0000"/></svg>)";

// Channels run from 0 to 1. The margins let through rounding and slight blending, while the pale
// sky and a white image both fail on green.
bool red(Colour c) {
    return c.r > 0.8f && c.g < 0.25f && c.b < 0.25f;
}
// The sky is blue too, but its green is above 0.9, so it does not pass for the blue of a sprite.
bool blue(Colour c) {
    return c.b > 0.8f && c.r < 0.25f && c.g < 0.25f;
}
// True for black text on a light ground. Pure red or blue is not dark, since one channel exceeds
// 0.4, and neither is the faint outer edge of an anti-aliased letter.
bool dark(Colour c) {
    return c.r < 0.4f && c.g < 0.4f && c.b < 0.4f;
}

// A red PNG written with SDL, so that both image paths (PNG and SVG) are drawn.
std::string redPng(int w, int h) {
    // The words of this format are 0xAARRGGBB, so the fill below is opaque red, and the PNG has no
    // translucent pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFF0000u);
    // mkstemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal. It also creates the file, which keeps test processes running side by
    // side from taking the same name.
    char name[] = "/tmp/quirk-red-XXXXXX";
    const int fd = mkstemp(name);
    // The save goes by name, so the descriptor is not needed. The bytes must be read back before
    // the file is removed; if reading fails, the result is an empty string.
    close(fd);
    IMG_SavePNG(s, name);
    SDL_FreeSurface(s);
    std::string bytes = readFile(name).value_or("");
    std::remove(name);
    return bytes;
}

// A world scene with an orthographic camera of size 10 (96 pixels per unit).
std::string worldScene(const std::string& objects) {
    // Size 10 is half the height of the view: 1920 / (2 * 10) = 96 pixels per unit. The width of
    // 1080 pixels then shows 11.25 units, x from -5.625 to 5.625, and the world's origin falls on
    // pixel (540, 960). Several objects are passed as one string with commas between them.
    return R"({"camera": {"projection": "orthographic", "size": 10, "position": [0, 0, -10]}, "objects": [)" +
           objects + "]}";
}
// Elements become children of one object named Canvas, so tests reach them by paths such as
// /Canvas/T3. Their positions and sizes are in screen pixels, not in world units.
std::string canvasScene(const std::string& elements) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + elements +
           "]}]}";
}

// One scene, started and run for a frame, with an offscreen painter to draw it. Members are
// destroyed in reverse order, so the painter goes first, then the run, and the level directory
// last: keep lv declared before run.
class Drawn {
  public:
    // Each extra resource is a pair of path and bytes. The two stock sprites are there for every
    // scene, which names them without their extension: art/red for art/red.svg.
    explicit Drawn(const std::string& scene,
                   const std::vector<std::pair<std::string, std::string>>& resources = {}) {
        lv.resource("art/red.svg", kRedSvg).resource("art/halves.svg", kHalvesSvg);
        for (auto& [path, bytes] : resources)
            lv.resource(path, bytes);
        lv.scene("s", scene);
        // The run is made here and not in an initialiser list, so that the resources and the scene
        // are in place before it gets the directory.
        run = std::make_unique<GameRun>(lv.dir());
        run->start("s");
        run->frames(1);
        // An EXPECT, because a googletest ASSERT returns from its function and cannot be used in a
        // constructor. A painter that failed to start is reported here with its own error.
        EXPECT_TRUE(off.ok()) << off.error();
    }
    // Draws the game as it stands and runs no frame of it: after input or a change of active
    // objects, tests call run->frames(1) first. Repeated calls use the same painter, so its kept
    // textures and its counters carry over from one picture to the next.
    Picture shoot() {
        off.draw(run->game());
        return off.picture();
    }
    TempLevels lv;
    std::unique_ptr<GameRun> run;
    Offscreen off;
};

// [SECTION] World sprites

TEST(DrawSprite, RedSpriteFromSvgOrPngFillsItsWorldSizeAtTheCentre) {
    for (const char* kind : {"svg", "png"}) {
        SCOPED_TRACE(kind);
        const bool png = std::string(kind) == "png";
        // Both kinds go through the same scene and differ in the sprite's name. In the svg round
        // art/redpng.png is empty, which does not matter because nothing in that scene names it.
        Drawn d(worldScene(R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "art/)" +
                           std::string(png ? "redpng" : "red") + R"("}]})"),
                {{"art/redpng.png", png ? redPng(100, 100) : std::string()}});
        const Picture p = d.shoot();
        ASSERT_EQ(p.width, 1080);
        ASSERT_EQ(p.height, 1920);
        // 100 sprite pixels = 1 unit = 96 screen pixels: red from 492 to 588.
        EXPECT_TRUE(red(p.at(540, 960)));
        // Half the sprite is 48 pixels. Probes at 44 and 52 leave 4 pixels on each side of the
        // edge, so a softened edge cannot decide the result.
        EXPECT_TRUE(red(p.at(540 - 44, 960 + 44)));
        EXPECT_FALSE(red(p.at(540 - 52, 960)));
        EXPECT_FALSE(red(p.at(540, 960 + 52)));
    }
}

// The size field takes the place of the 1 x 1 unit the picture's own pixels would give, and the
// scale multiplies it: 3 * 2 = 6 units wide, 1 * 1 = 1 high.
TEST(DrawSprite, SizeFieldAndScaleSetTheWorldSize) {
    Drawn d(worldScene(R"({"name": "S", "scale": [2, 1, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "art/red", "size": [3, 1]}]})"));
    const Picture p = d.shoot();
    // 6 x 1 units: 576 x 96 pixels.
    EXPECT_TRUE(red(p.at(540 + 280, 960)));
    // Half of 576 is 288, so 280 is inside and 296 outside. Upwards, half of 96 is 48, between 44
    // and 52.
    EXPECT_FALSE(red(p.at(540 + 296, 960)));
    EXPECT_TRUE(red(p.at(540, 960 + 44)));
    EXPECT_FALSE(red(p.at(540, 960 + 52)));
}

// One way to place the halves sprite. In redAt y points up, as in Picture::at, so {0, -1} means
// the red half is below the centre.
struct Pose {
    const char* name;
    // Pasted into the object between its name and its components, so it must be whole key and
    // value pairs with no comma at either end.
    const char* transform; // scene-file keys
    bool flipX;
    // Where the red half ends up, seen from the centre: left, right, above or below.
    Vec2 redAt;
};

// Test listings name each pose by its words, not by its bytes.
[[maybe_unused]] void PrintTo(const Pose& pose, std::ostream* os) {
    *os << pose.name;
}

// Carries one Pose into the test body; CaseName, given to the instantiation below, makes the name
// of each case.
class DrawPose : public testing::TestWithParam<Pose> {};

TEST_P(DrawPose, RotationAndMirroringMoveTheRedHalf) {
    const Pose& pose = GetParam();
    Drawn d(worldScene(std::string(R"({"name": "S", )") + pose.transform +
                       R"(, "components": [{"type": "SpriteRenderer", "sprite": "art/halves", "flipX": )" +
                       (pose.flipX ? "true" : "false") + "}]}"));
    const Picture p = d.shoot();
    const Vec2 c(540, 960);
    // The sprite reaches 48 pixels from its centre, so 25 is about the middle of a half. Turned by
    // 90 degrees, red is looked for at (540, 935) and blue at (540, 985). Checking both tells a
    // moved half from a sprite that is red all over.
    const Vec2 r = c + pose.redAt * 25.0f, b = c - pose.redAt * 25.0f;
    EXPECT_TRUE(red(p.at(int(r.x), int(r.y)))) << pose.name;
    EXPECT_TRUE(blue(p.at(int(b.x), int(b.y)))) << pose.name;
}

// Mirroring by scale and by flipX combine, so the two together give the plain picture. A
// counter-clockwise quarter turn takes the left side to the bottom. Half a turn about y shows the
// sprite from behind: it must still be drawn, with its sides swapped.
INSTANTIATE_TEST_SUITE_P(
    Poses, DrawPose,
    testing::Values(Pose{"plain", R"("scale": [1, 1, 1])", false, {-1, 0}},
                    Pose{"mirrored by negative scale", R"("scale": [-1, 1, 1])", false, {1, 0}},
                    Pose{"mirrored by flipX", R"("scale": [1, 1, 1])", true, {1, 0}},
                    Pose{"negative scale and flipX cancel", R"("scale": [-1, 1, 1])", true, {-1, 0}},
                    Pose{"turned 90 counter-clockwise", R"("rotation": [0, 0, 90])", false, {0, -1}},
                    Pose{"turned 180", R"("rotation": [0, 0, 180])", false, {1, 0}},
                    Pose{"turned about y (seen from behind)", R"("rotation": [0, 180, 0])", false, {1, 0}}),
    CaseName());

// One way for a thing to be invisible. The object is a complete entry of the scene's object list,
// and would put red on the screen's centre if it were drawn.
struct Hidden {
    const char* name;
    const char* object;
};

class DrawHidden : public testing::TestWithParam<Hidden> {};

// Not being red is not enough, since a picture left black would pass as well. The pale background
// must be seen at the same pixel.
TEST_P(DrawHidden, DrawsNothing) {
    Drawn d(worldScene(GetParam().object));
    const Picture p = d.shoot();
    EXPECT_FALSE(red(p.at(540, 960))) << GetParam().name;
    // The camera's background shows instead.
    const Colour bg = p.at(540, 960);
    EXPECT_GT(bg.b, 0.95f);
    EXPECT_GT(bg.g, 0.9f);
}

// The canvas case brings its own Canvas object, because these objects go into a world scene. That
// scene has the camera whose background the test looks for.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawHidden,
    testing::Values(
        Hidden{
            "inactive object",
            R"({"name": "S", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "art/red"}]})"},
        Hidden{"inactive parent", R"({"name": "P", "active": false, "children": [
            {"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "art/red"}]}]})"},
        Hidden{
            "disabled renderer",
            R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "art/red", "enabled": false}]})"},
        Hidden{
            "transparent tint",
            R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "art/red", "color": "#FFFFFF00"}]})"},
        Hidden{
            "zero scale",
            R"({"name": "S", "scale": [0, 0, 1], "components": [{"type": "SpriteRenderer", "sprite": "art/red"}]})"},
        Hidden{"inactive canvas element",
               R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "I", "active": false, "position": [540, 960, 0], "components": [{"type": "Image", "color": "#FF0000"}]}]})"}),
    CaseName());

// Alpha 0x80 is 128 / 255, about 0.5, so the result is half the sprite's (1, 0, 0) and half the
// sky. The sky is sampled at x = 600, 12 pixels past the sprite's edge at 588, so the test does
// not depend on its exact colour.
TEST(DrawSprite, TintMultipliesAndHalfAlphaBlendsWithTheBackground) {
    Drawn d(worldScene(
        R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "art/red", "color": "#FFFFFF80"}]})"));
    const Picture p = d.shoot();
    const Colour c = p.at(540, 960), sky = p.at(540 + 60, 960);
    EXPECT_NEAR(c.r, 0.5f + 0.5f * sky.r, 0.02f);
    EXPECT_NEAR(c.g, 0.5f * sky.g, 0.02f);
    EXPECT_NEAR(c.b, 0.5f * sky.b, 0.02f);
}

// Halves comes later in the tree and would cover Red if tree order decided. The probe is 25 pixels
// right of the centre, where Halves is blue, so red there shows that order 2 was drawn over order
// 1.
TEST(DrawSprite, HigherSortingOrderDrawsOnTopWhateverTheTreeOrder) {
    Drawn d(worldScene(
        R"({"name": "Red", "components": [{"type": "SpriteRenderer", "sprite": "art/red", "sortingOrder": 2}]},
        {"name": "Halves", "components": [{"type": "SpriteRenderer", "sprite": "art/halves", "sortingOrder": 1}]})"));
    const Picture p = d.shoot();
    EXPECT_TRUE(red(p.at(540 + 25, 960))); // the blue half is covered
}

TEST(DrawSprite, AMissingSpriteLogsOnceAndDrawsNothing) {
    Drawn d(worldScene(R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "art/red"}]})"));
    // The name is changed on the running component, so the scene starts with a sprite that exists.
    // Two pictures are then drawn: a message logged at each draw would be counted twice.
    d.run->get<SpriteRenderer>("/S").sprite.resource = "art/nowhere";
    d.shoot();
    const Picture p = d.shoot();
    EXPECT_FALSE(red(p.at(540, 960)));
    const auto logs = d.run->logs();
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Sprite resource \"art/nowhere\" not found"), 1);
}

// Here the resource exists but its bytes are no picture, which has a message of its own. Just the
// beginning of the message is compared, so the text that follows it may vary.
TEST(DrawSprite, AnUnreadableSpriteLogsOnceAndDrawsNothing) {
    Drawn d(
        worldScene(R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "art/broken"}]})"),
        {{"art/broken.png", "not a picture"}});
    d.shoot();
    const Picture p = d.shoot();
    EXPECT_FALSE(red(p.at(540, 960)));
    const auto logs = d.run->logs();
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const std::string& l) {
                                return l.starts_with("Sprite resource \"art/broken\" cannot be read");
                            }),
              1);
}

// [SECTION] Lines and 3D shapes

TEST(DrawLine, ThickLineRunsFromItsStartColourToItsEndColour) {
    Drawn d(worldScene(
        R"({"name": "L", "components": [{"type": "LineRenderer", "points": [[-5, 0, 0], [0, 0, 0], [5, 2, 0]],
        "width": 0.5, "startColor": "#FF0000", "endColor": "#0000FF"}]})"));
    const Picture p = d.shoot();
    // The ends lie at (60, 960) and (1020, 1152). Both probes are 10 pixels further in, and the
    // second follows the slope of the last segment: 470 * 2 / 5 = 188.
    const Colour start = p.at(540 - 470, 960), end = p.at(540 + 470, 960 + 188);
    EXPECT_TRUE(red(start));
    EXPECT_TRUE(blue(end));
    // 0.5 units wide: 24 pixels each side of the middle.
    EXPECT_TRUE(red(p.at(540 - 470, 960 + 20)));
    EXPECT_TRUE(red(p.at(540 - 470, 960 - 20)));
    // The line is red here, with hardly any green, so green above 0.8 means the probe, 6 pixels
    // past the line's edge, is on the sky.
    EXPECT_GT(p.at(540 - 470, 960 + 30).g, 0.8f); // the sky
    EXPECT_GT(p.at(540 - 470, 960 - 30).g, 0.8f);
    // The colour runs over the whole line and not over each segment: at the bend, about halfway,
    // red and blue must both show.
    const Colour middle = p.at(540, 960);
    EXPECT_GT(middle.r, 0.3f);
    EXPECT_GT(middle.b, 0.3f);
}

// Looser bounds than for sprites leave room for shading: the material's channel has to stand out,
// not to reach full strength. The scale of 2 gives the ball a radius of 1 unit, so 80 pixels from
// its centre is ball and 110 is sky.
TEST(DrawMesh, SphereAndBoxShowTheirMaterialColourWhereTheyAre) {
    Drawn d(worldScene(
        R"({"name": "Ball", "position": [-3, 0, 0], "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "shape": "sphere", "color": "#FF0000"}]},
        {"name": "Box", "position": [3, 0, 0], "rotation": [20, 30, 0], "components": [{"type": "MeshRenderer", "shape": "box", "color": "#0000FF"}]})"));
    const Picture p = d.shoot();
    const Colour ball = p.at(540 - 288, 960), box = p.at(540 + 288, 960);
    EXPECT_GT(ball.r, 0.5f);
    EXPECT_LT(ball.g + ball.b, 0.2f);
    EXPECT_GT(box.b, 0.4f);
    EXPECT_LT(box.r + box.g, 0.2f);
    EXPECT_GT(p.at(540 - 288 + 80, 960).r, 0.3f);  // radius 1 unit = 96 px
    EXPECT_GT(p.at(540 - 288 + 110, 960).g, 0.8f); // the sky
}

// [SECTION] User interface

TEST(DrawImage, CanvasDrawsAboveTheWorld) {
    // A sorting order of 100 does not lift a world sprite over the canvas. The image covers x from
    // 520 to 560 and the sprite 492 to 588, so at 570 the sprite shows beside the image.
    Drawn d(worldScene(
        R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "art/red", "sortingOrder": 100}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "I", "position": [540, 960, 0], "components": [{"type": "Image", "color": "#0000FF", "size": [40, 40]}]}]})"));
    const Picture p = d.shoot();
    EXPECT_TRUE(blue(p.at(540, 960)));
    EXPECT_TRUE(red(p.at(540 + 30, 960)));
}

// The same turns as for world sprites, now in canvas pixels. The image is 200 wide, so the middle
// of each half is 50 from the centre; at 270 degrees the left half ends on top.
TEST(DrawImage, TurnedAndMirroredImagesMoveTheirRedHalf) {
    struct Case {
        const char* transform;
        Vec2 redAt;
    };
    for (const Case& c :
         {Case{R"("scale": [1, 1, 1])", {-1, 0}}, Case{R"("scale": [-1, 1, 1])", {1, 0}},
          Case{R"("rotation": [0, 0, 90])", {0, -1}}, Case{R"("rotation": [0, 0, 270])", {0, 1}}}) {
        SCOPED_TRACE(c.transform);
        Drawn d(canvasScene(
            std::string(R"({"name": "I", "position": [540, 960, 0], )") + c.transform +
            R"(, "components": [{"type": "Image", "sprite": "art/halves", "size": [200, 200]}]})"));
        const Picture p = d.shoot();
        const Vec2 r = Vec2(540, 960) + c.redAt * 50.0f, b = Vec2(540, 960) - c.redAt * 50.0f;
        EXPECT_TRUE(red(p.at(int(r.x), int(r.y))));
        EXPECT_TRUE(blue(p.at(int(b.x), int(b.y))));
    }
}

// The position is the image's centre: 200 x 100 around (300, 400) covers x from 200 to 400 and y
// from 350 to 450. The probe at (202, 352) is just inside a corner; 196 and 454 are 4 pixels
// outside.
TEST(DrawImage, ImageFillsItsPixelRectangle) {
    Drawn d(canvasScene(
        R"({"name": "I", "position": [300, 400, 0], "components": [{"type": "Image", "color": "#FF0000", "size": [200, 100]}]})"));
    const Picture p = d.shoot();
    EXPECT_TRUE(red(p.at(300, 400)));
    EXPECT_TRUE(red(p.at(202, 352)));
    EXPECT_FALSE(red(p.at(196, 400)));
    EXPECT_FALSE(red(p.at(300, 454)));
}

TEST(DrawImage, FillAmountFillsFromTheLeft) {
    for (float fill : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(fill);
        Drawn d(canvasScene(
            R"({"name": "Bar", "position": [540, 960, 0], "components": [{"type": "Image", "sprite": "art/red",
            "size": [800, 80], "fillAmount": )" +
            std::to_string(fill) + "}]}"));
        const Picture p = d.shoot();
        int filled = 0;
        // The bar spans x from 140 to 940, and each red pixel of its middle row adds one. A fill
        // of 0.25 must give 200, give or take 2 for the edge.
        for (int x = 140; x < 940; ++x)
            filled += red(p.at(x, 960));
        EXPECT_NEAR(filled, 800 * fill, 2);
        // The count alone would accept a bar filled from the right, so the left end is checked
        // too. An empty bar has no red there.
        if (fill > 0) {
            EXPECT_TRUE(red(p.at(142, 960)));
        }
    }
}

// The arc's centre lies 60 in from both sides, at 140 from the image's centre. A probe at 198 is
// 58 away from it on each axis, about 82 in all, so outside the arc; one at 180 is 40 on each
// axis, about 57, so inside. The middles of the sides stay filled to the edge.
TEST(DrawImage, RoundedCornersLeaveTheCornersOut) {
    Drawn d(canvasScene(
        R"({"name": "I", "position": [540, 960, 0], "components": [{"type": "Image", "color": "#FF0000",
        "size": [400, 400], "cornerRadius": 60}]})"));
    const Picture p = d.shoot();
    EXPECT_FALSE(red(p.at(540 - 198, 960 + 198)));
    EXPECT_FALSE(red(p.at(540 + 198, 960 - 198)));
    EXPECT_TRUE(red(p.at(540 - 198, 960)));
    EXPECT_TRUE(red(p.at(540, 960 + 198)));
    EXPECT_TRUE(red(p.at(540 - 180, 960 + 180))); // inside the arc (60 px radius)
}

TEST(DrawImage, NineSliceKeepsTheBorderUnscaled) {
    // A 100 px sprite with a 10 px blue frame around red, drawn 600 x 300 with slice 10:
    // the frame stays 10 px thick.
    const char* framed =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        R"(<rect x="0" y="0" width="100" height="100" fill="#0000FF"/>)"
        R"(<rect x="10" y="10" width="80" height="80" fill="#FF0000"/></svg>)";
    Drawn d(
        canvasScene(
            R"({"name": "I", "position": [540, 960, 0], "components": [{"type": "Image", "sprite": "art/framed",
        "size": [600, 300], "slice": 10}]})"),
        {{"art/framed.svg", framed}});
    const Picture p = d.shoot();
    // Plain stretching would make the frame 60 pixels wide at the sides and 30 at the top. The
    // probes are 5 and 15 pixels in from each edge: blue, then red, holds for a 10 pixel frame and
    // for neither stretched one.
    EXPECT_TRUE(blue(p.at(540 - 295, 960)));
    EXPECT_TRUE(red(p.at(540 - 285, 960)));
    EXPECT_TRUE(blue(p.at(540, 960 + 145)));
    EXPECT_TRUE(red(p.at(540, 960 + 135)));
}

TEST(DrawImage, PressedButtonShowsItsPressedColourUntilReleased) {
    Drawn d(canvasScene(
        R"({"name": "B", "position": [540, 960, 0], "components": [{"type": "Image", "color": "#FFFFFF",
        "size": [300, 200]}, {"type": "Button", "pressedColor": "#FF0000"}]})"));
    EXPECT_FALSE(red(d.shoot().at(540, 960)));
    // A press reaches the button when a frame runs, so frames(1) stands between each input and the
    // next picture.
    d.run->pressAt({540, 960});
    d.run->frames(1);
    EXPECT_TRUE(red(d.shoot().at(540, 960)));
    d.run->release();
    d.run->frames(1);
    EXPECT_FALSE(red(d.shoot().at(540, 960)));
}

// The probe at x = 600 is in the right half, blue in art/halves and red in art/red, so the change
// of sprite shows there. At the left both sprites are red.
TEST(DrawImage, PressedSpriteReplacesTheSpriteWhilePressed) {
    Drawn d(canvasScene(
        R"({"name": "B", "position": [540, 960, 0], "components": [{"type": "Image", "sprite": "art/halves",
        "size": [300, 200]}, {"type": "Button", "pressedSprite": "art/red"}]})"));
    EXPECT_TRUE(blue(d.shoot().at(600, 960)));
    d.run->pressAt({540, 960});
    d.run->frames(1);
    EXPECT_TRUE(red(d.shoot().at(600, 960)));
}

// Dark pixels of a text in a box of the screen.
int darkPixels(const Picture& p, int x0, int y0, int x1, int y1) {
    // Looks at every second pixel both ways, about a quarter of the box, so the limits in the
    // tests count samples and not pixels. The right and upper bounds are exclusive.
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2)
            n += dark(p.at(x, y));
    return n;
}

TEST(DrawText, TextIsDrawnInsideItsElementAndNowhereElse) {
    Drawn d(canvasScene(
        R"({"name": "T", "position": [300, 1500, 0], "components": [{"type": "Text", "text": "HELLO",
        "fontSize": 100, "color": "#000000", "size": [500, 200]}]})"));
    const Picture p = d.shoot();
    // The element covers x from 50 to 550 and y from 1400 to 1600. The empty boxes start 10 pixels
    // away from it: one below over the full width, one to the right up to the top of the screen.
    EXPECT_GT(darkPixels(p, 50, 1400, 550, 1600), 500);
    EXPECT_EQ(darkPixels(p, 0, 0, 1080, 1390), 0);
    EXPECT_EQ(darkPixels(p, 560, 1390, 1080, 1920), 0);
}

// The element spans x from 90 to 990, so each third is 300 pixels wide, and "Hi" at size 80 is
// short enough to stay in one. More than 50 dark samples count as text being there.
TEST(DrawText, AlignmentPlacesTheTextInItsRectangle) {
    struct Case {
        const char* alignment;
        bool inLeftThird, inRightThird;
    };
    for (const Case& c :
         {Case{"left", true, false}, Case{"center", false, false}, Case{"right", false, true}}) {
        SCOPED_TRACE(c.alignment);
        Drawn d(canvasScene(
            R"({"name": "T", "position": [540, 960, 0], "components": [{"type": "Text", "text": "Hi",
            "fontSize": 80, "color": "#000000", "size": [900, 120], "alignment": ")" +
            std::string(c.alignment) + R"("}]})"));
        const Picture p = d.shoot();
        EXPECT_EQ(darkPixels(p, 90, 900, 390, 1020) > 50, c.inLeftThird);
        EXPECT_EQ(darkPixels(p, 690, 900, 990, 1020) > 50, c.inRightThird);
        if (std::string(c.alignment) == "center") {
            EXPECT_GT(darkPixels(p, 390, 900, 690, 1020), 50);
        }
    }
}

TEST(DrawText, AScaledTextIsDrawnAtItsScale) {
    // The width of the dark pixels' span along the middle of the text.
    auto inkWidth = [](const char* scale) {
        Drawn d(canvasScene(
            R"({"name": "T", "position": [540, 960, 0], "scale": [)" + std::string(scale) + ", " + scale +
            R"(, 1], "components": [{"type": "Text", "text": "HHHHHH", "fontSize": 100, "color": "#000000", "size": [1000, 200]}]})"));
        const Picture p = d.shoot();
        // With no dark pixel at all the result is -1 - 1080 = -1081, which fails the check that
        // the full width exceeds 300. The 60 rows scanned cross the upright strokes of the H's.
        int lo = 1080, hi = -1;
        for (int x = 0; x < 1080; ++x)
            for (int y = 930; y < 990; ++y)
                if (dark(p.at(x, y)))
                    lo = std::min(lo, x), hi = std::max(hi, x);
        return hi - lo;
    };
    const int full = inkWidth("1"), half = inkWidth("0.5");
    EXPECT_GT(full, 300);
    // A ratio rather than pixel widths, so the test does not depend on how wide the font's letters
    // are. The margin allows for rounding at the text's edges.
    EXPECT_NEAR(float(half) / float(full), 0.5f, 0.04f);
}

TEST(DrawText, ColourAndFontAreTheElementsOwn) {
    Drawn d(canvasScene(
        R"({"name": "T", "position": [540, 960, 0], "components": [{"type": "Text", "text": "MMMM",
        "font": "words", "fontSize": 120, "color": "#FF0000", "size": [900, 200]}]})"));
    const Picture p = d.shoot();
    int reds = 0;
    // One row through the letters, every second pixel: more than 20 red samples need several
    // strokes, not a stray edge.
    for (int x = 140; x < 940; x += 2)
        reds += red(p.at(x, 960));
    EXPECT_GT(reds, 20);
}

TEST(DrawText, UnchangedTextIsRasterisedOnceAndChangedTextOrColourAgain) {
    std::string elements;
    for (int i = 0; i < 10; ++i) {
        if (i)
            elements += ",";
        elements += R"({"name": "T)" + std::to_string(i) + R"(", "position": [540, )" +
                    std::to_string(100 + i * 150) +
                    R"(, 0], "components": [{"type": "Text", "text": "Line )" + std::to_string(i) + R"("}]})";
    }
    Drawn d(canvasScene(elements));
    for (int f = 0; f < 5; ++f)
        d.shoot();
    // The counter runs on over all pictures of this painter. Ten lines drawn five times make 10,
    // not 50; then one new text and one new colour add 2, although five more pictures are drawn.
    EXPECT_EQ(d.off.stats().textRenders, 10u);
    d.run->get<Text>("/Canvas/T3").text = "Changed";
    d.run->get<Text>("/Canvas/T4").color = colours::red;
    for (int f = 0; f < 5; ++f)
        d.shoot();
    EXPECT_EQ(d.off.stats().textRenders, 12u);
}

TEST(DrawBands, BandsDrawnInParallelMakeTheSamePictureAsOneRenderer) {
    // Sprites, turned and mirrored, across band edges; a line; texts; rounded images.
    std::string objects;
    // Eight columns 1.4 units apart from x = -5, and five rows 4.1 apart from y = -9; i / 8 is a
    // whole-number division and gives the row. Every third sprite is mirrored, and each is turned
    // 37 degrees further than the last. The trailing comma is needed, as the line and the canvas
    // follow.
    for (int i = 0; i < 40; ++i)
        objects += R"({"name": "S)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(-5 + (i % 8) * 1.4) + ", " + std::to_string(-9 + i / 8 * 4.1) +
                   R"(, 0], "rotation": [0, 0, )" + std::to_string(i * 37) + R"(], "scale": [)" +
                   (i % 3 ? "1" : "-1.5") +
                   R"(, 1.5, 1], "components": [{"type": "SpriteRenderer", "sprite": "art/halves"}]},)";
    objects +=
        R"({"name": "L", "components": [{"type": "LineRenderer", "points": [[-5, -9, 0], [5, 9, 0]], "width": 0.4}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "P", "position": [540, 700, 0], "components": [{"type": "Image", "color": "#FFFFFFC0", "cornerRadius": 48, "size": [900, 700]}]},
          {"name": "T", "position": [540, 700, 0], "components": [{"type": "Text", "text": "Across the bands", "fontSize": 90, "size": [900, 700]}]}]})";
    std::vector<uint32_t> pixels[2];
    for (int i = 0; i < 2; ++i) {
        // Set before the painter is made and cleared after its picture is taken, so the number of
        // bands holds for the whole round and does not leak into later tests.
        setenv("QUIRK_RENDER_BANDS", i ? "7" : "1", 1);
        Drawn d(worldScene(objects));
        pixels[i] = d.shoot().pixels;
        unsetenv("QUIRK_RENDER_BANDS");
    }
    ASSERT_EQ(pixels[0].size(), pixels[1].size());
    // Differences are counted rather than comparing the vectors in an EXPECT_EQ, which could print
    // pixels on failure. No tolerance is given: a single differing pixel at a band's edge fails.
    size_t differ = 0;
    for (size_t i = 0; i < pixels[0].size(); ++i)
        differ += pixels[0][i] != pixels[1][i];
    EXPECT_EQ(differ, 0u);
}

TEST(DrawScreenshot, ShotWritesAPngOfTheLogicalSize) {
    TempLevels lv;
    lv.scene(
        "s",
        canvasScene(
            R"({"name": "I", "position": [540, 960, 0], "components": [{"type": "Image", "color": "#FF0000", "size": [100, 100]}]})"));
    const std::string out = lv.path("shot.png");
    std::string err;
    ASSERT_EQ(runQuirk("shot --levels " + lv.dir() + " --scene s --frames 3 --out " + out, nullptr, &err), 0)
        << err;
    SDL_Surface* s = IMG_Load(out.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch is in bytes and may exceed the row's width, so it is divided by 4 to step in
    // 32-bit pixels. The mask below drops alpha, leaving the colour to compare.
    const uint32_t centre = static_cast<uint32_t*>(argb->pixels)[960 * (argb->pitch / 4) + 540];
    EXPECT_EQ(centre & 0xFFFFFFu, 0xFF0000u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    // A picture that cannot be written must end with exit code 2 and an error that names the path.
    EXPECT_EQ(runQuirk("shot --levels " + lv.dir() + " --scene s --frames 1 --out /nonexistent/dir/x.png",
                       nullptr, &err),
              2);
    EXPECT_NE(err.find("/nonexistent/dir/x.png"), std::string::npos) << err;
}

// An opaque sprite is copied, but one faded by its colour still lets what is behind show.
TEST(DrawSprite, AnOpaqueSpriteFadedByItsColourStillBlends) {
    // With a sky of about 0.92 red and 0.96 green, half fading gives 0.5 + 0.46 = 0.96 and 0.48. A
    // copy that ignored the tint's alpha would give 1 and 0, and the green tells them apart. A
    // negative red marks the case where the sky alone is left.
    struct Case {
        const char* colour;
        float red, green; // at the centre; the sky behind is pale blue
    };
    for (const Case& c :
         {Case{"#FFFFFF", 1.0f, 0.0f}, Case{"#FFFFFF80", 0.96f, 0.48f}, Case{"#FFFFFF00", -1, -1}}) {
        SCOPED_TRACE(c.colour);
        Drawn d(
            worldScene(
                R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "art/redpng", "color": ")" +
                std::string(c.colour) + R"("}]})"),
            {{"art/redpng.png", redPng(100, 100)}});
        const Colour at = d.shoot().at(540, 960);
        if (c.red < 0) { // wholly faded: the sky
            EXPECT_GT(at.b, 0.9f);
            EXPECT_GT(at.g, 0.9f);
            continue;
        }
        EXPECT_NEAR(at.r, c.red, 0.05f);
        EXPECT_NEAR(at.g, c.green, 0.05f);
    }
}

// [SECTION] The painters' texture budget

// Over the budget, painters free the textures of sprites drawn in earlier frames before
// they draw; what the frame shows is made again and drawn as before.
TEST(DrawBudget, PaintersOverTheBudgetFreeOldTexturesAndStillDrawEverything) {
    // Each sprite is 400 pixels, so 4 units wide, and stands 3 units from the next. They overlap,
    // but none reaches its neighbour's centre, where the test looks.
    std::string objects;
    for (const char* group : {"A", "B"})
        for (int i = 0; i < 3; ++i)
            objects +=
                std::string(objects.empty() ? "" : ",") + R"({"name": ")" + group + std::to_string(i) +
                R"(", "position": [)" + std::to_string(-3 + 3 * i) + (group[0] == 'A' ? ", 6" : ", -6") +
                R"(, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/big)" + group + R"("}]})";
    // Each group its own sprite: the bands share one texture of a sprite.
    Drawn d(worldScene(objects), {{"art/bigA.png", redPng(400, 400)}, {"art/bigB.png", redPng(400, 400)}});
    // Shows one group and hides the other, runs a frame so the change takes effect, checks that
    // all three sprites are drawn, and returns the texture bytes kept after drawing.
    auto show = [&](char group) {
        for (int i = 0; i < 3; ++i) {
            d.run->at(std::string("/A") + std::to_string(i)).setActive(group == 'A');
            d.run->at(std::string("/B") + std::to_string(i)).setActive(group == 'B');
        }
        d.run->frames(1);
        const Picture p = d.shoot();
        const int y = group == 'A' ? 960 + 6 * 96 : 960 - 6 * 96; // y up
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(red(p.at(540 + (-3 + 3 * i) * 96, y))) << group << i << " is drawn";
        return window::keptTextureBytes();
    };
    // The budget is not tied to one painter, so it is put back at the end for the tests that
    // follow. The checks in between are EXPECTs, which do not leave the test before that.
    const size_t budget = window::textureBudget();
    show('A');
    const size_t both = show('B'); // A's textures are kept: within the budget
    // B was drawn in the frame before and A earlier still. With nothing allowed, showing B must
    // drop A's texture, so the total falls below that of both.
    window::setTextureBudget(0);
    const size_t onlyB = show('B');
    EXPECT_LT(onlyB, both);
    EXPECT_EQ(show('A'), onlyB) << "A made again, B freed: the same size of sprites";
    EXPECT_EQ(show('B'), onlyB);
    window::setTextureBudget(budget);
}

// A sprite drawn at four sizes in one frame: the fourth is rasterised at a size rounded up
// (a sprite rasterised often is drawn from fewer sizes), the others at their own.
std::string fourSizesScene() {
    std::string objects;
    // The sprites stand 3 units apart and the largest is 2.1 wide, so they do not touch. The last
    // one reaches x = 4.5 + 1.05 = 5.55, still inside the view's 5.625.
    const float sizes[4] = {1.5f, 1.7f, 1.9f, 2.1f}; // units: 144 to 202 pixels
    for (int i = 0; i < 4; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(-4.5 + 3 * i) + R"(, 0, 0], "components": [{"type": "SpriteRenderer",
                   "sprite": "art/disc", "size": [)" +
                   std::to_string(sizes[i]) + ", " + std::to_string(sizes[i]) + "]}]}";
    return worldScene(objects);
}
// Round shapes at fractional positions give many partly covered edge pixels, which change when the
// picture is rasterised at another size and scaled.
const char* kDiscSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<circle cx="50.3" cy="49.6" r="41.7" fill="#2060E0"/><circle cx="38" cy="40" r="13.3" fill="#FFE040"/></svg>)";

// Pictures of different length count as one difference more, so 0 means equal length and equal
// pixels, though the loop stops at the shorter one.
size_t differing(const Picture& a, const Picture& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        n += a.pixels[i] != b.pixels[i];
    return n + (a.pixels.size() != b.pixels.size() ? 1 : 0);
}

// The painter first walks a frame noting what it misses, then draws it: the sizes it
// notes count as rasterised for that walk only, so the frame rasterises at the sizes one
// walk alone would (here the first three at their own size, as a sprite drawn alone).
TEST(DrawSprite, TheFirstFrameRasterisesEachSizeAsOneWalkWould) {
    const Picture all = Drawn(fourSizesScene(), {{"art/disc.svg", kDiscSvg}}).shoot();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The same sizes as the first three of fourSizesScene: 1.5, 1.7 and 1.9. Both scenes write
        // them with the six decimals of to_string, so tiny float differences do not reach the
        // scene.
        const float side = 1.5f + 0.2f * float(i);
        Drawn one(
            worldScene(
                R"({"name": "S", "position": [)" + std::to_string(-4.5 + 3 * i) +
                R"(, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/disc", "size": [)" +
                std::to_string(side) + ", " + std::to_string(side) + "]}]}"),
            {{"art/disc.svg", kDiscSvg}});
        const Picture alone = one.shoot();
        // The box around the sprite plus 2 pixels for its soft edge. For the first, the centre is
        // 540 - 432 = 108 and the half side 72 + 2 = 74, so x runs from 34 to 182, clear of the
        // next sprite.
        const int cx = 540 + int((-4.5f + 3.0f * float(i)) * 96), half = int(side * 48) + 2;
        size_t differ = 0;
        for (int y = 960 - half; y <= 960 + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x)
                differ += !(all.at(x, y) == alone.at(x, y));
        EXPECT_EQ(differ, 0u);
    }
}

// Over the budget a painter frees textures between frames and makes them again when they
// are drawn: a frame drawn after that is the frame drawn without it, to the pixel (a sprite
// made again is made at the size it had, not at the size a sprite rasterised often gets).
TEST(DrawBudget, AFrameDrawnAfterItsTexturesWereFreedIsTheSameFrame) {
    Drawn d(fourSizesScene(), {{"art/disc.svg", kDiscSvg}});
    const Picture kept = d.shoot();
    // Taken after the first picture, so that any later increase comes from sprites made again.
    // Without that check the test would also pass if nothing had been freed.
    const uint64_t loads = d.off.stats().spriteLoads;
    const size_t budget = window::textureBudget();
    window::setTextureBudget(1); // every frame frees all the painter holds first
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(differing(d.shoot(), kept), 0u);
    }
    EXPECT_GT(d.off.stats().spriteLoads, loads) << "the textures were freed and made again";
    window::setTextureBudget(budget);
    // Once more with the normal budget back: leaving the tight budget must not change the frame
    // either.
    EXPECT_EQ(differing(d.shoot(), kept), 0u);
}

} // namespace
} // namespace quirk::test
#endif
