// input_hold.h - keeps the screen under a panel (the more-games panel, the rate prompt, the
// grown-ups' gate) from taking input while the panel is open, and gives it back as it was.
//
// A covered panel swallows every press, release, move and click that reaches it, after its
// own pieces have had them: the stage-wide handlers of the lesson page beneath (tracing, the pen,
// the pointer-hiding rule) never see them. While any panel is held, nothing follows the
// pointer and the system pointer is shown; a piece the page had made follow the pointer
// (before the hold, or while it lasted) follows it again when the last hold ends, with the
// pointer as the page had it.
// Depends on: engine/stage/stage.h.
#pragma once

#include "engine/stage/stage.h"

namespace ll {

class InputHold {
public:
    explicit InputHold(Stage& stage) : m_stage(stage) {}

    // Registers the swallowing handlers on `panel` (again on the same panel: no effect).
    void cover(Clip& panel);
    // One more panel is open. The first hold puts the carried piece away.
    void hold();
    // One panel fewer; the last gives the page back. A release without a hold does nothing.
    void release();
    bool held() const { return m_holds > 0; }

private:
    // Takes whatever follows the pointer now, remembering it for release().
    void putAway();

    Stage& m_stage;
    int m_holds = 0;
    ClipId m_follower = ClipId::None;
    bool m_pointerWasVisible = true;
};

}  // namespace ll
