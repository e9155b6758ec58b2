// letter_tables.h - the numbers of the letter lesson as data: the 26 letters with their strokes'
// guide frames, sound frames and stop frames, the four letter groups, the four snake sheets, and
// the places of the pieces the lesson moves.
//
// The art is generated from the same table (tools/art/letters/letter_table.py); the art contract
// test checks every label, cue frame and stop of the generated clips against this one. The steps
// that the stop frames call are registered from here: a letter's or a sheet's stops call, in
// order, the arming step of each next stroke, then its arrow step (the end step for Z and for
// the fourth sheet).
// Depends on: nothing.
#pragma once

#include <array>
#include <string>

namespace ll::letters {

// Where a clip stops after a stroke, and what it calls there, in the art's order.
struct StrokeStop {
    int frame;
    const char* calls[2];  // a step, with "correctsound" before or after it on a letter's or sheet's last stop

    // The call that is the lesson's own step (not the sound cue).
    const char* step() const;
};

struct LetterRow {
    char letter;              // 'A'
    int strokes;              // 1..4
    int guides[4];            // frames of dragarr4, in tracing order
    int mix[4];               // clip frames that call mixsound
    StrokeStop stops[4];
    const char* showStep;     // funAY3 for A, funNa3 .. funNa65
};
extern const std::array<LetterRow, 26> kLetters;

struct LetterGroup {
    const char* button;       // itemS1 .. itemS4
    int first, last;          // letter numbers, 1-based
    double showDelayMs;       // from the button's press to its first letter's show step
};
extern const std::array<LetterGroup, 4> kGroups;

struct SheetRow {
    const char* button;        // itemM1 .. itemM4
    const char* startStep;     // stepone01, stepone8, stepone23, stepone31: 500 ms after the button
    const char* firstArmStep;  // arms the sheet's first stroke, this long after the start step:
    double firstArmDelayMs;
    int strokes;               // 6 or 7
    int firstGuide;            // the strokes use consecutive guide frames from here
    int cut[7];                // clip frames that call cutsound
    StrokeStop stops[7];
};
extern const std::array<SheetRow, 4> kSheets;

// -- derived from the tables ---------------------------------------------------------------------

// The instance name of letter n's clip on letterMc's frame n ("a1" .. "z1"); n is 1..26.
std::string letterClipName(int n);
// Where a letter's k-th stroke (0-based) plays its clip from: a label, or frame 2 when the label
// is empty (A's first stroke; A names its second and third strokes "a1" and "a2", every other
// letter its k-th "a<k+1>").
std::string letterStrokeLabel(int n, int k);
// The label a sheet's k-th stroke (0-based) plays its clip from: "start1" .. "start7".
std::string sheetStrokeLabel(int k);
// The group of letter n (0..3).
int groupOf(int n);

// What a guide frame of dragarr4 traces: a letter's stroke or a sheet's; item is the letter
// number (1..26) or the sheet number (1..4), stroke 0-based.
struct StrokeRef {
    enum class Kind { None, Letter, Sheet };
    Kind kind = Kind::None;
    int item = 0;
    int stroke = 0;
};
StrokeRef strokeOfGuideFrame(int guideFrame);

// -- places (the panel's units; the art puts the pieces there, the contract test checks it) ------

constexpr float kPenButtonX = 375;      // iconMc2 at rest
constexpr float kPenButtonEnterX = 1400;  // where A's show step puts it before it slides in
constexpr float kPenButtonAsideX = 1200;  // where it slides to when the pen is taken
constexpr float kPenButtonParkX = 1500;   // off the screen, by the panel's frame 3
constexpr float kSkipX = -41;            // skipbtn once shown
constexpr float kSkipParkX = 1800;       // off the screen while hidden
constexpr float kGuideFigureX = -415;    // Modelk and Modelk1 at rest
constexpr float kGuideFigureEnterX = -900;  // where they come in from
constexpr float kGuideFigureAwayX = -1500;  // where they go when the activity closes
constexpr float kPenParkX = 2800;        // the idle drag cursor after a stroke

}  // namespace ll::letters
