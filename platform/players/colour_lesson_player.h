// colour_lesson_player.h - plays the colour lesson ("page2") as a child would, through pointer
// events only (LessonPlayer): it takes the brush from its button, drags it onto the picture
// that the prompt shows, traces the arrow that comes up over it, and taps the four items of the
// colour that each family's prompt shows.
//
//   ColourLessonPlayer p(scenario, stage);
//   p.playPage(ColourLessonPlayer::Order::TracingFirst);   // from the page's intro to the menu
//
// Depends on: lesson_player.h.
#pragma once

#include "platform/players/lesson_player.h"

#include <functional>
#include <string>

namespace ll {

class ColourLessonPlayer : public LessonPlayer {
public:
    enum class Order { TracingFirst, FindingFirst };

    // `stage` is the one the scenario plays on; it is only looked at.
    ColourLessonPlayer(Scenario& s, Stage& stage) : LessonPlayer(s, stage, "dragarr2", {25}) {}

    // Called when colour picture k (1..10) is painted and its arrow is up, when it has played its
    // reward, and when family k (1..9) has all four items found and shown: good moments for a
    // picture.
    std::function<void(int colour)> onPicturePainted;
    std::function<void(int colour)> onPictureDone;
    std::function<void(int family)> onFamilyDone;

    // From the page shown (its intro may still run) to the menu: both activities in `order`,
    // then the final badge's next button. Returns whether every step came.
    bool playPage(Order order);
    // Opens the colour tracing (things3) and paints the ten pictures, up to the live nextBut3,
    // which it does not press; playPictures does the same once the activity is open.
    bool playTracing();
    bool playPictures();
    // Paints picture k (1..10) with the brush in hand: drags the brush onto it, then traces its
    // arrow, and waits for its reward to play.
    bool paint(int k);
    // With the brush in hand: the finger goes down where the brush is, moves to the middle of
    // `piece` (a path from the root) and comes up there.
    bool dragBrushTo(const std::string& piece);
    // Opens the colour finding (things4) and finds the nine families, up to the live nextBut4,
    // which it does not press; playFamilies does the same once the activity is open.
    bool playFinding();
    bool playFamilies();
    // Taps the four items of family k (1..9) once they are live, and waits for them to show.
    bool findFamily(int k);

    // The colour whose prompt shows, come to rest (1..10), or 0.
    int prompted() const;
    // The brush follows the finger.
    bool brushInHand() const;
};

}  // namespace ll
