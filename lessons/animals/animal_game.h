// animal_game.h - the animal game, the activity behind `things5` on panel frame 3 of "page3":
// four animals in turn, each brought on stage from the tray and taken through eight steps that
// drive its animation clip `ic2.tin2.a1`: three drags from the item tray `iconMc1` (the animal
// onto its basket `tin1`, a washing item and a last item onto the drop area `roundMc.hitS`)
// and five arrows traced on the trace guide `dragarr3` (with the pen, drag cursor frame 25, or
// the second tool, frame 45).
//
// The clip plays one stretch per finished step and calls back at each stretch's stop frame (funM3 ..
// funM7, then the turn's tray and end steps); those callbacks, the messages between the stretches
// (funMs3, funMs33, funMs5, funMs55 .. funMs58) and the next-turn button move the turn on.
// Which turn is playing is carried by NumS1 .. NumS4 until the message after stretch 3, then by
// the playing clip itself, which calls its own turn's steps (kTurnRows).
// Depends on: shell/activity.h, shell/arrow_trace.h, animal_tables.h.
#pragma once

#include "engine/art/operations.h"
#include "shell/activity.h"
#include "shell/arrow_trace.h"
#include "sound/voice_catalogue.h"

#include <functional>

namespace ll {

class LessonFrame;

namespace animals {

class AnimalGame : public Activity {
public:
    AnimalGame(MainClass& app, LessonFrame& frame);

    // The steps the art and the timers call, by name (funAk1, funM2 .. funM12, funMs3 .. funMs58),
    // each handed to `add` (which guards it by the page's label).
    void registerSteps(const std::function<void(const char* name, std::function<void()> step)>& add);
    // The page's entry: no turn under way.
    void reset();

    // The panel's frame 3 script.
    void panelShows(Clip& panel);
    // Opening: the tray is parked off the screen.
    void parkTray();
    void funAk1();
    void funAk12();
    // StopDragMc2: the drag ends (only on "page3").
    void stopDrag();

    // Press branches of downfun3: the recogniser's pen-down test, the next-turn button (on
    // frame `turn`), the tray (on its frame).
    void penDown() { m_trace.press(); }
    void nextTurn(int turn);
    void trayPressed(int trayFrame);
    // Release: the recogniser's rule, then the drops; false when the release dropped nothing.
    void release() { m_trace.release(); }
    bool drop(int cursorFrame);
    // Move: the recogniser, with the completion action of the traced arrow.
    void move();
    // The next-turn button; the armed arrow; the carried piece onto its target; the tray;
    // nothing while a message or an animation runs.
    ExpectedMove expectedMove() const override;

    int NumS[4] = {};  // NumS1 .. NumS4

private:
    // Offers tray frame `frame`: panel2sound; the tray shows it, slides in and is a button.
    void offer(int frame);
    // Arms the pen on guide frame `guideFrame`.
    void armPen(int guideFrame);
    void complete(int guideFrame);
    // The playing turn's animation clip.
    Clip* animation() const;
    void playStretch(int stretch);
    // The turn whose animal is on the stage (1 .. 4), or 0.
    int turnOnStage() const;
    // Asks for a care step of the animal of `turn` by name (the spoon: feed it; the washing
    // item: wash it; the pen after washing: dry it; the last item: dress it up).
    void care(int turn, CareStep step);
    // Modelk1 talks and drmMsr shows `frame` (zooming in); the message steps.
    void showMessage(int frame);
    void endMessage();
    void funM3();
    void funMs3();
    void funM5();
    void funMs5();
    void turnTray(int turn);
    void turnEnd(int turn);

    ArrowTrace m_trace;
};

}  // namespace animals
}  // namespace ll
