// counting_lesson_player.h - plays the counting and matching lesson ("page1") as a child would,
// through pointer events only: it opens an activity, waits for the prompt to ask for an item of
// the number being counted, drags one of that number's items from its heap into its card, and
// drags each of the fourteen pictures onto its shadow.
//
//   CountingLessonPlayer p(scenario, stage);
//   p.playPage(CountingLessonPlayer::Order::CountingFirst);   // from the page's intro to "finalPage"
//
// It reads the screen (lesson_player.h) and the lesson's tables (which items belong to which
// number, which prompt frames ask for them), but never calls into the game.
// Depends on: lesson_player.h, lessons/counting/counting_tables.h (its constants only).
#pragma once

#include "platform/players/lesson_player.h"

#include <functional>
#include <optional>

namespace ll {

class CountingLessonPlayer final : public LessonPlayer {
public:
    enum class Order { CountingFirst, MatchingFirst };

    // `stage` is the one the scenario plays on; it is only looked at. The lesson traces nothing.
    CountingLessonPlayer(Scenario& s, Stage& stage) : LessonPlayer(s, stage, nullptr, {}) {}

    // Called when number n's target is full and its last landing has ended, and when picture m
    // has just been put in its place: good moments for a picture.
    std::function<void(int n)> onTargetFilled;
    std::function<void(int m)> onMatch;

    // From the page shown (its intro may still run) to the closing screen: both activities in
    // `order`, then the final badge's next button.
    bool playPage(Order order);
    // Opens the counting activity (things1) and fills the ten targets, up to the live nextBut2,
    // which it does not press; playNumbers does the same once the activity is open.
    bool playCounting();
    bool playNumbers();
    // Fills number n's target, an item each time the prompt asks for one.
    bool playNumber(int n);
    // Waits until the prompt asks for an item of number n and one is live, then drags it into
    // the target. Returns whether the target took it (it plays its landing).
    bool placeItem(int n);
    // Opens the matching activity (things2) and places the fourteen pictures, up to the live
    // nextBut1, which it does not press; playPictures the same once the activity is open.
    bool playMatching();
    bool playPictures();
    // Drags picture m (1..14) onto its place once it is live; returns whether the place took it.
    bool placePicture(int m);

    // A waiting item of number n that a press would take now; null if none.
    Clip* liveItem(int n) const;
    // The middle of number n's drop area (its target's child `hit`), in stage units.
    std::optional<Point> dropPoint(int n) const;
    // Whether the prompt asks for an item of number n.
    bool asking(int n) const;

    int itemsPlaced() const { return m_items; }
    int picturesPlaced() const { return m_pictures; }

private:
    int m_items = 0;
    int m_pictures = 0;
};

}  // namespace ll
