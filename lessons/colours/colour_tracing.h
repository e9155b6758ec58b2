// colour_tracing.h - the colour tracing activity of the colour lesson: ten colour pictures, each
// painted by carrying the brush onto it and finished by tracing an arrow across it.
//
// Course of colour k (the colour table's row k):
//   prompted (drmM on frame k + 1, the brush in hand: the drag cursor on frame 24)
//   -> the brush released over picture k: `effectsound`, StopDragMc1, the picture painted
//      (frame 2), the prompt zooms out; 600 ms later its drop step arms its arrow (the cursor on
//      the tracing frame 25, dragarr2 on the colour's arrow frame)
//   -> the arrow traced: `rollsound`, the picture plays its reward from frame 3, the cursor is
//      put away; the picture's last frame calls its reward step: its mark plays, the brush is
//      back in hand; 600 ms later the next prompt, the praise first after colours 3 and 6
//      (2700 ms, then 600 ms), or after colour 10 the end badge (and no brush).
// A release with the brush anywhere but on the prompted, unpainted picture does nothing. The
// first brush comes from the brush button `iconMc`, which takes no more presses once taken.
// The idle drag cursor is parked at x 2800 both after a drop and after a trace, so that its hit
// area touches no picture.
// Depends on: shell (Activity, ArrowTrace, LessonFrame, MainClass), colour_tables.h.
#pragma once

#include "engine/art/operations.h"
#include "shell/activity.h"
#include "shell/arrow_trace.h"

namespace ll {

class Clip;
class LessonFrame;
class MainClass;

namespace colours {

class ColourTracing final : public Activity {
public:
    ColourTracing(MainClass& app, LessonFrame& frame);

    // funBk1, funB1 .. funB35 and StopDragMc1, from the colour table.
    void registerOperations(OperationRegistry& ops);
    // The opening's own moves (the frame has put the panel on frame 2): the guide figure and the
    // brush button parked off the screen, the reward marks hidden.
    void opened();

    // funBk1: `dressupsound`; the guide comes in (1 s); 700 ms later funB1.
    void start();
    // funB1: `dressupsound`; the brush button slides in (1 s) and is made a button; the first prompt.
    void firstPrompt();
    // The brush button pressed in button mode: the brush in hand.
    void takeBrush(Clip& button);
    // The page's release handler's part: the trace's release rule, then the drop test.
    void release();
    // The page's press handler's pen-down rule and move handler.
    void press() { m_trace.press(); }
    void move();

    // StopDragMc1: the drag cursor idle, parked off the screen; the system pointer shown.
    void StopDragMc1();
    // The steps of colour k (1..10).
    void arm(int k);          // its drop step
    void rewarded(int k);     // its reward step
    void prompt(int k);       // the new prompt for colour k (2..10)
    void praise(int k);       // after colour 3 or 6: the praise ...
    void praiseEnds(int k);   // ... and its end
    void end();               // funB35: the end badge

    // The armed arrow to trace; the brush in hand to carry onto the prompted picture; the brush
    // button to press; nothing while the praise or a reward runs.
    ExpectedMove expectedMove() const override;

private:
    // The colour whose prompt drmM shows (1..10), or 0.
    int prompted() const;
    void complete(int arrowFrame);

    ArrowTrace m_trace;
};

}  // namespace colours
}  // namespace ll
