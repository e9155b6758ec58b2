// monkey.h - random play with invariants: `little-lessons --headless --monkey N --seed S`.
//
// A monkey hands the stage N random events, as a child who presses everything would: mostly
// presses on pieces that take input (buttons most of all, and while a lesson's activity is
// open, mostly the pieces of its panel), drags from such a piece to another
// (to one whose name carries the same number, more often than not: a picture to its shadow;
// a counting item to its number's target), a carried piece taken to such a target, a trace
// along the arrow that a tracing activity waits for (from its start over its way points to its
// end, the finger a little off the line), and besides these taps and drags anywhere, moves,
// device and letter keys, waits and trips to the background. Once a lesson is done, its way on
// is pressed more often than the rest. It never ends the game by itself: "Yes" on the exit
// panel is one event it may take (seldom), after which it starts a fresh game, as the device
// would be opened again, and goes on; the menu button is taken as seldom while an activity is
// open (a child at play mostly stays). After each event it checks what must always hold:
//  - the screen is one of the app's screens;
//  - at most one clip follows the pointer, and off the lesson pages none does, and the system
//    pointer is shown;
//  - handlers and pending timers stay bounded (a doubled registration or a runaway chain
//    would grow them without end);
//  - no piece of a left screen is alive on the new one (the drag cursor is idle after a page
//    is left).
// It also notes what it covered: the screens entered, the lesson activities opened and
// finished (by their buttons' frames), and the names of the handlers that ran.
// The same seed gives the same run. A broken invariant is reported with the seed and the
// events that led to it, so that the run can be repeated and read.
// Depends on: platform/headless/scenario.h, shell/lesson_pages.h (the activities' buttons, only looked at),
// shell/expected_move.h (what the open activity waits for, handed in).
#pragma once

#include "platform/headless/scenario.h"
#include "shell/expected_move.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ll {

// What a monkey run has reached.
struct MonkeyCoverage {
    std::set<std::string> screens;   // the labels entered ("logo" for the logo)
    std::set<std::string> opened;    // activities opened, by their buttons' names ("things3")
    std::set<std::string> finished;  // ... and finished
    std::set<std::string> handlers;  // names of the handlers that ran
    int games = 1;                   // games played: the first and each fresh start after "Yes"
};

class Monkey {
public:
    // Ends the game that has asked to end and attaches a fresh one to the player; false when
    // none could be made (the run then stops).
    using FreshGame = std::function<bool()>;
    // What the game's open activity waits for now (expectedMoveOf, shell/game.h); null: the
    // monkey traces nothing on purpose.
    using MoveSource = std::function<ExpectedMove()>;

    Monkey(HeadlessPlayer& player, uint64_t seed, FreshGame freshGame, MoveSource expected = nullptr);
    // Runs `events` events; returns the broken invariants (empty when all held).
    std::vector<std::string> run(int events);
    // Screens entered, in order (for the report).
    const std::vector<std::string>& screens() const { return m_screens; }
    const MonkeyCoverage& coverage() const { return m_coverage; }
    // A piece to take `carried` to: more often than not the place its name tells (one shown with
    // the same number in its name; for a counting item, its number's target), when there is
    // one; else a live piece. Random, from the run's seed.
    Clip* targetFor(const Clip& carried);

private:
    void act();
    void tapPiece();
    void dragPieceToPiece();
    void carryToTarget();
    // Down on the start of `path`, along it through each of its points, up at its end; each
    // point a few units off, as a finger is.
    void traceAlong(const std::vector<Point>& path);
    // Whether a press on `c` is let go this time: the ways out of play ("Yes", the menu button
    // while an activity is open) are taken seldom.
    bool heldBack(const Clip* c);
    // Notes an event for the report of a broken invariant (only the last few are kept).
    void note(std::string event);
    void check(int event);
    void watch();
    // A random live piece: a named, shown piece that takes input; buttons count double.
    Clip* randomLivePiece();
    // Where to put a piece down on `target`: a point of it that takes a press, else its middle.
    std::optional<Point> dropPointOn(const Clip& target);
    std::vector<Clip*> livePieces();
    Clip* openPanel();
    Point randomPoint();

    HeadlessPlayer& m_player;
    Scenario m_scenario;
    Random m_random;
    uint64_t m_seed;
    FreshGame m_freshGame;
    MoveSource m_expected;
    std::deque<std::string> m_recent;
    std::vector<std::string> m_broken;
    std::vector<std::string> m_screens;
    MonkeyCoverage m_coverage;
    bool m_ended = false;  // no fresh game could be made
};

}  // namespace ll
