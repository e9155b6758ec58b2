// page_player.h - what the lesson players share: they play a lesson page as a child would,
// through pointer events only, waiting for what the screen shows, pressing the buttons that are
// live, carrying things to their places and tracing the arrows that are armed.
//
//   class ColourLessonPlayer : public PagePlayer { ... };   // press("things3"), waitFor(...)
//
// A player reads the screen (which pieces are shown, in button mode, on which frame; where the
// trace guide's checkpoints are; what lies under a point) but never calls into the game. A step
// that does not come within its time limit fails the play with a message naming what was awaited.
// Depends on: platform/headless/scenario.h.
#pragma once

#include "platform/headless/scenario.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace ll {

class PagePlayer {
public:
    static constexpr double kFrameMs = 1000.0 / 24;

    // `stage` is the one the scenario plays on; it is only looked at.
    PagePlayer(Scenario& s, Stage& stage) : m_s(s), m_stage(stage) {}

    // Presses the button `name` once it is live and has come to rest.
    bool press(const char* name);
    bool waitUntilLive(const char* name, double limitMs = 6000);
    // `name` is shown, in button mode, takes input, and nothing lies in front of it.
    bool live(const char* name) const;
    // Where the checkpoints of the arrow shown by the trace guide `guide` are (start, end), in
    // stage units; none while it shows no arrow.
    std::optional<std::pair<Point, Point>> checkpoints(const char* guide) const;
    const std::string& failure() const { return m_failure; }

protected:
    // Runs frame by frame until `ready` holds (at most `limitMs`); false, and a failure naming
    // `what`, if it never does.
    bool waitFor(const std::string& what, const std::function<bool()>& ready, double limitMs = 6000);
    // Traces the arrow that the trace guide `guide` shows: the finger goes down on its start
    // checkpoint, moves along to its end checkpoint, and, with `lift`, comes up there. `armed`
    // tells whether the arrow is still armed (the trace took when it is not, or when the guide
    // shows another frame).
    bool traceArrow(const char* guide, const std::function<bool()>& armed, bool lift = true);
    // Presses `name` where it is, carries what that gave the finger to `to`, and lets go there.
    void carry(const char* name, Point to);
    bool fail(const std::string& what);
    // Shown where it belongs: it and every clip above it visible, and no transition bringing it in.
    static bool settled(const Clip& c);
    static Point centre(const Clip& c);

    Scenario& m_s;
    Stage& m_stage;
    std::string m_failure;
};

}  // namespace ll
