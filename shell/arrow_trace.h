// arrow_trace.h - the arrow-trace recogniser of the tracing lessons ("page2", "page3", "page4").
//
// Each tracing lesson has an arrow clip at root level (`dragarr2`, `dragarr3`, `dragarr4`)
// whose frame 1 shows nothing and whose every other frame shows one arrow with two checkpoints,
// `arrowhit1` at its start and `arrowhit4` at its end; a progress counter (0 .. 3) and a pen-down
// flag in the lesson's fields; and the drag cursor frames it traces with (25, and the lesson's
// own pen or tool frame).
//
// An arrow is traced when, with the finger down, the cursor's hit area touches the start
// checkpoint, then reaches the end checkpoint and is still on it at a later move. Lifting the
// finger on the way starts it over; the press that arms the pen does not put it down (the pen-down
// test comes before the arming branch in the page's press table).
// Depends on: drag_cursor.h, main_class.h (forward).
#pragma once

#include <functional>
#include <vector>

namespace ll {

class MainClass;

class ArrowTrace {
public:
    ArrowTrace(MainClass& app, const char* arrowClip, std::vector<int> tracingFrames, int& progress, bool& penDown)
        : m_app(app), m_arrow(arrowClip), m_frames(std::move(tracingFrames)), m_progress(progress), m_penDown(penDown) {}

    // Arms an arrow: the arrow clip goes to `arrowFrame` and the drag cursor carries
    // `cursorFrame` (one of the tracing frames), following the pointer.
    void arm(int arrowFrame, int cursorFrame);
    // Whether the drag cursor shows one of this lesson's tracing frames.
    bool cursorTracing() const;
    // The page's press handler (the pen-down test), release handler and move handler.
    void press();
    void release();
    // `complete` runs with the arrow clip's frame when the arrow is traced; it puts the arrow
    // clip back on frame 1 and resets the fields (see resetAfterTrace).
    void move(const std::function<void(int arrowFrame)>& complete);
    // What every completion action does to the recogniser: the arrow clip on frame 1, progress
    // 0, the pen up.
    void resetAfterTrace();
    // Puts the pen away while an arrow is armed (an activity closed, or the page left, under
    // it): the cursor is put away and parked at `parkX`, and the recogniser is as after a traced
    // arrow, so that nothing can be traced any more.
    void putAway(float parkX);

private:
    MainClass& m_app;
    const char* m_arrow;
    std::vector<int> m_frames;
    int& m_progress;
    bool& m_penDown;
};

}  // namespace ll
