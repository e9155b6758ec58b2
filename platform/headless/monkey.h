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
// The same seed gives the same run.
// Depends on: scenario.h.
#pragma once

#include "platform/headless/scenario.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ll {

class Monkey {
public:
    Monkey(HeadlessPlayer& player, uint64_t seed) : m_player(player), m_scenario(player), m_random(seed) {}
    // Runs `events` events; returns the broken invariants (empty when all held).
    std::vector<std::string> run(int events);
    // Screens entered, in order (for the report).
    const std::vector<std::string>& screens() const { return m_screens; }

private:
    void act();
    void check(int event);
    Clip* randomLiveButton();

    HeadlessPlayer& m_player;
    Scenario m_scenario;
    Random m_random;
    std::vector<std::string> m_broken;
    std::vector<std::string> m_screens;
};

}  // namespace ll
