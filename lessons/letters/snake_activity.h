// snake_activity.h - the snake activity of the letter lesson: four sheets of practice strokes,
// traced one stroke after the other with the snake pen.
//
// Course: a sheet button (itemM1 .. itemM4) -> 500 ms later the sheet's start step (the sheet
// fades in on snakeLetter) -> its first stroke is armed (300 ms later on sheet 1, 1000 ms on the
// others) -> each traced stroke plays the sheet's clip, whose stop frame arms the next stroke ->
// after the last stroke the next arrow (sheets 1 to 3) leads back to the sheet buttons, or the
// end badge (sheet 4) offers nextBut7. No pen button: the pen is armed by the steps themselves.
// The named steps are registered from the sheet table; each kind of step is written once.
// Depends on: row_activity.h, stroke_tracing.h, letter_tables.h.
#pragma once

#include "lessons/letters/row_activity.h"
#include "lessons/letters/stroke_tracing.h"

namespace ll {

class Clip;

namespace letters {

class SnakeActivity final : public RowActivity {
public:
    SnakeActivity(MainClass& app, StrokeTracing& tracing);

    // funAY1 (guideStep, the activity's first step), stepone001 (openFirstButton), the start
    // steps, the arming steps, the arrow steps and stepone300.
    void registerOperations(OperationRegistry& ops);
    // A sheet button pressed in button mode (k = 1..4).
    void sheetPressed(Clip& button, int k);
    // The next arrow pressed in button mode, showing frame k (the sheet just finished).
    void nextArrowPressed(int k) { backToRow(k); }

    // The steps, for sheet k (1..4).
    void startSheet(int k);
    void armStroke(int k, int stroke);  // stroke: 0-based
    void sheetDone(int k);              // the arrow step of sheets 1..3
    void sheetsDone();                  // stepone300

private:
    StrokeTracing& m_tracing;
};

}  // namespace letters
}  // namespace ll
