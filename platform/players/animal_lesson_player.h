// animal_lesson_player.h - plays the animals and find-the-place lesson ("page3") as a child
// would, through pointer events only: it carries each piece of the find-the-place game to its
// place, turning the viewer's pages with its buttons (both ways, sideways and up and down, over
// the ends), and takes each animal of the animal game through its turn: it carries what the tray
// offers to the basket or to the animal, and traces each arrow as it is armed.
//
//   AnimalLessonPlayer p(scenario, stage);
//   p.playPage(AnimalLessonPlayer::Order::FindFirst);   // from the page's intro to the menu
// Depends on: lesson_player.h.
#pragma once

#include "platform/players/lesson_player.h"

namespace ll {

class AnimalLessonPlayer : public LessonPlayer {
public:
    enum class Order { FindFirst, AnimalsFirst };

    AnimalLessonPlayer(Scenario& s, Stage& stage) : LessonPlayer(s, stage, "dragarr3", {25, 45}) {}

    // Called when a page of the viewer (1 .. 6) is full, its last place settled, and when a
    // turn of the animal game (1 .. 4) is over: good moments for a picture.
    std::function<void(int page)> onPageFull;
    std::function<void(int turn)> onTurnDone;

    // From the page shown (its intro may still run) to the menu: both games in `order`, then
    // the final badge's next button.
    bool playPage(Order order);
    // Opens the find-the-place game (things6) and plays it up to its live nextBut5.
    bool playFind();
    // Opens the animal game (things5) and plays its four turns up to its live nextBut6.
    bool playAnimals();
    // Plays the animal game's steps until turn `turns` is over (its next-turn button or the end
    // badge is live); the game must be open.
    bool playTurns(int turns = 4);
    // The viewer's page shown at home (1 .. 6), or 0 while it turns.
    int shownPage() const;
    // Turns the viewer with `button` and waits until it rests again.
    bool turnPage(const char* button);
    // Carries piece n (1 .. 18) to its place on the shown page.
    bool placePiece(int n);
    // Waits for the tray to offer something, presses it and carries what it offered to where it
    // goes (or, for the second tool, lifts the finger at once).
    bool useTray();
    // Presses `name` where it is, carries what that gave the finger to `to`, and lets go there.
    void carry(const char* name, Point to);

    int arrowsTraced() const { return strokesTraced(); }
    int piecesPlaced() const { return m_pieces; }
    int trayItemsCarried() const { return m_carried; }

private:
    // The box at home, or null while the viewer turns.
    Clip* shownBox() const;

    int m_pieces = 0;
    int m_carried = 0;
};

}  // namespace ll
