// letter_lesson_player.h - plays the letter lesson ("page4") as a child would, through pointer
// events only: it presses the buttons that are live, takes the pen, puts the finger down on each
// stroke's start checkpoint, moves to its end checkpoint and lifts (LessonPlayer).
//
//   LetterLessonPlayer p(scenario, stage);
//   p.playPage(LetterLessonPlayer::Order::SnakeFirst);   // from the page's intro to the menu
//
// Depends on: lesson_player.h.
#pragma once

#include "platform/players/lesson_player.h"

#include <functional>

namespace ll {

class LetterLessonPlayer : public LessonPlayer {
public:
    enum class Order { SnakeFirst, LettersFirst };

    // `stage` is the one the scenario plays on; it is only looked at.
    LetterLessonPlayer(Scenario& s, Stage& stage) : LessonPlayer(s, stage, "dragarr4", {25, 54}) {}

    // Called when a letter (1..26) or a sheet (1..4) is finished, its last stroke drawn: a
    // good moment for a picture.
    std::function<void(int letter)> onLetterDone;
    std::function<void(int sheet)> onSheetDone;

    // From the page shown (its intro may still run) to the menu: both activities in `order`,
    // then the final badge's next button. Returns whether every step came.
    bool playPage(Order order);
    // Opens the snake activity (things7) and plays its four sheets up to the live nextBut7,
    // which it does not press.
    bool playSnake();
    // The same once the snake activity is open.
    bool playSheets();
    // Opens the letter activity (things8) and plays groups 1..`groups` (1..4). With all four it
    // ends at the live nextBut8; with fewer, after the last group played, at the live skip button.
    bool playLetters(int groups = 4);
    // The same once the letter activity is open.
    bool playGroups(int groups = 4);
    // Plays letter n (1..26, for the pictures' names) from its pen button to its next arrow
    // (or the end badge after Z).
    bool playLetter(int n);
    // Plays sheet k (1..4) from its button to its next arrow (or the end badge after sheet 4);
    // finishSheet does the same once the button was pressed.
    bool playSheet(int k);
    bool finishSheet(int k);

private:
    // Traces each stroke as it is armed, until `end1` or `end2` is live (what: for messages).
    bool traceUntil(const std::string& what, const char* end1, const char* end2);
};

}  // namespace ll
