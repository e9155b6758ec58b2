// drag_cursor.h - the drag cursor `dragMc`, the one carried piece of every lesson.
//
// A clip at root level on every lesson page with a child `hitMc`, its hit area. It is idle
// (frame 1, not following the pointer, parked far to the right so that its hit area touches no
// target and no control) or carrying (following the pointer with its origin on it, showing the
// frame of what is carried: a picture, a brush, a pen). Frame 25 is the plain tracing frame that
// the tracing lessons share; every other frame belongs to one lesson:
//   2 .. 23, 55, 56 "page1";  24 "page2";  26 .. 53, 57 .. 59 "page3";  54 "page4".
// Carrying anything but the plain tracing frame hides the system pointer; putting the cursor
// away always shows it again.
// Depends on: main_class.h (forward), engine/clip.
#pragma once

namespace ll {

class Clip;
class MainClass;

class DragCursor {
public:
    static constexpr int kIdleFrame = 1;
    static constexpr int kTracingFrame = 25;
    // Where the page's exits park the idle cursor; the lessons' own stops name theirs (2800,
    // or 1000 after a trace on "page2").
    static constexpr float kExitParkX = 2900;

    explicit DragCursor(MainClass& app) : m_app(app) {}

    // The cursor and its hit area on the current screen; null where the screen has none.
    Clip* clip() const;
    Clip* hitArea() const;
    // Starts carrying what `frame` shows: the cursor follows the pointer and shows the frame; the
    // system pointer is hidden unless `frame` is the plain tracing frame.
    void carry(int frame);
    // Stops carrying: frame 1, no longer following, the system pointer shown, parked at `parkX`.
    void putAway(float parkX);
    // Whether it shows anything but its idle frame.
    bool carrying() const;
    // The drop test: the hit area's bounding box overlaps `target`'s (visibility ignored).
    bool over(const Clip& target) const;

private:
    MainClass& m_app;
};

}  // namespace ll
