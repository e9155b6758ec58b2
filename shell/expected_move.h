// expected_move.h - what an activity waits for the child to do: the move the show-me hand
// (show_me_hand.h) performs when the child is stuck.
//
// An activity says it through Activity::expectedMove(), read by the lesson page frame whenever
// the hand may be needed:
//   - a tap on a piece (a button, an item to find, the tray, a next arrow);
//   - a drag of a piece to its place (a picture to its place, an item into its target, the
//     carried brush onto its picture: the drag cursor is then the piece);
//   - a trace along the arrow that a trace guide shows, from its start checkpoint `arrowhit1`
//     over its way points `way1` .. `wayN` to its end checkpoint `arrowhit4`;
//   - nothing, while the activity runs by itself (its opening, a praise, a message, an
//     animation, its end badge) or waits for nothing.
// Moves are named by the pieces they concern, not by points, so that a lesson can say the same
// move again on every frame; where the hand goes is worked out when it starts to show it.
// Depends on: engine/clip, engine/stage.
#pragma once

#include "engine/clip/clip.h"
#include "engine/core/geometry.h"

#include <vector>

namespace ll {

struct ExpectedMove {
    enum class Kind { None, Tap, Drag, Trace };
    Kind kind = Kind::None;
    ClipId piece = ClipId::None;  // Tap: the piece; Drag: what is carried; Trace: the trace guide
    ClipId place = ClipId::None;  // Drag: where it goes
    int frame = 0;                // Trace: the guide's frame (which arrow)
    int carry = 0;                // Drag: the drag cursor's frame that shows the piece (0: none)

    // A tap on `piece`, if a child can press it now (pressable()); nothing otherwise.
    static ExpectedMove tap(const Clip* piece);
    // A drag of `piece` to `place`; nothing when either is missing. `carry` is the drag cursor's
    // frame that shows the piece, which the hand carries a see-through picture of; for the drag
    // cursor itself (a piece already in hand) it is the frame the cursor shows.
    static ExpectedMove drag(const Clip* piece, const Clip* place, int carry = 0);
    // A trace along the arrow that `guide` shows; nothing when it shows none (its frame 1).
    static ExpectedMove trace(const Clip* guide);

    explicit operator bool() const { return kind != Kind::None; }
    bool operator==(const ExpectedMove&) const = default;
    // What the move is for: the place of a drag, the piece of a tap, the arrow of a trace. The
    // same goal stays while its piece is picked up and put back (a drag that went wrong).
    bool sameGoal(const ExpectedMove& other) const;
};

// Whether a child's press reaches `piece` as a button now: it and every clip above it shown,
// no transition still bringing it in, in button mode, taking input, and no clip above it
// keeping presses from its children.
bool pressable(const Clip* piece);

class Stage;

// The way `move` goes now, in stage units: the piece's point for a tap; the piece and its place
// for a drag (the origin of a piece that follows the finger, the middle of any other); for a
// trace, the arrow's start checkpoint, its way points in order and its end checkpoint. Empty
// when a piece is gone, or the guide no longer shows the move's arrow.
std::vector<Point> pathOf(Stage& stage, const ExpectedMove& move);

}  // namespace ll
