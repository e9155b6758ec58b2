// row_activity.cpp - the parts the two activities of the letter lesson share.
#include "lessons/letters/row_activity.h"

#include "lessons/letters/letter_tables.h"
#include "shell/main_class.h"

namespace ll::letters {

// Drives a row of four buttons by their frames: 1 is open, 2 locked and 3 done. The opening step
// unlocks the first button, a press hides the row and starts its part after a delay, and backToRow
// marks that part done and unlocks the next. Pieces are looked up by name at each use, and a
// missing one is skipped.
void addPageStep(OperationRegistry& ops, MainClass& app, const char* name, std::function<void()> step) {
    app.addScreenStep(ops, kPage, name, std::move(step));
}

void addStopSteps(OperationRegistry& ops, MainClass& app, const StrokeStop* stops, int strokes,
                  const std::function<void(int stroke)>& arm, std::function<void()> ended) {
    // With 3 strokes, stops 0 and 1 arm strokes 1 and 2, and stop 2 runs `ended`. Each step keeps
    // its own copy of `arm`, because it runs long after this call has returned.
    for (int k = 0; k + 1 < strokes; ++k) addPageStep(ops, app, stops[k].step(), [arm, k] { arm(k + 1); });
    // `strokes` must be at least 1, since the last stop is read without a check.
    addPageStep(ops, app, stops[strokes - 1].step(), std::move(ended));
}

void RowActivity::registerOpeningSteps(OperationRegistry& ops) {
    addPageStep(ops, m_app, m_row.guideStep, [this] { guideStep(); });
    addPageStep(ops, m_app, m_row.firstButtonStep, [this] { openFirstButton(); });
}

Clip* RowActivity::rowButton(int k) const { return piece(m_row.rowPrefix + std::to_string(k)); }

void RowActivity::zoomRowIn() {
    for (int k = 1; k <= 4; ++k)
        if (Clip* b = rowButton(k)) m_app.stage().motions().zoomIn(*b, 0.7);
}

void RowActivity::guideStep() {
    if (!isOpen()) return;
    if (Clip* guide = piece(layout().guide)) guide->setX(kGuideFigureEnterX);
    guideComesIn("dressupsound");
    after(500, [this] { openFirstButton(); });
}

void RowActivity::openFirstButton() {
    if (!isOpen()) return;
    if (Clip* panel = m_app.piece(kPanel)) panel->goToAndStop(layout().panelFrame);
    if (Clip* first = rowButton(1)) {
        first->goToAndStop(1);
        m_app.makeButton(first);
    }
    for (int k = 2; k <= 4; ++k)
        if (Clip* b = rowButton(k)) b->goToAndStop(2);
}

ExpectedMove RowActivity::expectedMove() const {
    if (const Clip* bubble = piece(m_row.bubble); bubble && bubble->currentFrame() == 2) return {};
    // The page's pens are its only carried things: with one in hand the stroke is to be traced.
    if (m_app.cursor().carrying()) return ExpectedMove::trace(m_app.piece("dragarr4"));
    if (ExpectedMove own = ownMove()) return own;
    if (ExpectedMove next = ExpectedMove::tap(piece(m_row.nextArrow))) return next;
    for (int k = 1; k <= 4; ++k)
        if (ExpectedMove open = ExpectedMove::tap(rowButton(k))) return open;
    return {};
}

void RowActivity::rowButtonPressed(Clip& button, double ms, std::function<void()> next) {
    m_app.cue("panel2sound");
    // Input goes off before the zoom and the wait, so a second press cannot queue `next` twice.
    button.setMouseEnabled(false);
    for (int k = 1; k <= 4; ++k)
        if (Clip* b = rowButton(k)) m_app.stage().motions().zoomOut(*b, 0.7);
    after(ms, std::move(next));
}

void RowActivity::showNextArrow(int frame) {
    if (!isOpen()) return;
    if (Clip* arrow = piece(m_row.nextArrow)) {
        m_app.stage().motions().zoomIn(*arrow, 1);
        arrow->goToAndStop(frame);
    }
}

void RowActivity::backToRow(int finished) {
    MotionSystem& motions = m_app.stage().motions();
    m_app.cue("panel2sound");
    if (Clip* arrow = piece(m_row.nextArrow)) arrow->setVisible(false);
    if (Clip* shown = piece(m_row.shown)) motions.fadeOut(*shown, m_row.fadeSeconds);
    for (int k = 1; k <= 4; ++k)
        if (Clip* b = rowButton(k)) b->setVisible(true);
    if (Clip* done = rowButton(finished)) done->goToAndStop(3);
    // After part 2, button 2 shows frame 3, button 3 opens on frame 1, and button 4 keeps the
    // locked frame from the opening.
    if (Clip* next = rowButton(finished + 1)) {
        next->goToAndStop(1);
        m_app.makeButton(next);
    }
    zoomRowIn();
}

}  // namespace ll::letters
