// Every scene the game ships, as the build list names them: every touch target is big
// enough for a child's finger, and every text stands out from what is drawn behind it.
// Scenes added to the build list are covered without touching this file.
#include "outcome/outcome.h"
#include "runtime/physics2d.h"
#include "runtime/resources.h"
#include "tests/support/fixture.h"

#ifdef QUIRK_HAS_WINDOW
#include "runtime/window/window.h"
#endif

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>

namespace quirk::test {
namespace {

constexpr float kMinTarget = 140; // px of the logical screen, both ways
constexpr double kMinContrast = 4.5;

std::vector<std::string> shippedScenes() {
    std::ifstream in(std::string(QUIRK_LEVELS_DIR) + "/build.json");
    const nlohmann::json build = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (auto& n : build.at("scenes"))
        names.push_back(n.get<std::string>());
    return names;
}

void eachObject(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    for (size_t i = 0; i < o.childCount(); ++i)
        eachObject(*o.child(i), fn);
}

void eachObject(Game& game, const std::function<void(GameObject&)>& fn) {
    for (auto& root : game.roots())
        eachObject(*root, fn);
}

bool underCanvas(const GameObject& o) {
    return o.getInParent<Canvas>() != nullptr;
}

unsigned pointerHooks(const GameObject& o) {
    unsigned hooks = 0;
    for (size_t i = 0; i < o.componentCount(); ++i)
        hooks |= o.component(i)->type().hooks;
    return hooks & (hook::pressed | hook::released | hook::dragged | hook::pointerDown | hook::pointerUp);
}

// The screen size of what a finger has to hit: a button's (or pointer-handling
// element's) image, or the 2D collider of a world object that reacts to presses.
// False when the object is no touch target.
bool targetExtent(GameObject& o, Vec2& extent) {
    if (underCanvas(o)) {
        if (!o.get<Button>() && !pointerHooks(o))
            return false;
        Graphic* g = o.get<Image>();
        if (!g)
            g = o.get<Text>();
        if (!g || !g->raycastTarget)
            return false;
        Vec2 centre;
        g->rect(centre, extent);
        return true;
    }
    if (!pointerHooks(o))
        return false;
    Camera* camera = mainCamera();
    if (!camera)
        return false;
    const Vec3 scale = o.transform().lossyScale();
    Vec2 world;
    if (auto* box = o.get<BoxCollider2D>())
        world = Vec2(box->size.x * std::fabs(scale.x), box->size.y * std::fabs(scale.y));
    else if (auto* circle = o.get<CircleCollider2D>())
        world = Vec2(2 * circle->radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    else
        return false;
    const Vec3 at = o.transform().position();
    const Vec3 a = camera->worldToScreen(at - Vec3(world.x / 2, world.y / 2, 0));
    const Vec3 b = camera->worldToScreen(at + Vec3(world.x / 2, world.y / 2, 0));
    extent = Vec2(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    return true;
}

class ShippedScene : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        // A level still waiting for its puzzle (a root object named Placeholder) is not
        // content: its real scene replaces it.
        GameRun run(QUIRK_LEVELS_DIR);
        run.start(GetParam());
        if (run.find("/Placeholder"))
            GTEST_SKIP() << "level " << GetParam() << " is a placeholder";
    }
};

// The gallery is a page for level designers (not reachable from the menu): its helpers
// are shown at their natural sizes, small ones included.
bool designerPage(const std::string& scene) {
    return scene == "gallery";
}

TEST_P(ShippedScene, EveryTouchTargetIsAtLeast140PxBothWays) {
    if (designerPage(GetParam()))
        GTEST_SKIP() << GetParam() << " is a designer's page";
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(GetParam());
    run.frames(1);
    size_t targets = 0;
    eachObject(run.game(), [&](GameObject& o) {
        Vec2 extent;
        if (!targetExtent(o, extent))
            return;
        ++targets;
        EXPECT_GE(extent.x, kMinTarget - 0.5f)
            << o.path() << " is " << extent.x << " x " << extent.y << " px";
        EXPECT_GE(extent.y, kMinTarget - 0.5f)
            << o.path() << " is " << extent.x << " x " << extent.y << " px";
    });
    if (GetParam() != "splash") {
        EXPECT_GT(targets, 0u) << "a scene the player can leave has at least one control";
    }
}

// A way out of every level: the home button in the top-left corner (clear of the title)
// goes to the menu, and the back key opens the quit dialog, drawn over everything.
TEST_P(ShippedScene, EveryLevelHasAHomeButtonAndTheQuitDialogOnTheBackKey) {
    const std::string name = GetParam();
    // Level scenes are named by their number; "123" is the level select.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos || name == "123")
        GTEST_SKIP() << name << " is not a level";
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(name);
    run.frames(1);
    GameObject* canvas = run.find("/Canvas");
    ASSERT_TRUE(canvas);
    ASSERT_GT(canvas->childCount(), 0u);
    EXPECT_EQ(canvas->child(canvas->childCount() - 1)->name(), "QuitDialog")
        << "the last child of the canvas";
    GameObject* home = run.find("/Canvas/Home");
    ASSERT_TRUE(home);
    Vec2 centre, extent;
    home->get<Image>()->rect(centre, extent);
    EXPECT_LT(centre.x, 540);
    EXPECT_GT(centre.y, 1700);

    // No text box may reach under the home button.
    const float left = centre.x - extent.x / 2, right = centre.x + extent.x / 2;
    const float bottom = centre.y - extent.y / 2, top = centre.y + extent.y / 2;
    eachObject(*canvas, [&](GameObject& o) {
        auto* t = o.get<Text>();
        if (!t || !o.activeInScene() || t->text.empty() || home->isAncestorOf(o))
            return;
        Vec2 c, e;
        t->rect(c, e);
        // The glyphs of a centred or aligned line are narrower than its box: measure
        // the box's inner half.
        const bool apart =
            c.x + e.x / 4 < left || c.x - e.x / 4 > right || c.y + e.y / 4 < bottom || c.y - e.y / 4 > top;
        EXPECT_TRUE(apart) << o.path() << " \"" << t->text << "\" is under the home button";
    });

    run.back();
    run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/QuitDialog/Dialog"));
    run.tap("/Canvas/QuitDialog/Dialog/Card/Stay");
    run.frames(2);
    EXPECT_FALSE(run.shown("/Canvas/QuitDialog/Dialog"));
    run.tap("/Canvas/Home");
    run.frames(2);
    EXPECT_EQ(run.game().sceneName(), "menu");
}

// The back key works on every screen a player reaches (the splash goes by by itself):
// it opens the quit dialog, drawn over everything; Stay closes it, and the next back key
// opens it again. Where the dialog offers Menu, it goes to the menu. While it is open, a
// press where a matching card lies under it starts no drag.
TEST_P(ShippedScene, TheBackKeyOpensTheQuitDialog) {
    const std::string name = GetParam();
    // The sandbox, like the gallery, is a developer's scene that no button opens.
    if (name == "splash" || name == "sandbox" || designerPage(name))
        GTEST_SKIP() << name << " is not a screen the player stays on";
    GameRun run(QUIRK_LEVELS_DIR);
    run.game().setString("file", "o");
    run.start(name);
    run.frames(1);
    GameObject* canvas = run.find("/Canvas");
    ASSERT_TRUE(canvas);
    ASSERT_GT(canvas->childCount(), 0u);
    EXPECT_EQ(canvas->child(canvas->childCount() - 1)->name(), "QuitDialog")
        << "the last child of the canvas";
    const std::string dialog = "/Canvas/QuitDialog/Dialog";
    ASSERT_FALSE(run.shown(dialog));
    run.back();
    run.frames(1);
    ASSERT_TRUE(run.shown(dialog)) << name << ": the back key opens no dialog";

    // The open dialog takes the press meant for a matching card behind it.
    if (name == "words" || name == "pictures") {
        GameObject& card = *run.at(name == "pictures" ? "/Pictures" : "/Left").child(0);
        run.pressAt(Vec2(mainCamera()->worldToScreen(card.transform().position())));
        run.frames(1);
        EXPECT_FALSE(card.child(0)->activeInScene()) << "a press through the dialog selects " << card.path();
        run.release();
        run.frames(1);
    }

    run.tap(dialog + "/Card/Stay");
    run.frames(2);
    EXPECT_FALSE(run.shown(dialog));
    run.back();
    run.frames(1);
    EXPECT_TRUE(run.shown(dialog)) << "after Stay the back key opens it again";
    if (run.find(dialog + "/Card/Menu")) {
        run.tap(dialog + "/Card/Menu");
        run.frames(2);
        EXPECT_EQ(run.game().sceneName(), "menu");
    }
}

#ifdef QUIRK_HAS_WINDOW

double luminance(Colour c) {
    auto channel = [](float v) {
        const double s = std::clamp(double(v), 0.0, 1.0);
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Colour a, Colour b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Colour over(Colour top, Colour below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return Colour{top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a),
                  1};
}

float distance(Colour a, Colour b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// The objects a text waits for: its own and its ancestors' hidden flags (a panel, a
// dialog), outermost first.
std::vector<GameObject*> hiddenOnPath(GameObject& o) {
    std::vector<GameObject*> hidden;
    for (GameObject* p = &o; p; p = p->parent())
        if (!p->activeSelf())
            hidden.insert(hidden.begin(), p);
    return hidden;
}

// Draws the game once with its texts and once without, and gives, for each text named,
// the contrast of its ink against the pixels its glyphs cover (the fill of a button, a
// panel, the background or a picture behind it): the faintest tenth of its glyphs. A
// text that is hidden, empty or off screen is left out.
std::vector<std::pair<std::string, double>> textContrasts(GameRun& run, window::Offscreen& out,
                                                          const std::vector<std::string>& texts) {
    out.draw(run.game());
    const window::Picture with = out.picture();
    std::vector<Text*> all;
    eachObject(run.game(), [&](GameObject& o) {
        if (auto* t = o.get<Text>(); t && t->enabled()) {
            all.push_back(t);
            t->setEnabled(false);
        }
    });
    out.draw(run.game());
    const window::Picture without = out.picture();
    for (Text* t : all)
        t->setEnabled(true);

    std::vector<std::pair<std::string, double>> result;
    for (auto& path : texts) {
        GameObject* o = run.find(path);
        if (!o || !o->activeInScene())
            continue; // gone or hidden by the scene's own rules
        Text& t = *o->get<Text>();
        if (!t.enabled() || t.text.empty() || t.color.a <= 0.01f)
            continue;
        Vec2 centre, extent;
        t.rect(centre, extent);
        std::vector<double> ratios;
        const int x0 = std::max(0, int(centre.x - extent.x / 2)),
                  x1 = std::min(with.width, int(centre.x + extent.x / 2));
        const int y0 = std::max(0, int(centre.y - extent.y / 2)),
                  y1 = std::min(with.height, int(centre.y + extent.y / 2));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Colour behind = without.at(x, y), drawn = with.at(x, y);
                const Colour ink = over(t.color, behind);
                if (distance(drawn, ink) < 0.08f && distance(drawn, behind) > 0.15f)
                    ratios.push_back(contrast(ink, behind));
            }
        if (ratios.empty()) {
            // No glyph stands out at all (ink close to the fill): measure at the centre.
            if (centre.x < 0 || centre.y < 0 || centre.x >= with.width || centre.y >= with.height)
                continue; // off screen
            const Colour behind = without.at(int(centre.x), int(centre.y));
            ratios.push_back(contrast(over(t.color, behind), behind));
        }
        std::sort(ratios.begin(), ratios.end());
        result.emplace_back(path, ratios[ratios.size() / 10]);
    }
    return result;
}

// Renders the scene with each group of hidden texts shown in turn (a panel popped up) and
// measures every text.
TEST_P(ShippedScene, EveryTextHasAContrastOfAtLeast4Point5ToWhatIsBehindIt) {
    static window::Offscreen out;
    ASSERT_TRUE(out.ok()) << out.error();

    std::map<std::vector<std::string>, std::vector<std::string>> groups; // hidden paths -> texts
    {
        GameRun run(QUIRK_LEVELS_DIR);
        run.start(GetParam());
        run.frames(1);
        eachObject(run.game(), [&](GameObject& o) {
            if (o.get<Text>() && !o.persistent()) {
                std::vector<std::string> hidden;
                for (GameObject* h : hiddenOnPath(o))
                    hidden.push_back(h->path());
                groups[hidden].push_back(o.path());
            }
        });
    }

    for (auto& [hidden, texts] : groups) {
        GameRun run(QUIRK_LEVELS_DIR);
        run.start(GetParam());
        run.frames(1);
        for (auto& path : hidden)
            if (GameObject* h = run.find(path))
                h->setActive(true);
        run.seconds(0.4f); // panels pop up
        for (auto& [path, worst] : textContrasts(run, out, texts))
            EXPECT_GE(worst, kMinContrast)
                << GetParam() << ": " << path << " \"" << run.find(path)->get<Text>()->text << "\"";
    }
}

// No text of a level reaches into the home button's corner: on the rendered frame, no
// glyph pixel lies under the button or within 8 px of it (a text under it is hidden,
// one touching it reads as part of it).
TEST_P(ShippedScene, NoTextCrowdsTheHomeButton) {
    const std::string name = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(name);
    run.frames(1);
    GameObject* home = run.find("/Canvas/Home");
    if (!home)
        GTEST_SKIP() << name << " has no home button";
    static window::Offscreen out;
    ASSERT_TRUE(out.ok()) << out.error();
    out.draw(run.game());
    const window::Picture with = out.picture();
    std::vector<Text*> shown;
    eachObject(run.game(), [&](GameObject& o) {
        if (auto* t = o.get<Text>(); t && t->enabled() && o.activeInScene() && !home->isAncestorOf(o)) {
            shown.push_back(t);
            t->setEnabled(false);
        }
    });
    out.draw(run.game());
    const window::Picture without = out.picture();
    Vec2 centre, extent;
    home->get<Image>()->rect(centre, extent);
    const int gap = 8;
    int crowded = 0;
    for (int y = int(centre.y - extent.y / 2) - gap; y < int(centre.y + extent.y / 2) + gap; ++y)
        for (int x = int(centre.x - extent.x / 2) - gap; x < int(centre.x + extent.x / 2) + gap; ++x)
            if (x >= 0 && y >= 0 && x < with.width && y < with.height &&
                distance(with.at(x, y), without.at(x, y)) > 0.15f)
                ++crowded;
    EXPECT_EQ(crowded, 0) << name << ": glyph pixels near the home button";
}

// Level scenes are named by their number; "123" is the level select.
bool isLevel(const std::string& name) {
    return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos && name != "123";
}

struct PixelBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; // inclusive, logical screen (y up)
    bool empty() const { return x1 < x0; }
    void add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
};

std::ostream& operator<<(std::ostream& os, const PixelBox& b) {
    return os << "[" << b.x0 << ".." << b.x1 << "] x [" << b.y0 << ".." << b.y1 << "]";
}

// The pixels a text's glyphs take on the drawn frame (the game drawn with it and without),
// looked for within its box and as far again above, below and to each side: far enough
// for a line that wraps out of it.
PixelBox glyphBox(GameRun& run, window::Offscreen& out, Text& t) {
    out.draw(run.game()); // the painter's textures made, so the two drawings differ only by the text
    out.draw(run.game());
    const window::Picture with = out.picture();
    t.setEnabled(false);
    out.draw(run.game());
    const window::Picture without = out.picture();
    t.setEnabled(true);
    Vec2 c, e;
    t.rect(c, e);
    PixelBox box;
    const int x0 = std::max(0, int(c.x - e.x)), x1 = std::min(with.width, int(c.x + e.x));
    const int y0 = std::max(0, int(c.y - 1.5f * e.y)), y1 = std::min(with.height, int(c.y + 1.5f * e.y));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (distance(with.at(x, y), without.at(x, y)) > 0.15f)
                box.add(x, y);
    return box;
}

// Every level has a hint. Its note is set in the reading font, and its words fit their
// box (no glyph outside it), the box fits the note's panel, and the panel, once shown,
// covers none of the texts the level shows at the start (its title and instructions).
// Where asking for help is the level's trick, the hint button wins instead.
TEST_P(ShippedScene, TheHintFitsItsNoteAndCoversNoTitleOrInstruction) {
    const std::string name = GetParam();
    if (!isLevel(name))
        GTEST_SKIP() << name << " is not a level";
    static window::Offscreen out;
    ASSERT_TRUE(out.ok()) << out.error();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(name);
    run.frames(1);
    GameObject* help = run.find("/Canvas/Help");
    ASSERT_TRUE(help) << "level " << name << " has no hint";
    GameObject* note = run.find("/Canvas/Help/Note");
    ASSERT_TRUE(note && run.find("/Canvas/Help/Button"));
    ASSERT_FALSE(note->activeInScene()) << "the note waits to be asked for";

    // What the level shows before the hint is asked for.
    std::vector<std::pair<std::string, PixelBox>> shownTexts;
    std::vector<Text*> texts;
    eachObject(*run.find("/Canvas"), [&](GameObject& o) {
        if (auto* t = o.get<Text>(); t && t->enabled() && o.activeInScene() && !t->text.empty())
            texts.push_back(t);
    });
    for (Text* t : texts)
        if (PixelBox b = glyphBox(run, out, *t); !b.empty())
            shownTexts.emplace_back(t->object().path() + " \"" + t->text + "\"", b);

    run.tap("/Canvas/Help/Button");
    run.frames(2);
    if (run.shown("/Canvas/WinPanel") || winOnItsWay(run.at("/Canvas"))) { // the hint button wins
        EXPECT_FALSE(note->activeInScene());
        return;
    }
    ASSERT_TRUE(note->activeInScene()) << "the hint button shows the note";
    Text* wordsText = run.at("/Canvas/Help/Note/Text").get<Text>();
    ASSERT_TRUE(wordsText);
    Text& words = *wordsText;
    EXPECT_FALSE(words.text.empty()) << "level " << name << ": an empty hint";
    EXPECT_EQ(words.font, "words") << "level " << name << ": hints are set in the reading font";

    Vec2 pc, pe, tc, te;
    note->get<Image>()->rect(pc, pe);
    words.rect(tc, te);
    const float px0 = pc.x - pe.x / 2, px1 = pc.x + pe.x / 2, py0 = pc.y - pe.y / 2, py1 = pc.y + pe.y / 2;
    const float tx0 = tc.x - te.x / 2, tx1 = tc.x + te.x / 2, ty0 = tc.y - te.y / 2, ty1 = tc.y + te.y / 2;
    EXPECT_TRUE(tx0 >= px0 && tx1 <= px1 && ty0 >= py0 && ty1 <= py1)
        << "level " << name << ": the note's text box leaves its panel";
    EXPECT_TRUE(px0 >= 0 && px1 <= 1080 && py0 >= 0 && py1 <= 1920)
        << "level " << name << ": the note leaves the screen";

    const PixelBox glyphs = glyphBox(run, out, words);
    ASSERT_FALSE(glyphs.empty()) << "level " << name << ": the hint draws nothing";
    EXPECT_TRUE(glyphs.x0 >= tx0 - 1 && glyphs.x1 <= tx1 + 1 && glyphs.y0 >= ty0 - 1 && glyphs.y1 <= ty1 + 1)
        << "level " << name << ": \"" << words.text << "\" overflows its box: glyphs " << glyphs << ", box ["
        << tx0 << ".." << tx1 << "] x [" << ty0 << ".." << ty1 << "]";

    for (auto& [what, b] : shownTexts) {
        const bool apart = b.x1 < px0 || b.x0 > px1 || b.y1 < py0 || b.y0 > py1;
        EXPECT_TRUE(apart) << "level " << name << ": the note covers " << what << " at " << b;
    }
}

// The matching mode's fixed white labels stay readable on a matched pair's tint.
TEST(WordsScene, MatchedLabelsStandOutFromTheirTint) {
    static window::Offscreen out;
    ASSERT_TRUE(out.ok()) << out.error();
    GameRun run(QUIRK_LEVELS_DIR);
    run.game().setString("file", "o");
    run.start("words");
    run.frames(1);
    Camera* cam = mainCamera();
    auto screen = [&](const std::string& path) {
        return Vec2(cam->worldToScreen(run.at(path).transform().position()));
    };
    run.pressAt(screen("/Left/Left0"));
    run.frames(1);
    run.moveTo(screen("/Right/Right0"));
    run.frames(1);
    run.release();
    run.frames(2);
    ASSERT_TRUE(run.shown("/Left/Left0/Matched"));
    const auto measured =
        textContrasts(run, out, {"/Canvas/Labels/LeftLabel0", "/Canvas/Labels/RightLabel0"});
    ASSERT_EQ(measured.size(), 2u);
    for (auto& [path, worst] : measured)
        EXPECT_GE(worst, kMinContrast) << path;
}

#endif

// Named by build index; failures name the scene.
INSTANTIATE_TEST_SUITE_P(BuildList, ShippedScene, ::testing::ValuesIn(shippedScenes()));

} // namespace
} // namespace quirk::test
