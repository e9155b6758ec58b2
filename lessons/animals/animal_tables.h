// animal_tables.h - the numbers of the animals and find-the-place lesson ("page3") as data: the
// four turns of the animal game (their tray frames, drag cursor frames, the stop frames and
// callbacks of their animation clips), what each traced arrow does, the page-turn moves of the
// page viewer, and the places of the pieces the lesson moves.
//
// The art is generated from the same table (tools/art/animals/animal_table.py); the art contract
// test checks every label, cue frame and stop of the generated clips against this one.
// Depends on: nothing.
#pragma once

#include <array>
#include <string>

namespace ll::animals {

constexpr const char* kPage = "page3";
constexpr const char* kPanel = "panelMc3";
constexpr int kTurns = 4;
constexpr int kPieces = 18;

// -- the animal game ------------------------------------------------------------------------------

// One turn: its animal, where its animation clip stops after each of its seven stretches, and the
// steps that name the turn.
struct TurnRow {
    const char* animal;
    int stops[7];
    const char* trayStep;     // stretch 6's callback: offers the last item (funM8, funM88, ...)
    const char* endStep;      // stretch 7's callback: ends the turn (funM9 .. funM12)
    const char* messageStep;  // after the message that follows stretch 3 (funMs55 .. funMs58)
    int firstTray;            // the tray frame of the turn's first piece, the animal: 1, 12, 13, 14
    int firstCursor;          // the drag cursor frame carrying it: 44, 57, 58, 59
};
extern const std::array<TurnRow, kTurns> kTurnRows;

// Turn 1's other clip stops a little differently; the art holds only the first.
extern const std::array<int, 7> kTurn1SecondStops;

// The callbacks of stretches 1 .. 5, the same in every turn.
extern const std::array<const char*, 5> kPartCalls;

// The cues every animation clip plays, by frame.
struct AnimationCue {
    int frame;
    const char* cue;
};
extern const std::array<AnimationCue, 8> kAnimationCues;

// What a traced arrow does, by the trace guide's frame: the stretch of the animation it starts
// and whether the tool is put away.
struct ArrowRow {
    int guideFrame;
    int stretch;   // 1 .. 7
    bool putAway;  // false: the tool stays on the cursor
};
extern const std::array<ArrowRow, 5> kArrows;
const ArrowRow* arrowOfGuideFrame(int guideFrame);

// A numbered name of the lesson's families: `stem` followed by n ("bb", 3 -> "bb3").
std::string numbered(const char* stem, int n);

// Where stretch k (1 .. 7) plays from: "" for stretch 1 (frame 2), else the label "a<k-1>".
std::string stretchLabel(int stretch);

constexpr int kPenCursor = 25;   // the plain tracing frame
constexpr int kToolCursor = 45;  // the second tool, a tracing frame too
constexpr int kToolTray = 3;
constexpr int kUsedTray = 2;
constexpr int thirdTray(int turn) { return 3 + turn; }
constexpr int thirdCursor(int turn) { return 45 + turn; }
constexpr int lastTray(int turn) { return 7 + turn; }
constexpr int lastCursor(int turn) { return 49 + turn; }
constexpr int lastTarget(int turn) { return 2 + turn; }  // roundMc's frame waiting for the last item
constexpr int kThirdTarget = 2;
constexpr int kGuideFrames = 6;

// The turn (1 .. 4) whose first piece the cursor frame shows, or 0.
int turnOfFirstCursor(int cursorFrame);

// -- the find-the-place game ----------------------------------------------------------------------

constexpr int pageOf(int piece) { return (piece + 2) / 3; }  // 1 .. 6
constexpr int pieceCursor(int piece) { return 25 + piece; }
constexpr int kViewerPages = 6;
constexpr int kBoxFrames = 7;  // 7 goes on to page 1
constexpr float kHomeX = 36, kHomeY = -9;

// A page turn: the button, where the shown box A goes, where the other box B starts, which
// page B shows (+1 the page after A's, -1 the one before) and where it goes.
struct PageTurn {
    const char* button;
    bool vertical;
    float aTo;           // x (or y when vertical)
    float bFromX, bFromY;
    int step;
    float bTo;           // x (or y)
};
extern const std::array<PageTurn, 4> kPageTurns;
const PageTurn* pageTurnOf(std::string_view button);
// The page after or before `page` as the frame B goes to: after page 6 is frame 7 (which shows
// page 1), before page 1 is page 6.
int turnedPage(int page, int step);

// -- places (the panel's units; the art puts the pieces there, the contract test checks it) -------

constexpr float kTrayX = 392;           // iconMc1 at rest
constexpr float kTrayParkX = 1200;      // off the screen
constexpr float kGuideFigureX = -560;   // Modelk and Modelk1 at rest
constexpr float kGuideFigureEnterX = -900;
constexpr float kGuideFigureAwayX = -1500;
constexpr float kCursorParkX = 2800;    // the idle drag cursor after a drag
constexpr double kPageTurnSeconds = 0.7;
constexpr double kPraiseMs = 2500;

}  // namespace ll::animals
