// Runtime components: camera, sprite and line renderers, audio source, and the
// user-interface canvas, text, image and button. They hold what the window backend
// draws and plays; the headless backend runs the same data without drawing.
#pragma once

#include "runtime/system.h"
#include "runtime/types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quirk {

// [SECTION] Resources as field values

// A sprite resource by name ("zz/Cat"). The sprite's own name is the resource name
// without the folder ("Cat"). An empty sprite draws nothing.
struct Sprite {
    std::string resource;
    bool empty() const { return resource.empty(); }
    std::string name() const;
    // A sprite resource by name; logs and returns an empty sprite when it is missing.
    static Sprite load(const std::string& resource);
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// A sound: a resource ("sounds/tap") or bytes in memory (a download).
struct AudioClip {
    std::string name;
    std::string resource;
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    bool empty() const { return resource.empty() && !bytes; }
    static AudioClip load(const std::string& resource);
    static AudioClip fromBytes(std::string name, std::vector<unsigned char> bytes);
};

template <> struct Codec<Sprite> {
    static bool load(const json& j, Sprite& v, LoadContext& c, const std::string& w);
    static json dump(const Sprite& v) { return v.empty() ? json(nullptr) : json(v.resource); }
};
template <> struct Codec<AudioClip> {
    static bool load(const json& j, AudioClip& v, LoadContext& c, const std::string& w);
    static json dump(const AudioClip& v) { return v.empty() ? json(nullptr) : json(v.name); }
};

// [SECTION] Camera

// The main camera sits on the scene object "/Camera" and looks along its own +z.
class Camera : public Component {
  public:
    std::string projection = "orthographic"; // or "perspective"
    float size = 10;                         // orthographic: half the visible height, world units
    float fieldOfView = 60;                  // perspective: vertical, degrees
    float nearClip = 0.3f, farClip = 1000;
    Colour background = Colour::rgb(0xCFEFFF);
    static void describe(Fields<Camera>& f);

    bool orthographic() const { return projection != "perspective"; }
    // World point to screen pixels; z of the result is the depth in front of the camera.
    Vec3 worldToScreen(Vec3 world) const;
    // Screen pixels (z = depth in front of the camera) to a world point.
    Vec3 screenToWorld(Vec3 screen) const;
    // The ray from the camera through a screen point: origin and unit direction.
    void screenRay(Vec2 screen, Vec3& origin, Vec3& direction) const;
};

// The scene's camera: the root object "Camera" with the camera component (a scene's own
// before a persistent one); null when there is none or no game is running.
Camera* mainCamera();
// The ray from the main camera through a screen point, as far as the camera sees; none
// without a main camera. The game picks world colliders with it.
std::optional<PickRay> mainCameraRay(Vec2 screen);

// [SECTION] Renderers

class SpriteRenderer : public Component {
  public:
    Sprite sprite;
    Colour color = colours::white; // tint, alpha included
    int sortingOrder = 0;          // higher draws on top
    Vec2 size{0};                  // world size; 0 = the sprite's pixels at 100 per unit
    bool flipX = false, flipY = false;
    static void describe(Fields<SpriteRenderer>& f);
};

class LineRenderer : public Component {
  public:
    std::vector<Vec3> points; // world positions
    float width = 0.1f;       // world units
    Colour startColor = colours::white, endColor = colours::white;
    int sortingOrder = 0;
    static void describe(Fields<LineRenderer>& f);
    void setPosition(size_t i, Vec3 p) {
        if (i >= points.size())
            points.resize(i + 1, Vec3(0));
        points[i] = p;
    }
};

// A solid shape for the 3D levels: "sphere" or "box" of the object's scale.
class MeshRenderer : public Component {
  public:
    std::string shape = "sphere";
    Colour color = colours::white; // the material colour
    static void describe(Fields<MeshRenderer>& f);
};

// [SECTION] Audio

class AudioSource : public Component {
  public:
    AudioClip clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    static void describe(Fields<AudioSource>& f);
    // Starts the clip, cutting off what this source was playing. Traced as "sound".
    void play();
    void stop();
    void activeChanged(bool activeInScene) override;
    void detached() override;
};

// The preferences-store key of the sound switch: 1 = every sound off; missing or any
// other value = sounds on. Every audio source and one-shot sound honours it.
inline constexpr const char* kSoundOffKey = "mute";
bool soundSwitchedOff();

// Plays a clip once on behalf of a component that is not an audio source (a button's
// click, a panel's pop). Traced as "sound" with the component's object path, as
// AudioSource::play is. Plays of the same clip share a channel, so a new one cuts off
// the last (a quick double tap is two taps, not two overlapping ones); they outlive the
// component, so a click that changes the scene is still heard. An empty clip is silent.
void playOneShot(const Component& by, const AudioClip& clip, float volume = 1);

// [SECTION] User interface

// Objects below a canvas are user-interface elements; their positions are screen
// pixels (the element's centre) and their sizes are pixels.
class Canvas : public Component {
  public:
    int sortingOrder = 0; // canvases draw above the world, in this order
    static void describe(Fields<Canvas>& f);
};

// Something drawn on the canvas with a rectangle: text or image.
class Graphic : public Component {
  public:
    Vec2 size{100, 100}; // pixels
    Colour color = colours::white;
    bool raycastTarget = true; // takes part in finding the element under the pointer
    // The element's rectangle on screen: centre and size, after scale.
    void rect(Vec2& centre, Vec2& extent) const;
    bool contains(Vec2 screen) const;
};

class Text : public Graphic {
  public:
    std::string text;
    std::string font = "title";       // "title" (rounded, bold), "words" (for young readers), "body"
    int fontSize = 48;                // pixels
    std::string alignment = "center"; // "left", "center", "right"
    Text() {
        color = Colour::rgb(0x243447);
        raycastTarget = false;
    }
    static void describe(Fields<Text>& f);
};

class Image : public Graphic {
  public:
    Sprite sprite;          // none: a plain rectangle of the colour
    float fillAmount = 1;   // 0..1, filled from the left
    float cornerRadius = 0; // pixels, for plain rectangles
    float slice = 0;        // pixels of border kept unscaled (nine-slice); 0 stretches
    static void describe(Fields<Image>& f);
};

// A public operation of a behaviour, bound to a button's click with its argument.
struct Binding {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    OpArg arg;
    std::string typeName, call; // as written, for the dump
    json argJson;
};
template <> struct Codec<Binding> {
    static bool load(const json& j, Binding& v, LoadContext& c, const std::string& w);
    static json dump(const Binding& v);
};

// A click event: handlers registered by behaviours, ended with their object.
class ClickEvent {
  public:
    void add(Component& owner, std::function<void()> handler) {
        handlers_.push_back({owner.object().id(), std::move(handler)});
    }
    void invoke();
    size_t size() const { return handlers_.size(); }

  private:
    struct Handler {
        ObjectId owner;
        std::function<void()> fn;
    };
    std::vector<Handler> handlers_;
};

class Button : public Component {
  public:
    bool interactable = true;
    Colour pressedColor{0.85f, 0.85f, 0.85f, 1}; // multiplies the image while pressed
    Sprite pressedSprite;                        // replaces the image's sprite while pressed
    std::vector<Binding> onClick;                // bound operations, in order
    AudioClip clickSound;                        // played at each click (none: silent)
    static void describe(Fields<Button>& f);

    ClickEvent clicked; // handlers registered by behaviours at started
    bool pressedLook() const { return pressedLook_; }
    // Plays the click sound, then runs the bound operations, then the registered handlers.
    void click();

  private:
    friend class UiPointer;
    bool pressedLook_ = false;
};

// Registers a behaviour's clicked handler on the button of its own object. Returns false
// (and registers nothing) when the object has no button.
template <class T> bool onOwnClick(T& self, void (T::*handler)()) {
    auto* button = self.object().template get<Button>();
    if (!button)
        return false;
    button->clicked.add(self, [&self, handler] { (self.*handler)(); });
    return true;
}

namespace ui {
// The topmost user-interface element (a live graphic that is a raycast target) under a
// screen point: later canvases (by sorting order) and later objects draw on top.
GameObject* hitTest(Vec2 screen);
// The object that receives a press on `hit`: the nearest of it and its ancestors that
// has a button or a pointer hook.
GameObject* pressTarget(GameObject* hit);
} // namespace ui

} // namespace quirk
