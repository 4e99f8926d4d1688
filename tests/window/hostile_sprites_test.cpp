// Sprites and texts that claim more than a screen can show: refused or cut before they
// cost memory or time, each with one log line, while the rest of the screen is drawn.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/limits.h"
#include "runtime/window/decode.h"
#include "runtime/window/window.h"
#include "tests/support/fixture.h"

#include <string>

namespace quirk::test {
namespace {

using window::Offscreen;
using window::Picture;

// A PNG whose header claims w x h pixels and that holds almost nothing.
std::string claimedPng(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            b += char((v >> s) & 0xff);
    b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') + std::string(36, '\0');
    return b;
}

std::string manyStops(int n) {
    std::string s =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><linearGradient id="g">)";
    for (int i = 0; i < n; ++i)
        s += R"(<stop offset="0.5" stop-color="#f00"/>)";
    return s + R"x(</linearGradient><rect width="32" height="32" fill="url(#g)"/></svg>)x";
}

std::string manyEdges(int n) {
    std::string s = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><path d="M0 0 L)";
    for (int i = 0; i < n; ++i)
        s += std::to_string(i % 32) + " " + std::to_string((i * 7) % 32) + " ";
    return s + R"(Z" fill="#f00"/></svg>)";
}

bool red(Colour c) {
    return c.r > 0.8f && c.g < 0.25f && c.b < 0.25f;
}

TEST(HostileSprites, RefusedBeforeDecodingWithOneLogLineEach) {
    const char* kRed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                       R"(<rect width="100" height="100" fill="#FF0000"/></svg>)";
    TempLevels lv;
    lv.resource("art/huge.png", claimedPng(60000, 60000))
        .resource("art/stops.svg", manyStops(25000))
        .resource("art/edges.svg", manyEdges(20000))
        .resource("art/red.svg", kRed)
        .scene("s", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "A", "position": [200, 200, 0], "components": [{"type": "Image", "sprite": "art/huge", "size": [100, 100]}]},
            {"name": "B", "position": [400, 200, 0], "components": [{"type": "Image", "sprite": "art/stops", "size": [100, 100]}]},
            {"name": "C", "position": [600, 200, 0], "components": [{"type": "Image", "sprite": "art/edges", "size": [100, 100]}]},
            {"name": "D", "position": [540, 960, 0], "components": [{"type": "Image", "sprite": "art/red", "size": [100, 100]}]}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    Offscreen off;
    ASSERT_TRUE(off.ok()) << off.error();
    off.draw(run.game());
    off.draw(run.game());
    const Picture p = off.picture();
    EXPECT_TRUE(red(p.at(540, 960))) << "the good sprite is drawn";
    std::vector<std::string> refused;
    for (const std::string& line : run.logs())
        if (line.rfind("Sprite resource", 0) == 0)
            refused.push_back(line);
    ASSERT_EQ(refused.size(), 3u) << "one line per refused sprite, not one per frame or band";
    EXPECT_NE(refused[0].find("\"art/huge\" is 60000 x 60000 pixels"), std::string::npos) << refused[0];
    EXPECT_NE(refused[1].find("\"art/stops\" has"), std::string::npos) << refused[1];
    EXPECT_NE(refused[2].find("\"art/edges\" is too detailed"), std::string::npos) << refused[2];
    // Every band drew the good sprite from one decode.
    EXPECT_EQ(off.stats().spriteLoads, 1u);
}

// A BMP header of w x h pixels, 24 bits, and no pixels: 54 bytes.
std::string claimedBmp(uint32_t w, uint32_t h) {
    std::string b = "BM";
    auto le = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b += char((v >> (8 * i)) & 0xff);
    };
    le(54, 4), le(0, 4), le(54, 4), le(40, 4), le(w, 4), le(h, 4), le(1, 2), le(24, 2);
    le(0, 4), le(0, 4), le(2835, 4), le(2835, 4), le(0, 4), le(0, 4);
    return b;
}

// Every decoder is held to the sprite size before it decodes, whatever the file claims
// to be: a PPM or BMP behind a ".png" name, an SVG at its own size or drawn at a huge one.
TEST(HostileSprites, AnyFormatIsRefusedPastTheSizeBeforeDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        bool svg;
        int w, h;
        const char* why;
    };
    const std::string bigSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40000" height="40000">)"
                               R"(<rect width="10" height="10" fill="#f00"/></svg>)";
    const std::string smallSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                                 R"(<rect width="8" height="8" fill="#f00"/></svg>)";
    const Case cases[] = {
        {"ppm", "P6 40000 40000 255\n", false, 0, 0, "would decode to more than"},
        {"pgm", "P5\n60000 60000\n255\n", false, 0, 0, "would decode to more than"},
        {"bmp", claimedBmp(40000, 40000), false, 0, 0, "would decode to more than"},
        {"svg", bigSvg, true, 0, 0, "would decode to more than"},
        {"svgDrawnHuge", smallSvg, true, 40000, 40000, "would be drawn at 40000 x 40000"},
    };
    for (const Case& c : cases) {
        std::string why;
        SDL_Surface* s =
            window::decodeSprite(std::string("hostile/") + c.name, c.bytes, c.svg, c.w, c.h, why);
        EXPECT_EQ(s, nullptr) << c.name;
        SDL_FreeSurface(s);
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
    // Sizes within the limit still decode, in the same formats.
    for (const auto& [name, bytes] :
         {std::pair<std::string, std::string>{"ppmSmall", "P6 2 2 255\n" + std::string(12, '\x7f')},
          {"bmpSmall", claimedBmp(2, 2) + std::string(16, '\x7f')},
          {"svgSmall", smallSvg}}) {
        std::string why;
        SDL_Surface* s = window::decodeSprite("ok/" + name, bytes, name == "svgSmall", 0, 0, why);
        EXPECT_NE(s, nullptr) << name << ": " << why;
        SDL_FreeSurface(s);
    }
}

// The detail limit counts what the parser reads, however the attribute is spelt.
TEST(HostileSprites, PathDetailIsCountedHoweverItIsWritten) {
    auto withPath = [](const std::string& attribute, int n, const char* sep) {
        std::string s =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><path )" + attribute + "M0 0 L";
        for (int i = 0; i < n; ++i)
            s += std::to_string(i % 32) + sep + std::to_string((i * 7) % 32) + " ";
        return s + R"(Z" fill="#f00"/></svg>)";
    };
    const int over = int(limits::kSvgPoints) + 10;
    for (const std::string& attribute : {std::string("d=\""), std::string("d =\""), std::string("d= \""),
                                         std::string("d\n=\n\""), std::string("points  =  \"")})
        EXPECT_NE(window::spriteRefusal(withPath(attribute, over, " "), true).find("too detailed"),
                  std::string::npos)
            << attribute;
    // "1.5.5" is read as 1.5 and .5: numbers joined by dots count one by one.
    std::string dots = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><path d="M0 0 L)";
    for (size_t i = 0; i < limits::kSvgPoints + 10; ++i)
        dots += ".1.2";
    dots += R"(" fill="#f00"/></svg>)";
    EXPECT_NE(window::spriteRefusal(dots, true).find("too detailed"), std::string::npos);
    // Other attributes ending in "d" are not path data.
    EXPECT_EQ(window::spriteRefusal(withPath("id=\"x\" d=\"", 100, " "), true), "");
}

// `quirk check` reads every sprite's header, whatever its extension says, and tells the
// ones no decoder may decode.
TEST(HostileSprites, CheckTellsSpritesPastTheSizeByTheirHeaders) {
    TempLevels lv;
    lv.resource("art/ppm.png", "P6 40000 40000 255\n")
        .resource("art/bmp.png", claimedBmp(40000, 40000))
        .resource("art/png.png", claimedPng(5000, 10))
        .resource("art/svg.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="40000" height="40000"></svg>)")
        .resource("art/fine.png", claimedPng(64, 64))
        .scene("s", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "A", "components": [{"type": "Image", "sprite": "art/ppm"}]},
            {"name": "B", "components": [{"type": "Image", "sprite": "art/bmp"}]},
            {"name": "C", "components": [{"type": "Image", "sprite": "art/png"}]},
            {"name": "D", "components": [{"type": "Image", "sprite": "art/svg"}]},
            {"name": "E", "components": [{"type": "Image", "sprite": "art/fine"}]}]}]})");
    std::string out;
    EXPECT_EQ(runQuirk("check " + lv.dir(), &out), 1);
    for (const char* what : {"\"art/ppm\" is 40000 x 40000", "\"art/bmp\" is 40000 x 40000",
                             "\"art/png\" is 5000 x 10", "\"art/svg\" is 40000 x 40000"})
        EXPECT_NE(out.find(what), std::string::npos) << what << "\n" << out;
    EXPECT_EQ(out.find("art/fine"), std::string::npos) << out;
}

TEST(HostileSprites, TheLimitsLetRealSpritesThrough) {
    EXPECT_EQ(window::spriteRefusal(claimedPng(limits::kSpriteSide, limits::kSpriteSide), false), "");
    EXPECT_NE(window::spriteRefusal(claimedPng(limits::kSpriteSide + 1, 10), false), "");
    EXPECT_EQ(window::spriteRefusal(manyEdges(int(limits::kSvgPoints) - 10), true), "");
    EXPECT_EQ(window::spriteRefusal(manyStops(100), true), "");
}

// A box 30,000 pixels square and a word of 20,000 letters draw what the screen shows.
TEST(HostileSprites, HugeBoxesAndLongTextsAreDrawnWithinTheScreen) {
    const std::string word(20000, 'W');
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Box", "position": [540, 960, 0], "components": [{"type": "Image", "color": "#FF0000",
            "cornerRadius": 40, "size": [30000, 30000]}]},
        {"name": "Word", "position": [540, 300, 0], "components": [{"type": "Text", "text": ")" +
                      word + R"(", "fontSize": 60, "color": "#000000", "size": [1000, 100]}]}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    Offscreen off;
    ASSERT_TRUE(off.ok()) << off.error();
    off.draw(run.game());
    const Picture p = off.picture();
    EXPECT_TRUE(red(p.at(10, 1800)));
    EXPECT_TRUE(red(p.at(1070, 100)));
}

} // namespace
} // namespace quirk::test
#endif
