// counting_activity.cpp - the counting activity.
#include "lessons/counting/counting_activity.h"

#include "lessons/counting/counting_tables.h"
#include "shell/main_class.h"

namespace ll::counting {

namespace {
const ActivityLayout kCountingLayout = activityLayout(kPage, 0);
constexpr double kFirstPromptMs = 600;
constexpr double kPauseMs = 1000;         // after an accepted item
constexpr double kFirstNumberMs = 1800;   // from number 1 to number 2
constexpr double kCheerMs = 1800, kCheerEndMs = 500;
}  // namespace

CountingActivity::CountingActivity(MainClass& app, std::function<void()> stopDrag)
    : Activity(app, kCountingLayout), m_stopDrag(std::move(stopDrag)), m_figures(app, "Modd", "Modd1", kCountFigureX) {}

void CountingActivity::registerOperations(OperationRegistry& ops) {
    auto add = [&](const std::string& name, std::function<void()> step) { addStep(ops, name, std::move(step)); };
    add("funA1", [this] { funA1(); });
    add("funA1s", [this] { funA1s(); });
    // The loop variables are captured by value, so each registered step keeps its own numbers. For
    // n = 5 the names are funA12 and funA13 for placing and bringing back, funA14 to funA17 for
    // the next items, and funA18 for the first cheer stage.
    for (int n = 1; n <= kNumbers; ++n) {
        for (int k = 1; k < n; ++k) add(nextItemStep(n, k), [this, n, k] { nextItem(n, k); });
        // Numbers 1 and 10 get one stage because cheerStep asserts that stages 2 and 3 are asked
        // for only with n from 2 to 9.
        const int stages = n == 1 || n == kNumbers ? 1 : 3;
        for (int stage = 1; stage <= stages; ++stage) add(cheerStep(n, stage), [this, n, stage] { afterNumber(n, stage); });
        if (n >= 5) {
            add(markPlacedStep(n), [this, n] { markPlaced(n); });
            add(bringBackStep(n), [this, n] { bringBack(n); });
        }
    }
}

void CountingActivity::panelArrives(Clip& panel) const {
    m_figures.park(panel);
    if (Clip* well = panel.child("wellpanel")) {
        well->setY(kWellParkY);
        // Parked, it takes no input: while the panel zooms in, its next button passes under the
        // finger that opened the activity and would answer its hover.
        well->setMouseEnabled(false);
        well->setMouseChildren(false);
    }
}

// -- start --------------------------------------------------------------------------------------

void CountingActivity::funA1() {
    m_app.cue("dressupsound");
    m_figures.comeIn();
    after(kFirstPromptMs, [this] { funA1s(); });
}

void CountingActivity::funA1s() {
    m_app.cue("cutsound");
    m_app.voice().prompt(voiceId(VoiceFamily::CountPrompt, 1));
    ask(promptFrame(1, 1));
    m_app.makeButton(piece(itemName(1)));
}

void CountingActivity::ask(int frame) {
    if (Clip* prompt = piece("drmMc")) {
        prompt->goToAndStop(frame);
        m_app.stage().motions().zoomIn(*prompt, 0.7);
    }
}

// -- carrying -----------------------------------------------------------------------------------

void CountingActivity::pickUp(Clip& item, int i) {
    const int n = numberOfItem(i);
    m_app.cue("clicksound");
    // The cursor records only the number, not the item: Num5 belongs to number 3 and gives cursor
    // frame 16. The item is found again by being hidden with its mouse input still on, so hiding
    // it must not also turn the input off.
    m_app.cursor().carry(itemCursorFrame(n));
    item.setVisible(false);
    if (Clip* highlight = piece("rndMcc")) highlight->goToAndStop(highlightFrame(n));
}

int CountingActivity::acceptedAs(int n) const {
    Clip* target = piece(targetName(n));
    Clip* hit = target ? target->child("hit") : nullptr;
    if (!hit || !m_app.cursor().over(*hit)) return 0;
    // Number 1's target has no labels: its one item lands from frame 2.
    if (n == 1) return 1;
    Clip* prompt = piece("drmMc");
    const int frame = prompt ? prompt->currentFrame() : 0;
    // Frame 1, set during the pause after an item, and the cheer's frame 57 lie outside the range
    // of every number from 2 to 10, so a drop is refused then. Number 3 accepts on frames 5 to 7.
    if (frame < promptFrame(n, 1) || frame > promptFrame(n, n)) return 0;
    // Resting on "bk" (a landing carries "ak" until the target stops on its next resting frame;
    // the full target's last frame has no label of its own).
    const int k = restLabelNumber(target->currentLabel());
    // A label that is not a resting one gives k = 0, which drop takes as a refusal. Label b2 on
    // target 3 gives 2, so the item lands as the second.
    return k <= n ? k : 0;
}

// The overlap has to be tested before accept or refuse ends the drag, because ending it parks the
// cursor away from the target.
void CountingActivity::drop(int n) {
    if (int k = acceptedAs(n)) accept(n, k);
    else refuse(n);
}

void CountingActivity::accept(int n, int k) {
    MotionSystem& motions = m_app.stage().motions();
    m_app.cue("effectsound");
    m_stopDrag();
    if (Clip* highlight = piece("rndMcc")) highlight->goToAndStop(1);
    markPlaced(n);
    setWaitingButtons(n, false);
    Clip* target = piece(targetName(n));
    Clip* prompt = piece("drmMc");
    if (n == 1) {
        if (target) target->playFrom(2);
        if (prompt) motions.zoomOut(*prompt, 0.7);
    } else {
        if (target) target->playFrom(landingLabel(k));
        if (prompt) prompt->goToAndStop(1);
    }
    m_app.cue("correctsound");
    // Counted aloud as it lands, and the total once the target is full.
    m_app.voice().say(voiceId(VoiceFamily::Number, k));
    if (k == n) m_app.voice().say(voiceId(VoiceFamily::CountTotal, n));
    if (Clip* count = piece("drmMc1")) {
        count->goToAndStop(countFrame(k));
        motions.zoomIn(*count, 0.7);
    }
    if (k == n) m_app.counted(Measure::NumbersCounted);
    if (k < n) after(kPauseMs, [this, n, k] { nextItem(n, k); });
    else after(n == 1 ? kFirstNumberMs : kPauseMs, [this, n] { afterNumber(n); });
}

void CountingActivity::refuse(int n) {
    m_app.cue("wrongsound");
    m_stopDrag();
    if (Clip* highlight = piece("rndMcc")) highlight->goToAndStop(1);
    bringBack(n);
    m_app.lessons().hand().wrongTry();
}

ExpectedMove CountingActivity::expectedMove() const {
    const Clip* prompt = piece("drmMc");
    if (!prompt || !prompt->visible()) return {};
    for (int n = 1; n <= kNumbers; ++n) {
        if (prompt->currentFrame() < promptFrame(n, 1) || prompt->currentFrame() > promptFrame(n, n)) continue;
        Clip* target = piece(targetName(n) + ".hit");
        if (Clip* drag = m_app.cursor().clip(); drag && drag->currentFrame() == itemCursorFrame(n))
            return ExpectedMove::drag(drag, target);
        for (int i = firstItem(n); i <= lastItem(n); ++i)
            if (Clip* item = piece(itemName(i)); item && item->visible() && pressable(item))
                return ExpectedMove::drag(item, target, itemCursorFrame(n));
        return {};
    }
    return {};
}

// Items placed earlier also pass the hidden test, but switching their input off again changes
// nothing.
void CountingActivity::markPlaced(int n) {
    for (int i = firstItem(n); i <= lastItem(n); ++i)
        if (Clip* item = piece(itemName(i)); item && !item->visible()) item->setMouseEnabled(false);
}

// Shows the first hidden item whose input is still on and stops there, which relies on one item
// being carried at a time. With nothing carried it does nothing.
void CountingActivity::bringBack(int n) {
    for (int i = firstItem(n); i <= lastItem(n); ++i)
        if (Clip* item = piece(itemName(i)); item && !item->visible() && item->mouseEnabled()) {
            item->setVisible(true);
            return;
        }
}

// Changes button mode and leaves mouse input alone. If the input were switched off instead, the
// next call would skip these items and they would not become buttons again.
void CountingActivity::setWaitingButtons(int n, bool buttons) {
    for (int i = firstItem(n); i <= lastItem(n); ++i) {
        Clip* item = piece(itemName(i));
        if (!item || !item->visible() || !item->mouseEnabled()) continue;
        if (buttons) m_app.makeButton(item);
        else item->setButtonMode(false);
    }
}

// -- the steps after an item ----------------------------------------------------------------------

void CountingActivity::nextItem(int n, int k) {
    m_app.cue("cutsound");
    if (Clip* count = piece("drmMc1")) m_app.stage().motions().zoomOut(*count, 0.7);
    ask(promptFrame(n, k + 1));
    setWaitingButtons(n, true);
}

void CountingActivity::afterNumber(int n, int stage) {
    MotionSystem& motions = m_app.stage().motions();
    Clip* prompt = piece("drmMc");
    Clip* count = piece("drmMc1");
    if (n == kNumbers) {
        m_app.cue("bubblesound");
        m_app.voice().say(voiceId(Praise::WellDone));
        if (count) count->goToAndStop(1);
        if (Clip* done = piece("strd")) done->goToAndStop(2);
        if (Clip* well = piece("wellpanel")) {
            well->setMouseEnabled(true);
            well->setMouseChildren(true);
            motions.slide(*well, SlideAxis::Y, kWellUpY, 1);
            motions.photo(*well, 1.2);
        }
        return;
    }
    // Number 1 leads to number 2 at once; the others through their cheer.
    if (n == 1) stage = 3;
    if (stage == 1) {
        m_app.cue("bubblesound");
        m_app.voice().say(voiceId(Praise::Super));
        if (count) motions.zoomOut(*count, 0.7);
        if (Clip* kid = m_figures.figure(0)) kid->goToAndStop(2);
        ask(kPromptCheer);
        after(kCheerMs, [this, n] { afterNumber(n, 2); });
    } else if (stage == 2) {
        if (Clip* kid = m_figures.figure(0)) kid->goToAndStop(1);
        if (prompt) motions.zoomOut(*prompt, 0.7);
        after(kCheerEndMs, [this, n] { afterNumber(n, 3); });
    } else {
        m_app.cue("cutsound");
        m_app.voice().prompt(voiceId(VoiceFamily::CountPrompt, n + 1));
        if (n == 1 && count) motions.zoomOut(*count, 0.7);
        ask(promptFrame(n + 1, 1));
        for (int i = firstItem(n + 1); i <= lastItem(n + 1); ++i) m_app.makeButton(piece(itemName(i)));
    }
}

}  // namespace ll::counting
