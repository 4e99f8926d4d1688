/*
 * Ends levels or removes objects in answer to contacts, overlaps and elapsed frames. The physics
 * callbacks compare a tag first, then either act at once or leave a flag or a coroutine to finish
 * the work later. Panels are shown through showOutcome, which has the last word on whether a win
 * or a loss may still appear. Object references are set from outside, and a rule whose references
 * are unset does nothing.
 */
#include "outcome/contact_rules.h"

#include "outcome/outcome.h"
#include "runtime/components.h"
#include "runtime/game.h"
#include "runtime/physics2d.h"

namespace quirk {

namespace {
const char* flagText(bool on) {
    return on ? "True" : "False";
}
} // namespace

// [SECTION] col

void col::contactBegan(const Contact2D& contact) {
    if (contact.tag != tagRa)
        return;
    // An unset first stops the rule just as a visible one does, so first must be assigned even
    // where nothing needs to block.
    if (!first || first->activeInScene())
        return;
    game().log("ko");
    if (!second)
        return;
    showOutcome(second);
}

void col::describe(Fields<col>& f) {
    f.field("first", &col::first).field("second", &col::second).field("tagRa", &col::tagRa);
}

// [SECTION] colStay

void colStay::started() {
    bt = 0;
    gogo = false;
    gogo1 = false;
}

void colStay::frame() {
    // bt moves only while gogo is set. The contact sets gogo, the next 100 frames take bt from 0
    // to 100, and the block below then clears gogo, so bt stays at 100 and cannot wrap.
    if (gogo)
        bt = uint8_t(bt + 1);
    if (bt >= 100) {
        gogo = false;
        gogo1 = true;
        game().log("am i here");
    }
}

void colStay::contactStayed(const Contact2D& contact) {
    if (contact.tag != tagRa)
        return;
    game().log("===" + std::to_string(bt));
    game().log(std::string("gogo1") + flagText(gogo));
    game().log(flagText(gogo1));
    game().log(flagText(gogo1));
    // Once the countdown has run out gogo must stay off, otherwise bt would start counting again.
    if (!gogo1)
        gogo = true;
    if (gogo1) {
        game().log("pro55blem");
        if (!first || first->activeInScene())
            return;
        if (!second)
            return;
        showOutcome(second);
    }
}

void colStay::describe(Fields<colStay>& f) {
    f.field("first", &colStay::first)
        .field("second", &colStay::second)
        .field("tagRa", &colStay::tagRa)
        .field("gogo", &colStay::gogo)
        .field("gogo1", &colStay::gogo1)
        .field("bt", &colStay::bt);
}

// [SECTION] delOnCol and delMi

void delOnCol::contactBegan(const Contact2D& contact) {
    if (contact.tag == tagRa)
        game().destroy(&gameObject());
}

void delOnCol::describe(Fields<delOnCol>& f) {
    f.field("tagRa", &delOnCol::tagRa);
}

void delMi::frame() {
    // The delay is handed to destroy, so no elapsed time is kept here.
    game().destroy(&gameObject(), float(seconds));
}

void delMi::describe(Fields<delMi>& f) {
    f.field("seconds", &delMi::seconds);
}

// [SECTION] PlayerMiddle

void PlayerMiddle::frame() {
    if (!g1 || !g2 || !g3 || !g4)
        return;
    const Vec3 a = g1->transform().position(), b = g2->transform().position();
    const Vec3 c = g3->transform().position(), d = g4->transform().position();
    // The mean of the four positions: x values of 0, 2, 4 and 6 give 3. If one of the four is
    // gone, the object stays where it was last put.
    transform().setPosition({(a.x + b.x + c.x + d.x) * 0.25f, (a.y + b.y + c.y + d.y) * 0.25f, 0.0f});
}

// Each overlap starts its own routine and neither cancels the other; the panels are compared only
// after the waits. A "Finish" at 0 s and a "Respawn" at 0.5 s end in a loss: the lose panel comes
// at 0.65 s, and the win routine finds it showing at 1 s.
void PlayerMiddle::overlapBegan(Collider2D& other) {
    if (other.object().compareTag("Finish"))
        start(showWinPanl());
    if (other.object().compareTag("Respawn"))
        start(showLosePanl());
}

Routine PlayerMiddle::showWinPanl() {
    co_await wait(1.0f);
    // Checked after the wait, because a loss may have come in the meantime. An unset losePanl also
    // prevents the win.
    if (!losePanl || losePanl->activeInScene())
        co_return;
    if (!winPanl)
        co_return;
    showOutcome(winPanl);
}

Routine PlayerMiddle::showLosePanl() {
    co_await wait(0.15f);
    if (!winPanl || winPanl->activeInScene())
        co_return;
    if (!losePanl)
        co_return;
    showOutcome(losePanl);
}

void PlayerMiddle::describe(Fields<PlayerMiddle>& f) {
    f.field("g1", &PlayerMiddle::g1)
        .field("g2", &PlayerMiddle::g2)
        .field("g3", &PlayerMiddle::g3)
        .field("g4", &PlayerMiddle::g4)
        .field("winPanl", &PlayerMiddle::winPanl)
        .field("losePanl", &PlayerMiddle::losePanl);
}

// [SECTION] timr

void timr::started() {
    fillAmount = 0;
}

void timr::frame() {
    // Steps of 0.0001 to 0.001 fill the bar in roughly 1000 to 10000 frames, so the duration
    // depends on the frame rate. The last step may carry the value slightly above 1, and that is
    // what ends the filling.
    if (fillAmount <= 1) {
        fillAmount += game().random().range(0.0001f, 0.001f);
    } else {
        if (!winPanl)
            return;
        // Reached again on each later frame; showOutcome does not start a second hold while the
        // win panel is on its way.
        showOutcome(winPanl);
    }
    auto* image = gameObject().get<Image>();
    if (!image)
        return;
    image->fillAmount = fillAmount;
}

void timr::describe(Fields<timr>& f) {
    f.field("fillAmount", &timr::fillAmount).field("winPanl", &timr::winPanl);
}

} // namespace quirk
