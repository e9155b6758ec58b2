// pointer_follower.h - the part of the stage a drag uses: which clip follows the pointer, and
// whether the system pointer is shown.
//
// One clip at a time follows; it is held by id, so a clip that dies stops following by itself
// (the stage tells clipDied). Following keeps the clip's origin on the pointer: the stage calls
// place() before handlers see a press or a move. Whether the system pointer is shown is only
// recorded here; the backend applies it.
// Depends on: clip (ClipId, Clip).
#pragma once

#include "engine/clip/clip.h"
#include "engine/core/geometry.h"

namespace ll {

class PointerFollower {
public:
    // Makes `clip` the one that follows and moves it onto `pointer` at once.
    void follow(Clip& clip, Point pointer);
    void stop() { m_followed = ClipId::None; }
    // The clip that follows (None: none).
    ClipId followed() const { return m_followed; }
    void clipDied(ClipId id) {
        if (m_followed == id) stop();
    }
    // Moves `clip` (the one that follows, as resolved from followed(); null: none) so that its
    // origin is on `pointer`, in its parent's units.
    static void place(Clip* clip, Point pointer);

    void showPointer() { m_pointerVisible = true; }
    void hidePointer() { m_pointerVisible = false; }
    bool pointerVisible() const { return m_pointerVisible; }

private:
    ClipId m_followed = ClipId::None;
    bool m_pointerVisible = true;
};

}  // namespace ll
