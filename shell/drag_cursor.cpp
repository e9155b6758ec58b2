// drag_cursor.cpp - carrying and putting away the drag cursor.
#include "shell/drag_cursor.h"

#include "shell/main_class.h"

namespace ll {

Clip* DragCursor::clip() const { return m_app.piece("dragMc"); }

Clip* DragCursor::hitArea() const {
    Clip* drag = clip();
    return drag ? drag->child("hitMc") : nullptr;
}

void DragCursor::carry(int frame) {
    Clip* drag = clip();
    if (!drag) return;
    if (frame != kTracingFrame) m_app.stage().hidePointer();
    m_app.stage().follow(*drag);
    drag->goToAndStop(frame);
}

void DragCursor::putAway(float parkX) {
    // Even on a screen without the cursor: nothing may leave the system pointer hidden, or
    // something following it, for the next screen.
    m_app.stage().showPointer();
    m_app.stage().stopFollowing();
    Clip* drag = clip();
    if (!drag) return;
    drag->goToAndStop(kIdleFrame);
    drag->setX(parkX);
}

bool DragCursor::carrying() const {
    Clip* drag = clip();
    return drag && drag->currentFrame() != kIdleFrame;
}

bool DragCursor::over(const Clip& target) const {
    Clip* hit = hitArea();
    return hit && hit->hitTest(target);
}

}  // namespace ll
