// find_game.h - the find-the-place game, the activity behind `things6` on panel frame 2 of
// "page3": eighteen pieces `bb1` .. `bb18` carried one at a time onto their places `b1` ..
// `b18`, which lie three to a page on the six pages of the viewer `boxMc`.
//
// The viewer shows one of its two box clips `boxMc1` and `boxMc2` at home (x 36, y -9); a
// page-turn button (`v1`/`v3` forward, `v2`/`v4` back; a click, handled by selectclick) moves
// the shown box out and the other in, over 0.7 s, sideways or up and down, wrapping from page
// 6 to page 1 and back. Each box's page frames re-apply the filled places from `Num1` ..
// `Num18` when they are shown. A drop is right only on a box with x 36 that shows the piece's
// page, over the piece's place; every third placed piece is praised for 2.5 s, the eighteenth
// brings the end badge `drmMS2`.
// The box that waits out of view is hidden while the viewer rests; only the window of the
// viewer's frame shows a box while it slides.
// Depends on: shell/activity.h, animal_tables.h.
#pragma once

#include "shell/activity.h"

namespace ll {

class Library;
class Stage;
struct Event;

namespace animals {

class FindGame : public Activity {
public:
    explicit FindGame(MainClass& app);

    // The box clip's page frames re-apply the filled places.
    void bind(Stage& stage, const Library& library);
    // The page's entry: no piece placed.
    void reset();

    // The panel's frame 2 script: the page-turn buttons are made buttons, the guide is hidden.
    void panelShows(Clip& panel);
    // funAk2: the guide slides in; the pieces are made buttons.
    void funAk2();
    // StopDragMc2: the drag ends (only on "page3").
    void stopDrag();
    // A press on bb<n>.
    void pickUp(Clip& pressed);
    // A release while the cursor shows frame 25 + n; false when it shows no piece.
    bool drop(int cursorFrame);
    // selectclick: a click on a page-turn button.
    void selectclick(Event& e);
    void CountFindMc();
    void CountFindMc1();
    // A piece of the page the viewer shows onto its place, or the page-turn button when that
    // page is full; nothing during a praise, a page turn or at the end.
    ExpectedMove expectedMove() const override;

    int Num[18] = {};  // Num1 .. Num18: 1 once piece n is on its place
    int countFind = 0;

private:
    // A box's page frame arrived: its placed pieces show filled.
    void restorePlaces(Clip& box);
    bool atHome(const Clip& box) const;
    // Whether `box` rests with its x at 36 on page p and the cursor's hit area is over place n.
    bool rightPlace(Clip* box, int n) const;
    // Whether `place` of `box` lies in the viewer's window (where a box at home stands), so the
    // child can see it: a box waiting out of view, or the part of a turning box outside the
    // window, takes no drop.
    bool inWindow(const Clip& box, const Clip& place) const;
};

}  // namespace animals
}  // namespace ll
