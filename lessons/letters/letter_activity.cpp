// letter_activity.cpp - the letter activity.
#include "lessons/letters/letter_activity.h"

#include "lessons/letters/letter_tables.h"
#include "shell/main_class.h"

namespace ll::letters {

namespace {
constexpr ActivityLayout kLetterLayout{
    "things8", 3, "Modelk1", "drmMs1", "drmMS21", "itemS", "letterMc", 0.7, "nextarrow1", "funAM",
};
constexpr double kNextLetterDelayMs = 200;
}  // namespace

LetterActivity::LetterActivity(MainClass& app, StrokeTracing& tracing)
    : m_app(app), m_tracing(tracing), m_activity(app, kLetterLayout) {}

void LetterActivity::registerOperations(OperationRegistry& ops) {
    addPageStep(ops, m_app, "funAY2", [this] { start(); });
    addPageStep(ops, m_app, "funAM", [this] { m_activity.openFirstButton(); });
    for (int n = 1; n <= int(kLetters.size()); ++n) {
        const LetterRow& row = kLetters[size_t(n - 1)];
        addPageStep(ops, m_app, row.showStep, [this, n] { show(n); });
        // A letter's stops arm its next strokes one by one; the last one ends the letter.
        for (int k = 0; k + 1 < row.strokes; ++k)
            addPageStep(ops, m_app, row.stops[k].step(), [this, n, k] { armStroke(n, k + 1); });
        const char* last = row.stops[row.strokes - 1].step();
        if (n < int(kLetters.size())) addPageStep(ops, m_app, last, [this, n] { letterDone(n); });
        else addPageStep(ops, m_app, last, [this] { lettersDone(); });
    }
}

void LetterActivity::groupPressed(Clip& button, int k) {
    const LetterGroup& group = kGroups[size_t(k - 1)];
    if (k > 1)
        if (Clip* letters = m_activity.piece("letterMc")) letters->goToAndStop(group.first);
    m_activity.rowButtonPressed(button, group.showDelayMs, [this, n = group.first] { show(n); });
}

void LetterActivity::show(int n) {
    if (!m_activity.isOpen()) return;
    Clip* panel = m_app.piece(kPanel);
    if (n == 1 && (!panel || panel->currentFrame() != 3)) return;
    MotionSystem& motions = m_app.stage().motions();
    m_app.cue("effectsound");
    if (Clip* letters = m_activity.piece("letterMc")) {
        letters->goToAndStop(n);
        motions.fadeIn(*letters, 0.7);
    }
    if (Clip* pen = m_activity.piece("iconMc2")) {
        if (n == 1) pen->setX(kPenButtonEnterX);
        pen->goToAndStop(n == 1 ? 1 : n + 1);
        motions.slide(*pen, SlideAxis::X, kPenButtonX, 1);
        m_app.makeButton(pen);
    }
}

void LetterActivity::penPressed(Clip& button) {
    const int n = button.currentFrame() == 1 ? 1 : button.currentFrame() - 1;
    m_app.cue("clicksound");
    button.setButtonMode(false);
    button.goToAndStop(2);
    m_tracing.armLetterPen(n, kLetters[size_t(n - 1)].guides[0]);
    m_app.stage().motions().slide(button, SlideAxis::X, kPenButtonAsideX, 1);
}

void LetterActivity::armStroke(int n, int k) {
    if (!m_activity.isOpen()) return;
    m_tracing.armLetterPen(n, kLetters[size_t(n - 1)].guides[k]);
}

void LetterActivity::letterDone(int n) { m_activity.showNextArrow(n); }

void LetterActivity::nextArrowPressed(int n) {
    const LetterGroup& group = kGroups[size_t(groupOf(n))];
    if (n < group.last) {
        m_app.cue("clicksound");
        if (Clip* arrow = m_activity.piece("nextarrow1")) arrow->setVisible(false);
        if (Clip* letters = m_activity.piece("letterMc")) {
            m_app.stage().motions().fadeOut(*letters, 0.7);
            letters->goToAndStop(n + 1);
        }
        // The show step's fade-in takes the place of the fade-out, which is still running.
        m_activity.after(kNextLetterDelayMs, [this, n] { show(n + 1); });
        return;
    }
    if (n == kGroups[0].last)
        if (Clip* skip = m_activity.piece("skipbtn")) {
            skip->setVisible(true);
            skip->setX(kSkipX);
        }
    m_activity.backToRow(groupOf(n) + 1);
}

void LetterActivity::lettersDone() {
    if (!m_activity.isOpen()) return;
    if (Clip* bubble = m_activity.piece("drmMs1")) bubble->setVisible(false);
    m_activity.showEndBadge();
}

}  // namespace ll::letters
