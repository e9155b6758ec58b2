// activity.cpp - the parts the two activities of the letter lesson share.
#include "lessons/letters/activity.h"

#include "lessons/letters/letter_tables.h"
#include "shell/main_class.h"

namespace ll::letters {

// Drives an activity built around a row of four buttons, with its piece names taken from a layout.
// guideComesIn starts the opening, and half a second later openFirstButton unlocks button 1; after
// that backToRow marks the finished button and unlocks its neighbour. A row button's frame is its
// state: 1 open, 2 locked, 3 done. The opening steps check both the page label and isOpen, so one
// that fires late changes nothing.
void addPageStep(OperationRegistry& ops, MainClass& app, const char* name, std::function<void()> step) {
    ops.add(name, [&app, step = std::move(step)] {
        if (app.stage().screenLabel() == kPage) step();
    });
}

// Stop k ends stroke k, so its step arms stroke k + 1: with 3 strokes, stops 0 and 1 arm strokes 1
// and 2, and stop 2 runs `ended`. Stroke 0 has to be armed elsewhere. `strokes` must be at least
// 1, or the last line would index before the array. Each step keeps its own copy of `arm`, as the
// steps outlive this call.
void addStopSteps(OperationRegistry& ops, MainClass& app, const StrokeStop* stops, int strokes,
                  const std::function<void(int stroke)>& arm, std::function<void()> ended) {
    for (int k = 0; k + 1 < strokes; ++k) addPageStep(ops, app, stops[k].step(), [arm, k] { arm(k + 1); });
    addPageStep(ops, app, stops[strokes - 1].step(), std::move(ended));
}

void Activity::registerOpeningSteps(OperationRegistry& ops) {
    addPageStep(ops, m_app, m_layout.guideStep, [this] { guideComesIn(); });
    addPageStep(ops, m_app, m_layout.firstButtonStep, [this] { openFirstButton(); });
}

bool Activity::isOpen() const {
    Clip* button = m_app.piece(m_layout.activityButton);
    return button && button->currentFrame() == 3;
}

Clip* Activity::piece(std::string_view name) const { return m_app.piece(std::string(kPanel) + "." + std::string(name)); }

Clip* Activity::rowButton(int k) const { return piece(m_layout.rowPrefix + std::to_string(k)); }

void Activity::after(double ms, std::function<void()> step) {
    // isOpen is asked when the timer fires, not when it is set, so closing the activity in between
    // drops the step.
    m_app.after(kPage, ms, [this, step = std::move(step)] {
        if (isOpen()) step();
    });
}

void Activity::zoomRowIn() {
    for (int k = 1; k <= 4; ++k)
        if (Clip* b = rowButton(k)) m_app.stage().motions().zoomIn(*b, 0.7);
}

void Activity::guideComesIn() {
    if (!isOpen()) return;
    m_app.cue("dressupsound");
    if (Clip* guide = piece(m_layout.guide)) {
        guide->setVisible(true);
        guide->setX(kGuideFigureEnterX);
        m_app.stage().motions().slide(*guide, SlideAxis::X, kGuideFigureX, 1);
    }
    after(500, [this] { openFirstButton(); });
}

void Activity::openFirstButton() {
    if (!isOpen()) return;
    if (Clip* panel = m_app.piece(kPanel)) panel->goToAndStop(m_layout.panelFrame);
    if (Clip* first = rowButton(1)) {
        first->goToAndStop(1);
        m_app.makeButton(first);
    }
    for (int k = 2; k <= 4; ++k)
        if (Clip* b = rowButton(k)) b->goToAndStop(2);
}

void Activity::rowButtonPressed(Clip& button, double ms, std::function<void()> next) {
    m_app.cue("panel2sound");
    // Input goes off before the zoom starts, so a second press during it cannot queue `next`
    // twice.
    button.setMouseEnabled(false);
    for (int k = 1; k <= 4; ++k)
        if (Clip* b = rowButton(k)) m_app.stage().motions().zoomOut(*b, 0.7);
    after(ms, std::move(next));
}

void Activity::showNextArrow(int frame) {
    if (!isOpen()) return;
    if (Clip* arrow = piece(m_layout.nextArrow)) {
        m_app.stage().motions().zoomIn(*arrow, 1);
        // The frame also records which part has finished: LetterLesson reads it back from the
        // pressed arrow to know where to go on.
        arrow->goToAndStop(frame);
    }
}

void Activity::backToRow(int finished) {
    MotionSystem& motions = m_app.stage().motions();
    m_app.cue("panel2sound");
    if (Clip* arrow = piece(m_layout.nextArrow)) arrow->setVisible(false);
    if (Clip* shown = piece(m_layout.shown)) motions.fadeOut(*shown, m_layout.fadeSeconds);
    for (int k = 1; k <= 4; ++k)
        if (Clip* b = rowButton(k)) b->setVisible(true);
    if (Clip* done = rowButton(finished)) done->goToAndStop(3);
    // With `finished` in 1..3 this stays inside the row: after part 2, button 2 shows frame 3 and
    // button 3 becomes the open one.
    if (Clip* next = rowButton(finished + 1)) {
        next->goToAndStop(1);
        m_app.makeButton(next);
    }
    zoomRowIn();
}

void Activity::showEndBadge() {
    if (!isOpen()) return;
    m_app.cue("bubblesound");
    if (Clip* badge = piece(m_layout.badge)) {
        badge->goToAndStop(2);
        m_app.stage().motions().zoomIn(*badge, 0.7);
    }
}

void Activity::guideLeaves() {
    if (Clip* guide = piece(m_layout.guide)) m_app.stage().motions().slide(*guide, SlideAxis::X, kGuideFigureAwayX, 1);
}

}  // namespace ll::letters
