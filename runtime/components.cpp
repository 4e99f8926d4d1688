/*
 * Gives the scene components their behaviour: codecs for their JSON values, camera mathematics,
 * sound playback and user-interface picking. A button binding loads in two steps: its type,
 * operation and argument are checked at once, while its target object is filled in when the load
 * context's fixups run. For a pointer, ui::hitTest finds the topmost graphic, ui::pressTarget
 * climbs from it to the object that takes the press, and Button::click plays the sound and runs
 * bindings and handlers. Screen size, resources, audio and trace are reached through
 * Game::current(), so most of this needs a running game.
 */
#include "runtime/components.h"

#include "runtime/game.h"

#include <algorithm>
#include <set>

namespace quirk {

// [SECTION] Sprites and clips

std::string Sprite::name() const {
    // For "zz/Cat" the last slash is at 2 and the name is what starts at 3, "Cat". Without a slash
    // the whole resource name is used.
    const size_t slash = resource.rfind('/');
    return slash == std::string::npos ? resource : resource.substr(slash + 1);
}

Sprite Sprite::load(const std::string& resource) {
    Game& g = Game::current();
    if (!g.resources().exists(resource, Resources::Kind::sprite)) {
        g.log("Sprite resource \"" + resource + "\" not found");
        return {};
    }
    return {resource};
}

AudioClip AudioClip::load(const std::string& resource) {
    Game& g = Game::current();
    if (!g.resources().exists(resource, Resources::Kind::sound)) {
        g.log("Sound resource \"" + resource + "\" not found");
        return {};
    }
    AudioClip c;
    c.resource = resource;
    const size_t slash = resource.rfind('/');
    c.name = slash == std::string::npos ? resource : resource.substr(slash + 1);
    return c;
}

// The resource name stays empty and the bytes alone make the clip count as non-empty, even when
// the vector has no elements. Copies of the clip share one vector, whose address playOneShot uses
// as the channel key.
AudioClip AudioClip::fromBytes(std::string name, std::vector<unsigned char> bytes) {
    AudioClip c;
    c.name = std::move(name);
    c.bytes = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
    return c;
}

bool Codec<Sprite>::load(const json& j, Sprite& v, LoadContext& c, const std::string& w) {
    if (j.is_null())
        return v = {}, true;
    if (!j.is_string())
        return c.error(w, "expected a sprite resource name or null"), false;
    v.resource = j.get<std::string>();
    // A missing resource is reported, yet the load still returns true and keeps the name, so one
    // bad name does not reject the value. Without resources in the context the name is taken
    // unchecked, and the size test is made only in a checking load.
    if (c.resources && !c.resources->exists(v.resource, Resources::Kind::sprite))
        c.error(w, "no sprite resource \"" + v.resource + "\"");
    else if (c.resources && c.checking)
        if (const std::string& why = c.resources->spriteSizeRefusal(v.resource); !why.empty())
            c.error(w, "sprite resource \"" + v.resource + "\" " + why);
    return true;
}

bool Codec<AudioClip>::load(const json& j, AudioClip& v, LoadContext& c, const std::string& w) {
    if (j.is_null())
        return v = {}, true;
    if (!j.is_string())
        return c.error(w, "expected a sound resource name or null"), false;
    // Clears bytes left from an earlier value; play() prefers bytes to the resource and would go
    // on playing the old sound.
    v = {};
    v.resource = j.get<std::string>();
    const size_t slash = v.resource.rfind('/');
    v.name = slash == std::string::npos ? v.resource : v.resource.substr(slash + 1);
    if (c.resources && !c.resources->exists(v.resource, Resources::Kind::sound))
        c.error(w, "no sound resource \"" + v.resource + "\"");
    return true;
}

// [SECTION] Camera

void Camera::describe(Fields<Camera>& f) {
    // The string is the field's name in scene data and may differ from the member, as "near" and
    // nearClip do.
    f.field("projection", &Camera::projection)
        .field("size", &Camera::size)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("near", &Camera::nearClip)
        .field("far", &Camera::farClip)
        .field("background", &Camera::background);
}

namespace {
// Width over height, converted before the division: 800 by 600 gives 1.33, where whole numbers
// would give 1.
float aspect() {
    Game& g = Game::current();
    return float(g.screenWidth()) / float(g.screenHeight());
}
} // namespace

// Turns the point into camera space, divides by the half extents of the view to get -1..1, then
// scales to pixels. An orthographic camera of size 10 at the origin, unrotated, on an 800 by 600
// screen puts (0, 5, 3) at ny 0.5, so at pixel (400, 450) with depth 3. The camera object's scale
// plays no part.
Vec3 Camera::worldToScreen(Vec3 world) const {
    Game& g = Game::current();
    const Transform& t = transform();
    const Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    // In perspective the visible half height grows with depth: at 60 degrees and depth 10 it is 10
    // * tan(30), about 5.77. At depth 0 it is 0, which the tests below turn into the screen's
    // centre instead of a division by zero.
    const float halfH = orthographic() ? size : local.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    const float halfW = halfH * aspect();
    const float nx = halfW != 0 ? local.x / halfW : 0;
    const float ny = halfH != 0 ? local.y / halfH : 0;
    return {(nx + 1) * 0.5f * float(g.screenWidth()), (ny + 1) * 0.5f * float(g.screenHeight()), local.z};
}

// Undoes worldToScreen step by step, so both must use the same half extents. A perspective camera
// needs a depth other than 0 here: at 0 the extents vanish and each pixel maps to the camera's own
// position.
Vec3 Camera::screenToWorld(Vec3 screen) const {
    Game& g = Game::current();
    const Transform& t = transform();
    const float nx = screen.x / float(g.screenWidth()) * 2 - 1;
    const float ny = screen.y / float(g.screenHeight()) * 2 - 1;
    const float halfH = orthographic() ? size : screen.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    const float halfW = halfH * aspect();
    const Vec3 local(nx * halfW, ny * halfH, screen.z);
    return t.position() + t.rotation() * local;
}

// Orthographic rays are parallel and differ in origin; perspective rays share the camera's
// position and differ in direction. Depth 1 serves only to get a second point on the ray, since
// depth 0 would leave a zero vector to normalise.
void Camera::screenRay(Vec2 screen, Vec3& origin, Vec3& direction) const {
    if (orthographic()) {
        origin = screenToWorld(Vec3(screen, 0));
        direction = transform().forward();
    } else {
        origin = transform().position();
        direction = glm::normalize(screenToWorld(Vec3(screen, 1)) - origin);
    }
}

std::optional<PickRay> mainCameraRay(Vec2 screen) {
    const Camera* cam = mainCamera();
    if (!cam)
        return std::nullopt;
    PickRay ray;
    ray.screen = screen;
    cam->screenRay(screen, ray.origin, ray.direction);
    ray.length = cam->farClip;
    return ray;
}

// [SECTION] Renderers and audio

void SpriteRenderer::describe(Fields<SpriteRenderer>& f) {
    f.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("size", &SpriteRenderer::size)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}

void LineRenderer::describe(Fields<LineRenderer>& f) {
    f.field("points", &LineRenderer::points)
        .field("width", &LineRenderer::width)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("sortingOrder", &LineRenderer::sortingOrder);
}

void MeshRenderer::describe(Fields<MeshRenderer>& f) {
    f.field("shape", &MeshRenderer::shape).field("color", &MeshRenderer::color);
}

void AudioSource::describe(Fields<AudioSource>& f) {
    f.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
}

// Read afresh at each play, so a change of the switch affects the next sound and does not stop one
// already playing.
bool soundSwitchedOff() {
    return Game::current().getInt(kSoundOffKey) == 1;
}

void AudioSource::play() {
    Game& g = Game::current();
    if (clip.empty() || soundSwitchedOff())
        return;
    // Traced before the output is looked up, so a run without audio records the same sounds. Empty
    // clips and muted sounds have returned by now and leave no event.
    if (g.trace().on())
        g.trace().event("sound", {{"path", object().path()}, {"clip", clip.name}});
    if (AudioOutput* out = g.audio()) {
        // The source's own address is the channel key, which is also how stop() finds the sound.
        // The loop flag is passed only for resource clips.
        if (clip.bytes)
            out->playBytes(this, *clip.bytes, volume);
        else
            out->play(this, g.resources().file(clip.resource, Resources::Kind::sound), volume, loop);
    }
}

void playOneShot(const Component& by, const AudioClip& clip, float volume) {
    if (clip.empty() || soundSwitchedOff())
        return;
    Game& g = Game::current();
    if (g.trace().on())
        g.trace().event("sound", {{"path", by.object().path()}, {"clip", clip.name}});
    AudioOutput* out = g.audio();
    if (!out)
        return;
    // One channel per clip: keyed by the clip's bytes, or by the resource name kept here
    // for the run (a handful of names).
    static std::set<std::string> channels;
    // Set elements keep their address when others are inserted, so one resource name yields the
    // same key at every play. Clips in memory share a channel only when they are copies holding
    // the same vector.
    if (clip.bytes)
        out->playBytes(clip.bytes.get(), *clip.bytes, volume);
    else
        out->play(&*channels.insert(clip.resource).first,
                  g.resources().file(clip.resource, Resources::Kind::sound), volume, false);
}

void AudioSource::stop() {
    if (AudioOutput* out = Game::current().audio())
        out->stop(this);
}

// A source that plays on awake plays each time its object is shown: when it joins the
// scene active, and again whenever it is hidden and shown (a cross's buzz).
void AudioSource::activeChanged(bool activeInScene) {
    if (activeInScene && playOnAwake && enabled())
        play();
}

// The output knows this source by its address, so the sound must end before that address can
// belong to another component.
void AudioSource::detached() {
    stop();
}

// [SECTION] User interface

void Canvas::describe(Fields<Canvas>& f) {
    f.field("sortingOrder", &Canvas::sortingOrder);
}

// A negative scale mirrors the element, and the absolute value keeps its extent positive: size 100
// by 40 at scale (-2, 1) covers 200 by 40. A negative extent would make contains() fail for every
// point. Rotation is not taken into account.
void Graphic::rect(Vec2& centre, Vec2& extent) const {
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossyScale();
    centre = Vec2(p);
    extent = Vec2(std::abs(size.x * s.x), std::abs(size.y * s.y));
}

// Edges count as inside: a centre at 400 with extent 200 accepts x from 300 to 500.
bool Graphic::contains(Vec2 screen) const {
    Vec2 c, e;
    rect(c, e);
    return std::abs(screen.x - c.x) <= e.x * 0.5f && std::abs(screen.y - c.y) <= e.y * 0.5f;
}

void Text::describe(Fields<Text>& f) {
    // Graphic describes no fields itself, so its color, size and raycastTarget are listed here and
    // again in Image; a new Graphic field has to be added to both.
    f.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("size", &Text::size)
        .field("raycastTarget", &Text::raycastTarget);
}

void Image::describe(Fields<Image>& f) {
    f.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("cornerRadius", &Image::cornerRadius)
        .field("slice", &Image::slice)
        .field("size", &Image::size)
        .field("raycastTarget", &Image::raycastTarget);
}

// Reads everything but the target, which waits for the fixup at the end. Unknown keys and an
// argument given to an operation that takes none are reported without stopping; other mistakes
// return false, with no fixup queued.
bool Codec<Binding>::load(const json& j, Binding& v, LoadContext& c, const std::string& w) {
    if (!j.is_object())
        return c.error(w, "expected {\"target\", \"type\", \"call\", \"arg\"}"), false;
    for (auto& [k, _] : j.items())
        if (k != "target" && k != "type" && k != "call" && k != "arg")
            c.error(w + "/" + k, "unknown key");
    if (!j.contains("target") || !j["target"].is_string())
        return c.error(w + "/target", "expected an object path"), false;
    if (!j.contains("type") || !j["type"].is_string())
        return c.error(w + "/type", "expected a behaviour type"), false;
    if (!j.contains("call") || !j["call"].is_string())
        return c.error(w + "/call", "expected an operation name"), false;
    v.typeName = j["type"].get<std::string>();
    v.call = j["call"].get<std::string>();
    const TypeInfo* type = types().find(v.typeName);
    if (!type)
        return c.error(w + "/type", "unknown component type \"" + v.typeName + "\""), false;
    v.op = type->op(v.call);
    if (!v.op)
        return c.error(w + "/call", v.typeName + " has no operation \"" + v.call + "\""), false;
    // A missing argument and a written null are treated alike, and the JSON is kept so that dump()
    // can write it back unchanged.
    const json arg = j.contains("arg") ? j["arg"] : json(nullptr);
    v.argJson = arg;
    switch (v.op->arg) {
    case ArgKind::none:
        if (!arg.is_null())
            c.error(w + "/arg", v.call + " takes no argument");
        break;
    // The JSON number must have been written as an integer: 2 is accepted and 2.0 is not, while
    // the real case below takes either.
    case ArgKind::integer:
        if (!arg.is_number_integer())
            return c.error(w + "/arg", v.call + " takes a whole number"), false;
        v.arg.integer = arg.get<long long>();
        break;
    case ArgKind::real:
        if (!arg.is_number())
            return c.error(w + "/arg", v.call + " takes a number"), false;
        if (!loadReal(arg, v.arg.real, c, w + "/arg"))
            return false;
        break;
    case ArgKind::string:
        if (!arg.is_string())
            return c.error(w + "/arg", v.call + " takes a string"), false;
        v.arg.string = arg.get<std::string>();
        break;
    case ArgKind::boolean:
        if (!arg.is_boolean())
            return c.error(w + "/arg", v.call + " takes true or false"), false;
        v.arg.boolean = arg.get<bool>();
        break;
    }
    // The fixup writes through this address later, so the Binding must stay where it is until the
    // fixups have run; growing the vector that holds it in between would leave the pointer
    // dangling.
    Binding* slot = &v;
    const std::string typeName = v.typeName;
    c.fixups.push_back({w + "/target", j["target"].get<std::string>(), c.self,
                        [slot, typeName](GameObject* target) -> std::string {
                            Component* comp = target->getByType(typeName);
                            if (!comp)
                                return target->path() + " has no " + typeName;
                            slot->target = comp;
                            return "";
                        }});
    c.fixups.back().file = c.file;
    return true;
}

// Writes the path the target has now, which differs from the loaded one if the object has moved in
// the tree, or null when the target is gone.
json Codec<Binding>::dump(const Binding& v) {
    Component* t = v.target.get();
    return {{"target", t ? json(t->object().path()) : json(nullptr)},
            {"type", v.typeName},
            {"call", v.call},
            {"arg", v.argJson}};
}

void ClickEvent::invoke() {
    // Handlers may add handlers; only those present at the click run.
    const size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) {
        // The owner is kept as an id, so a handler whose object was ended by an earlier one is
        // skipped before its captured reference is used.
        if (!resolve(handlers_[i].owner))
            continue;
        auto fn = handlers_[i].fn; // the handler may change the list
        fn();
    }
}

void Button::describe(Fields<Button>& f) {
    // Handlers in clicked are not a field; behaviours register them again at run time.
    f.field("interactable", &Button::interactable)
        .field("pressedColor", &Button::pressedColor)
        .field("pressedSprite", &Button::pressedSprite)
        .field("onClick", &Button::onClick)
        .field("clickSound", &Button::clickSound);
}

// Does not look at interactable; that is for the caller to test.
void Button::click() {
    // Taken first because a bound operation may destroy this button's object. The id can still be
    // resolved afterwards, while reading a member such as clicked could touch freed memory.
    const ObjectId self = object().id();
    playOneShot(*this, clickSound);
    for (const Binding& b : onClick)
        if (Component* c = b.target.get(); c && b.op)
            b.op->call(*c, b.arg);
    if (resolve(self))
        clicked.invoke();
}

Camera* mainCamera() {
    if (!Game::exists())
        return nullptr;
    // Two passes over the roots, so that a scene's own camera wins even when a persistent one
    // comes first in the list. A root named "Camera" without the component is passed over and the
    // search goes on.
    for (const bool persistent : {false, true})
        for (auto& r : Game::current().roots())
            if (r->persistent() == persistent && r->name() == "Camera" && !r->destroyed())
                if (auto* c = r->get<Camera>())
                    return c;
    return nullptr;
}

namespace ui {

// Visits every active object depth first and keeps the best hit so far, comparing canvas order
// first and visiting order second.
GameObject* hitTest(Vec2 screen) {
    Game& g = Game::current();
    struct Hit {
        int order;
        size_t seq;
        GameObject* object;
    };
    std::optional<Hit> best;
    size_t seq = 0;
    for (auto& root : g.roots()) {
        // Walk in tree order; an object below a canvas takes that canvas's order.
        struct Step {
            GameObject* object;
            int order;
            bool ui; // on or below a canvas
        };
        std::vector<Step> walk{{root.get(), 0, false}};
        while (!walk.empty()) {
            // Copied out, as pop_back destroys the element. The copies of order and ui are then
            // adjusted and handed down to the children.
            auto [o, order, ui] = walk.back();
            walk.pop_back();
            // Skips the whole subtree, since its children are never pushed.
            if (!o->activeInScene())
                continue;
            // A disabled canvas still marks its subtree as user interface, but leaves the order
            // inherited from above.
            if (auto* cv = o->get<Canvas>()) {
                ui = true;
                if (cv->enabled())
                    order = cv->sortingOrder;
            }
            if (ui) {
                for (size_t i = 0; i < o->componentCount(); ++i) {
                    auto* gr = dynamic_cast<Graphic*>(o->component(i));
                    if (!gr || !gr->enabled() || !gr->raycastTarget || !gr->contains(screen))
                        continue;
                    Hit h{order, seq, o};
                    // Order 5 beats order 2 wherever it was met; at equal orders the later object
                    // wins, because it is drawn over the earlier one.
                    if (!best || h.order > best->order || (h.order == best->order && h.seq > best->seq))
                        best = h;
                }
            }
            // Counts on across roots, so a later root also wins a tie.
            ++seq;
            // Pushed last to first, so that the first child is popped first and seq follows tree
            // order.
            for (size_t i = o->childCount(); i-- > 0;)
                walk.push_back({o->child(i), order, ui});
        }
    }
    return best ? best->object : nullptr;
}

// A button takes the press even when it is not interactable, so the press does not fall through to
// an ancestor. Pointer hooks count only on behaviour types. A null hit gives null.
GameObject* pressTarget(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        if (o->get<Button>())
            return o;
        for (size_t i = 0; i < o->componentCount(); ++i) {
            const TypeInfo& t = o->component(i)->type();
            if (t.behaviour && (t.hooks & (hook::pointerDown | hook::pointerUp)))
                return o;
        }
    }
    return nullptr;
}

} // namespace ui

} // namespace quirk
