#include "effects/colours.h"

#include "runtime/game.h"

namespace quirk {
namespace {

Colour randomColour(float alpha) {
    Colour c = game().random().colour();
    c.a = alpha;
    return c;
}

} // namespace

void myColor::started() {
    go = false;
    auto* sprite = gameObject().get<SpriteRenderer>();
    if (!sprite)
        return;
    sprite->color = randomColour(isAlpha ? 0.8f : 1.0f);
}

void myColor::frame() {
    if (go)
        return;
    go = true;
    auto* sprite = gameObject().get<SpriteRenderer>();
    if (!sprite)
        return;
    sprite->color = randomColour(isAlpha ? 0.8f : 1.0f);
    start(changeColor());
}

Routine myColor::changeColor() {
    co_await wait(0.5f);
    go = false;
}

void myColor::describe(Fields<myColor>& f) {
    f.field("isAlpha", &myColor::isAlpha).field("go", &myColor::go);
}

void changeMyColor::started() {
    s = gameObject().get<SpriteRenderer>();
}

void changeMyColor::frame() {
    if (b)
        return;
    if (!s)
        return;
    s->color = randomColour(1.0f);
    start(changeClr());
    b = true;
}

// A wait of 0 seconds ends in the next frame.
Routine changeMyColor::changeClr() {
    const int seconds = game().random().range(0, 2);
    co_await wait(float(seconds));
    b = false;
}

void changeMyColor::describe(Fields<changeMyColor>& f) {
    f.field("b", &changeMyColor::b).field("s", &changeMyColor::s);
}

void chngClr::started() {
    bt = 0;
    maxBt = uint8_t(game().random().range(5, 11));
}

// The draw for the next pause comes before the colour draw.
void chngClr::frame() {
    bt = uint8_t(bt + 1);
    if (bt <= maxBt)
        return;
    bt = 0;
    maxBt = uint8_t(game().random().range(5, 22));
    auto* image = gameObject().get<Image>();
    if (!image)
        return;
    image->color = randomColour(1.0f);
}

void chngClr::describe(Fields<chngClr>& f) {
    f.field("bt", &chngClr::bt).field("maxBt", &chngClr::maxBt);
}

} // namespace quirk
