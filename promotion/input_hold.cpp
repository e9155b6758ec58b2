// input_hold.cpp - swallowing the input that reaches an open panel.
#include "promotion/input_hold.h"

namespace ll {

void InputHold::cover(Clip& panel) {
    for (EventType type : {EventType::Press, EventType::Release, EventType::Move, EventType::Click})
        m_stage.addHandler(&panel, type, "inputHold", [this](Event& e) {
            // A lesson step that ran meanwhile may have handed the child the pen again.
            if (held()) putAway();
            e.stopImmediatePropagation();
        });
}

void InputHold::hold() {
    if (m_holds++ == 0) {
        m_follower = ClipId::None;
        m_pointerWasVisible = m_stage.pointerVisible();
        putAway();
    }
}

void InputHold::release() {
    if (m_holds == 0 || --m_holds > 0) return;
    if (Clip* follower = m_stage.resolve(m_follower)) m_stage.follow(*follower);
    if (m_pointerWasVisible) m_stage.showPointer();
    else m_stage.hidePointer();
    m_follower = ClipId::None;
}

void InputHold::putAway() {
    if (Clip* follower = m_stage.followed()) {
        m_follower = follower->id();
        m_pointerWasVisible = m_stage.pointerVisible();
        m_stage.stopFollowing();
    }
    m_stage.showPointer();
}

}  // namespace ll
