// pointer_arbiter.cpp - one pointer out of a mouse and a touch screen.
#include "platform/desktop/pointer_arbiter.h"

namespace ll {

// Merges mouse and finger events into one stream of down, move and up actions. The first press
// takes ownership, and until its release or cancel() presses from elsewhere are dropped, so downs
// and ups stay paired. act() records each position it reports, which is where cancel() later lets
// go.
std::optional<PointerAction> PointerArbiter::act(PointerAction::Kind kind, Point at) {
    m_last = at;
    return PointerAction{kind, at};
}

std::optional<PointerAction> PointerArbiter::handle(const SDL_Event& event, const ViewGeometry& view) {
    using Kind = PointerAction::Kind;
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        // Touches already arrive as finger events; their mouse copies would double them.
        if (event.motion.which == SDL_TOUCH_MOUSEID || m_owner == Owner::Finger) return std::nullopt;
        // With no owner this still reports a move, so the mouse can hover without a button held.
        return act(Kind::Move, view.windowToApp({float(event.motion.x), float(event.motion.y)}));
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return std::nullopt;
        Point at = view.windowToApp({float(b.x), float(b.y)});
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            if (m_owner != Owner::None) return std::nullopt;
            m_owner = Owner::Mouse;
            return act(Kind::Down, at);
        }
        // Drops the release of a press that was ignored, or one already ended by cancel().
        if (m_owner != Owner::Mouse) return std::nullopt;
        m_owner = Owner::None;
        return act(Kind::Up, at);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        // Touches SDL makes out of the mouse (when that hint is on) are the mouse again.
        if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
        Point at = view.normalizedToApp(f.x, f.y);
        if (event.type == SDL_FINGERDOWN) {
            if (m_owner != Owner::None) return std::nullopt;
            m_owner = Owner::Finger;
            m_touch = f.touchId;
            m_finger = f.fingerId;
            return act(Kind::Down, at);
        }
        // Both ids must match the finger that went down: if a second finger lands, its moves and
        // its lifting are ignored while the first goes on.
        if (m_owner != Owner::Finger || f.touchId != m_touch || f.fingerId != m_finger) return std::nullopt;
        if (event.type == SDL_FINGERMOTION) return act(Kind::Move, at);
        m_owner = Owner::None;
        return act(Kind::Up, at);
    }
    default: return std::nullopt;
    }
}

// Ends a held press with an Up at the last reported position; a second call finds no owner and
// returns nothing.
std::optional<PointerAction> PointerArbiter::cancel() {
    if (m_owner == Owner::None) return std::nullopt;
    m_owner = Owner::None;
    return PointerAction{PointerAction::Kind::Up, m_last};
}

}  // namespace ll
