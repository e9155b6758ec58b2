// counting_activity.h - the counting activity of the counting lesson (panel frame 3, button
// `things1`): the numbers 1 .. 10 in order, each filled into its target `NumM1` .. `NumM10` with
// as many items of its own, any of the number's items `Num..` in any order.
//
// Course: funA1 (500 ms after the panel opened) brings the figures `Modd`, `Modd1` in; funA1s
// (600 ms later) asks for the first item and makes `Num1` a button. For the current number the
// prompt `drmMc` asks for the next item; an item carried onto its target's `hit` while the
// prompt asks and the target rests is accepted: the target plays its landing, the count display
// `drmMc1` shows how many it holds, and 1000 ms later the next step asks for the next item, or
// after the number's last item the cheer (1800 ms and 500 ms) opens the next number (number 1
// opens 2 after 1800 ms without a cheer); after 10 the completion (funA68) slides the
// well-done panel `wellpanel` up with its next button `nextBut2`. A refused item comes back
// with `wrongsound`.
// The number's remaining items take no presses from the accepted drop until the next prompt
// (they are not buttons during the pause), so a child never drops one that must be refused.
// An item's state lives in its own two flags: waiting (shown, takes input), carried (hidden,
// takes input), placed (hidden, takes no input).
// The steps are registered under their names, derived from T(n) (counting_tables.h).
// Depends on: shell (Activity, MainClass), panel_figures.h, counting_tables.h.
#pragma once

#include "engine/art/operations.h"
#include "lessons/counting/panel_figures.h"
#include "shell/activity.h"

#include <functional>

namespace ll {

class Clip;

namespace counting {

class CountingActivity final : public Activity {
public:
    // `stopDrag` is the page's StopDragMc.
    CountingActivity(MainClass& app, std::function<void()> stopDrag);

    // funA1, funA1s and every step after an item (funA2 .. funA68, funAs4 .. funAs566), and
    // the per-number operations of 5 .. 10 that mark the carried item placed or bring it back.
    void registerOperations(OperationRegistry& ops);
    // The panel's frame 3 script: the figures and the well-done panel parked.
    void panelArrives(Clip& panel) const;

    void funA1();
    void funA1s();
    // A press on item i (1..55) in button mode.
    void pickUp(Clip& item, int i);
    // A release while the cursor carries an item of number n.
    void drop(int n);

    // The steps. After the k-th item of number n (k < n): the prompt asks for item k + 1.
    void nextItem(int n, int k);
    // After the last item of number n: stage 1 .. 3 of the cheer (n = 2 .. 9); funA2 for n = 1;
    // the completion funA68 for n = 10.
    void afterNumber(int n, int stage = 1);
    // The per-number operations: the carried item of number n is placed, or comes back.
    void markPlaced(int n);
    void bringBack(int n);

    // The closing's own move: the figures slide out.
    void closing() const { m_figures.leave(); }
    // An item of the number asked for into its target; nothing during a pause or a cheer.
    ExpectedMove expectedMove() const override;

private:
    // The items of number n that are waiting (shown and taking input) become buttons or stop
    // being buttons.
    void setWaitingButtons(int n, bool buttons);
    // The prompt goes to `frame` and zooms in (0.7 s).
    void ask(int frame);
    // Whether the drop of an item of number n is accepted, and the k it lands as.
    int acceptedAs(int n) const;
    void accept(int n, int k);
    void refuse(int n);

    std::function<void()> m_stopDrag;
    PanelFigures m_figures;
};

}  // namespace counting
}  // namespace ll
