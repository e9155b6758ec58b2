// lesson_menu.h - the lesson menu ("menupage"): four icons that open in play order.
//
// Icons `Mc1` .. `Mc4` open "page4", "page2", "page3", "page1". Frames: 1 open, 2 locked,
// 3 finished (still playable). A locked icon takes no pointer input, so it is never pressed.
// With MainClass::allLessonsOpen no icon is locked.
// Depends on: main_class.h (forward).
#pragma once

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
    MainClass& m_app;
};

}  // namespace ll
