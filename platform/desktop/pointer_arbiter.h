// pointer_arbiter.h - turns SDL's mouse and touch events into the app's one pointer.
//
// The game knows a single pointer. A mouse and a touch screen both drive it, one at a time:
// whichever goes down first owns the pointer until it comes up, and the other is ignored
// meanwhile. With touch only the first finger counts: a second finger that lands while the
// first is down is ignored for as long as it stays (even after the first lifts). SDL also makes
// mouse events out of touches (and, if asked, touches out of the mouse); those copies are
// recognised by their device id and dropped, so that nothing arrives twice. Only the left mouse
// button presses. Without a press the mouse still moves the pointer (hover); a finger moves it
// only while it is down.
// Depends on: SDL2 (event structures only: no window or SDL_Init needed), platform/shared/letterbox.h.
#pragma once

#include "platform/shared/letterbox.h"

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace ll {

// What the stage is to be told: the pointer went down, moved or went up, at `at` (app units).
struct PointerAction {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Point at;
};

class PointerArbiter {
public:
    // The action an SDL event makes, if any. Events other than mouse motion, mouse buttons and
    // finger events give nothing. `view` maps the event's position to app units.
    std::optional<PointerAction> handle(const SDL_Event& event, const ViewGeometry& view);
    // Ends a press that will never see its release (the window lost focus mid-drag): an Up at
    // the last position when the pointer is down, else nothing. The next press starts afresh.
    std::optional<PointerAction> cancel();
    bool isDown() const { return m_owner != Owner::None; }

private:
    enum class Owner { None, Mouse, Finger };
    std::optional<PointerAction> act(PointerAction::Kind kind, Point at);

    Owner m_owner = Owner::None;
    SDL_TouchID m_touch = 0;    // the device and finger that own the pointer (Owner::Finger)
    SDL_FingerID m_finger = 0;
    Point m_last;               // the last position handed on, app units
};

}  // namespace ll
