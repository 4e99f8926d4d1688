/*
 * Counts physics events and turns the counts into progress, wins and losses. The two counter areas
 * only raise a number; result1 and tally poll those numbers in frame(), so the physics callbacks
 * know nothing of the level's rules. The coin counter, the bubble and the box keep their own
 * counts and act on them directly. Delayed steps run as coroutines, which look up or check their
 * objects again after the wait, and panels go through showOutcome.
 */
#include "outcome/counting_zones.h"

#include "effects/colours.h"
#include "outcome/outcome.h"
#include "runtime/components.h"
#include "runtime/game.h"
#include "runtime/physics2d.h"

namespace quirk {

// [SECTION] EntryCounter

void EntryCounter::started() {
    Count = 0;
}

void EntryCounter::overlapEnded(Collider2D&) {
    Count = uint8_t(Count + 1);
    game().log(std::to_string(Count) + gameObject().name());
}

void EntryCounter::describe(Fields<EntryCounter>& f) {
    f.field("Count", &EntryCounter::Count);
}

// [SECTION] ArrivalCounter

void ArrivalCounter::started() {
    Count = 0;
}

void ArrivalCounter::overlapBegan(Collider2D&) {
    Count = uint8_t(Count + 1);
}

void ArrivalCounter::describe(Fields<ArrivalCounter>& f) {
    f.field("Count", &ArrivalCounter::Count);
}

// [SECTION] result1

void result1::started() {
    waitingHelp = false;
}

void result1::frame() {
    // The areas are found by position, so the order of the children matters: child 0 triggers the
    // judgement and child 1 decides it.
    GameObject* zone = gameObject().child(0);
    if (!zone)
        return;
    auto* counter = zone->get<EntryCounter>();
    if (!counter)
        return;
    // The flag is set before the routine starts, so later frames, in which the count is still high
    // enough, do not start another. Count holds at most 255, so a larger maxCount is never
    // reached.
    if (int32_t(counter->Count) >= maxCount && !waitingHelp) {
        waitingHelp = true;
        start(showWinPanel());
    }
}

Routine result1::showWinPanel() {
    co_await wait(3.0f);
    GameObject* zone = gameObject().child(1);
    if (!zone)
        co_return;
    auto* counter = zone->get<EntryCounter>();
    if (!counter)
        co_return;
    // The count is read after the 3 seconds, so exits during the wait still matter. With minCount
    // at 2, two exits win and three lose.
    ObjectRef& panel = int32_t(counter->Count) > minCount ? losePanl : winPanl;
    if (!panel)
        co_return;
    showOutcome(panel);
}

void result1::describe(Fields<result1>& f) {
    f.field("winPanl", &result1::winPanl)
        .field("losePanl", &result1::losePanl)
        .field("maxCount", &result1::maxCount)
        .field("minCount", &result1::minCount)
        .field("waitingHelp", &result1::waitingHelp);
}

// [SECTION] tally

namespace {
// An unset area, or one without an ArrivalCounter, reads as 0, so a level may leave out either
// area.
int32_t countOf(const ObjectRef& area) {
    const ArrivalCounter* counter = area ? area->get<ArrivalCounter>() : nullptr;
    return counter ? int32_t(counter->Count) : 0;
}
} // namespace

void tally::started() {
    counted = 0;
}

void tally::frame() {
    // Handled before the rings, so when both areas get an arrival in the same frame the loss goes
    // first. After a win showOutcome refuses the panel, and the code below carries on.
    if (countOf(wakes) > 0 && losePanl)
        showOutcome(losePanl);
    if (losePanl && losePanl->activeInScene())
        return; // lost: nothing more is answered, nothing wins
    // The difference between the area's count and the counts already answered marks new arrivals.
    // Two in one frame are answered together, with a single showing of the mark.
    const int32_t now = countOf(rings);
    if (now <= counted)
        return;
    counted = now;
    if (lights)
        for (int32_t i = 0; i < counted && size_t(i) < lights->childCount(); ++i)
            if (Image* light = lights->child(size_t(i))->get<Image>())
                light->color = colours::white;
    start(showMark());
    // At least rather than equal, because the count can jump past the goal, for example from 2 to
    // 4 with a goal of 3.
    if (counted >= goal && winPanl)
        showOutcome(winPanl);
}

Routine tally::showMark() {
    if (!mark)
        co_return;
    mark->setActive(false); // a count during the last one's mark shows it (and sounds) again
    mark->setActive(true);
    co_await wait(markSeconds);
    // Checked again, since the mark may have gone during the wait.
    if (mark)
        mark->setActive(false);
}

void tally::describe(Fields<tally>& f) {
    f.field("winPanl", &tally::winPanl)
        .field("losePanl", &tally::losePanl)
        .field("rings", &tally::rings)
        .field("wakes", &tally::wakes)
        .field("mark", &tally::mark)
        .field("lights", &tally::lights)
        .field("goal", &tally::goal)
        .field("counted", &tally::counted)
        .field("markSeconds", &tally::markSeconds);
}

// [SECTION] coinsCollector

void coinsCollector::started() {
    counter = 0;
}

void coinsCollector::overlapBegan3D(Collider3D&) {
    // Tested before counting, so the total stays fixed once the win panel shows.
    if (!winPanl || winPanl->activeInScene())
        return;
    ++counter;
    if (!txt)
        return;
    // counter has already risen here, so a missing text loses the display but not the coin.
    // txtFinal is written only when txt is set too.
    txt->text = std::to_string(counter);
    if (!txtFinal)
        return;
    txtFinal->text = "Coins Collected : " + std::to_string(counter);
}

void coinsCollector::describe(Fields<coinsCollector>& f) {
    f.field("winPanl", &coinsCollector::winPanl)
        .field("txt", &coinsCollector::txt)
        .field("txtFinal", &coinsCollector::txtFinal)
        .field("counter", &coinsCollector::counter);
}

// [SECTION] bbl1

void bbl1::started() {
    scl = 0.3f;
    gogo = false;
}

void bbl1::pressed() {
    if (!coinCollector)
        return;
    // The fifth mark showing means that the progress is complete, and presses then have no effect.
    GameObject* last = coinCollector->child(4);
    if (!last || last->activeInScene())
        return;
    scl += 0.1f;
    transform().setLocalScale(Vec3(scl, scl, scl));
    // From 0.3 in steps of 0.1, the fifth press reaches 0.8. The press only sets the flag; frame()
    // carries out the pop.
    if (scl >= 0.8f)
        gogo = true;
}

void bbl1::frame() {
    if (!gogo)
        return;
    scl = 0.3f;
    if (!coinCollector)
        return;
    bool shown = false;
    // Finds the first of the four marks that is still hidden and shows that one only, so each pop
    // advances by one mark.
    for (size_t i = 0; i < 4 && !shown; ++i) {
        GameObject* mark = coinCollector->child(i);
        if (!mark)
            return;
        if (!mark->activeInScene()) {
            mark->setActive(true);
            shown = true;
        }
    }
    // The first four marks already show, so this pop goes to the fifth, and the bubble is removed
    // with it.
    if (!shown) {
        GameObject* last = coinCollector->child(4);
        if (!last)
            return;
        if (!last->activeInScene()) {
            last->setActive(true);
            game().destroy(&gameObject());
        }
    }
    // Brings the visible size back in line with scl, which was reset above, so that the next press
    // grows the bubble from 0.3 again.
    transform().setLocalScale(Vec3(0.3f, 0.3f, 0.3f));
    gogo = false;
    auto* sprite = gameObject().get<SpriteRenderer>();
    if (!sprite)
        return;
    sprite->color = colourOn(game().random());
}

void bbl1::describe(Fields<bbl1>& f) {
    f.field("coinCollector", &bbl1::coinCollector).field("scl", &bbl1::scl).field("gogo", &bbl1::gogo);
}

// [SECTION] deleteBox

void deleteBox::started() {
    count = 0;
    const float x = game().random().range(-8.0f, 8.0f);
    const float y = game().random().range(-11.0f, 25.0f);
    transform().setPosition({x, y, 0.0f});
}

void deleteBox::contactBegan(const Contact2D&) {
    // Several contacts can arrive before the object is gone; without this check each of them would
    // raise the shared count.
    if (removed_)
        return;
    removed_ = true;
    ++count;
    game().destroy(&gameObject());
}

void deleteBox::describe(Fields<deleteBox>& f) {
    // The shared count shows in state dumps with every box.
    f.info().dumpExtra = [](const Component&, json& j) { j["count"] = deleteBox::count; };
}

} // namespace quirk
