// stroke_tracing.h - the pens of the letter lesson and what a traced stroke does.
//
// Both activities are made of single strokes, each shown by a frame of the trace guide
// `dragarr4` and traced with the frame's arrow-trace recogniser (progress `starthit4`, pen-down
// flag `drawing4`, tracing frames 25 and 54 of the drag cursor `dragMc`):
//  - the letter pen is the drag cursor's frame 54, its child `dr1` showing the letter; arming it
//    hides the system pointer;
//  - the snake pen is the plain tracing frame 25; arming it leaves the system pointer shown.
// When a stroke is traced: `rollsound`; its animation plays (the letter's clip, or the sheet's
// `clip`, from the stroke's label); the pen is released (`StopDragMc3`: idle, parked at x 2800);
// the guide goes back to frame 1 and the recogniser's fields are cleared; the reward step of the
// activity counts the stroke. Every third stroke of an activity (counted across letters, or
// across sheets) shows the guide figure's reward pose and bubble for 2700 ms.
// Depends on: shell/arrow_trace.h, shell/drag_cursor.h, shell/lesson_frame.h, letter_tables.h.
#pragma once

#include "engine/art/operations.h"
#include "shell/arrow_trace.h"
#include "shell/lesson_frame.h"

namespace ll {

class MainClass;

namespace letters {

class StrokeTracing {
public:
    StrokeTracing(MainClass& app, LessonFrame& frame);

    // StopDragMc3 and the four reward steps countBFunc .. countBFunc3.
    void registerOperations(OperationRegistry& ops);
    // The page's entry: both reward counters back to 0.
    void resetCounters() { countB = countB1 = 0; }

    // Arms the letter pen for letter n (1..26) on guide frame `guideFrame`.
    void armLetterPen(int n, int guideFrame);
    // Arms the snake pen on guide frame `guideFrame`.
    void armSnakePen(int guideFrame);
    // StopDragMc3: the drag cursor goes idle (frame 1, not following) and is parked at x 2800;
    // the system pointer is shown.
    void StopDragMc3();
    // Puts the pen away while a stroke is armed (an activity closed under it): the pen is
    // released and the guide and the recogniser are as after a traced stroke, so nothing can
    // be traced on a closed panel.
    void putPenAway();

    // The recogniser, for the page's three handlers: the pen-down test of a press, a release, a
    // move (which runs the completion action when a stroke is traced).
    void press() { m_trace.press(); }
    void release() { m_trace.release(); }
    void move();

    // Strokes traced since the last reward: snake (countB) and letters (countB1), 0..2 between strokes.
    int countB = 0;
    int countB1 = 0;

private:
    // What a traced stroke does, for the guide frame it was traced on.
    void complete(int guideFrame);
    // countBFunc / countBFunc2: one more stroke; every third, the reward. `snake` picks the
    // activity's counter, figure and bubble.
    void countStroke(bool snake);
    // countBFunc1 / countBFunc3: the figure and the bubble back on frame 1.
    void endReward(bool snake);

    MainClass& m_app;
    ArrowTrace m_trace;
};

}  // namespace letters
}  // namespace ll
