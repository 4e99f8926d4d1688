// Every vocabulary name fits its word card in the pictures scene on one line, in the
// reading font the window draws it with.
#ifdef QUIRK_HAS_WINDOW
#include "matching/picture_names.h"
#include "tests/support/fixture.h"

#include <SDL_ttf.h>

namespace quirk::test {
namespace {

TEST(PictureLabels, EveryNameFitsItsCardOnOneLine) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("pictures");
    const Text& label = run.get<Text>("/Canvas/Labels/Label0");
    const float card = run.get<SpriteRenderer>("/Words/" + run.at("/Words").child(0)->name()).size.x *
                       float(run.game().screenHeight()) / (2 * mainCamera()->size);
    ASSERT_EQ(label.font, "words");
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = nullptr;
    for (const char* f : {"/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                          "/usr/share/fonts/truetype/andika/Andika-R.ttf"})
        if (!font)
            font = TTF_OpenFont(f, label.fontSize);
    ASSERT_TRUE(font) << "the reading font (fonts-sil-andika) is needed";
    const float room = std::min(label.size.x, card) - 2 * 16; // clear of the rounded corners
    std::string name;
    for (char c : std::string(myChildrenName1::vocabulary) + ",") {
        if (c != ',') {
            name += c;
            continue;
        }
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, name.c_str(), &w, &h), 0);
        EXPECT_LE(float(w), room) << name << " is " << w << " px wide";
        name.clear();
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

} // namespace
} // namespace quirk::test
#endif
