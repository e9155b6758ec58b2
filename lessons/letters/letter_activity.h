// letter_activity.h - the letter activity of the letter lesson: the 26 letters in four groups,
// each letter traced stroke by stroke with the letter pen.
//
// Course: a group button (itemS1 .. itemS4) -> the show step of the group's first letter (the
// letter fades in, the pen button iconMc2 slides in) -> the pen button hands over the pen and
// arms the letter's first stroke -> each traced stroke plays the letter's clip, whose stop frame
// arms the next stroke (the arming steps funN1 ..), and after the last stroke shows the next
// arrow nextarrow1 (the arrow steps) -> the next arrow leads to the next letter, or at the end of
// a group back to the group buttons -> after Z the end badge (funN68). From the end of the first
// group on, the skip button skipbtn closes the activity too.
// The named steps are registered from the letter table; each kind of step is written once.
// Depends on: row_activity.h, stroke_tracing.h, letter_tables.h.
#pragma once

#include "lessons/letters/row_activity.h"
#include "lessons/letters/stroke_tracing.h"

namespace ll {

class Clip;

namespace letters {

class LetterActivity final : public RowActivity {
public:
    LetterActivity(MainClass& app, StrokeTracing& tracing);

    // funAY2 (guideStep, the activity's first step), funAM (openFirstButton), the show steps
    // funAY3 and funNa3 .., the arming steps, the arrow steps and funN68.
    void registerOperations(OperationRegistry& ops);
    // A group button pressed in button mode (k = 1..4).
    void groupPressed(Clip& button, int k);
    // The pen button pressed in button mode, showing frame 1 or 3..27.
    void penPressed(Clip& button);
    // The next arrow pressed in button mode, showing frame n (the letter just finished).
    void nextArrowPressed(int n);

    // The steps, for letter n (1..26).
    void show(int n);
    void armStroke(int n, int k);  // k: the stroke, 0-based
    void letterDone(int n);        // the arrow step of letters 1..25
    void lettersDone();            // funN68, after Z

private:
    // The pen button, once it shows the next letter.
    ExpectedMove ownMove() const override { return ExpectedMove::tap(piece("iconMc2")); }

    StrokeTracing& m_tracing;
};

}  // namespace letters
}  // namespace ll
