// lesson_player.h - what every lesson player shares: playing a page as a child would, through
// pointer events only. It waits for what the screen shows, presses a button once it is live and
// has come to rest, and drags a piece along to a point.
//
// A player reads the screen (which pieces are shown, in button mode, on which frame, what lies
// under a point) but never calls into the game. A step that does not come within its time limit
// fails the play with a message naming what was awaited.
// Depends on: platform/headless/scenario.h.
#pragma once

#include "platform/headless/scenario.h"

#include <functional>
#include <string>

namespace ll {

class LessonPlayer {
public:
    // `stage` is the one the scenario plays on; it is only looked at.
    LessonPlayer(Scenario& s, Stage& stage) : m_s(s), m_stage(stage) {}
    virtual ~LessonPlayer() = default;

    // Presses the live button `name` once it has come to rest.
    bool press(const char* name);
    bool waitUntilLive(const char* name, double limitMs = 6000);
    // `name` is shown, in button mode, takes input, on the screen, and nothing lies in front of it.
    bool live(const char* name) const;
    bool live(const Clip& c) const;
    // Presses on `from`, moves to `to` a frame at a time in `moves` steps, and lifts there.
    void drag(Point from, Point to, int moves = 6);

    const std::string& failure() const { return m_failure; }

protected:
    // Runs frame by frame until `ready` holds (at most `limitMs`); false, and a failure naming
    // `what`, if it never does.
    bool waitFor(const std::string& what, const std::function<bool()>& ready, double limitMs = 6000);
    bool fail(const std::string& what);
    // One frame of the stage's clock.
    void frame();

    Scenario& m_s;
    Stage& m_stage;
    std::string m_failure;
};

// Shown where it belongs: it and every clip above it visible, and no transition still bringing
// it in (a child presses what has arrived).
bool settled(const Clip& c);
// What a piece shows of itself, for a message.
std::string describe(const Clip* c);

}  // namespace ll
