// arrow_trace.cpp - the arrow-trace recogniser.
#include "shell/arrow_trace.h"

#include "shell/main_class.h"

#include <algorithm>

namespace ll {

// Carrying the cursor makes cursorTracing true, which is what lets press, release and move act.
// Progress and the pen flag are left as they are, so an arrow starts from whatever resetAfterTrace
// or release left behind.
void ArrowTrace::arm(int arrowFrame, int cursorFrame) {
    if (Clip* arrow = m_app.piece(m_arrow)) arrow->goToAndStop(arrowFrame);
    m_app.cursor().carry(cursorFrame);
}

bool ArrowTrace::cursorTracing() const {
    Clip* drag = m_app.cursor().clip();
    return drag && std::find(m_frames.begin(), m_frames.end(), drag->currentFrame()) != m_frames.end();
}

void ArrowTrace::press() {
    if (m_progress != 3 && cursorTracing()) m_penDown = true;
}

void ArrowTrace::release() {
    if (cursorTracing()) m_progress = 0;
}

// Advances the counter from 0 to 3 as the hit area meets the checkpoints. A move that touches both
// checkpoints at once goes 0, 1, 2 in one call; the else then keeps it from reaching 3 before a
// later move.
void ArrowTrace::move(const std::function<void(int arrowFrame)>& complete) {
    if (m_progress == 3 || !cursorTracing()) return;
    Clip* hit = m_app.cursor().hitArea();
    Clip* arrow = m_app.piece(m_arrow);
    if (!hit || !arrow) return;
    Clip* start = arrow->child("arrowhit1");
    Clip* end = arrow->child("arrowhit4");
    if (m_penDown && start && hit->hitTest(*start) && m_progress == 0) m_progress = 1;
    if (end && hit->hitTest(*end) && m_progress == 1) {
        m_progress = 2;
    } else if (end && hit->hitTest(*end) && m_progress == 2) {
        m_progress = 3;
        // Progress is already 3 here, so a reset to 0 made inside the callback survives; setting 3
        // afterwards would leave press and move refusing the next arrow.
        complete(arrow->currentFrame());
        m_penDown = false;
    }
}

void ArrowTrace::resetAfterTrace() {
    if (Clip* arrow = m_app.piece(m_arrow)) arrow->goToAndStop(1);
    m_progress = 0;
    m_penDown = false;
}

void ArrowTrace::putAway(float parkX) {
    m_app.cursor().putAway(parkX);
    resetAfterTrace();
}

}  // namespace ll
