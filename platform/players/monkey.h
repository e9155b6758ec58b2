// monkey.h - random play with invariants: `little-lessons --headless --monkey N --seed S`.
//
// A monkey hands the stage N random events - taps anywhere, taps on live buttons (so that it
// gets somewhere), moves, drags, device and letter keys, waits, trips to the background - and
// after each one checks what must always hold:
//  - the screen is one of the app's screens;
//  - at most one clip follows the pointer, and off the lesson pages none does, and the system
//    pointer is shown;
//  - handlers and pending timers stay bounded (a doubled registration or a runaway chain
//    would grow them without end);
//  - no piece of a left screen is alive on the new one (the drag cursor is idle after a page
//    is left).
// The same seed gives the same run. A broken invariant is reported with the seed and the
// events that led to it, so that the run can be repeated and read.
// Depends on: platform/headless/scenario.h.
#pragma once

#include "platform/headless/scenario.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ll {

class Monkey {
public:
    Monkey(HeadlessPlayer& player, uint64_t seed)
        : m_player(player), m_scenario(player), m_random(seed), m_seed(seed) {}
    // Runs `events` events; returns the broken invariants (empty when all held).
    std::vector<std::string> run(int events);
    // Screens entered, in order (for the report).
    const std::vector<std::string>& screens() const { return m_screens; }

private:
    void act();
    // Notes an event for the report of a broken invariant (only the last few are kept).
    void note(std::string event);
    void check(int event);
    Clip* randomLiveButton();

    HeadlessPlayer& m_player;
    Scenario m_scenario;
    Random m_random;
    uint64_t m_seed;
    std::deque<std::string> m_recent;
    std::vector<std::string> m_broken;
    std::vector<std::string> m_screens;
};

}  // namespace ll
