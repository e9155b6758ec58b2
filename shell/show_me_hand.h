// show_me_hand.h - the show-me hand: when a child is stuck, a hand shows the move that the open
// activity waits for.
//
// Every lesson page has the hand `handMc` at root level, above the lesson's pieces and the drag
// cursor: frame 1 hovering, frame 2 pressing, its fingertip on its origin; its child `handGhost`,
// a see-through drag cursor, carries a picture of the piece while the hand shows a drag. It never
// takes input and never touches a piece of the game: it only moves itself.
//
// When the activity waits for a move (ExpectedMove) and no press has come for a while, the hand
// fades in beside where the move starts, glides there, presses, performs the move slowly (a tap;
// a drag from the piece to its place; a trace along the arrow from its start to its end), lifts
// and fades out. The waits: 6 s before the first showing of a move, 6 s again before the second,
// then 20 s between showings, each wait counted from the end of the showing before it. Any press
// on the page takes the hand away at once and starts the wait over; a new move to make (the
// child got on) starts the count of showings over. Nothing is shown while the activity waits for
// nothing (its opening, a praise, a message, an animation, a badge), while the finger is down,
// while a panel or the exit question covers the page; leaving the page takes the hand with it.
// A second wrong try in a row at the same move (one the activity answered, say a piece dropped
// on the wrong place) brings the hand at once.
// The first showing of each move also says the page's prompt again, where there is a voice.
//
// Time is the stage's: the hand looks at the page once a frame through the page's timers, so
// that leaving the page ends it (the label and visit guard of MainClass::after).
// Depends on: expected_move.h, main_class.h (forward), engine/stage.
#pragma once

#include "engine/core/geometry.h"
#include "shell/expected_move.h"

#include <functional>
#include <vector>

namespace ll {

class MainClass;

// Where the hand is at a moment of one showing.
struct HandPose {
    Point at;            // the fingertip, in stage units
    bool pressed = false;
    float alpha = 0;
};

// One showing of a move, as a path of stage points: one point for a tap, the piece and its place
// for a drag, the arrow's points for a trace. Pure: the pose at each moment, and the length.
class HandShowing {
public:
    HandShowing() = default;
    HandShowing(ExpectedMove::Kind kind, std::vector<Point> path);

    // The pose `ms` after the showing began (0 .. durationMs()).
    HandPose pose(double ms) const;
    double durationMs() const;
    const std::vector<Point>& path() const { return m_path; }

    // The phases, in ms: fading in while gliding from beside the start to the start, pressing
    // there, moving along the path, holding at its end, lifting, fading out.
    static constexpr double kApproachMs = 900, kFadeInMs = 300, kPressMs = 350, kHoldMs = 250, kLiftMs = 250,
                            kFadeOutMs = 400;
    // A drag or a trace moves at this speed (units a second), within these bounds.
    static constexpr double kSpeed = 260, kLeastMoveMs = 1000, kMostMoveMs = 3500;
    // Where the hand comes from, beside the start: below and to the right, clear of the finger.
    static constexpr float kApproachDx = 70, kApproachDy = 90;

private:
    double moveMs() const;
    Point along(double share) const;  // the point at a share of the path's length

    ExpectedMove::Kind m_kind = ExpectedMove::Kind::None;
    std::vector<Point> m_path;
    double m_length = 0;
};

class ShowMeHand {
public:
    // The page's move now: what its open activity waits for (nothing on a page without one).
    using MoveSource = std::function<ExpectedMove()>;

    static constexpr double kFirstWaitMs = 6000, kSecondWaitMs = 6000, kLaterWaitMs = 20000;
    static constexpr const char* kHand = "handMc";

    explicit ShowMeHand(MainClass& app) : m_app(app) {}

    // A lesson page was entered: the hand is hidden and watches this visit of `screen`.
    void enter(const char* screen, MoveSource source);
    // A press on the page: the hand is gone and the wait starts over.
    void pressed();
    // The activity answered a wrong try at its move: the second in a row brings the hand at once.
    void wrongTry();
    // Said with the first showing of each move (the prompt again); none: the hand alone.
    void setPromptAgain(std::function<void()> say) { m_promptAgain = std::move(say); }

    bool showing() const { return m_showingFrom >= 0; }
    // The showing in progress (empty path when none).
    const HandShowing& current() const { return m_showing; }

private:
    void tick();
    // While tick() would find nothing to do but wait: the stage time at which it would show the
    // hand; else -infinity.
    double restsUntil() const;
    // Nothing may be shown now: the finger is down, or a panel or the exit question is open.
    bool suppressed() const;
    // Starts showing `move` now; false when the hand or the move's pieces are not there.
    bool show(const ExpectedMove& move);
    void hide();
    double waitMs() const;
    Clip* hand() const;

    MainClass& m_app;
    const char* m_screen = nullptr;
    MoveSource m_source;
    std::function<void()> m_promptAgain;
    ExpectedMove m_goal;        // the move whose showings are counted
    int m_showings = 0;         // showings of it so far
    int m_wrongTries = 0;       // wrong tries at it since the last showing
    bool m_dueNow = false;      // a second wrong try: the hand shows as soon as it may
    double m_waitFrom = 0;      // stage ms: the wait began
    double m_showingFrom = -1;  // stage ms: the showing in progress began; < 0 none
    HandShowing m_showing;
    int m_carry = 0;            // the ghost's frame while the showing presses; 0: no ghost
};

}  // namespace ll
