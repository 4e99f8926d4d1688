/*
 * Runs both ends of the picture-to-word drag with one set of templates, while Side supplies what
 * differs: the twin type, the far-half test and the sounds. A press raises amiChose and
 * canDrawLine, frameOf then draws the line and judges the item under the pointer, and a release or
 * a wrong item ends the drag with a shake. A match sets jodlaKa on the dragging item and
 * DoneWithMe on the other, and adds to the isWin::count that pair matching also uses. Sibling
 * indices and names must be settled before started, which takes rows, labels and rest positions
 * from them.
 */
#include "matching/picture_match.h"

#include "matching/match_item.h"
#include "matching/pair_match.h"
#include "runtime/game.h"
#include "runtime/physics2d.h"

namespace quirk {

using namespace matchItem;

namespace {

const Colour green{0, 1, 0, 1};

// What tells the twins apart.
template <class Self> struct Side;

// Each side takes one sound from its own column and finds the other by object name: a picture
// fails with its column's sound and succeeds with that of "right", a word succeeds with its
// column's and fails with that of "wrong".
template <> struct Side<picture> {
    using Other = myText;
    static bool farHalf(float screenX) { return onRightHalf(screenX); }
    static AudioSource* success(const GameObject&) {
        GameObject* o = game().find("right");
        return o ? o->get<AudioSource>() : nullptr;
    }
    static AudioSource* failure(const GameObject& own) {
        GameObject* column = own.parent();
        return column ? column->get<AudioSource>() : nullptr;
    }
};

template <> struct Side<myText> {
    using Other = picture;
    static bool farHalf(float screenX) { return onLeftHalf(screenX); }
    static AudioSource* success(const GameObject& own) {
        GameObject* column = own.parent();
        return column ? column->get<AudioSource>() : nullptr;
    }
    static AudioSource* failure(const GameObject&) {
        GameObject* o = game().find("wrong");
        return o ? o->get<AudioSource>() : nullptr;
    }
};

template <class Self> void describeItem(Fields<Self>& f) {
    f.field("DoneWithMe", &Self::DoneWithMe)
        .field("shakeCamera", &Self::shakeCamera)
        .field("jodlaKa", &Self::jodlaKa)
        .field("canDrawLine", &Self::canDrawLine)
        .field("amiChose", &Self::amiChose)
        .field("myStartPos", &Self::myStartPos)
        .field("l", &Self::l);
}

// Steps 4 to 7 of started, shared by both.
template <class Self> void finishStart(Self& self) {
    // Must come after placeOnRow: frameOf puts the item back here in frames without a shake, so a
    // position recorded earlier would pull it off its row.
    self.myStartPos = self.transform().position();
    self.shakeCamera = self.jodlaKa = self.canDrawLine = self.amiChose = false;
    if (!self.l)
        return;
    self.l->startColor = self.l->endColor = colours::red;
    SpriteRenderer* selection = selectionSprite(self.object());
    if (!selection)
        return;
    selection->color = colours::red;
}

template <class Self> void pressItem(Self& self) {
    if (self.DoneWithMe)
        return;
    self.amiChose = true;
    if (self.jodlaKa)
        return;
    self.canDrawLine = true;
    if (GameObject* selection = selectionMark(self.object()))
        selection->setActive(true);
}

// Letting go without a match is a miss even over empty space. After a match jodlaKa returns early,
// which keeps the selection mark and the finished line in view.
template <class Self> void releaseItem(Self& self) {
    self.amiChose = false;
    if (self.jodlaKa)
        return;
    self.canDrawLine = false;
    GameObject* selection = selectionMark(self.object());
    if (!selection)
        return;
    selection->setActive(false);
    self.start(self.shakeCameraBa());
}

// A match with the item under the pointer. False when level data is missing (the
// match stops at that step).
template <class Self> bool match(Self& self, GameObject& other) {
    GameObject& own = self.object();
    AudioSource* success = Side<Self>::success(own);
    if (!success)
        return false;
    success->play();
    // Set before canDrawLine drops, since frameOf hides the line of an item that has neither flag,
    // and it also stops further judging in this press.
    self.jodlaKa = true;
    self.canDrawLine = false;
    auto* twin = other.get<typename Side<Self>::Other>();
    if (!twin)
        return false;
    // The twin gets DoneWithMe and not jodlaKa because the finished line belongs to the dragging
    // item; the twin's own line stays hidden.
    twin->DoneWithMe = true;
    GameObject* otherSelection = selectionMark(other);
    if (!otherSelection)
        return false;
    otherSelection->setActive(true);
    // itemAt finds live colliders, so switching both off keeps a later drag from hitting a matched
    // pair.
    for (GameObject* o : {&other, &own}) {
        auto* box = o->get<BoxCollider2D>();
        if (!box)
            return false;
        box->setEnabled(false);
    }
    GameObject* ownMark = matchMark(own);
    if (!ownMark)
        return false;
    ownMark->setActive(true);
    GameObject* otherMark = matchMark(other);
    if (!otherMark)
        return false;
    otherMark->setActive(true);
    if (!self.l)
        return false;
    self.l->setPosition(0, ownMark->transform().position());
    self.l->setPosition(1, otherMark->transform().position());
    // Counted once the line is in place; the fifth match is what isWin::frame waits for.
    ++isWin::count;
    self.l->startColor = self.l->endColor = green;
    for (SpriteRenderer* s :
         {selectionSprite(own), selectionSprite(other), matchSprite(own), matchSprite(other)}) {
        if (!s)
            return false;
        s->color = green;
    }
    return true;
}

// The line comes before the judging so that a match made in this frame can replace the pointer end
// just drawn with the two match marks. Where a step returns early, the shake or rest is skipped
// for that frame as well.
template <class Self> void frameOf(Self& self) {
    // 1. The line.
    if (!self.l)
        return;
    if (self.canDrawLine) {
        self.l->setEnabled(true);
        self.l->setPosition(0, self.transform().position());
        Vec3 p;
        if (!pointerWorld(p))
            return;
        self.l->setPosition(1, p);
    } else if (!self.jodlaKa) {
        self.l->setEnabled(false);
    }

    // 2. Judging the item under the pointer. An item that has made its match judges
    // nothing more in that press, so one drag never counts two matches.
    if (self.amiChose && !self.jodlaKa) {
        Vec3 p;
        if (!pointerWorld(p))
            return;
        GameObject* hit = itemAt(p);
        // The item itself and anything on the near half are passed over without penalty. On a
        // screen 1080 wide a picture's drag is judged from x above 540, a word's from x below 540.
        if (hit && hit != &self.object() && Side<Self>::farHalf(game().input().pointer().x)) {
            if (hit->name() == self.object().name()) {
                if (!match(self, *hit))
                    return;
            } else {
                // Ends the judging for this press; otherwise the same wrong item would start
                // another shake in every frame the pointer stayed on it.
                self.amiChose = false;
                if (!self.jodlaKa) {
                    self.canDrawLine = false;
                    GameObject* selection = selectionMark(self.object());
                    if (!selection)
                        return;
                    selection->setActive(false);
                    self.start(self.shakeCameraBa());
                }
            }
        }
    }

    // 3. Shake or rest.
    shakeOrRest(self.transform(), self.shakeCamera, self.myStartPos);
}

template <class Self> Routine shake(Self& self) {
    AudioSource* failure = Side<Self>::failure(self.object());
    if (!failure)
        co_return;
    failure->play();
    if (self.jodlaKa)
        co_return;
    // frameOf reads this flag, so the item jitters for 0.15 seconds and returns to myStartPos in
    // the next frame that reaches shakeOrRest.
    self.shakeCamera = true;
    co_await wait(0.15f);
    self.shakeCamera = false;
}

} // namespace

// [SECTION] picture

void picture::describe(Fields<picture>& f) {
    describeItem(f);
}

void picture::started() {
    l = object().get<LineRenderer>();
    placeOnRow(object());
    DoneWithMe = false;
    auto* renderer = object().get<SpriteRenderer>();
    if (!renderer || renderer->sprite.empty())
        return;
    game().log(renderer->sprite.name());
    finishStart(*this);
}

void picture::frame() {
    frameOf(*this);
}
void picture::pressed() {
    pressItem(*this);
}
void picture::released() {
    releaseItem(*this);
}
Routine picture::shakeCameraBa() {
    return shake(*this);
}

// [SECTION] myText

void myText::describe(Fields<myText>& f) {
    f.field("T", &myText::T);
    describeItem(f);
}

void myText::started() {
    l = object().get<LineRenderer>();
    placeOnRow(object());
    Camera* camera = mainCamera();
    if (!camera || !T)
        return;
    // Converted after placeOnRow, so the label lands at the screen point of the item's final row.
    const Vec3 at = camera->worldToScreen(transform().position());
    T->transform().setPosition(Vec3(at.x, at.y, 0));
    T->text = object().name();
    DoneWithMe = false;
    finishStart(*this);
}

void myText::frame() {
    frameOf(*this);
}
void myText::pressed() {
    pressItem(*this);
}
void myText::released() {
    releaseItem(*this);
}
Routine myText::shakeCameraBa() {
    return shake(*this);
}

} // namespace quirk
