/*
 * Draws random colours that contrast with their background and gives them to three recolouring
 * behaviours. They share the game's random source, and each colour takes three draws from it, so
 * adding or reordering draws changes what follows. Two behaviours pause through a routine that
 * clears a flag; the third counts frames.
 */
#include "effects/colours.h"

#include "runtime/game.h"

namespace quirk {

Colour colourOn(Random& random, Colour behind, float alpha) {
    const float h = random.range(0.0f, 1.0f);
    const float s = random.range(0.0f, 1.0f);
    const float v = random.range(0.0f, 1.0f);
    const Colour base = hsvToRgb(h >= 1.0f ? 0.0f : h, 0.7f + 0.3f * s, 0.75f + 0.25f * v);
    // Towards black on a light background, towards white on a dark one.
    const Colour towards = relativeLuminance(behind) > 0.18f ? colours::black : colours::white;
    auto mixed = [&](float t) {
        Colour c = lerp(base, towards, t);
        c.a = alpha;
        return c;
    };
    // Contrast is judged after blending, since a colour with alpha below 1 lets the background
    // through.
    auto standsOut = [&](float t) { return contrastRatio(blendOver(mixed(t), behind), behind) >= kStandOut; };
    if (standsOut(0.0f))
        return mixed(0.0f);
    // The least darkening that stands out (the contrast grows with t).
    float lo = 0.0f, hi = 1.0f;
    // Bisection keeps hi on a t that passed, or on 1 if none did. Were 0.3 the least, hi would go
    // to 0.5, lo to 0.25, then hi to 0.375; 20 halvings leave a gap of about a millionth.
    for (int i = 0; i < 20; ++i) {
        const float mid = 0.5f * (lo + hi);
        (standsOut(mid) ? hi : lo) = mid;
    }
    return mixed(hi);
}

namespace {

Colour randomColour(float alpha) {
    return colourOn(game().random(), kSkyDeep, alpha);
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
    // Set before the sprite check: without a sprite the routine does not start, go stays true and
    // later frames return at once.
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
    // The routine cannot clear b before this line, as even a wait of 0 seconds ends in the next
    // frame.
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
    // Gives 5 to 21, so the next change comes 6 to 22 frames on; the first limit, from started(),
    // is 5 to 10.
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
