// matching_activity.h - the matching activity of the counting lesson (panel frame 2, button
// `things2`): fourteen pictures `a1` .. `a14`, each dragged onto its own place `b1` .. `b14`.
//
// Course: funAq1, 500 ms after the panel opened, makes the pictures buttons and brings the two
// figures `Mod` and `Mod1` in (a picture can be picked up before that: picking up does not ask
// for button mode). A picture dropped with the cursor's hit area over its own place fills the
// place; anywhere else it comes back with `wrongsound`. Every third correct drop brings the
// praise `drmMk` with `Mod` cheering for 2700 ms (countMcFunM, FunNew1); the fourteenth completes
// the activity (countMccF): the figures cheer and the end badge `drmMk1` shows its next button
// `nextBut1`, which closes the activity.
// Depends on: shell (Activity, MainClass), panel_figures.h, counting_tables.h.
#pragma once

#include "engine/art/operations.h"
#include "lessons/counting/panel_figures.h"
#include "shell/activity.h"

#include <functional>

namespace ll {

class Clip;

namespace counting {

class MatchingActivity final : public Activity {
public:
    // `stopDrag` is the page's StopDragMc.
    MatchingActivity(MainClass& app, std::function<void()> stopDrag);

    // funAq1, countMcFunM, FunNew1 and countMccF.
    void registerOperations(OperationRegistry& ops);
    // The page's entry.
    void resetCounters() { countMc = countMc1 = 0; }
    // The panel's frame 2 script: the figures parked.
    void panelArrives(Clip& panel) const { m_figures.park(panel); }

    // funAq1: acts only while the panel shows frame 2.
    void funAq1();
    // A press on picture m (1..14), in button mode or not.
    void pickUp(Clip& picture, int m);
    // A release while the cursor carries picture m.
    void drop(int m);
    void countMcFunM();
    void FunNew1();
    void countMccF();
    // The closing's own move: the figures slide out.
    void closing() const { m_figures.leave(); }
    // The first picture still to be placed onto its place; nothing during a praise or at the end.
    ExpectedMove expectedMove() const override;

    int countMc = 0;   // correct drops since the last praise, 0..2
    int countMc1 = 0;  // correct drops in all, 0..14

private:
    std::function<void()> m_stopDrag;
    PanelFigures m_figures;
};

}  // namespace counting
}  // namespace ll
