#include "matching/pair_match.h"

#include "matching/match_item.h"
#include "matching/words.h"
#include "outcome/outcome.h"
#include "runtime/game.h"
#include "runtime/physics2d.h"

#include <algorithm>
#include <optional>

namespace quirk {

using namespace matchItem;

namespace {

AudioSource* columnSound(const GameObject* item) {
    GameObject* column = item ? item->parent() : nullptr;
    return column ? column->get<AudioSource>() : nullptr;
}

// Steps 1 to 5 of a match, shared by both sides: the marks in `c`, both shown, both
// colliders off, the line fixed between the two match marks. False when level data is
// missing (the match stops at that step).
bool joinPair(GameObject& own, GameObject& partner, LineRenderer& line, Colour c) {
    for (SpriteRenderer* s :
         {selectionSprite(own), matchSprite(own), matchSprite(partner), selectionSprite(partner)}) {
        if (!s)
            return false;
        s->color = c;
    }
    GameObject* partnerSelection = selectionMark(partner);
    if (!partnerSelection)
        return false;
    partnerSelection->setActive(true);
    GameObject* ownMark = matchMark(own);
    if (!ownMark)
        return false;
    ownMark->setActive(true);
    for (GameObject* o : {&own, &partner}) {
        auto* box = o->get<BoxCollider2D>();
        if (!box)
            return false;
        box->setEnabled(false);
    }
    GameObject* partnerMark = matchMark(partner);
    if (!partnerMark)
        return false;
    partnerMark->setActive(true);
    line.startColor = line.endColor = c;
    line.setPosition(0, ownMark->transform().position());
    line.setPosition(1, partnerMark->transform().position());
    return true;
}

// Step 8: both items tinted `cc`.
bool tintPair(GameObject& own, GameObject& partner, Colour cc) {
    for (GameObject* o : {&own, &partner}) {
        auto* sprite = o->get<SpriteRenderer>();
        if (!sprite)
            return false;
        sprite->color = cc;
    }
    return true;
}

// Step 9: both labels white.
bool whitenLabels(Text* first, Text* second) {
    for (Text* t : {first, second}) {
        if (!t)
            return false;
        t->color = colours::white;
    }
    return true;
}

// The start of a drag: nothing on a matched item.
bool press(GameObject& own, bool& canDrawLine) {
    GameObject* mark = matchMark(own);
    if (!mark || mark->activeInScene())
        return false;
    canDrawLine = true;
    if (GameObject* selection = selectionMark(own))
        selection->setActive(true);
    return true;
}

// The end of a drag on an unmatched item: always a miss. True when the shake should start.
bool release(GameObject& own, bool& canDrawLine, LineRenderer* line) {
    GameObject* mark = matchMark(own);
    if (!mark || mark->activeInScene())
        return false;
    canDrawLine = false;
    if (!line)
        return false;
    line->setEnabled(false);
    GameObject* selection = selectionMark(own);
    if (!selection)
        return false;
    selection->setActive(false);
    return true;
}

// The red line from the item to the pointer. Returns the item under the pointer when the
// pointer is on the far half (the drag is then judged), null otherwise. `ok` turns false
// when level data is missing.
GameObject* drawToPointer(GameObject& own, LineRenderer* line, bool farIsRight, bool& ok) {
    ok = false;
    if (!line)
        return nullptr;
    line->startColor = line->endColor = colours::red;
    line->setEnabled(true);
    line->setPosition(0, own.transform().position());
    Vec3 p;
    if (!pointerWorld(p))
        return nullptr;
    line->setPosition(1, p);
    ok = true;
    GameObject* hit = itemAt(p);
    const float x = game().input().pointer().x;
    if (!hit || !(farIsRight ? onRightHalf(x) : onLeftHalf(x)))
        return nullptr;
    return hit;
}

// A wrong choice during the drag: the line and the selection mark go. True when the
// shake should start.
bool wrongChoice(GameObject& own, LineRenderer& line) {
    line.setEnabled(false);
    GameObject* selection = selectionMark(own);
    if (!selection)
        return false;
    selection->setActive(false);
    return true;
}

} // namespace

// [SECTION] leftSide

void leftSide::describe(Fields<leftSide>& f) {
    f.field("c", &leftSide::c)
        .field("cc", &leftSide::cc)
        .field("myText", &leftSide::myText)
        .field("rightWala", &leftSide::rightWala)
        .field("rightText", &leftSide::rightText)
        .field("canDrawLine", &leftSide::canDrawLine)
        .field("myStartPos", &leftSide::myStartPos)
        .field("shakeMe", &leftSide::shakeMe)
        .field("l", &leftSide::l);
}

void leftSide::started() {
    l = object().get<LineRenderer>(); // may stay empty: only the drag needs it
    placeOnRow(object());
    if (!rightWala)
        return;
    placeOnRow(*rightWala);

    GameObject* column = object().parent();
    words* list = column ? column->get<words>() : nullptr;
    if (!list)
        return;
    // Only pairs that both lists hold are drawn. With none (no list was loaded) the item
    // shows no word and takes no part: both colliders are switched off.
    const size_t pairs = std::min(list->op1.size(), list->op2.size());
    std::optional<size_t> k;
    if (pairs > 0) {
        k = size_t(game().random().range(0, int(std::min<size_t>(pairs, size_t(INT32_MAX)))));
        k = avoidShownWords(*list, *k);
    } else {
        for (GameObject* o : {&object(), rightWala.get()})
            if (auto* box = o->get<BoxCollider2D>())
                box->setEnabled(false);
    }

    Camera* camera = mainCamera();
    if (!camera || !myText)
        return;
    const Vec3 own = camera->worldToScreen(transform().position());
    myText->transform().setPosition(Vec3(own.x, own.y, 0));
    myText->text = k ? list->op1[*k] : std::string();
    if (!rightText)
        return;
    const Vec3 partner = camera->worldToScreen(rightWala->transform().position());
    rightText->transform().setPosition(Vec3(partner.x, partner.y, 0));
    rightText->text = k ? list->op2[*k] : std::string();

    shakeMe = false;
    myStartPos = transform().position();
    auto* other = rightWala->get<rightSide>();
    if (!other)
        return;
    other->myStartPos = rightWala->transform().position();
}

// Two rows showing the same word, or two words that both fit one partner, would turn a
// right answer into a miss (only the designated partner matches), so a draw that cannot
// share the screen with the pair of an item of this column that started earlier is drawn
// again, once, among the pairs that can. A draw that clashes with nothing is kept as it
// is; when every pair clashes (a list with fewer pairs than rows), the first draw stays.
size_t leftSide::avoidShownWords(const words& list, size_t k) {
    GameObject* column = object().parent();
    std::vector<size_t> shown;
    for (size_t i = 0; column && i < column->childCount(); ++i) {
        GameObject* sibling = column->child(i);
        const leftSide* other = sibling && sibling != &object() ? sibling->get<leftSide>() : nullptr;
        if (other && other->drawn)
            shown.push_back(*other->drawn);
    }
    auto repeats = [&](size_t pair) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](size_t s) { return !list.canShareScreen(s, pair); });
    };
    if (!repeats(k)) {
        drawn = k;
        return k;
    }
    const size_t pairs = std::min(list.op1.size(), list.op2.size());
    std::vector<size_t> fresh;
    for (size_t pair = 0; pair < pairs; ++pair)
        if (!repeats(pair))
            fresh.push_back(pair);
    if (!fresh.empty())
        k = fresh[size_t(game().random().range(0, int(std::min<size_t>(fresh.size(), size_t(INT32_MAX)))))];
    drawn = k;
    return k;
}

void leftSide::frame() {
    if (canDrawLine) {
        bool ok = false;
        if (GameObject* hit = drawToPointer(object(), l.get(), true, ok)) {
            canDrawLine = false;
            if (hit == rightWala.get()) {
                if (!match())
                    return;
            } else {
                if (!wrongChoice(object(), *l))
                    return;
                start(shakeMera());
            }
        } else if (!ok) {
            return;
        }
    }
    shakeOrRest(transform(), shakeMe, myStartPos);
}

bool leftSide::match() {
    GameObject& partner = *rightWala;
    if (!joinPair(object(), partner, *l, c))
        return false;
    AudioSource* success = columnSound(&partner);
    if (!success)
        return false;
    success->play();
    ++isWin::count;
    return tintPair(object(), partner, cc) && whitenLabels(myText.get(), rightText.get());
}

void leftSide::pressed() {
    press(object(), canDrawLine);
}

void leftSide::released() {
    if (release(object(), canDrawLine, l.get()))
        start(shakeMera());
}

Routine leftSide::shakeMera() {
    AudioSource* failure = columnSound(&object());
    if (!failure)
        co_return;
    failure->play();
    GameObject* mark = matchMark(object());
    if (!mark || mark->activeInScene())
        co_return;
    shakeMe = true;
    co_await wait(0.15f);
    shakeMe = false;
}

// [SECTION] rightSide

void rightSide::describe(Fields<rightSide>& f) {
    f.field("c", &rightSide::c)
        .field("cc", &rightSide::cc)
        .field("leftWala", &rightSide::leftWala)
        .field("canDrawLine", &rightSide::canDrawLine)
        .field("shakeMe", &rightSide::shakeMe)
        .field("myStartPos", &rightSide::myStartPos)
        .field("l", &rightSide::l);
}

void rightSide::started() {
    canDrawLine = false;
    l = object().get<LineRenderer>();
}

void rightSide::frame() {
    if (canDrawLine) {
        bool ok = false;
        if (GameObject* hit = drawToPointer(object(), l.get(), false, ok)) {
            canDrawLine = false;
            if (hit == leftWala.get()) {
                if (!match())
                    return;
            } else {
                if (!wrongChoice(object(), *l))
                    return;
                start(shakeMera());
            }
        } else if (!ok) {
            return;
        }
    }
    shakeOrRest(transform(), shakeMe, myStartPos);
}

bool rightSide::match() {
    GameObject& partner = *leftWala;
    if (!joinPair(object(), partner, *l, c))
        return false;
    AudioSource* success = columnSound(&object());
    if (!success)
        return false;
    success->play();
    ++isWin::count;
    if (!tintPair(object(), partner, cc))
        return false;
    auto* labels = partner.get<leftSide>();
    if (!labels)
        return false;
    return whitenLabels(labels->myText.get(), labels->rightText.get());
}

void rightSide::pressed() {
    press(object(), canDrawLine);
}

void rightSide::released() {
    if (release(object(), canDrawLine, l.get()))
        start(shakeMera());
}

Routine rightSide::shakeMera() {
    AudioSource* failure = columnSound(leftWala.get());
    if (!failure)
        co_return;
    failure->play();
    GameObject* mark = matchMark(object());
    if (!mark || mark->activeInScene())
        co_return;
    shakeMe = true;
    co_await wait(0.15f);
    shakeMe = false;
}

// [SECTION] isWin

void isWin::describe(Fields<isWin>& f) {
    f.field("winPanl", &isWin::winPanl).field("go", &isWin::go);
    // The shared count shows in state dumps with the rule.
    f.info().dumpExtra = [](const Component&, json& j) { j["count"] = isWin::count; };
}

void isWin::started() {
    go = false;
    count = 0;
}

void isWin::frame() {
    if (!winPanl)
        return;
    if (winPanl->activeInScene() || count < 5 || go)
        return;
    go = true;
    game().setInt(game().sceneName(), 1);
    start(showWinPanl());
}

// The five matches stay in sight three seconds in all before the panel: the last of them
// is the game's second of result (showOutcome's).
Routine isWin::showWinPanl() {
    co_await wait(3.0f - kResultSeconds);
    if (!winPanl)
        co_return;
    showOutcome(winPanl);
}

} // namespace quirk
