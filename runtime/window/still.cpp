/*
 * Folds the state that decides a frame's look into one 64-bit number, which the window's draw step
 * compares with that of the last picture drawn to tell whether to paint again. pictureKey feeds a
 * fresh Digest the screen size and the main camera, walks the object tree down from the roots, and
 * ends with the banner. Values go in without tags, so the order of the add calls is part of the
 * key.
 */
#include "runtime/window/still.h"

#include "runtime/ads.h"
#include "runtime/components.h"
#include "runtime/pop.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace quirk::window {

namespace {

// A word-at-a-time digest (multiply and rotate); cheap, and 64 bits make a false match of
// two different frames as good as impossible.
class Digest {
  public:
    // The rotation makes order count, so two siblings that swap places change the key. For a given
    // word the step is reversible (the multiplier is odd), so two sequences that differ in a
    // single word never collide.
    void add(uint64_t v) { h_ = (std::rotl(h_, 5) ^ v) * 0x9E3779B97F4A7C15ull; }
    void add(const void* p) { add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    void add(bool b) { add(uint64_t(b ? 1 : 2)); }
    void add(int v) { add(uint64_t(uint32_t(v))); }
    // Compares bits, not values: 0.0 and -0.0 give different keys, which costs at worst a needless
    // redraw.
    void add(float f) { add(uint64_t(std::bit_cast<uint32_t>(f))); }
    void add(double d) { add(std::bit_cast<uint64_t>(d)); }
    void add(Vec2 v) { add(v.x), add(v.y); }
    void add(Vec3 v) { add(v.x), add(v.y), add(v.z); }
    void add(Quat q) { add(q.w), add(q.x), add(q.y), add(q.z); }
    void add(Colour c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    // The length goes first, so "ab" then "c" differs from "a" then "bc". The last word is padded
    // with zeros: 10 bytes add the length, one full word and one holding 2 bytes.
    void add(std::string_view s) {
        add(uint64_t(s.size()));
        for (size_t i = 0; i < s.size(); i += 8) {
            uint64_t w = 0;
            std::memcpy(&w, s.data() + i, std::min<size_t>(8, s.size() - i));
            add(w);
        }
    }
    void add(const std::string& s) { add(std::string_view(s)); }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

void addGraphic(Digest& d, const Graphic& g) {
    d.add(g.size);
    d.add(g.color);
}

// The first matching cast wins, so a type derived from another one listed here must be tested
// before it. A type not listed adds only its address and enabled flag.
void addComponent(Digest& d, Component& c, double now) {
    d.add(static_cast<const void*>(&c));
    d.add(c.enabled());
    if (auto* s = dynamic_cast<SpriteRenderer*>(&c)) {
        d.add(s->sprite.resource), d.add(s->color), d.add(s->sortingOrder), d.add(s->size);
        d.add(s->flipX), d.add(s->flipY);
    } else if (auto* l = dynamic_cast<LineRenderer*>(&c)) {
        d.add(uint64_t(l->points.size()));
        for (Vec3 p : l->points)
            d.add(p);
        d.add(l->width), d.add(l->startColor), d.add(l->endColor), d.add(l->sortingOrder);
    } else if (auto* m = dynamic_cast<MeshRenderer*>(&c)) {
        d.add(m->shape), d.add(m->color);
    } else if (auto* im = dynamic_cast<Image*>(&c)) {
        addGraphic(d, *im);
        d.add(im->sprite.resource), d.add(im->fillAmount), d.add(im->cornerRadius), d.add(im->slice);
    } else if (auto* t = dynamic_cast<Text*>(&c)) {
        addGraphic(d, *t);
        d.add(t->text), d.add(t->font), d.add(t->fontSize), d.add(t->alignment);
    } else if (auto* b = dynamic_cast<Button*>(&c)) {
        d.add(b->pressedLook()), d.add(b->pressedColor), d.add(b->pressedSprite.resource);
    } else if (auto* cv = dynamic_cast<Canvas*>(&c)) {
        d.add(cv->sortingOrder);
    } else if (auto* p = dynamic_cast<Pop*>(&c)) {
        // A pop under way draws differently at every moment; a finished one as its element.
        const bool popping = p->popping(now);
        d.add(popping);
        // The clock makes the key change whenever time advances; when the pop ends, the flag above
        // flips and forces one last draw.
        if (popping)
            d.add(now);
    } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
        d.add(cam->projection), d.add(cam->size), d.add(cam->fieldOfView), d.add(cam->nearClip);
        d.add(cam->farClip), d.add(cam->background);
    }
}

void addObject(Digest& d, GameObject& o, double now) {
    d.add(static_cast<const void*>(&o));
    d.add(o.activeInScene());
    if (!o.activeInScene())
        return; // nothing below it is drawn
    const Transform& t = o.transform();
    d.add(t.localPosition()), d.add(t.localRotation()), d.add(t.localScale());
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        if (!c->type().behaviour)
            addComponent(d, *c, now);
    }
    // The count marks where the children end, so the same objects nested differently give another
    // key.
    d.add(uint64_t(o.childCount()));
    for (size_t i = 0; i < o.childCount(); ++i)
        addObject(d, *o.child(i), now);
}

} // namespace

uint64_t pictureKey(Game& game) {
    Digest d;
    const double now = game.clock();
    d.add(game.screenWidth()), d.add(game.screenHeight());
    if (Camera* cam = mainCamera()) {
        // The main camera may sit on an inactive object; it is drawn through all the same.
        d.add(static_cast<const void*>(cam));
        // Not the local values: the walk below stops at an inactive object, so a moved parent of
        // the camera could otherwise go unnoticed.
        d.add(cam->transform().position()), d.add(cam->transform().rotation());
        addComponent(d, *cam, now);
    }
    d.add(uint64_t(game.roots().size()));
    for (auto& root : game.roots())
        addObject(d, *root, now);
    if (const auto banner = ads::currentBanner()) {
        d.add(banner->sprite), d.add(banner->min), d.add(banner->size);
    } else {
        d.add(uint64_t(0));
    }
    return d.value();
}

} // namespace quirk::window
