// lesson_player.h - what every lesson's player does as a child would, through pointer events
// only: it waits for what the screen shows, presses buttons once they are live and have come to
// rest, and traces the arrow (or stroke) that a trace guide shows: the finger goes down on the
// guide's start checkpoint, moves along to its end checkpoint, and lifts there.
//
// It reads the screen (which pieces are shown, in button mode, on which frame; where the trace
// guide's checkpoints are; what lies under a point) but never calls into the game. A step that
// does not come within its time limit fails the play with a message naming what was awaited.
// The lesson players (LetterLessonPlayer, ColourLessonPlayer, CountingLessonPlayer) build on it.
// Depends on: platform/headless/scenario.h.
#pragma once

#include "platform/headless/scenario.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ll {

class LessonPlayer {
public:
    // `stage` is the one the scenario plays on; it is only looked at. `guide` is the lesson's
    // trace guide (dragarr4), `tracingFrames` the drag cursor's frames that trace with it (none
    // for a lesson without tracing).
    LessonPlayer(Scenario& s, Stage& stage, const char* guide, std::vector<int> tracingFrames)
        : m_s(s), m_stage(stage), m_guide(guide), m_tracingFrames(std::move(tracingFrames)) {}

    // Presses the live button `name`, once it has come to rest.
    bool press(const char* name) { return tapWhenLive(name); }
    // Waits until `name` is live.
    bool waitUntilLive(const char* name, double limitMs = 6000);
    // Waits until an arrow is armed.
    bool waitUntilArmed(double limitMs = 6000);
    // `name` is shown, in button mode, takes input, and nothing lies in front of it.
    bool live(const char* name) const;
    bool live(const Clip& piece) const;
    // Presses on `from`, moves to `to` a frame at a time in `moves` steps, and lifts there.
    void drag(Point from, Point to, int moves = 6);
    // The guide shows an arrow and the drag cursor traces with it.
    bool armed() const;
    // Where the armed arrow's checkpoints are (start, end), in stage units.
    std::optional<std::pair<Point, Point>> checkpoints() const;
    // Traces the arrow that is armed now: the finger goes down on its start checkpoint, moves
    // along to its end checkpoint, and, with `lift`, comes up there.
    bool traceArmedStroke(bool lift = true);

    // Called right after each arrow is traced, with the guide frame it was armed on.
    std::function<void(int guideFrame)> onStrokeTraced;
    // With this set, the first time an activity waits for a move (a button of the activity to
    // press, a piece to drag) the player waits like a stuck child until the page's show-me hand
    // presses, and calls it with the page's label; the hand failing to come fails the play.
    std::function<void(const std::string& page)> onHand;
    // How many arrows were traced.
    int strokesTraced() const { return m_strokes; }
    const std::string& failure() const { return m_failure; }

protected:
    // One of a lesson page's two activities: what plays it up to its live next button, and that
    // button.
    struct Activity {
        std::function<bool()> play;
        const char* next;
    };
    // A page's activities one after the other, `first` then `second`, each played and then its
    // next button pressed, and at last the final badge's button `done` pressed.
    bool playInTurn(const Activity& first, const Activity& second, const char* done);
    // Runs frame by frame until `ready` holds (at most `limitMs`); false, and a failure naming
    // `what`, if it never does.
    bool waitFor(const std::string& what, const std::function<bool()>& ready, double limitMs = 6000);
    bool tapWhenLive(const char* name);
    bool fail(const std::string& what);
    // One frame of waiting, as long as a child takes to see what came up.
    void aFrame();
    // Waits for the show-me hand once (onHand); false if it never comes.
    bool stuckOnce();

    Scenario& m_s;
    Stage& m_stage;

private:
    const char* m_guide;
    std::vector<int> m_tracingFrames;
    int m_strokes = 0;
    bool m_handSeen = false;
    std::string m_failure;
};

// What a piece shows of itself, for a message.
std::string describe(const Clip* c);

}  // namespace ll
