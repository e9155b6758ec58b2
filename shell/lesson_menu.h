// lesson_menu.h - the lesson menu ("menupage"): four icons that open in play order.
//
// Icons `Mc1` .. `Mc4` open "page4", "page2", "page3", "page1". Frames: 1 open, 2 locked,
// 3 finished (still playable). A locked icon takes no pointer input, so it is never pressed as a
// button; a press on its place names the lesson that comes first ("Letters first!").
// Depends on: main_class.h (forward), engine/core/geometry.h.
#pragma once

#include "engine/core/geometry.h"

namespace ll {

class MainClass;
struct Event;

class LessonMenu {
public:
    explicit LessonMenu(MainClass& app) : m_app(app) {}
    void enter();
    // The menu's press handler on the stage.
    void downfun10(Event& e);
    // The four icons from the progression flags (and the corner's "all open").
    void showIcons();

private:
    // A press on a locked tile names the lesson to play first.
    void lockedTilePressed(Point at);

    MainClass& m_app;
};

}  // namespace ll
